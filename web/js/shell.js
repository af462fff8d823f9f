// The interpreter (bindings.cpp) as the page calls it. Lines and scripts go
// in as bytes; text comes back as strings. A step's tree comes out as its
// names in pre-order and goes back in to be drawn again, so an earlier
// step's pictures need no replay of the session.

const encoder = new TextEncoder();
const utf8Text = new TextDecoder();

// What run() returns; anything else means the line failed and ran nothing.
// runLines() (shell_lines.js) also gives LOAD for a line "load FILE" that
// it did not run.
const LineResult = { DONE: 0, QUIT: 1, FAILED: 2, LOAD: 3 };

// What drawTree() makes of a tree, as bindings.cpp numbers it.
const TreeView = { DRAWING: 0, LAYOUT: 1, SVG: 2 };

async function createShell() {
  const module = await createTreeshell();
  // The module's function `name` that returns text (the session's text,
  // treeshell_text_length() bytes), as a function returning it as a
  // string, decoded at once without a scan for its end.
  const giving = (name) => {
    const call = module[`_${name}`];
    return (...args) => {
      const at = call(...args);
      const length = module._treeshell_text_length();
      return length === 0 ? "" : utf8Text.decode(module.HEAPU8.subarray(at, at + length));
    };
  };
  const output = giving("treeshell_output");
  const error = giving("treeshell_error");
  const search = giving("treeshell_search");
  const drawing = giving("treeshell_drawing");
  const svg = giving("treeshell_svg");
  const layout = giving("treeshell_layout");
  const preorderView = giving("treeshell_preorder_view");
  const text = giving("treeshell_text");
  const wordOf = giving("treeshell_word");
  const writtenName = giving("treeshell_written_name");

  // Puts `bytes` into the interpreter's input buffer.
  function putInput(bytes) {
    const at = module._treeshell_buffer(bytes.length);
    module.HEAPU8.set(bytes, at);
  }

  return {
    module,
    // Runs one line of bytes; returns a LineResult.
    run(bytes) {
      putInput(bytes);
      return module._treeshell_run();
    },
    // Whether the last line ran a command that can change the tree, and the
    // line that stands for it in a script (a load's "append" line), as
    // bytes.
    changed: () => module._treeshell_changed() === 1,
    recorded() {
      const at = module._treeshell_recorded();
      return module.HEAPU8.slice(at, at + module._treeshell_text_length());
    },
    // The FILE of a line "load FILE", or null for any other line.
    loadFile(bytes) {
      putInput(bytes);
      return module._treeshell_is_load() === 1 ? text() : null;
    },
    // `text` as one word of a command line, quoted where the line parser
    // needs it.
    word(name) {
      putInput(encoder.encode(name));
      return wordOf();
    },
    // Gives the bytes of a file for the next "load" to read, or refuses it
    // as too large when `bytes` is null; forgetFile() takes it back.
    giveFile(bytes) {
      putInput(bytes ?? new Uint8Array());
      module._treeshell_give_file(bytes === null ? 1 : 0);
    },
    forgetFile: () => module._treeshell_forget_file(),
    maxFileSize: () => module._treeshell_max_file(),
    // The files that "save" and "svg" wrote since the last call, each
    // {name, bytes}; they are the page's to download, and gone here.
    takeWritten() {
      const files = [];
      for (let at = 0; at < module._treeshell_written_count(); ++at) {
        const start = module._treeshell_written_data(at);
        files.push({ name: writtenName(at), bytes: module.HEAPU8.slice(start, start + module._treeshell_written_size(at)) });
      }
      module._treeshell_written_clear();
      return files;
    },
    // What the last line wrote, its error line, and the search it made
    // (bindings.cpp's searchJson, or null).
    output,
    error,
    search: () => JSON.parse(search()),
    // The current tree: its drawing, and its layout and SVG document in an
    // arrangement (0 in-order, 1 tidy).
    drawing,
    layout: (arrangement) => JSON.parse(layout(arrangement)),
    svg,
    // The current tree as a step keeps it: its names in pre-order (each
    // ended by a zero byte), its number of names and the library's count of
    // heap blocks.
    tree() {
      const at = module._treeshell_preorder();
      return {
        preorder: module.HEAPU8.slice(at, at + module._treeshell_preorder_length()),
        card: module._treeshell_card(),
        memcount: module._treeshell_memcount(),
      };
    },
    // `view` (a TreeView) of a tree that tree() gave, as the functions above
    // give it for the current tree; the interpreter's own tree stays.
    drawTree(tree, view, arrangement) {
      putInput(tree.preorder);
      return preorderView(view, arrangement);
    },
    // Ends the session and starts a new one on the empty tree; `quiet`
    // as treeshell -q.
    reset: (quiet = false) => module._treeshell_reset(quiet ? 1 : 0),
    // A script's lines, split by the interpreter's own line reader, and
    // run many at a time (shell_lines.js).
    ...createLineRunner(module, putInput),
  };
}
