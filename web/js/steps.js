// The session's steps, the transcript, and running a line: each line that
// ran is a step, with the tree it left; any step can be shown, and the
// session can go back to it.

const utf8 = new TextDecoder("utf-8", { fatal: true });
const latin1 = new TextDecoder("latin1");

// A line's bytes as text for the list of steps: as UTF-8 when they are
// UTF-8 (every typed line is), else byte for byte.
function lineText(bytes) {
  try {
    return utf8.decode(bytes);
  } catch {
    return latin1.decode(bytes);
  }
}

// `page` holds the shell, the state, the views, the player, the link and
// the elements (see main.js).
function createSteps(page) {
  const { shell, state, views, player, link, elements } = page;

  // Shows step `index`; its picture is the player's, with `how` as
  // player.show takes it.
  function showStep(index, animate = true, how = {}) {
    state.shownStep = index;
    const tree = state.steps[index].tree;
    elements.card.value = String(tree.card);
    elements.memcount.value = String(tree.memcount);
    elements.drawing.textContent = views.drawing(index);
    player.show(index, { animate, ...how });
    for (const [at, item] of [...elements.steps.children].entries()) {
      item.firstElementChild.setAttribute("aria-current", at === index ? "step" : "false");
    }
    elements.back.disabled = index === state.steps.length - 1;
  }

  // Adds the step of `bytes` (null for the start), whose tree the
  // interpreter holds now.
  function addStep(bytes) {
    state.steps.push({
      bytes,
      fragment: bytes === null ? "" : fragmentOf(bytes) + "%0A",
      tree: shell.tree(),
      views: { drawing: null, layouts: {} },
    });
    const item = document.createElement("li");
    const button = document.createElement("button");
    button.type = "button";
    button.textContent = bytes === null ? "start: the empty tree" : lineText(bytes);
    button.title = button.textContent;
    const index = state.steps.length - 1;
    button.addEventListener("click", () => showStep(index));
    item.append(button);
    elements.steps.append(item);
    scrollSoon();
    link.update();
  }

  // Scrolls the transcript and the list of steps to their ends, once, in
  // the next frame, when the browser lays the page out anyway.
  function scrollSoon() {
    if (state.scrollPending) {
      return;
    }
    state.scrollPending = true;
    requestAnimationFrame(() => {
      state.scrollPending = false;
      elements.transcript.scrollTop = elements.transcript.scrollHeight;
      elements.steps.scrollTop = elements.steps.scrollHeight;
    });
  }

  // Starts the list of steps over on the empty tree (a new session).
  function newSession() {
    state.steps = [];
    elements.steps.replaceChildren();
    addStep(null);
  }

  // Appends what one line wrote to the transcript: its output, or its error
  // in its place. The line itself is shown beside, not as part of the text.
  function addToTranscript(line, output, error) {
    const entry = document.createElement("div");
    entry.className = "entry";
    entry.dataset.command = line;
    if (output) {
      const text = document.createElement("span");
      text.textContent = output;
      entry.append(text);
    }
    if (error) {
      const text = document.createElement("span");
      text.className = "error";
      text.textContent = error;
      entry.append(text);
    }
    elements.transcript.append(entry);
  }

  // Runs one line of bytes and shows everything it did; `show` false draws
  // nothing (the steps of a replay but the last). Returns what
  // treeshell_run returned.
  function enter(bytes, show = true) {
    player.beforeLine(shell);
    const result = shell.run(bytes);
    const output = shell.output();
    const error = shell.error();
    addToTranscript(lineText(bytes), output, error);
    elements.error.textContent = error;
    if (result === LineResult.QUIT) {
      // The session is over, as treeshell ends; a new one starts.
      shell.reset();
      newSession();
    } else if (result === LineResult.DONE) {
      addStep(bytes);
      player.tell(shell, output, lineText(bytes));
    }
    if (show) {
      scrollSoon();
      if (result !== LineResult.DONE && result !== LineResult.QUIT) {
        return result;
      }
      showStep(state.steps.length - 1, true, { play: true });
    }
    return result;
  }

  // Goes back to step `index`: the interpreter's tree is that step's
  // again, and the steps after it are dropped. The lines of steps
  // 1..index run again on a new session, without showing their output, so
  // that the interpreter's whole state (its undo history too) is the one it
  // had at that step.
  function goBack(index) {
    shell.reset();
    for (const step of state.steps.slice(1, index + 1)) {
      shell.run(step.bytes);
    }
    state.steps = state.steps.slice(0, index + 1);
    elements.steps.replaceChildren(...[...elements.steps.children].slice(0, index + 1));
    state.steps[index].tree = shell.tree();
    showStep(index, false);
    elements.error.textContent = "";
    link.update();
  }

  return { enter, showStep, newSession, goBack, scrollSoon };
}
