// The session's steps and running a line: each line that
// ran a command that can change the tree is a step, with the tree it left;
// the other lines that ran are kept with the step they followed. Any step
// can be shown, the session can go back to it, and forward again to the
// steps after it until a new step replaces them.

import { download, fragmentLine, lineText } from "./export.js";
import { runsAway } from "./module_away.js";
import { createRecovery } from "./recover.js";
import { LineResult } from "./shell.js";
import { createShownWindow } from "./shown_window.js";
import { createTranscript } from "./transcript.js";
import { keptAgain, keptTree } from "./tree_store.js";
import { word } from "./words.js";

// `page` holds the shell, the state, the views, the player, the keeper of
// the session, the files and the elements (see main.js).
export function createSteps(page) {
  const { shell, state, views, player, keeper, files, elements } = page;
  const transcript = createTranscript(elements.transcript, views);
  const stepList = createShownWindow(elements.steps, "earlierSteps", "notShown");
  // What the list of steps marks: the step shown (aria-current) and the
  // current one, after which the steps are ahead; only the items whose
  // marks change are touched, so that showing a step costs the same at
  // step 10 and at step 10,000.
  const marked = { shown: -1, current: 0 };

  function markSteps(index) {
    stepList.at(marked.shown)?.firstElementChild.setAttribute("aria-current", "false");
    stepList.at(index).firstElementChild.setAttribute("aria-current", "step");
    const from = Math.min(marked.current, state.current);
    const to = Math.min(Math.max(marked.current, state.current), stepList.length() - 1);
    for (let at = from + 1; at <= to; ++at) {
      stepList.at(at).classList.toggle("ahead", at > state.current);
    }
    marked.shown = index;
    marked.current = state.current;
  }
  // enter, goTo and forward: runLine, goToStep and forwardStep going on
  // after the interpreter fails (recover.js).
  const recovery = createRecovery({ shell, state, elements, keeper, lists: { steps: stepList, transcript }, refuse, showStep });
  const enter = (bytes, options = {}) => recovery.line(bytes, options.replay ?? false, () => runLine(bytes, options));
  const goTo = (index) => recovery.rerun(index, () => goToStep(index));
  const forward = () => recovery.rerun(state.current + 1, forwardStep);

  // Shows step `index`; its picture is the player's, with `how` as
  // player.show takes it.
  function showStep(index, animate = true, how = {}) {
    state.shownStep = index;
    const tree = state.steps[index].tree;
    elements.card.value = String(tree.card);
    elements.memcount.value = String(tree.memcount);
    elements.drawing.textContent = views.drawing(index);
    player.show(index, { animate, ...how });
    markSteps(index);
    elements.back.disabled = index === state.current;
    elements.forward.disabled = state.current === state.steps.length - 1;
  }

  // Adds the step of `bytes` (null for the start) that `script` does in a
  // script, whose tree the interpreter holds now; the steps ahead go.
  function addStep(bytes, script) {
    const before = bytes === null ? null : state.steps[state.current].tree;
    state.steps.length = state.current + (bytes === null ? 0 : 1);
    stepList.truncate(state.steps.length);
    state.steps.push({
      bytes,
      script,
      queries: [],
      fragment: script === null ? "" : fragmentLine(script),
      tree: keptTree(before, shell.treeChange(before?.token ?? null), shell.givenPreorder),
    });
    state.current = state.steps.length - 1;
    const item = document.createElement("li");
    const button = document.createElement("button");
    button.type = "button";
    button.textContent = bytes === null ? word("start") : lineText(bytes);
    if (bytes === null) {
      button.dataset.word = "start";
    }
    button.title = button.textContent;
    const index = state.current;
    button.addEventListener("click", () => showStep(index));
    item.append(button);
    stepList.add(item);
    // The steps before it and it are not ahead.
    marked.current = state.current;
  }

  // Keeps `bytes`, a line that ran and changed no tree, printing `output`,
  // with the current step. What the player plays for that step follows the
  // last line: a query's steps (isIn and ord tell their searches), or for a
  // line told none the step's own command's steps again. Returns whether
  // the line was told any step.
  function addQuery(bytes, output) {
    const step = state.steps[state.current];
    step.queries.push(bytes);
    step.fragment += fragmentLine(bytes);
    return player.tell(shell, output, lineText(bytes), { index: state.current, query: true });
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
    state.current = 0;
    stepList.truncate(0);
    Object.assign(marked, { shown: -1, current: 0 });
    addStep(null, null);
  }

  // Shows the page's own message `text` where the page's messages go.
  function notify(text) {
    elements.notice.textContent = text;
  }

  // Runs one line of bytes and shows everything it did. In a `replay` (of
  // a saved session) nothing is drawn, downloaded or kept for a reload
  // until the replay is over (see finishReplay), and with `drawLater` the
  // tree after a change is not drawn in the transcript until it is asked
  // for. A line the learner gives on a large tree runs away from the page
  // (module_away.js), which draws frames meanwhile: then it returns a
  // promise. Returns what treeshell_run returned.
  function runLine(bytes, { replay = false, drawLater = false, given = 0 } = {}) {
    player.beforeLine(shell, { replay });
    if (replay) {
      shell.drawChanges(!drawLater);
    }
    if (!replay && runsAway(state.steps[state.current].tree.card, bytes.length + given)) {
      const ahead = { base: state.steps[state.current].tree.token, arrangement: Number(elements.arrangement.value) };
      return shell.runAway(bytes, ahead).then((result) => showLine(bytes, result, { replay, drawLater }));
    }
    return showLine(bytes, shell.run(bytes), { replay, drawLater });
  }

  // Shows everything that the line `bytes` did, which has just run with
  // `result` (see runLine); returns `result`.
  function showLine(bytes, result, { replay, drawLater }) {
    const output = shell.output();
    const error = shell.error();
    const written = shell.takeWritten();
    let played = false;
    let drawn = null;
    if (result === LineResult.DONE && shell.changed()) {
      const script = shell.recorded();
      drawn = { tree: state.steps[state.current].tree, announced: shell.announced(), later: replay && drawLater };
      if (script.length > 0) {
        addStep(bytes, script);
        drawn.tree = state.steps[state.current].tree;
        played = player.tell(shell, output, lineText(bytes));
      }
    } else if (result === LineResult.DONE) {
      played = addQuery(bytes, output);
    }
    transcript.add(lineText(bytes), output, error, drawn);
    if (replay) {
      return result;
    }
    elements.error.textContent = error;
    notify(result === LineResult.QUIT ? word("quit") : "");
    if (written.length > 0) {
      for (const file of written) {
        download(file.name, "application/octet-stream", file.bytes);
      }
      notify(word("downloaded", written.map((file) => file.name).join(", ")));
    }
    keeper.update();
    scrollSoon();
    if (result === LineResult.DONE) {
      showStep(state.current, true, played ? { play: true } : {});
    }
    return result;
  }

  // Runs `bytes`, a line "load FILE", with `given` (the file's bytes, or
  // null for a file too large) as the file it reads.
  // The file is taken back once the line has run, away or here.
  function enterWithFile(bytes, given) {
    shell.giveFile(given);
    let result = null;
    try {
      result = enter(bytes, { given: given?.length ?? 0 });
      return result instanceof Promise ? result.finally(() => shell.forgetFile()) : result;
    } finally {
      if (!(result instanceof Promise)) {
        shell.forgetFile();
      }
    }
  }

  // Runs a line the learner entered: a "load FILE" asks for the file first
  // and runs once it is given; any other line at once (a large one once the
  // page says it is working: see working.js).
  async function enterTyped(bytes) {
    const name = shell.loadFile(bytes);
    if (name === null) {
      return page.working.run(bytes.length, () => enter(bytes));
    }
    notify(word("chooseFile", name));
    const given = await files.choose();
    if (given === undefined) {
      notify(word("noFileChosen", name));
      return null;
    }
    return page.working.run(given?.length ?? 0, () => enterWithFile(bytes, given));
  }

  // Shows `bytes`, a line of a replay that the page does not run, with the
  // error `error`.
  function refuse(bytes, error) {
    transcript.add(lineText(bytes), "", error, null);
  }

  // After a replay: shows step `at` (the last one when null or out of
  // range) as the current one, and keeps the session for a reload.
  function finishReplay(at) {
    shell.drawChanges(true);
    if (at !== null && at >= 0 && at < state.steps.length - 1) {
      goTo(at);
    } else {
      showStep(state.current, false);
    }
    keeper.update();
    scrollSoon();
  }

  // Goes to step `index`: the interpreter's tree is that step's again. The
  // lines of steps 1..index run again on a new session, without showing
  // their output, so that the interpreter's whole state (its undo history
  // too) is the one it had at that step. The other steps stay.
  function goToStep(index) {
    shell.reset();
    // Quiet and many lines a call: nothing of these lines is shown, and
    // no step of theirs is told.
    shell.module._treeshell_collect_steps(-1);
    const scripts = state.steps.slice(1, index + 1).map((step) => step.script);
    for (let from = 0; from < scripts.length; ) {
      from = shell.runLines(scripts, { from, quiet: true }).next;
    }
    shell.takeWritten();
    state.current = index;
    state.steps[index].tree = keptAgain(state.steps[index].tree, shell.tree());
    showStep(index, false);
    elements.error.textContent = "";
    keeper.update();
  }

  // Goes to the step after the current one, running its line.
  function forwardStep() {
    const next = state.current + 1;
    shell.run(state.steps[next].script);
    shell.output();
    shell.takeWritten();
    state.current = next;
    state.steps[next].tree = keptAgain(state.steps[next].tree, shell.tree());
    showStep(next);
    elements.error.textContent = "";
    keeper.update();
  }

  // The page's words of the lists put in again, after a switch of language.
  function relabel() {
    stepList.relabel();
    transcript.relabel();
  }

  const { startUp } = recovery;
  return { relabel, enter, enterTyped, enterWithFile, refuse, finishReplay, showStep, newSession, goTo, forward, notify, scrollSoon, startUp };
}
