// Running a line and showing what it did: a line that ran a command that
// can change the tree adds a step (step_list.js); the other lines that ran
// are kept with the step they followed.

import { createBranch } from "./branch.js";
import { download, fragmentLine, lineText } from "./export.js";
import { runsAway } from "./module_away.js";
import { createRecovery } from "./recover.js";
import { LineResult } from "./shell.js";
import { isPlayed, lastOfStep } from "./player_position.js";
import { addQuery as addQueryToState, countLine } from "./state.js";
import { pause } from "./slices.js";
import { setScrollPending } from "./state_views.js";
import { createStepList } from "./step_list.js";
import { createTranscript } from "./transcript.js";
import { WORK_BYTES_PER_NAME } from "./working.js";
import { word } from "./words.js";

// `page` holds the shell, the state, the views, the player, the keeper of
// the session, the files and the elements (see main.js).
export function createSteps(page) {
  const { shell, state, views, player, keeper, files, elements } = page;
  const transcript = createTranscript(elements.transcript, views);
  const { list: stepList, showStep, addStep, addQuery: listQuery, newSession, goToStep, forwardStep } = createStepList(page);
  // enter, goTo and forward: runLine, goToStep and forwardStep going on
  // after the interpreter fails (recover.js).
  const recovery = createRecovery({ shell, state, elements, keeper, lists: { steps: stepList, transcript }, refuse, showStep });
  const enter = (bytes, options = {}) => recovery.line(bytes, options.replay ?? false, () => runLine(bytes, options));
  const goTo = (index) => recovery.rerun(index, () => goToStep(index));
  // Forward goes on from the step shown: to the step after it, the
  // interpreter's tree that step's (the next step's line run when the
  // shown step is the current one).
  const forward = () => {
    const next = state.shownStep + 1;
    if (state.shownStep === state.current) {
      return recovery.rerun(next, forwardStep);
    }
    return goTo(next);
  };

  // Keeps `bytes`, a line that ran and changed no tree, printing `output`,
  // with the current step: a command of the player's own, after the
  // step's (isIn and ord tell their searches; a line told no step is one
  // with none; in a `replay` they are told when asked for). Returns
  // whether the line was told any step.
  function addQuery(bytes, output, replay) {
    const text = lineText(bytes);
    addQueryToState(state, state.current, bytes, fragmentLine(bytes));
    const told = player.tell(shell, output, text, { index: state.current, query: true, replay });
    if (isPlayed(text)) {
      listQuery(state.current, state.steps[state.current].queries.length - 1, text);
    }
    return told;
  }

  // Scrolls the transcript and the list of steps to their ends, once, in
  // the next frame, when the browser lays the page out anyway.
  function scrollSoon() {
    if (state.scrollPending) {
      return;
    }
    setScrollPending(state, true);
    requestAnimationFrame(() => {
      setScrollPending(state, false);
      elements.transcript.scrollTop = elements.transcript.scrollHeight;
      elements.steps.scrollTop = elements.steps.scrollHeight;
    });
  }

  // Shows the page's own message `text` where the page's messages go; a
  // message (not "") replaces the last error, so that one message shows.
  function notify(text) {
    elements.notice.textContent = text;
    if (text !== "") {
      elements.error.textContent = "";
    }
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
    const { card } = state.steps[state.current].tree;
    if (!replay && runsAway(card, bytes.length + given)) {
      const names = card + (bytes.length + given) / WORK_BYTES_PER_NAME;
      const ahead = { base: state.steps[state.current].tree.token, arrangement: Number(elements.arrangement.value), names };
      return shell.runAway(bytes, ahead).then(async (result) => {
        await shell.settleAhead();
        const shown = showLine(bytes, result, { replay, drawLater, away: true });
        const silent = shell.awaySilent();
        if (silent > 0) {
          elements.notice.textContent = word("workerSilent", silent);
        }
        return shown;
      });
    }
    return showLine(bytes, shell.run(bytes), { replay, drawLater });
  }

  // Shows everything that the line `bytes` did, which has just run with
  // `result` (see runLine); returns `result`, or for a line run `away` a
  // promise of it: the session is then kept after a frame of its own (a
  // large tree's step is large to keep).
  function showLine(bytes, result, { replay, drawLater, away = false }) {
    const output = shell.output();
    const error = shell.error();
    const written = shell.takeWritten();
    let played = false;
    let drawn = null;
    if (result === LineResult.DONE) {
      countLine(state);
    }
    if (result === LineResult.DONE && shell.changed()) {
      const script = shell.recorded();
      drawn = { tree: state.steps[state.current].tree, announced: shell.announced(), later: replay && drawLater };
      if (script.length > 0) {
        addStep(bytes, script);
        drawn.tree = state.steps[state.current].tree;
        played = player.tell(shell, output, lineText(bytes), { replay });
      }
    } else if (result === LineResult.DONE) {
      played = addQuery(bytes, output, replay);
    }
    transcript.add(lineText(bytes), output, error, drawn, result === LineResult.DONE ? state.seq : null);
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
    scrollSoon();
    if (result === LineResult.DONE) {
      // The position of the line: its own, a comment's or a blank line's
      // the step's last.
      const { query } = lastOfStep(state, state.current);
      showStep(state.current, true, played ? { play: true, query } : { query });
    }
    // Once the line's step is the one shown, which the address names.
    if (away) {
      return pause().then(() => {
        keeper.update();
        return result;
      });
    }
    keeper.update();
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
  // A line that takes the place of steps after going back keeps them as a
  // branch (branch.js).
  function enterTyped(bytes) {
    return branch.keeping(async () => {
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
    });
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
      showStep(state.current, false, { query: lastOfStep(state, state.current).query });
    }
    keeper.update();
    scrollSoon();
  }

  const branch = createBranch(state, { goTo, enter, finishReplay }, { text: elements.branchText, button: elements.branchReturn });

  // The page's words of the lists put in again, after a switch of language.
  function relabel() {
    stepList.relabel();
    transcript.relabel();
    branch.show();
  }

  const { startUp } = recovery;
  return {
    relabel,
    enter,
    enterTyped,
    enterWithFile,
    refuse,
    finishReplay,
    showStep,
    newSession,
    goTo,
    forward,
    notify,
    scrollSoon,
    startUp,
    holdOutput: transcript.holdOutput,
  };
}
