// Replaying the saved session at start-up (the address's, the storage's or
// the lesson's: see keep.js), as treeshell runs a script up to "quit" (the
// lines after it are not read), but with each error shown in its place and
// the session going on, as at the terminal; the lines that failed are named
// at the top. A line "load FILE" is not run: a session keeps a load as the
// "append" line of its names.
//
// The lines run in slices of a few milliseconds, with the page's own work
// between them, and the page says how far the replay is. Past a limit of
// work the replay waits for the learner to go on or stop: a link cannot
// keep the page busy without end.

import { download, lineText, scriptOf } from "./export.js";
import { LineResult } from "./shell.js";
import { MOST_ITEMS_EVER_SHOWN } from "./shown_window.js";
import { word } from "./words.js";

// How long a slice of lines runs before the page gets a turn.
const REPLAY_SLICE_MS = 30;
// The work a replay does before it asks whether to go on: for each line,
// the names of the tree after it (the page's work for a line grows with
// its tree) and SEARCH_WORK for each name a search of the line compared
// (isIn, ord: the page lays out and tells each comparison, which costs
// about that many names' work each; a search on a chain compares as many
// names as the tree has). 10,000 lines of one name each are 50,000,000;
// 60,000,000 is about ten seconds of replay. A link may ask for less with
// "&work=N" (never for more).
const MOST_REPLAY_WORK = 60_000_000;
const SEARCH_WORK = 30;
const replayWorkLimit = (hash) => Math.min(MOST_REPLAY_WORK, Number(/[#&]work=(\d+)(&|$)/.exec(hash)?.[1] ?? Infinity));

// `page` holds the shell, the state, the steps (steps.js), the keeper
// (keep.js) and the elements (main.js); `status` is the element that says
// how far the replay is and holds its buttons.
export function createReplay({ shell, state, steps, keeper, elements }, status) {
  // The page's turn between slices: a message to itself, which a tab in
  // the background gets at once, where its timers wait up to a second.
  const turns = new MessageChannel();
  const nextTurn = () =>
    new Promise((resolve) => {
      turns.port1.onmessage = resolve;
      turns.port2.postMessage(null);
    });

  // The names the last line's search compared, if it ran (`result`) and
  // made one.
  const comparisonsOf = (result) => (result === LineResult.DONE ? (shell.search()?.length ?? 0) : 0);

  // Waits for the learner's choice past the limit: true to go on.
  function askToGoOn(done, all) {
    return new Promise((resolve) => {
      const goOn = document.createElement("button");
      goOn.type = "button";
      goOn.textContent = word("replayGoOn");
      const stop = document.createElement("button");
      stop.type = "button";
      stop.textContent = word("replayStop");
      const text = document.createElement("span");
      text.textContent = word("replayPaused", done, all);
      status.replaceChildren(text, " ", goOn, " ", stop);
      goOn.addEventListener("click", () => resolve(true));
      stop.addEventListener("click", () => resolve(false));
      goOn.focus();
    });
  }

  // Offers the lines `rest` (bytes of whole lines) that were not run as a
  // script file, saying where the replay stopped.
  function offerRest(done, all, rest) {
    const save = document.createElement("button");
    save.type = "button";
    save.textContent = word("replayRest");
    save.addEventListener("click", () => download("rest.tree", "text/plain", rest));
    const text = document.createElement("span");
    text.textContent = word("replayStopped", done, all);
    status.replaceChildren(text, " ", save);
  }

  // Replays the saved session, if any, and shows where it ended.
  async function run() {
    const saved = await keeper.saved();
    if (saved === null) {
      steps.finishReplay(null);
      return;
    }
    const lines = shell.scriptLines(saved.script);
    const limit = replayWorkLimit(window.location.hash);
    const failed = [];
    let work = 0;
    let sliceStart = performance.now();
    status.textContent = word("replaying", 0, lines.length);
    status.hidden = false;
    // The lists are laid out once at the end, not after every slice.
    document.body.classList.add("replaying");
    for (let at = 0; at < lines.length; ++at) {
      const line = lines[at];
      let result;
      if (shell.loadFile(line) === null) {
        // Each line adds one entry to the transcript, which shows the
        // newest only: the lines before those are run without drawing
        // their trees, which are drawn from the steps' trees if asked for.
        result = steps.enter(line, { replay: true, drawLater: at < lines.length - MOST_ITEMS_EVER_SHOWN });
      } else {
        steps.refuse(line, word("loadInLink", lineText(line)));
      }
      if (result === LineResult.QUIT) {
        break;
      }
      if (result !== LineResult.DONE) {
        failed.push(at + 1);
      }
      work += state.steps[state.current].tree.card + 1 + SEARCH_WORK * comparisonsOf(result);
      if (work > limit && at + 1 < lines.length) {
        if (!(await askToGoOn(at + 1, lines.length))) {
          offerRest(at + 1, lines.length, scriptOf(lines.slice(at + 1)));
          break;
        }
        work = 0;
      }
      if (performance.now() - sliceStart > REPLAY_SLICE_MS) {
        status.textContent = word("replaying", at + 1, lines.length);
        await nextTurn();
        sliceStart = performance.now();
      }
    }
    document.body.classList.remove("replaying");
    if (status.querySelector("button") === null) {
      status.hidden = true;
      status.textContent = "";
    }
    const numbers = failed.map((line) => word("lineNumber", line)).join(", ");
    elements.linkReport.textContent =
      failed.length === 0 ? "" : word(failed.length === 1 ? "linkFailed.one" : "linkFailed.many", failed.length, numbers);
    elements.linkReport.hidden = failed.length === 0;
    steps.finishReplay(saved.at);
  }

  return { run };
}
