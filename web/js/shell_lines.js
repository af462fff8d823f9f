// A script's lines in the interpreter: split by its own line reader, held
// in the module, and run many at a time (bindings/lines.cpp's
// treeshell_run_lines), each line's results read from one table in the
// module's memory instead of a call a result.

import { utf8Text } from "./shell.js";

// What runLines() asks of the module, and what its table holds for each
// line: bindings/lines.cpp's BatchFlag, BatchField (LINE_FIELDS numbers a line)
// and BatchBit.
const RunFlag = { QUIET: 1, STOP_AFTER_CHANGE: 2, STOP_AFTER_QUERY: 4, STOP_AFTER_FAILURE: 8 };
const LineField = { RESULT: 0, BITS: 1, OUTPUT: 2, ERROR: 4, SEARCH: 6, RECORDED: 8 };
const LINE_FIELDS = 10;
const LineBit = { CHANGED: 1 };

// A script that splitScript() split: `count` lines, line(at) the bytes of
// line `at` (a view into the script's bytes as the caller gave them, made
// when asked: a view costs about as much as running a short line).
class SplitScript {
  constructor(bytes, table) {
    this.bytes = bytes;
    this.table = table;
    this.count = table.length / 2;
  }

  line(at) {
    return this.bytes.subarray(this.table[2 * at], this.table[2 * at] + this.table[2 * at + 1]);
  }
}

// The bytes of line `at` of `lines`, a SplitScript or an array of lines.
const lineOf = (lines, at) => (lines instanceof SplitScript ? lines.line(at) : lines[at]);
const countOf = (lines) => (lines instanceof SplitScript ? lines.count : lines.length);

// What runLines() gives for one line of `lines`: see there. `line` and
// `recorded` are made when read; a class, so that every record shares
// their getters.
class LineRecord {
  constructor(lines, at, result, changed, output, error, search, recorded) {
    this.lines = lines;
    this.at = at;
    this.result = result;
    this.changed = changed;
    this.output = output;
    this.error = error;
    this.search = search;
    this.ownRecorded = recorded;
  }

  get line() {
    return lineOf(this.lines, this.at);
  }

  get recorded() {
    return this.ownRecorded ?? this.line;
  }
}

// What one call of runLines() ran: `length` lines of `lines` from line
// `from`, their table (LINE_FIELDS numbers a line) and text read in place
// in the module's memory, not copied: valid until the next runLines(), and
// a read after it throws, so that no stale record is taken for a new one.
// Each line's results are read when asked for (result(n), output(n),
// ...), so that a caller that looks at a few lines or at each line's
// result only makes no object a line; at(n) (n < 0 counts from the end),
// iteration and map() give LineRecords, which keep their results.
class LineRecords {
  constructor(batches, lines, from, length) {
    this.batches = batches;
    this.batch = batches.count;
    this.lines = lines;
    this.from = from;
    this.length = length;
    const module = batches.module;
    this.table = module._treeshell_lines_table() >> 2;
    this.text = module._treeshell_lines_text();
    this.heap32 = module.HEAP32;
    this.heap8 = module.HEAPU8;
  }

  // Throws if the next runLines() has run; else takes the views of the
  // module's memory again if it grew since (a new buffer: the old views
  // are left empty). The views are kept, as the module is reached through
  // its guard, whose every lookup costs more than a line's read.
  renew() {
    if (this.batch !== this.batches.count) {
      throw new Error("the records of a runLines() call read after the next call");
    }
    this.heap32 = this.batches.module.HEAP32;
    this.heap8 = this.batches.module.HEAPU8;
  }

  field(n, field) {
    if (this.batch !== this.batches.count || this.heap32.length === 0) {
      this.renew();
    }
    return this.heap32[this.table + n * LINE_FIELDS + field];
  }

  textOf(n, field) {
    const length = this.field(n, field + 1);
    if (length === 0) {
      return "";
    }
    const start = this.text + this.field(n, field);
    return utf8Text.decode(this.heap8.subarray(start, start + length));
  }

  result(n) {
    return this.field(n, LineField.RESULT);
  }

  changed(n) {
    return (this.field(n, LineField.BITS) & LineBit.CHANGED) !== 0;
  }

  output(n) {
    return this.textOf(n, LineField.OUTPUT);
  }

  error(n) {
    return this.textOf(n, LineField.ERROR);
  }

  search(n) {
    return this.field(n, LineField.SEARCH + 1) === 0 ? null : JSON.parse(this.textOf(n, LineField.SEARCH));
  }

  // The recorded line's bytes, or undefined when it is the line itself.
  ownRecorded(n) {
    const start = this.text + this.field(n, LineField.RECORDED);
    const length = this.field(n, LineField.RECORDED + 1);
    return length < 0 ? undefined : this.heap8.slice(start, start + length);
  }

  // The index in `lines` of the line after the last one run.
  get next() {
    return this.from + this.length;
  }

  at(n) {
    const index = n < 0 ? n + this.length : n;
    if (index < 0 || index >= this.length) {
      return undefined;
    }
    return new LineRecord(
      this.lines,
      this.from + index,
      this.result(index),
      this.changed(index),
      this.output(index),
      this.error(index),
      this.search(index),
      this.ownRecorded(index),
    );
  }

  *[Symbol.iterator]() {
    for (let n = 0; n < this.length; ++n) {
      yield this.at(n);
    }
  }

  map(make) {
    return Array.from(this, make);
  }
}

// The functions of the shell (shell.js) about a script's lines, on
// `module`, whose input buffer `putInput` fills.
export function createLineRunner(module, putInput) {
  // The lines that the module holds (the last split, or put in by
  // holdLines), and the module's number for them.
  let held = null;
  let heldId = -1;

  // The script `bytes`, put into the input buffer, split and held. The
  // module's copy is `bytes` as they are, so that the lines are views of
  // `bytes` (which the caller leaves as they are), not of another copy.
  function split(bytes) {
    putInput(bytes);
    const count = module._treeshell_split_script();
    const table = module._treeshell_script_table() >> 2;
    const script = new SplitScript(bytes, module.HEAPU32.slice(table, table + 2 * count));
    held = script;
    heldId = module._treeshell_script_id();
    return script;
  }

  // Makes the module hold `lines` (a SplitScript or an array of line
  // bytes), unless it holds them already.
  function hold(lines) {
    if (lines === held && heldId === module._treeshell_script_id()) {
      return;
    }
    const count = countOf(lines);
    let size = 4 * count;
    for (let at = 0; at < count; ++at) {
      size += lineOf(lines, at).length;
    }
    const start = module._treeshell_buffer(size);
    const heap = module.HEAPU8;
    const lengths = new DataView(heap.buffer, start, 4 * count);
    let to = start + 4 * count;
    for (let at = 0; at < count; ++at) {
      const line = lineOf(lines, at);
      lengths.setUint32(4 * at, line.length, true);
      heap.set(line, to);
      to += line.length;
    }
    module._treeshell_set_lines(count);
    held = lines;
    heldId = module._treeshell_script_id();
  }

  // The module, and how many treeshell_run_lines calls it made: the
  // LineRecords of the last call read its table in place.
  const batches = { module, count: 0 };

  return {
    // A script's lines, split by the interpreter's own line reader, as a
    // SplitScript ({count, line(at)}), held in the module: runLines runs
    // them without putting them in again.
    splitScript: split,
    // The same lines as an array, each its bytes.
    scriptLines(bytes) {
      const script = split(bytes);
      held = Array.from({ length: script.count }, (_, at) => script.line(at));
      return held;
    },
    // Runs lines of `lines` (a SplitScript, or an array of line bytes: the
    // last that scriptLines gave is already held, any other is put in)
    // from line `from` on, before line `to`, as run() runs each line, many
    // to a call into the module, and returns the LineRecords of the lines
    // it ran, in order, each record {at (the line's index), line (its
    // bytes), result (a LineResult), changed, output, error, search,
    // recorded}, the last four as output(), error(), search() and
    // recorded() give them after run() of that line alone. It runs at
    // least one line when from < to, and at most a few thousand: the
    // caller goes on from their `next` until `to`. It stops after a line that quits (QUIT:
    // the session is over, as treeshell reads no further), and at a line
    // "load FILE", which it does not run: that record (LOAD) is the last,
    // and the caller gives the file and run()s the line, or refuses it.
    // With `stopAfterChange`, `stopAfterQuery` (a line that ran and changed
    // no tree: a query, a comment, a blank line) or `stopAfterFailure`, the
    // record of such a line is the last too, so that the caller can look
    // at the session after it (tree(), and the player's steps, which tell
    // of the last line run only). With `quiet` the lines run as
    // treeshell -q runs them (no drawing after a change, no notes), for a
    // caller that does not show their output; the session stays as reset
    // set it. The functions about the last line (changed(), output(), ...)
    // tell of the last line run; files that "save" and "svg" wrote wait
    // for takeWritten().
    runLines(lines, { from = 0, to = countOf(lines), quiet = false, stopAfterChange = false, stopAfterQuery = false, stopAfterFailure = false } = {}) {
      hold(lines);
      const flags =
        (quiet ? RunFlag.QUIET : 0) |
        (stopAfterChange ? RunFlag.STOP_AFTER_CHANGE : 0) |
        (stopAfterQuery ? RunFlag.STOP_AFTER_QUERY : 0) |
        (stopAfterFailure ? RunFlag.STOP_AFTER_FAILURE : 0);
      ++batches.count;
      return new LineRecords(batches, lines, from, module._treeshell_run_lines(from, to, flags));
    },
  };
}
