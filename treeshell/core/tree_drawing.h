// The size of the library's drawing of a tree, known before it is drawn,
// and the drawing written only when it is not too large.
#ifndef TREESHELL_TREE_DRAWING_H
#define TREESHELL_TREE_DRAWING_H

#include <cstdint>
#include <cstdio>

#include "treelib/tree.h"
#include "treeshell/core/texts.h"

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

// Writes the drawing of `tree` (treelib::outputTo) to `out` when it is at
// most `maxBytes` long; else, in its place, the one line that gives its
// size, in `language`: "(the drawing of N names, depth D, would be B
// bytes: not shown; "output" draws it)" in English. A chain's drawing grows with the square of its
// length, so this is how a drawing is shown that nobody asked for.
// Returns true when it wrote that line, false when it drew the tree.
bool drawOrAnnounce(std::FILE* out, treelib::Tree tree, std::uint64_t maxBytes, Language language);

}  // namespace treeshell

#endif  // TREESHELL_TREE_DRAWING_H
