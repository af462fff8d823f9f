// The page at work: a command on a large tree, or one given many names,
// takes longer than a moment, and the page says so before it starts (the
// status "Working…" beside the counts, the picture marked aria-busy), lets
// the browser show that, then runs it. Anything smaller runs at once, as
// part of the event that asked for it.

import { word } from "./words.js";

// From this many names on (those in the tree and those the line or file
// gives, WORK_BYTES_PER_NAME bytes each), the page says it is working: from
// there a command and the frame after it take a tenth of a second and more
// at times (the whole picture of up to 2,000 names, the drawing of up to
// 1 MiB beside it, and from 100,000 names the layout itself).
const WORK_NAMES = 2000;
export const WORK_BYTES_PER_NAME = 8;

// `elements` holds the status line (`working`) and the picture (`figure`);
// `treeNames()` is the number of names in the interpreter's tree. Returns
// {run}.
export function createWorking(elements, treeNames) {
  const { working, figure } = elements;
  // The runs waiting or under way, one after another in the order asked.
  let waiting = 0;
  let queue = Promise.resolve();
  // Whether a run's work is under way: what it runs inside runs at once.
  let inside = false;

  function show(on) {
    working.textContent = on ? word("working") : "";
    if (on) {
      figure.setAttribute("aria-busy", "true");
    } else {
      figure.removeAttribute("aria-busy");
    }
  }

  // The next frame drawn: its callback runs before it is drawn, a timer
  // after it.
  const nextFrame = () => new Promise((done) => requestAnimationFrame(() => setTimeout(done)));

  // Runs `work` with `bytes` given (a line's, a file's): at once when the
  // names are few and nothing waits, returning what `work` returns; else
  // after the runs before it, once the page has said it is working and a
  // frame has shown it, returning a promise of what `work` returns (or of
  // what the promise it returns resolves to).
  function run(bytes, work) {
    if (inside || (waiting === 0 && treeNames() + bytes / WORK_BYTES_PER_NAME < WORK_NAMES)) {
      return work();
    }
    ++waiting;
    show(true);
    const result = queue.then(nextFrame).then(async () => {
      // What `work` runs at once runs inside it; a line it runs away (see
      // module_away.js) is waited for, and the runs after it wait too.
      inside = true;
      let done;
      try {
        done = work();
      } finally {
        inside = false;
      }
      try {
        return await done;
      } finally {
        if (--waiting === 0) {
          show(false);
        }
      }
    });
    queue = result.catch(() => {});
    return result;
  }

  return { run };
}
