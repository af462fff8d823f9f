// Going on after the interpreter's module failed (a ModuleFailure: a trap,
// an abort, its memory refused): the page starts a new module and replays
// the session on it up to the step it was on (each step's script on a new
// session, as goTo does), and says what failed. A line the interpreter
// failed on is shown in the transcript with its error but is not kept in
// the session: what failed was this module, not the line, so that a
// reload, which would run it, holds what the page showed; every step
// before it stays.

import { ModuleFailure } from "./module_guard.js";
import { LineResult } from "./shell.js";
import { goToStep, putStepsBack, stepsBefore } from "./state.js";
import { keptAgain } from "./tree_store.js";
import { word } from "./words.js";

// `page` holds the shell, the state, the elements and the keeper of the
// session, the lists of steps and of the transcript's entries (shown
// windows: see shown_window.js), and two of the steps' functions
// (steps.js): `refuse`, which shows a line with an error in the
// transcript, and `showStep`.
export function createRecovery({ shell, state, elements, keeper, lists, refuse, showStep }) {
  // Starts a new module and replays steps 1..target on it. A step that
  // fails in the replay ends it before that step, on a module started
  // again; each such failure lowers the target, so the replay ends. Returns
  // the step replayed last, now the current one.
  function replayTo(target) {
    for (;;) {
      shell.restart();
      let reached = 0;
      try {
        for (const step of state.steps.slice(1, target + 1)) {
          shell.run(step.script);
          ++reached;
        }
        shell.takeWritten();
        goToStep(state, target, keptAgain(state.steps[target].tree, shell.tree()));
        return target;
      } catch (failure) {
        if (!(failure instanceof ModuleFailure) || target === 0) {
          throw failure;
        }
        target = Math.min(reached, target - 1);
      }
    }
  }

  // Shows step `index` as goTo does. When drawing it fails too, the module
  // is started again once more and the picture stays as it was.
  function show(index) {
    try {
      showStep(index, false);
    } catch (failure) {
      if (!(failure instanceof ModuleFailure)) {
        throw failure;
      }
      replayTo(index);
    }
  }

  // After `failure` outside a line: a new module replays the session up to
  // step `target` (or as far as it can) and the error line says what
  // failed.
  function goOn(failure, target) {
    show(replayTo(target));
    elements.error.textContent = word("moduleFailed.replay", failure.what);
    keeper.update();
  }

  // What the notice says when a module that had failed outside a line (a
  // scratch tree's, a picture's) was replaced since the last line, or
  // null: the next line (run at once, or once the page has said it is
  // working) says it again after its own notice.
  let renewed = null;

  // A module that failed outside a line is replaced, at the next call into
  // it, by a new one that holds the session up to the current step.
  shell.renewWith((failure) => {
    replayTo(state.current);
    renewed = word("moduleFailed.before", failure.what);
    elements.notice.textContent = renewed;
  });

  // What a line may change on the page before it fails, to be put back:
  // the steps ahead (a new step replaces them), the current step's own
  // fields and queries, and the transcript's entries.
  function pageBefore() {
    const steps = stepsBefore(state);
    return {
      steps,
      items: steps.ahead.map((_, at) => lists.steps.at(steps.current + 1 + at)),
      entries: lists.transcript.length(),
    };
  }

  // Puts back what pageBefore() kept: the steps, the current step's fields
  // and queries, the list of steps and the transcript as they were.
  function putBack(before) {
    putStepsBack(state, before.steps);
    lists.steps.truncate(before.steps.current + 1);
    for (const item of before.items) {
      lists.steps.add(item);
    }
    lists.transcript.truncate(before.entries);
  }

  // Runs `run`, which runs the line `bytes` as steps.js's enter does (in a
  // `replay` when the flag says so), and returns what it returns. When the
  // interpreter fails on the line, the page is put back as it was before
  // it, a new module replays the session, and the line is shown with what
  // failed as its error, kept nowhere in the session; then
  // LineResult.FAILED.
  // When `run` returns a promise (a line run away: see steps.js), so does
  // this, and a failure ends it the same way.
  function line(bytes, replay, run) {
    const before = pageBefore();
    let result = null;
    try {
      result = run();
      return result instanceof Promise ? result.catch((failure) => failed(bytes, replay, before, failure)).finally(tellRenewed(replay)) : result;
    } catch (failure) {
      return failed(bytes, replay, before, failure);
    } finally {
      if (!(result instanceof Promise)) {
        tellRenewed(replay)();
      }
    }
  }

  // After a line run as `line` runs it: the page's notice says that the
  // module was started anew, if it was.
  const tellRenewed = (replay) => () => {
    if (renewed !== null && !replay) {
      elements.notice.textContent = renewed;
      renewed = null;
    }
  };

  // The line `bytes` failed with `failure` (see line), the page as it was
  // `before` it: after a ModuleFailure the line is shown, not kept;
  // anything else is thrown again.
  function failed(bytes, replay, before, failure) {
    if (!(failure instanceof ModuleFailure)) {
      throw failure;
    }
    putBack(before);
    const reached = replayTo(state.current);
    const error = word("moduleFailed.line", failure.what);
    refuse(bytes, error);
    if (!replay) {
      show(reached);
      elements.error.textContent = error;
      keeper.update();
    }
    return LineResult.FAILED;
  }

  // Runs `run`, which replays the session up to step `target` (goTo's,
  // forward's); when the interpreter fails in it, a new module replays it
  // as far as it can.
  function rerun(target, run) {
    try {
      run();
    } catch (failure) {
      if (!(failure instanceof ModuleFailure)) {
        throw failure;
      }
      goOn(failure, target);
    }
  }

  // Runs `run`, a part of start-up (the saved session's replay, practice
  // from the link), so that start-up always ends and the page becomes
  // ready: after a failure of the interpreter a new module holds the
  // session as far as it was replayed; any other error is reported (in the
  // browser's console) and start-up goes on. Returns what `run` returns,
  // else `otherwise`.
  async function startUp(run, otherwise) {
    try {
      return await run();
    } catch (error) {
      try {
        if (!(error instanceof ModuleFailure)) {
          throw error;
        }
        goOn(error, state.current);
      } catch (unexpected) {
        reportError(unexpected);
      }
      return otherwise;
    }
  }

  return { line, rerun, startUp };
}
