// The session's steps: each line that ran a command that can change the
// tree is a step, with the tree it left, an item of the list of steps.
// Any step can be shown, the session can go back to it, and forward again
// to the steps after it until a new step replaces them.

import { isolatedWords, withControlsShown } from "./bidi_text.js";
import { fragmentLine, lineText } from "./export.js";
import { createShownWindow } from "./shown_window.js";
import { addStep as addStepToState, goToStep as goToStepOfState, setShownStep, setStepSeq, startSession } from "./state.js";
import { keptAgain, keptTree } from "./tree_store.js";
import { word } from "./words.js";

// `page` holds the shell, the state, the player, the keeper of
// the session and the elements (see main.js). Returns the list of steps
// (list: its shown window, which recover.js empties too) with showStep,
// addStep, newSession, goToStep and forwardStep.
export function createStepList(page) {
  const { shell, state, player, keeper, elements } = page;
  const list = createShownWindow(elements.steps, "earlierSteps", "notShown");
  // What the list of steps marks: the step shown (aria-current) and the
  // current one, after which the steps are ahead; only the items whose
  // marks change are touched, so that showing a step costs the same at
  // step 10 and at step 10,000.
  const marked = { shown: -1, current: 0, button: /** @type {Element | null} */ (null) };

  // The button of the line `query` kept with step `index` (-1: the step's).
  const buttonOf = (index, query) =>
    query < 0 ? list.at(index)?.firstElementChild : list.at(index)?.querySelector(`button[data-query="${query}"]`);

  function markSteps(index, query) {
    marked.button?.setAttribute("aria-current", "false");
    marked.button = buttonOf(index, query) ?? list.at(index).firstElementChild;
    marked.button.setAttribute("aria-current", "step");
    const from = Math.min(marked.current, state.current);
    const to = Math.min(Math.max(marked.current, state.current), list.length() - 1);
    for (let at = from + 1; at <= to; ++at) {
      list.at(at).classList.toggle("ahead", at > state.current);
    }
    marked.shown = index;
    marked.current = state.current;
  }

  // Shows step `index` (at the line `how.query` kept with it, if given);
  // its picture, card, memcount and drawing are the player's, with `how`
  // as player.show takes it.
  function showStep(index, animate = true, how = {}) {
    setShownStep(state, index);
    player.show(index, { animate, ...how });
    markSteps(index, how.query ?? -1);
    elements.back.disabled = index === state.current;
    elements.forward.disabled = index === state.steps.length - 1;
  }

  // A line as the list shows it: a line of many names (a paste typed, a
  // long link's line) cut after MOST_LISTED_CHARACTERS, with "…", so that
  // its button holds a few hundred words at most, not a million.
  const MOST_LISTED_CHARACTERS = 200;
  const listedLine = (text) =>
    text.length <= MOST_LISTED_CHARACTERS ? text : `${[...text.slice(0, MOST_LISTED_CHARACTERS + 1)].slice(0, MOST_LISTED_CHARACTERS).join("")}…`;

  // A button of the list that plays the command of step `index` at `query`
  // from its first step (see showStep), showing the line `text` with each
  // word isolated and the controls that reorder text as bytes
  // (bidi_text.js).
  function stepButton(text, index, query) {
    const button = document.createElement("button");
    button.type = "button";
    const shown = listedLine(text);
    for (const node of isolatedWords(shown)) {
      button.append(node);
    }
    button.title = withControlsShown(shown);
    button.addEventListener("click", () => {
      showStep(index, true, { query, chosen: true });
      // The address follows the step shown (keep.js).
      keeper.update();
    });
    return button;
  }

  // Lists the line `query` kept with step `index`, `text`, under the step:
  // a command the player plays, which can be chosen too.
  function addQuery(index, query, text) {
    const item = list.at(index);
    if (!item) {
      return;
    }
    let queries = item.querySelector(".queries");
    if (!queries) {
      queries = document.createElement("div");
      queries.className = "queries";
      item.append(queries);
    }
    const button = stepButton(text, index, query);
    button.dataset.query = String(query);
    queries.append(button);
  }

  // Adds the step of `bytes` (null for the start) that `script` does in a
  // script, whose tree the interpreter holds now; the steps ahead go.
  function addStep(bytes, script) {
    const before = bytes === null ? null : state.steps[state.current].tree;
    list.truncate(state.current + (bytes === null ? 0 : 1));
    addStepToState(state, {
      bytes,
      script,
      queries: [],
      fragment: script === null ? "" : fragmentLine(script),
      tree: keptTree(before, shell.treeChange(before?.token ?? null), shell.givenPreorder),
    });
    setStepSeq(state, state.current, state.seq);
    const item = document.createElement("li");
    const button = stepButton(bytes === null ? word("start") : lineText(bytes), state.current, -1);
    if (bytes === null) {
      button.textContent = word("start");
      button.dataset.word = "start";
    }
    item.append(button);
    list.add(item);
    // The steps before it and it are not ahead.
    marked.current = state.current;
  }

  // Starts the list of steps over on the empty tree (a new session).
  function newSession() {
    startSession(state);
    list.truncate(0);
    Object.assign(marked, { shown: -1, current: 0, button: null });
    addStep(null, null);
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
    goToStepOfState(state, index, keptAgain(state.steps[index].tree, shell.tree()));
    showStep(index, false);
    elements.error.textContent = "";
    keeper.update();
  }

  // Goes to the step after the current one, running its line: after the
  // step shown, the one the player and the list are on (steps.js goes to
  // a step after the shown one that is not the current's next).
  function forwardStep() {
    const next = state.current + 1;
    shell.run(state.steps[next].script);
    shell.output();
    shell.takeWritten();
    goToStepOfState(state, next, keptAgain(state.steps[next].tree, shell.tree()));
    showStep(next);
    elements.error.textContent = "";
    keeper.update();
  }

  return { list, showStep, addStep, addQuery, newSession, goToStep, forwardStep };
}
