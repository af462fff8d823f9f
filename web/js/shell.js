// The interpreter (bindings/exports.h) as the page calls it. Lines and scripts go
// in as bytes; text comes back as strings. A step's tree comes out as its
// names in pre-order and goes back in to be drawn again, so an earlier
// step's pictures need no replay of the session.
//
// Every call into the module goes through one guard (module_guard.js): a
// failure inside it becomes a ModuleFailure, after which the module is not
// called again until restart() starts a new one behind the same shell.

import { readLayoutColumns } from "./layout_columns.js";
import { createModuleGuard } from "./module_guard.js";
import { createAwayRunner } from "./shell_away.js";
import { createLineRunner } from "./shell_lines.js";
import { createTreeGiver } from "./shell_trees.js";

export const encoder = new TextEncoder();
export const utf8Text = new TextDecoder();

/**
 * A search the last line made (isIn, ord), as the interpreter tells it:
 * the command and the name searched for, the labels of the names compared
 * (of a long search its first and last ones) and how many it compared,
 * whether the name was found, and else the side ("left", "right") of the
 * last name compared where it would hang (null on an empty tree).
 * @typedef {{command: string, name: string, path: string[], length: number, found: boolean, side: "left" | "right" | null}} Search
 */

// What run() returns; anything else means the line failed and ran nothing.
// FAILED is bindings/page_session.h's own, and a line the interpreter failed on (see
// recover.js); runLines() (shell_lines.js) also gives LOAD for a line
// "load FILE" that it did not run.
export const LineResult = { DONE: 0, QUIT: 1, FAILED: 2, LOAD: 3 };

// What drawTree() makes of a tree, as bindings/views.cpp numbers it.
export const TreeView = { DRAWING: 0, LAYOUT: 1, SVG: 2 };

export async function createShell() {
  const guard = createModuleGuard();
  const { module } = guard;
  // Calls `call` with the module instance there, through the guard.
  const inModule = (call) => guard.call(() => call(guard.instance()));
  // The module's function `name` that returns text (the session's text,
  // treeshell_text_length() bytes), as a function returning it as a
  // string, decoded at once without a scan for its end; through the guard,
  // on the module instance there at each call.
  const giving = (name) => (...args) =>
    inModule((m) => {
      const at = m[`_${name}`](...args);
      const length = m._treeshell_text_length();
      return length === 0 ? "" : utf8Text.decode(m.HEAPU8.subarray(at, at + length));
    });
  const output = giving("treeshell_output");
  const error = giving("treeshell_error");
  const search = giving("treeshell_search");
  const drawing = giving("treeshell_drawing");
  const svg = giving("treeshell_svg");
  const preorderView = giving("treeshell_preorder_view");
  const text = giving("treeshell_text");
  const wordOf = giving("treeshell_word");
  const writtenName = giving("treeshell_written_name");
  const steps = giving("treeshell_steps");
  const buttons = giving("treeshell_buttons");
  const retellText = giving("treeshell_retell");

  // Puts `bytes` into the input buffer of the module instance `m`.
  function putInput(m, bytes) {
    const at = m._treeshell_buffer(bytes.length);
    m.HEAPU8.set(bytes, at);
  }

  const trees = createTreeGiver(inModule);
  const lineRunner = createLineRunner(module, (bytes) => putInput(module, bytes));
  // Runs one line of bytes; returns a LineResult.
  const run = (bytes) =>
    inModule((m) => {
      trees.forgetAhead();
      putInput(m, bytes);
      return m._treeshell_run();
    });
  const away = createAwayRunner({ guard, inModule, putInput, trees, run });
  // The interpreter's language as the bindings number it (0 English, 1
  // German), told again to every new module instance.
  let language = 0;
  const tellLanguage = () => inModule((m) => m._treeshell_set_language(language));

  return {
    // The module as the page's other scripts and its tests reach it: the
    // instance there, through the guard (see createModuleGuard).
    module,
    // Starts a new module instance in place of the one there: a new
    // interpreter on the empty tree, and calls that go to it again.
    restart: () => {
      trees.forgetAhead();
      guard.start();
      tellLanguage();
    },
    // Makes the page's language `code` ("en", "de") the interpreter's: what
    // it writes from the next line on (help, messages, notes, the pictures'
    // words) is in that language; what it wrote before stays as it was.
    setLanguage: (code) => {
      language = code.startsWith("de") ? 1 : 0;
      tellLanguage();
    },
    // Makes `replace(failure)` what a call into a module that failed calls
    // first, to restart() it and bring the new one to the page's session.
    renewWith: guard.renewWith,
    run,
    // Runs one line of bytes as run() does, away from the page (see
    // shell_away.js); returns a promise of its LineResult.
    runAway: away.runAway,
    // After runAway: the seconds the worker went silent before the line
    // ran in the page instead, or 0.
    awaySilent: away.silent,
    // Takes in what a line run away made ahead (the layout of a large
    // tree and its index) in slices between frames; a promise.
    settleAhead: trees.settleAhead,
    // After runAway: the bytes it sent to the worker and received from it,
    // and the memory's size, as {sent, received, memory}.
    awayTraffic: away.traffic,
    // Whether the last line ran a command that can change the tree, and the
    // line that stands for it in a script (a load's "append" line), as
    // bytes.
    changed: () => inModule((m) => m._treeshell_changed() === 1),
    // From the next line on, draws the tree after each change (as the
    // session does), or leaves the drawing out when `on` is false, for a
    // page that draws it later from the kept tree; a reset draws again.
    drawChanges: (on) => inModule((m) => m._treeshell_draw_changes(on ? 1 : 0)),
    // Whether the last line's drawing after its change was too large for
    // the transcript and announced, not drawn (bindings/session.cpp).
    announced: () => inModule((m) => m._treeshell_announced() === 1),
    recorded: () =>
      inModule((m) => {
        const at = m._treeshell_recorded();
        return m.HEAPU8.slice(at, at + m._treeshell_text_length());
      }),
    // The FILE of a line "load FILE", or null for any other line.
    loadFile: (bytes) =>
      inModule((m) => {
        putInput(m, bytes);
        return m._treeshell_is_load() === 1 ? text() : null;
      }),
    // `text` as one word of a command line, quoted where the line parser
    // needs it.
    word: (name) =>
      inModule((m) => {
        putInput(m, encoder.encode(name));
        return wordOf();
      }),
    // Gives the bytes of a file for the next "load" to read, or refuses it
    // as too large when `bytes` is null; forgetFile() takes it back.
    giveFile: (bytes) =>
      inModule((m) => {
        putInput(m, bytes ?? new Uint8Array());
        m._treeshell_give_file(bytes === null ? 1 : 0);
      }),
    forgetFile: () => inModule((m) => m._treeshell_forget_file()),
    maxFileSize: () => inModule((m) => m._treeshell_max_file()),
    // The files that "save" and "svg" wrote since the last call, each
    // {name, bytes}; they are the page's to download, and gone here.
    takeWritten: () =>
      inModule((m) => {
        const files = [];
        for (let at = 0; at < m._treeshell_written_count(); ++at) {
          const start = m._treeshell_written_data(at);
          const bytes = m.HEAPU8.slice(start, start + m._treeshell_written_size(at));
          files.push({ name: writtenName(at), bytes });
        }
        m._treeshell_written_clear();
        return files;
      }),
    // The steps of the last line, as JSON, with their captions in
    // `language` (0 English, 1 German): bindings/steps.cpp's treeshell_steps.
    steps,
    // The steps of `line` (text) run on a scratch tree of the names
    // `preorder` (bytes, as tree() keeps them), as [English, German] objects
    // of steps()'s JSON, laid out in `arrangement` (bindings/steps.cpp's
    // treeshell_retell); the session's tree stays as it is.
    retell: (preorder, line, arrangement) => {
      const lineBytes = encoder.encode(line);
      const input = new Uint8Array(preorder.length + lineBytes.length);
      input.set(preorder);
      input.set(lineBytes, preorder.length);
      inModule((m) => putInput(m, input));
      return [0, 1].map((language) => JSON.parse(retellText(preorder.length, arrangement, language)));
    },
    // The page's operation buttons as the command table has them, in their
    // order: [{name, takesName, changesTree}...] (bindings' commands.cpp).
    buttons: () => JSON.parse(buttons()),
    // What the last line wrote, its error line, and the search it made
    // (bindings/line_run.cpp's searchJson, or null).
    output,
    error,
    search: () => /** @type {Search | null} */ (JSON.parse(search())),
    // The current tree: its drawing, and its layout and SVG document in an
    // arrangement (0 in-order, 1 tidy).
    drawing: () => trees.takeAhead("drawing") ?? drawing(),
    layout: (arrangement) =>
      trees.takeAhead("layout", arrangement) ?? inModule((m) => readLayoutColumns(m, m._treeshell_layout_columns(arrangement))),
    svg,
    // The current tree as a step keeps it, whole or as its change (see
    // shell_trees.js).
    tree: trees.tree,
    treeChange: trees.treeChange,
    givenPreorder: trees.givenPreorder,
    // `view` (a TreeView) of a tree that tree() gave, as the functions above
    // give it for the current tree; the interpreter's own tree stays.
    drawTree: (tree, view, arrangement) =>
      inModule((m) => {
        putInput(m, tree.preorder);
        return preorderView(view, arrangement);
      }),
    // The layout of a tree that tree() gave, as layout() gives it.
    treeLayout: (tree, arrangement) =>
      inModule((m) => {
        putInput(m, tree.preorder);
        return readLayoutColumns(m, m._treeshell_preorder_layout(arrangement));
      }),
    // Ends the session and starts a new one on the empty tree; `quiet`
    // as treeshell -q.
    reset: (quiet = false) =>
      inModule((m) => {
        trees.forgetAhead();
        m._treeshell_reset(quiet ? 1 : 0);
      }),
    // A script's lines, split by the interpreter's own line reader, and
    // run many at a time (shell_lines.js), on the module there at each call.
    ...lineRunner,
    runLines: (...args) => {
      trees.forgetAhead();
      return lineRunner.runLines(...args);
    },
  };
}
