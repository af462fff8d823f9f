// A compact layout of a binary tree, for pictures of big trees.
//
// Each node is a box on the row of its depth. Each subtree is placed as
// close to its neighbour as their outlines allow: on every row the boxes of
// a left subtree end at least `gap` before the boxes of its sibling begin.
// A parent is centred over its two children; a single child hangs to its
// side (a left child to the left, a right child to the right), its box
// ending half a gap short of the parent's centre. Left stays left, so on
// every row the names read in sorted order from left to right. The method
// is Reingold and Tilford's for binary trees: subtrees are joined along
// their contours, which threads carry past the shorter subtree's bottom,
// in time linear in the number of nodes, and with explicit arrays instead
// of recursion, so a chain of any length needs no call stack per level.
#ifndef TREESHELL_TIDY_LAYOUT_H
#define TREESHELL_TIDY_LAYOUT_H

#include <cstddef>
#include <functional>
#include <vector>

#include "treelib/tree.h"
#include "treeshell/picture/preorder_places.h"

namespace treeshell {

// Where the layout puts one node. A box of width w at `centre` spans
// [centre - w / 2, centre - w / 2 + w), the division rounding down.
struct TidyPlace {
    const char* name;     // the node's own name
    std::size_t inOrder;  // the node's position in in-order, from 0
    long centre;          // x of the box's centre; the leftmost box begins at 0
    long depth;           // the row, 0 for the root
    std::size_t parent;   // index of the parent's place, kNoTidyParent for the root
};

inline constexpr std::size_t kNoTidyParent = kNoPreorderParent;

// The layout of a whole tree.
struct TidyLayout {
    std::vector<TidyPlace> places;  // one per node, in pre-order
    long width = 0;                 // from the leftmost box's left side to the rightmost box's right side
    long rows = 0;                  // the number of rows, the height plus one; 0 for the empty tree
};

// Lays out `tree`, which is only read. `boxWidth` gives each node's box
// width from its name (at least 1); boxes on a row keep at least `gap` (at least 0)
// apart. Time and memory are linear in the number of nodes; the call
// stack does not grow with the tree's height. Throws std::bad_alloc when
// memory runs out.
[[nodiscard]] TidyLayout tidyPlaces(treelib::Tree tree, const std::function<long(const char* name)>& boxWidth,
                                    long gap);

}  // namespace treeshell

#endif  // TREESHELL_TIDY_LAYOUT_H
