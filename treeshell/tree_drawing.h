// The library's drawing of a tree, to any stdio stream.
#ifndef TREESHELL_TREE_DRAWING_H
#define TREESHELL_TREE_DRAWING_H

#include <cstdint>
#include <cstdio>

#include "treelib/tree.h"

namespace treeshell {

// Writes the drawing of `tree` that treelib::output writes, byte for byte,
// to `out`: standard output goes through the library itself, any other
// stream through a walk of this file with the same format. The tree is only
// read; a failed write shows in ferror(out).
void drawTree(std::FILE* out, treelib::Tree tree);

// How big the drawing of a tree is.
struct DrawingSize {
    std::uint64_t names = 0;  // the tree's nodes
    std::uint64_t depth = 0;  // its levels; 0 for the empty tree
    std::uint64_t bytes = 0;  // the drawing's length in bytes
};

// The size of the drawing drawTree writes of `tree`, found by one walk
// that sums the lengths of its lines, without drawing it; the height costs
// no call stack.
[[nodiscard]] DrawingSize measureDrawing(treelib::Tree tree);

}  // namespace treeshell

#endif  // TREESHELL_TREE_DRAWING_H
