// The script of the worker that lines on a large tree run in
// (module_away.js), and what it shares with the page.

import { differingRuns, packRuns, pageHashes, unpackRuns } from "./memory_pages.js";
import { failureText } from "./module_guard.js";

// Grows the memory of module `m` to `size` bytes (whole pages of 64 KiB)
// by the memory's own grow(), not through its heap: a block taken from
// the heap may be found in its free space and grow nothing. Returns
// whether it has that much; its views of the memory follow.
export const growModuleTo = (m, size) => m._treeshell_grow_memory(size) === 1;

// The worker's script: the module's factory, and what the worker does
// with each message. To a line ({size, packed, whole, exchange, hashes,
// ahead}: the page's memory's size, with the line already in its input
// buffer, and its pages that differ from the worker's copy after the
// answer numbered `exchange`, packed (packRuns), whose hashes are now
// `hashes`; or, `whole`, all of it) it answers {result, size, ahead,
// exchange, hashes, changes}: the memory's size after the line, its hashes
// and the pages that the line changed, packed in the buffer the page sent
// last, or {stale: true} when its copy is not the one that the page took
// it for, or {failed: what failed, as module_guard.js's failureText says
// it}. To {pages: runs} it answers {changes} with those pages of its copy. The functions it shares with
// the page go in as their source, each given to `answer` as an argument:
// the script depends on no name the bundle's minifier may have changed.
export function workerScript() {
  const moduleFactory = createTreeshell.toString();
  const answer = (growModuleTo, failureText, pageHashes, differingRuns, packRuns, unpackRuns) => {
    const text = new TextDecoder();
    const zero = pageHashes(new Uint8Array(65536));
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
    // The answers given since the module here was made: the page names
    // the last one its copy came from.
    let exchange = 0;
    // The buffer of the page's last message of a few pages, for the next
    // answer's pages.
    let spare = null;
    const post = (message, runs) => {
      const changes = packRuns(module.HEAPU8, runs, spare);
      spare = null;
      self.postMessage({ ...message, changes }, { transfer: [changes.bytes.buffer, ...(message.hashes ? [message.hashes.buffer] : [])] });
    };
    self.onmessage = ({ data }) => {
      if (data.hello) {
        self.postMessage({ hello: true });
        return;
      }
      if (data.pages) {
        post({}, data.pages);
        return;
      }
      if (!data.whole && (module === null || data.exchange !== exchange)) {
        self.postMessage({ stale: true });
        return;
      }
      try {
        if (module === null) {
          module = { stdin: () => null, print: (line) => (said = line || said), printErr: (line) => (said = line || said) };
          createTreeshell(module);
        }
        said = "";
        if (!growModuleTo(module, data.size)) {
          throw "treeshell: out of memory";
        }
        unpackRuns(module.HEAPU8, data.packed);
        if (data.whole) {
          module.HEAPU8.fill(0, data.size);
        } else {
          spare = data.packed.bytes.buffer;
        }
        data.packed = null;
        const before = data.whole ? pageHashes(module.HEAPU8) : data.hashes;
        const result = module._treeshell_run();
        const ahead = result === 0 && module._treeshell_changed() === 1 ? made(module, data.ahead) : undefined;
        const hashes = pageHashes(module.HEAPU8);
        exchange += 1;
        post({ result, size: module.HEAPU8.length, ahead, exchange, hashes }, differingRuns(hashes, before, zero));
      } catch (thrown) {
        // The module may be broken now: the next line starts a new one.
        module = null;
        exchange = 0;
        self.postMessage({ failed: failureText(thrown, said) });
      }
    };
  };
  const shared = [growModuleTo, failureText, pageHashes, differingRuns, packRuns, unpackRuns].map(String).join(", ");
  return `var _scriptDir;\nvar createTreeshell = ${moduleFactory};\n(${answer.toString()})(${shared});\n`;
}
