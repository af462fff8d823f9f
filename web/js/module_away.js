import { failureText } from "./module_guard.js";
import { WORK_BYTES_PER_NAME } from "./working.js";

// From this many names on (those in the tree and those the line or file
// gives, WORK_BYTES_PER_NAME bytes each), a line the learner gives runs
// away: a command on so many names takes a tenth of a second and more,
// and copying the module's memory there and back takes far less.
const AWAY_NAMES = 20000;

// Whether a line on a tree of `treeNames` names that gives `bytes` bytes
// runs away (and the browser has workers).
export const runsAway = (treeNames, bytes) => typeof Worker === "function" && treeNames + bytes / WORK_BYTES_PER_NAME >= AWAY_NAMES;

// A line run away from the page: a command on a large tree runs in a
// worker, on a copy of the interpreter's module, while the page goes on
// drawing frames. The module's whole state is its memory (the same
// compiled module, called only between its calls, has no other state that
// a line changes), so the worker's module is made the page's by copying
// the memory in, runs the line, and its memory is copied back: the page's
// module is then as if it had run the line itself.

// Grows the memory of module `m` to `size` bytes (whole pages of 64 KiB)
// by the memory's own grow(), not through its heap: a block taken from
// the heap may be found in its free space and grow nothing. Returns
// whether it has that much; its views of the memory follow.
export const growModuleTo = (m, size) => m._treeshell_grow_memory(size) === 1;

// The pages of memory `after` that differ from `before`, the bytes beyond
// `before` taken as zeros (as a memory grown to hold them starts), as runs
// of whole pages: [{at, bytes}], compared four bytes at a time. A line on
// a large tree changes a small part of the memory: only that goes back to
// the page.
function changedPages(before, after) {
  const MEMORY_PAGE = 65536;
  const old = new Int32Array(before.buffer, before.byteOffset, before.length >> 2);
  const now = new Int32Array(after.buffer, after.byteOffset, after.length >> 2);
  const words = MEMORY_PAGE >> 2;
  const changes = [];
  let runStart = -1;
  const endRun = (end) => {
    if (runStart !== -1) {
      changes.push({ at: runStart, bytes: after.slice(runStart, end) });
      runStart = -1;
    }
  };
  for (let page = 0; page < after.length; page += MEMORY_PAGE) {
    let same = true;
    for (let word = page >> 2, end = word + words; same && word < end; ++word) {
      same = now[word] === (word < old.length ? old[word] : 0);
    }
    if (same) {
      endRun(page);
    } else if (runStart === -1) {
      runStart = page;
    }
  }
  endRun(after.length);
  return changes;
}

// The worker's script: the module's factory, and what the worker does
// with each message ({memory, ahead}: the page's module's memory, with the
// line already in its input buffer; it answers {result, size, changes,
// ahead}: the memory's size after the line and its pages that the line
// changed (see changedPages), or {failed: what failed, as
// module_guard.js's failureText says it}). The functions it shares with
// the page go in as their source, each given to `answer` as an argument:
// the script depends on no name the bundle's minifier may have changed.
function workerScript() {
  const moduleFactory = createTreeshell.toString();
  const answer = (growModuleTo, failureText, changedPages) => {
    const text = new TextDecoder();
    // What the page asks of the tree a line left, made here with it (see
    // shell_away.js): the change against the tree before (`fromEmpty`
    // as the page would ask), the layout in `arrangement` (the module's
    // addresses of both: the memory goes back to the page) and the drawing.
    const made = (m, { fromEmpty, arrangement }) => {
      const change = m._treeshell_tree_change(fromEmpty ? 1 : 0);
      const layout = m._treeshell_layout_columns(arrangement);
      const at = m._treeshell_drawing();
      return { change, layout, drawing: text.decode(m.HEAPU8.subarray(at, at + m._treeshell_text_length())) };
    };
    let said = "";
    let module = null;
    // The answer to the last line, for a page that asks for all of the
    // memory after it ({whole: true}).
    let last = null;
    self.onmessage = ({ data }) => {
      if (data.hello) {
        self.postMessage({ hello: true });
        return;
      }
      if (data.whole) {
        const bytes = module.HEAPU8.slice();
        self.postMessage({ ...last, changes: [{ at: 0, bytes }] }, { transfer: [bytes.buffer] });
        return;
      }
      try {
        if (module === null) {
          module = { stdin: () => null, print: (text) => (said = text || said), printErr: (text) => (said = text || said) };
          createTreeshell(module);
        }
        said = "";
        const memory = new Uint8Array(data.memory);
        if (!growModuleTo(module, memory.length)) {
          throw "treeshell: out of memory";
        }
        module.HEAPU8.set(memory);
        module.HEAPU8.fill(0, memory.length);
        const result = module._treeshell_run();
        const ahead = result === 0 && module._treeshell_changed() === 1 ? made(module, data.ahead) : undefined;
        last = { result, size: module.HEAPU8.length, ahead };
        const changes = changedPages(memory, module.HEAPU8);
        self.postMessage({ ...last, changes }, { transfer: changes.map(({ bytes }) => bytes.buffer) });
      } catch (thrown) {
        // The module may be broken now: the next line starts a new one.
        module = null;
        self.postMessage({ failed: failureText(thrown, said) });
      }
    };
  };
  return `var _scriptDir;\nvar createTreeshell = ${moduleFactory};\n(${answer.toString()})(${growModuleTo.toString()}, ${failureText.toString()}, ${changedPages.toString()});\n`;
}

// How long a worker may take to answer its first message before the
// page takes it for one that will not start (a policy that refuses
// workers, a script that throws): the line runs in the page.
const START_MS = 1000;
// How long a line away may go without an answer, for `names` names (in
// the tree and those the line gives): a floor, and room for the slowest
// command on so many names many times over. A worker silent so long is
// ended, and the line runs in the page.
const SILENT_FLOOR_MS = 4000;
const SILENT_MS_PER_NAME = 0.02;
export const silentLimitMs = (names) => SILENT_FLOOR_MS + names * SILENT_MS_PER_NAME;

// The worker that lines run away to, made when first needed: {run(memory,
// ahead, names)}, which posts `memory` (an ArrayBuffer, given away) with
// what to make ahead and resolves to the worker's answer (see
// workerScript), and whole(), which resolves to the same answer with all
// of the memory after the line as its one change. It resolves to
// {unavailable: true} when the browser will not start the worker (it
// throws, it reports an error, or its first answer does not come within
// START_MS: then a later line asks again whether it answered), and to
// {silent: true} when the line went without an answer past
// silentLimitMs(names): that worker is ended, the next line starts a new
// one. One line at a time: the page's runs wait for each other
// (working.js).
export function createAway() {
  let worker = null;
  // Whether the worker there has answered its first message.
  let answered = false;
  // Resolves when the worker there has answered (true) or failed (false).
  let started = null;
  // Once a worker reported an error before it answered, none is started.
  let refused = false;

  function start() {
    try {
      worker = new Worker(URL.createObjectURL(new Blob([workerScript()], { type: "text/javascript" })));
    } catch {
      // No worker here (a page served with a stricter policy).
      refused = true;
      return;
    }
    answered = false;
    started = new Promise((resolve) => {
      worker.onmessage = ({ data }) => {
        answered = data.hello === true;
        resolve(answered);
      };
      worker.onerror = (event) => {
        event.preventDefault();
        end();
        refused = true;
        resolve(false);
      };
    });
    worker.postMessage({ hello: true });
  }

  function end() {
    worker?.terminate();
    worker = null;
    started = null;
  }

  // Resolves to whether the worker answers, within START_MS when it has
  // not yet.
  async function ready() {
    if (worker === null && !refused) {
      start();
    }
    if (refused || worker === null) {
      return false;
    }
    if (answered) {
      return true;
    }
    let timer = 0;
    const late = new Promise((resolve) => {
      timer = setTimeout(() => resolve(false), START_MS);
    });
    const ok = await Promise.race([started, late]);
    clearTimeout(timer);
    return ok;
  }

  async function ask(message, given, names) {
    if (!(await ready())) {
      return { unavailable: true };
    }
    return new Promise((resolve) => {
      const silent = setTimeout(() => {
        end();
        resolve({ silent: true });
      }, silentLimitMs(names));
      const done = (answer) => {
        clearTimeout(silent);
        resolve(answer);
      };
      worker.onmessage = ({ data }) => done(data);
      worker.onerror = (event) => {
        event.preventDefault();
        end();
        done({ failed: `the worker failed: ${event.message ?? "no reason given"}` });
      };
      worker.postMessage(message, given);
    });
  }
  const run = (memory, ahead, names) => ask({ memory, ahead }, [memory], names);
  const whole = (names) => ask({ whole: true }, [], names);
  return { run, whole };
}
