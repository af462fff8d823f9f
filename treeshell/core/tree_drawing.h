// The size of the library's drawing of a tree, known before it is drawn.
#ifndef TREESHELL_TREE_DRAWING_H
#define TREESHELL_TREE_DRAWING_H

#include <cstdint>
#include <cstdio>

#include "treelib/tree.h"

namespace treeshell {

// How big the drawing of a tree is.
struct DrawingSize {
    std::uint64_t names = 0;  // the tree's nodes
    std::uint64_t depth = 0;  // its levels; 0 for the empty tree
    std::uint64_t bytes = 0;  // the drawing's length in bytes
};

// The size of the drawing treelib::outputTo writes of `tree`, found by one walk
// that sums the lengths of its lines, without drawing it; the height costs
// no call stack.
[[nodiscard]] DrawingSize measureDrawing(treelib::Tree tree);

// Writes `tree`'s drawing (treelib::outputTo) to `out` when it is at most
// `maxBytes` long; else only one line with its size, which says that
// "output" draws it. What treeshell shows of a tree after a change, and the
// page beside its picture.
void drawOrAnnounce(std::FILE* out, treelib::Tree tree, std::uint64_t maxBytes);

}  // namespace treeshell

#endif  // TREESHELL_TREE_DRAWING_H
