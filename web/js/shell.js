// The interpreter (bindings.cpp) as the page calls it. Lines and scripts go
// in as bytes; text comes back as strings. A step's tree comes out as its
// names in pre-order and goes back in to be drawn again, so an earlier
// step's pictures need no replay of the session.

const encoder = new TextEncoder();

// What run() returns; anything else means the line failed and ran nothing.
// runLines() also gives LOAD for a line "load FILE" that it did not run.
const LineResult = { DONE: 0, QUIT: 1, FAILED: 2, LOAD: 3 };

// What runLines() asks of the module, and what its table holds for each
// line: bindings.cpp's BatchFlag, BatchField (LINE_FIELDS numbers a line)
// and BatchBit.
const RunFlag = { QUIET: 1, STOP_AFTER_CHANGE: 2, STOP_AFTER_QUERY: 4, STOP_AFTER_FAILURE: 8 };
const LineField = { RESULT: 0, BITS: 1, OUTPUT: 2, ERROR: 4, SEARCH: 6, RECORDED: 8 };
const LINE_FIELDS = 10;
const LineBit = { CHANGED: 1, STOPPED: 2 };

const utf8Text = new TextDecoder();

// What drawTree() makes of a tree, as bindings.cpp numbers it.
const TreeView = { DRAWING: 0, LAYOUT: 1, SVG: 2 };

async function createShell() {
  const module = await createTreeshell();
  const output = module.cwrap("treeshell_output", "string", []);
  const error = module.cwrap("treeshell_error", "string", []);
  const search = module.cwrap("treeshell_search", "string", []);
  const drawing = module.cwrap("treeshell_drawing", "string", []);
  const svg = module.cwrap("treeshell_svg", "string", ["number"]);
  const layout = module.cwrap("treeshell_layout", "string", ["number"]);
  const preorderView = module.cwrap("treeshell_preorder_view", "string", ["number", "number"]);
  const text = module.cwrap("treeshell_text", "string", []);
  const wordOf = module.cwrap("treeshell_word", "string", []);
  const writtenName = module.cwrap("treeshell_written_name", "string", ["number"]);

  // Puts `bytes` into the interpreter's input buffer.
  function putInput(bytes) {
    const at = module._treeshell_buffer(bytes.length);
    module.HEAPU8.set(bytes, at);
  }

  // The array of lines that the module holds for runLines (the last that
  // scriptLines gave or holdLines put in), and the module's number for them.
  let held = null;
  let heldId = -1;

  // The `count` lines the module holds, as views into one copy of their
  // bytes.
  function heldLines(count) {
    const data = module._treeshell_script_data();
    const bytes = module.HEAPU8.slice(data, data + module._treeshell_script_size());
    const table = new Uint32Array(module.HEAPU8.buffer, module._treeshell_script_table(), 2 * count);
    const lines = new Array(count);
    for (let at = 0; at < count; ++at) {
      lines[at] = bytes.subarray(table[2 * at], table[2 * at] + table[2 * at + 1]);
    }
    held = lines;
    heldId = module._treeshell_script_id();
    return lines;
  }

  // Makes the module hold `lines` (an array of line bytes) for runLines,
  // unless it holds them already.
  function holdLines(lines) {
    if (lines === held && heldId === module._treeshell_script_id()) {
      return;
    }
    const size = lines.reduce((sum, line) => sum + 4 + line.length, 0);
    const at = module._treeshell_buffer(size);
    const heap = module.HEAPU8;
    const lengths = new DataView(heap.buffer, at, 4 * lines.length);
    let to = at + 4 * lines.length;
    for (const [n, line] of lines.entries()) {
      lengths.setUint32(4 * n, line.length, true);
      heap.set(line, to);
      to += line.length;
    }
    module._treeshell_set_lines(lines.length);
    held = lines;
    heldId = module._treeshell_script_id();
  }

  // The records of the `count` lines from line `from` that the module's
  // last treeshell_run_lines ran, appended to `records`; returns whether
  // the run stopped after (or at) the last of them.
  function readRecords(from, count, records) {
    const heap = module.HEAPU8;
    const first = module._treeshell_lines_table() >> 2;
    const table = module.HEAP32.subarray(first, first + count * LINE_FIELDS);
    const text = module._treeshell_lines_text();
    const textOf = (start, length) => (length === 0 ? "" : utf8Text.decode(heap.subarray(text + start, text + start + length)));
    for (let n = 0, f = 0; n < count; ++n, f += LINE_FIELDS) {
      const recordedLength = table[f + LineField.RECORDED + 1];
      const recordedAt = text + table[f + LineField.RECORDED];
      records.push({
        at: from + n,
        result: table[f + LineField.RESULT],
        changed: (table[f + LineField.BITS] & LineBit.CHANGED) !== 0,
        output: textOf(table[f + LineField.OUTPUT], table[f + LineField.OUTPUT + 1]),
        error: textOf(table[f + LineField.ERROR], table[f + LineField.ERROR + 1]),
        recorded: recordedLength < 0 ? held[from + n] : heap.slice(recordedAt, recordedAt + recordedLength),
        search: table[f + LineField.SEARCH + 1] === 0 ? null : JSON.parse(textOf(table[f + LineField.SEARCH], table[f + LineField.SEARCH + 1])),
      });
    }
    return count === 0 || (table[(count - 1) * LINE_FIELDS + LineField.BITS] & LineBit.STOPPED) !== 0;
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
    // The lines of a script, split by the interpreter's own line reader,
    // each its bytes (views into one copy of the script); runLines runs
    // them without putting them in again.
    scriptLines(bytes) {
      putInput(bytes);
      return heldLines(module._treeshell_split_script());
    },
    // Runs lines[from..to) of `lines` (an array of line bytes, best the one
    // scriptLines gave) as run() runs each, many a call into the module,
    // and returns a record for each line it ran, in order: {at (its index
    // in `lines`), result (a LineResult), changed, output, error, recorded,
    // search}, each as changed(), output(), error(), recorded() and search()
    // give it after run() of that line alone. It stops after a line that
    // quits, and at a line "load FILE", which it does not run: that line's
    // record is the last, its result LOAD (the caller gives the file and
    // run()s the line, or refuses it, and goes on from at + 1). With
    // `stopAfterChange`, `stopAfterQuery` (a line that ran and changed no
    // tree: a query, a comment, a blank line) or `stopAfterFailure` it
    // stops after such a line too, so that the caller can look at the
    // session there (tree(), the player's steps, which tell of the last
    // line run only); else it runs to `to`. `quiet`: the lines run as
    // treeshell -q runs them (no drawing after a change, no notes), for a
    // caller that does not show their output; the session stays as it was
    // set (reset). Files that "save" and "svg" wrote wait for takeWritten().
    runLines(lines, { from = 0, to = lines.length, quiet = false, stopAfterChange = false, stopAfterQuery = false, stopAfterFailure = false } = {}) {
      holdLines(lines);
      const flags =
        (quiet ? RunFlag.QUIET : 0) |
        (stopAfterChange ? RunFlag.STOP_AFTER_CHANGE : 0) |
        (stopAfterQuery ? RunFlag.STOP_AFTER_QUERY : 0) |
        (stopAfterFailure ? RunFlag.STOP_AFTER_FAILURE : 0);
      const records = [];
      for (let at = from; at < to; ) {
        const count = module._treeshell_run_lines(at, to, flags);
        if (readRecords(at, count, records)) {
          break;
        }
        at += count;
      }
      return records;
    },
  };
}
