import { growModuleTo, workerScript } from "./away_script.js";
import { differingRuns, packRuns, pageHashes, unpackRuns } from "./memory_pages.js";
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
// a line changes), so the worker's module is made the page's by giving it
// the page's memory, runs the line, and the pages of its memory that the
// line changed come back: the page's module is then as if it had run the
// line itself. The worker keeps its copy from line to line, and the page
// the hashes of that copy's pages (memory_pages.js): the next line sends
// only the pages that the page's own calls changed since; a new worker,
// or one whose copy was lost, gets the whole memory.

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

// The worker that lines run away to, made when first needed, and what the
// page knows of its copy of the memory: {run, take, differing, pages,
// traffic}. run(snapshot, ahead, names) calls snapshot(), which puts the
// line in the module's input and gives {m: the module instance, fromEmpty},
// posts the pages of m's memory that differ from the worker's copy (all of
// it for a new worker, another instance or a copy lost) with what to make
// ahead, and resolves to the worker's answer (see workerScript). take(m,
// answer) makes m's memory the worker's after the answer (returns false
// when it cannot grow so much); differing(m, answer) gives the runs of
// pages where they differ, pages(runs, names) asks the worker for them.
// Each resolves to {unavailable: true} when the browser will not start
// the worker (it throws, it reports an error, or its first answer does not
// come within START_MS: then a later line asks again whether it answered),
// and to {silent: true} when the line went without an answer past
// silentLimitMs(names): that worker is ended, the next line starts a new
// one. traffic() gives the bytes the last line sent and received and the
// memory's size, as {sent, received, memory}. One line at a time: the
// page's runs wait for each other (working.js).
export function createAway() {
  let worker = null;
  // Whether the worker there has answered its first message.
  let answered = false;
  // Resolves when the worker there has answered (true) or failed (false).
  let started = null;
  // Once a worker reported an error before it answered, none is started.
  let refused = false;
  // The worker's copy of a module's memory, as the page last made it its
  // own: {instance, exchange, hashes}, or null when it has none that the
  // page knows of.
  let copy = null;
  let traffic = { sent: 0, received: 0, memory: 0 };
  // The buffer of the worker's last answer, for the next line's pages.
  let spare = null;
  const zero = pageHashes(new Uint8Array(65536));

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
    copy = null;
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

  // Posts `message` with the buffers of its `packed` pages and `hashes`
  // given away and resolves to the answer; bytes sent and received are
  // counted.
  async function ask(message, names) {
    const given = [message.packed?.bytes, message.hashes].filter((view) => view !== undefined);
    traffic.sent += given.reduce((sum, view) => sum + view.byteLength, 0);
    const answer = await new Promise((resolve) => {
      const silent = setTimeout(() => {
        end();
        resolve({ silent: true });
      }, silentLimitMs(names));
      const done = (data) => {
        clearTimeout(silent);
        resolve(data);
      };
      worker.onmessage = ({ data }) => done(data);
      worker.onerror = (event) => {
        event.preventDefault();
        end();
        done({ failed: `the worker failed: ${event.message ?? "no reason given"}` });
      };
      worker.postMessage(message, given.map((view) => view.buffer));
    });
    traffic.received += answer.changes?.bytes.length ?? 0;
    if (answer.failed !== undefined) {
      copy = null;
    }
    return answer;
  }

  // The message of a line on module `m`'s memory: the pages that differ
  // from the worker's copy, or all of it.
  function lineMessage(m, ahead) {
    const memory = m.HEAPU8;
    if (copy !== null && copy.instance === m) {
      const hashes = pageHashes(memory);
      const packed = packRuns(memory, differingRuns(hashes, copy.hashes, zero), spare);
      spare = null;
      return { size: memory.length, packed, exchange: copy.exchange, hashes, ahead };
    }
    return { size: memory.length, packed: { runs: [[0, memory.length / 65536]], bytes: memory.slice() }, whole: true, ahead };
  }

  async function run(snapshot, { arrangement }, names) {
    traffic = { sent: 0, received: 0, memory: 0 };
    if (!(await ready())) {
      return { unavailable: true };
    }
    let answer = { stale: true };
    for (let tries = 0; answer.stale && tries < 2; ++tries) {
      const { m, fromEmpty } = snapshot();
      traffic.memory = m.HEAPU8.length;
      answer = await ask(lineMessage(m, { fromEmpty, arrangement }), names);
      if (answer.stale) {
        copy = null;
      }
    }
    return answer.stale ? { failed: "the worker lost its copy of the memory" } : answer;
  }

  function take(m, answer) {
    if (!growModuleTo(m, answer.size)) {
      return false;
    }
    unpackRuns(m.HEAPU8, answer.changes);
    spare = answer.changes.bytes.buffer;
    copy = { instance: m, exchange: answer.exchange, hashes: answer.hashes };
    return true;
  }
  const differing = (m, answer) => differingRuns(pageHashes(m.HEAPU8), answer.hashes, zero);
  const pages = (runs, names) => (worker === null ? Promise.resolve({ silent: true }) : ask({ pages: runs }, names));
  return { run, take, differing, pages, traffic: () => ({ ...traffic }) };
}
