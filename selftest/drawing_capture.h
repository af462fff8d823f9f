// Checking the bytes treelib::output writes while the transcript still gets
// them. For the call, stdout points at a memory stream, which output writes
// to as it writes to whatever stdout holds; the caught bytes then go to the
// real standard output with one fwrite, after everything written before, so
// the transcript is the same as with output alone and a failed write still
// shows in ferror(stdout). The stream's buffer comes from malloc, not from
// the library's counted heap, so memcount() and a refusing heap see nothing.
// Nothing in the call may end the process, or the caught bytes would be
// lost: output allocates nothing, and mkOne and append, which end it when
// the heap refuses, stay outside.
#ifndef SELFTEST_DRAWING_CAPTURE_H
#define SELFTEST_DRAWING_CAPTURE_H

#include "treelib/tree.h"

namespace selftest {

// Draws `tree` on standard output with treelib::output and returns whether
// the drawing is exactly the bytes of `expected`. When no memory stream can
// be had, or it fails, the tree is drawn straight to standard output and the
// result is false: the drawing could not be checked.
[[nodiscard]] bool drawingIs(treelib::Tree tree, const char* expected);

}  // namespace selftest

#endif  // SELFTEST_DRAWING_CAPTURE_H
