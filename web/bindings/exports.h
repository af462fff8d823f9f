// Every C function the page's script calls in the module, each declared
// once, by the file of web/bindings/ that defines it. The page calls them
// as Module._treeshell_... or through cwrap; the module exports exactly
// these (web/tests/exports.test.mjs checks both sides against this file).
//
// Encodings: a "C string" is zero-terminated UTF-8 (names as `shown`
// shows them, page_text.h) at an address of the module's memory, valid
// until the next call of any function that returns one through `give`
// (page_session.h), its length treeshell_text_length(); "JSON" is such a
// string; an "int32 table" is the address of 32-bit integers in the
// module's byte order. The picture's `arrangement` is 0 in-order, 1 tidy;
// a `language` is 0 English, 1 German.
#ifndef WEB_BINDINGS_EXPORTS_H
#define WEB_BINDINGS_EXPORTS_H

#include <cstddef>
#include <cstdint>

extern "C" {

// ---- session.cpp: one line in the session, what it left; the session.

// A buffer of `size` bytes for the next line, script, file or pre-order,
// followed by a zero byte; valid until the next call of this function.
char* treeshell_buffer(std::size_t size);

// Runs the line in the buffer (without its line end) as treeshell does at
// a terminal. Returns 0 when it ran, 1 for "quit" (the session is over:
// see treeshell_reset), 2 when it failed and ran nothing; a line whose
// output does not fit in memory fails as "treeshell: out of memory".
int treeshell_run();

// From the next line on, draws the tree after each change (1) or leaves
// the drawing out (0), for lines whose drawings the page makes later; the
// notes stay. A new session (treeshell_reset) draws again.
void treeshell_draw_changes(int draw);

// 1 when the last line's drawing after its change was announced, not
// drawn, for being larger than 64 KiB; else 0.
int treeshell_announced();

// 1 when the last line ran a command that changed the tree (its names,
// their spelling or its shape), else 0: a query, a comment, a blank or
// failed line, or a command that left the tree as it was.
int treeshell_changed();

// C string: the line that does in a script what the last line did, the
// line itself or, for a "load" of a given file, the "append" line of its
// names (empty when none). Its bytes as they are, not as shown.
const char* treeshell_recorded();

// 1 when the line in the buffer is "load" with one word after it, which
// treeshell_text then gives, shown; else 0.
int treeshell_is_load();

// C string: the session's text as it stands, the word that
// treeshell_is_load found or else the text any function gave last (this
// one gives none of its own).
const char* treeshell_text();

// The length in bytes of the C string given last (treeshell_text's).
std::size_t treeshell_text_length();

// C string: the bytes in the buffer as one word of a command line that the
// line parser reads back as exactly those bytes (page_text.h's wordOf).
const char* treeshell_word();

// C string: what the last line wrote, as treeshell writes it to standard
// output, shown.
const char* treeshell_output();

// C string: the last line's error line, "treeshell: what is wrong\n" as on
// standard error at a terminal, or empty when it did not fail.
const char* treeshell_error();

// JSON of the search the last line made when it was isIn or ord:
// {"command", "name", "path": [the labels of the names compared, in order;
// of more than 100, the first and last 50], "length": the names compared,
// "found", "side": "left", "right" or null}; "null" for any other line.
const char* treeshell_search();

// The number of names in the current tree, as "card" prints it.
int treeshell_card();

// The library's count of heap blocks, as "memcount" prints it.
int treeshell_memcount();

// Ends the session and starts a new one on the empty tree; with `quiet`
// not 0 the commands that change the tree do not draw it (treeshell -q)
// and notes are left out.
void treeshell_reset(int quiet);

// From the next line on, the session (and the scratch runs of practice.cpp)
// writes help, messages, notes and the words of "svg" pictures in
// `language`; a new session (treeshell_reset) keeps it. What "save" writes
// does not depend on it.
void treeshell_set_language(int language);

// Grows the module's memory to `size` bytes rounded up to whole pages of
// 64 KiB, and no further (nothing when it is that large already), and
// makes the runtime's views of it (HEAPU8, ...) those of the grown memory,
// for memory copied in from another instance of the module. Returns 1 when
// the memory is that large now, 0 when it cannot grow so far.
int treeshell_grow_memory(std::size_t size);

// ---- files.cpp: the file "load" reads and the files "save" and "svg" write.

// The bytes in the buffer become the file that the next "load" reads; with
// `oversized` not 0, that file is refused as larger than 16 MiB instead.
void treeshell_give_file(int oversized);

// The largest file the page gives, in bytes (16 MiB).
std::size_t treeshell_max_file();

// Forgets the file given: "load" fails again until one is given.
void treeshell_forget_file();

// The number of files "save" and "svg" wrote since treeshell_written_clear.
std::size_t treeshell_written_count();

// C string: the name of written file `index` (its path's last part, shown).
const char* treeshell_written_name(std::size_t index);

// The address of written file `index`'s bytes, treeshell_written_size(index)
// of them, as a terminal's file would hold them; valid until
// treeshell_written_clear.
const char* treeshell_written_data(std::size_t index);

// The number of bytes of written file `index`.
std::size_t treeshell_written_size(std::size_t index);

// Forgets the written files.
void treeshell_written_clear();

// ---- lines.cpp: a script's lines held, and run many at a time.

// Splits the script in the buffer into lines as treeshell reads a script
// (LF or CR LF) and holds them in place of the lines held before; returns
// their number.
std::size_t treeshell_split_script();

// Holds `count` lines in place of those held before: the buffer has
// `count` uint32 lengths, then the lines' bytes one after the other.
void treeshell_set_lines(std::size_t count);

// The address of line `index` of the lines held, its bytes (not ended by a
// zero byte); valid until other lines are held.
const char* treeshell_script_line(std::size_t index);

// The length in bytes of line `index` of the lines held.
std::size_t treeshell_script_line_length(std::size_t index);

// The address of the bytes of all the lines held, treeshell_script_size()
// of them; valid until other lines are held.
const char* treeshell_script_data();

// The number of bytes of the lines held.
std::size_t treeshell_script_size();

// Table of uint32, two a line held: its start in treeshell_script_data's
// bytes, its length; valid until other lines are held.
const std::uint32_t* treeshell_script_table();

// A number that changes whenever other lines are held.
std::uint32_t treeshell_script_id();

// Runs lines from..to (to excluded) of the lines held, each as
// treeshell_run does, and returns how many it ran (see lines.cpp for where
// it stops, `flags` and the table's ten fields a line); the functions about
// the last line then tell of the last line run.
std::size_t treeshell_run_lines(std::size_t from, std::size_t to, unsigned flags);

// Int32 table of the last treeshell_run_lines: ten fields a line (result,
// bits, then start and length in treeshell_lines_text of its output, error,
// search and recorded line); valid until the next run.
const std::int32_t* treeshell_lines_table();

// The address of the text that treeshell_lines_table points into,
// treeshell_lines_text_size() bytes, not ended by a zero byte.
const char* treeshell_lines_text();

// The number of bytes of treeshell_lines_text.
std::size_t treeshell_lines_text_size();

// ---- views.cpp: the current tree, or one given by its names, drawn.

// C string: the current tree drawn as "output" draws it, shown, or the
// line announcing a drawing larger than 1 MiB.
const char* treeshell_drawing();

// C string: the current tree's SVG document, as "svg" ("svg --tidy" for
// the tidy arrangement) writes it.
const char* treeshell_svg(int arrangement);

// The tree whose names in pre-order are in the buffer, as `view` asks: 0
// its drawing, 1 its layout JSON, 2 its SVG document (C strings, as for the
// current tree), in `arrangement`; the tree is built and released again.
const char* treeshell_preorder_view(int view, int arrangement);

// ---- layout.cpp: a tree's layout, the numbers its picture is drawn from.

// JSON of the current tree's layout: {"width", "height", "margin",
// "markSize", "captionGap", "baseline", "fontSize", "treeHeight" (the
// largest level, 0 for the empty tree), "levelSum" (the sum of the names'
// levels, the root's 1), "boxes": [{"label", "key", "x", "y", "width",
// "height", "depth", "index"}] in in-order, "links": [[parent box, child
// box]...]}.
const char* treeshell_layout(int arrangement);

// Int32 table of the current tree's layout: a header {boxes, links, width,
// height, margin, markSize, captionGap, baseline, fontSize, labels' address,
// their length, keys' address, their length, treeHeight, levelSum's low
// and high 32 bits}, five numbers a box, two a
// link; labels and keys zero-ended. Valid until the next layout table.
const std::int32_t* treeshell_layout_columns(int arrangement);

// The same int32 table for the tree whose names in pre-order are in the
// buffer, built for the call and released again.
const std::int32_t* treeshell_preorder_layout(int arrangement);

// ---- tree_change.cpp: the current tree's names in pre-order, whole or changed.

// The address of the current tree's names in pre-order, each ended by a
// zero byte, treeshell_preorder_length() bytes; valid until the next call
// of this function or of treeshell_tree_change.
const char* treeshell_preorder();

// The number of bytes of the pre-order given last.
std::size_t treeshell_preorder_length();

// The number of names in the tree treeshell_preorder or
// treeshell_tree_change gave last.
std::size_t treeshell_preorder_names();

// The address of the bytes replacing treeshell_change_removed() bytes at
// treeshell_change_at() of the pre-order given last (or of the empty
// tree's, when `fromEmpty` is 1), treeshell_change_length() of them; valid
// until the next call of this function or of treeshell_preorder.
const char* treeshell_tree_change(int fromEmpty);

// Where the last change starts in the earlier pre-order, in bytes.
std::size_t treeshell_change_at();

// The number of bytes of the earlier pre-order the last change removed.
std::size_t treeshell_change_removed();

// The number of bytes the last change put in their place.
std::size_t treeshell_change_length();

// The address of the whole pre-order of the tree treeshell_tree_change told
// last, treeshell_preorder_length() bytes.
const char* treeshell_given_preorder();

// ---- steps.cpp: the steps of the last line, for the page's player.

// Whether the lines that follow keep their steps, and the arrangement of
// the layouts that go with them: 0 in-order, 1 tidy, any other number none
// kept (as at the start).
void treeshell_collect_steps(int arrangement);

// Whether the steps collected come with their groups' layouts (not 0, as
// at the start) or without them (0: each group's "layout" is null).
void treeshell_collect_layouts(int layOut);

// JSON of the last line's steps, captions in `language`: {"groups":
// [{"steps": [{"kind", "caption", "keys": [...], "labels": [...],
// "values": [...], "algorithm", "line"}...], "layout": layout JSON or
// null}...], "cut": true when later groups were left out}. A step's
// "values" are its caption's arguments as labels, "algorithm" the command
// whose algorithm it belongs to ("" none: treeshell_algorithm) and "line"
// its line there, counted from 1 (0 none).
const char* treeshell_steps(int language);

// The steps of a line told again, for a step whose steps the page did not
// keep: the buffer's first `namesLength` bytes are the names of the tree
// before it in pre-order (each ended by a zero byte), the rest the line,
// run on a scratch tree of those names; the session is not touched. JSON:
// the line's steps as treeshell_steps gives them, captions in `language`,
// its layouts in `arrangement` (0 in-order, 1 tidy).
const char* treeshell_retell(std::size_t namesLength, int arrangement, int language);

// ---- algorithm.cpp: each command's algorithm, beside its steps.

// JSON: the lines of the algorithm of the command called exactly
// `command` in `language`, ["node \u2190 the root", ...], each indented by two
// blanks a level; [] when the command has none or `command` is null.
const char* treeshell_algorithm(const char* command, int language);

// ---- practice.cpp: a line run on a scratch tree; the learner's texts.

// JSON of one line run on a scratch tree in an interpreter of its own: the
// buffer's first `namesLength` bytes are names in pre-order, the rest the
// line; {"result", "output", "error", "card", "preorder": [labels],
// "layout": layout JSON, "steps": [{"kind", "labels": [...], "caption":
// {"en", "de"}, "values": [...], "algorithm", "line"}...] of the line, the
// last three as treeshell_steps gives them}. Valid until the next call of
// this function.
const char* treeshell_scratch_run(std::size_t namesLength, int arrangement);

// C string: the learner's paragraph of `command` (what help COMMAND prints
// after the usage line) in `language`, or empty when there is no such
// command; a null `command` is none.
const char* treeshell_help(const char* command, int language);

// C string: the learner's text for the command called exactly `command`
// (not null) in `language`, or empty when there is none.
const char* treeshell_guide(const char* command, int language);

// C string: the text of topic `topic` (0 card, 1 memcount, 2 "About these
// trees") in `language`.
const char* treeshell_topic(int topic, int language);

// ---- experiment.cpp: heights measured on scratch trees (experiment.js).

// JSON {"names", "height", "levelSum"} of a scratch tree that treelib's
// appendNames builds from the buffer's `namesLength` bytes (names each
// ended by a zero byte, appended in that order); with `balanced` nonzero,
// that tree is rebuilt by sortToBalance and its pre-order appended to a
// second, empty tree, which is measured. Both trees are released before
// the call returns: the session and memcount stay as they are. Valid until
// the next call of this function.
const char* treeshell_experiment(std::size_t namesLength, int balanced);

// ---- commands.cpp: the commands as the page offers them.

// JSON of the page's operation buttons, in their order (the rows' button,
// commands.h): [{"name", "takesName": true for a command that takes a NAME
// (its button goes beside the name field), "changesTree"}...].
const char* treeshell_buttons();

}  // extern "C"

#endif  // WEB_BINDINGS_EXPORTS_H
