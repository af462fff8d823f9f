// The debug-build check that no tree operation runs inside a drawing.
//
// outputTo walks its tree while it hands lines to the stream, and a tree
// deeper than the walk's fixed stack is threaded (some links point back up)
// for part of that walk; the lines are assembled in one static block. A
// stream's write function that ran an operation on that tree would see it
// wrong, and one that drew any tree would overwrite the block. tree.h
// therefore forbids every tree operation inside the write function; debug
// builds mark the drawing and every operation on a tree asserts it is not
// inside one. Release builds (NDEBUG) keep no mark and check nothing.
#ifndef TREELIB_INTERNAL_DRAWING_CHECK_H
#define TREELIB_INTERNAL_DRAWING_CHECK_H

#include <cassert>

namespace treelib::detail {

#ifndef NDEBUG
// Whether outputTo is walking a tree (defined in tree_output.cpp).
extern bool drawing;
#endif

// Stops a debug build when called while outputTo draws: the caller is an
// operation on a tree, run from inside the stream's write function.
inline void checkNotDrawing() noexcept {
#ifndef NDEBUG
    assert(!drawing && "no tree operation may run inside the write function of a stream that outputTo draws on");
#endif
}

}  // namespace treelib::detail

#endif  // TREELIB_INTERNAL_DRAWING_CHECK_H
