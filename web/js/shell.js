// The interpreter (bindings.cpp) as the page calls it. Lines and scripts go
// in as bytes; text comes back as strings. A step's tree comes out as its
// names in pre-order and goes back in to be drawn again, so an earlier
// step's pictures need no replay of the session.

const encoder = new TextEncoder();

// What run() returns; anything else means the line failed and ran nothing.
const LineResult = { DONE: 0, QUIT: 1 };

// What drawTree() makes of a tree, as bindings.cpp numbers it.
const TreeView = { DRAWING: 0, LAYOUT: 1, SVG: 2 };

async function createShell() {
  const module = await createTreeshell();
  const output = module.cwrap("treeshell_output", "string", []);
  const error = module.cwrap("treeshell_error", "string", []);
  const search = module.cwrap("treeshell_search", "string", []);
  const drawing = module.cwrap("treeshell_drawing", "string", []);
  const svg = module.cwrap("treeshell_svg", "string", ["number"]);
  const preorderView = module.cwrap("treeshell_preorder_view", "string", ["number", "number"]);
  const text = module.cwrap("treeshell_text", "string", []);
  const wordOf = module.cwrap("treeshell_word", "string", []);
  const writtenName = module.cwrap("treeshell_written_name", "string", ["number"]);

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
    layout: (arrangement) => readLayoutColumns(module, module._treeshell_layout_columns(arrangement)),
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
    // The layout of a tree that tree() gave, as layout() gives it.
    treeLayout(tree, arrangement) {
      putInput(tree.preorder);
      return readLayoutColumns(module, module._treeshell_preorder_layout(arrangement));
    },
    // Ends the session and starts a new one on the empty tree; `quiet`
    // as treeshell -q.
    reset: (quiet = false) => module._treeshell_reset(quiet ? 1 : 0),
    // The lines of a script, split by the interpreter's own line reader.
    scriptLines(bytes) {
      putInput(bytes);
      const count = module._treeshell_split_script();
      const lines = [];
      for (let at = 0; at < count; ++at) {
        const start = module._treeshell_script_line(at);
        lines.push(module.HEAPU8.slice(start, start + module._treeshell_script_line_length(at)));
      }
      return lines;
    },
  };
}
