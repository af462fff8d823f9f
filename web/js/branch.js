// Going back without losing: a command entered after going back to a step
// takes the place of the steps after it, and those are kept as a branch;
// one click returns to them, and the steps they replace become the branch
// in turn. One branch is kept, the last one left.

import { setBranch } from "./state_views.js";
import { word } from "./words.js";

// The lines of the steps after step `from` of `state`: each step's line as
// a script does it, then the lines kept with it.
/** @param {import("./state.js").PageState} state @param {number} from */
function linesAfter(state, from) {
  return state.steps.slice(from + 1).flatMap((step) => [step.script, ...step.queries]);
}

// The branch of the steps after step `from` of `state`, or null when none.
/** @param {import("./state.js").PageState} state @param {number} from */
function branchAfter(state, from) {
  const steps = state.steps.length - 1 - from;
  return steps > 0 ? { from, steps, lines: linesAfter(state, from) } : null;
}

/**
 * The branch of a session: `session` runs lines as a replay does
 * ({goTo, enter, finishReplay} of steps.js) and `elements` are the note
 * that tells of the branch, its text and its button.
 * @param {import("./state.js").PageState} state
 * @param {{goTo: (index: number) => unknown, enter: (bytes: Uint8Array, options?: object) => unknown, finishReplay: (at: number | null) => void}} session
 * @param {{text: HTMLElement, button: HTMLButtonElement}} elements
 */
export function createBranch(state, session, elements) {
  // Shows what the branch holds, or nothing.
  function show() {
    const { branch } = state;
    elements.text.textContent =
      branch === null ? "" : branch.steps === 1 ? word("branchKeptOne", branch.from + 1) : word("branchKept", branch.steps, branch.from + 1);
    elements.button.hidden = branch === null;
  }

  // Runs `enter`, a line the learner entered, and keeps as the branch the
  // steps after the current one when the line's step takes their place.
  async function keeping(enter) {
    const from = state.current;
    const next = state.steps[from + 1];
    const branch = branchAfter(state, from);
    const result = await enter();
    if (branch !== null && state.steps[from + 1] !== next) {
      setBranch(state, branch);
      show();
    }
    return result;
  }

  // Goes back to the branch's step and runs the branch's lines, keeping
  // the steps they replace as the branch.
  async function returnToBranch() {
    const { branch } = state;
    if (branch === null || branch.from >= state.steps.length) {
      setBranch(state, null);
      show();
      return;
    }
    const replaced = branchAfter(state, branch.from);
    await session.goTo(branch.from);
    for (const line of branch.lines) {
      await session.enter(line, { replay: true });
    }
    session.finishReplay(null);
    setBranch(state, replaced);
    show();
  }

  elements.button.addEventListener("click", () => returnToBranch());
  return { keeping, show };
}
