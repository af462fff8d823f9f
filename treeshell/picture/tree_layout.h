// A tree laid out for a picture: one box per node on the row of its depth,
// and a link from each parent to each child, in one of two arrangements.
// Pure: no I/O, no file system; the tree is only read. Any front end can
// draw it (the SVG writer is one).
#ifndef TREESHELL_TREE_LAYOUT_H
#define TREESHELL_TREE_LAYOUT_H

#include <cstddef>
#include <string_view>
#include <vector>

#include "treelib/tree.h"

namespace treeshell {

// Measures in pixels that the drawing of a layout needs besides its boxes.
inline constexpr long kLabelFontSize = 14;    // labels are monospace at this size
inline constexpr long kLabelBaseline = 18;    // from a box's top to its label's baseline
inline constexpr long kPictureMargin = 16;    // around the whole picture
inline constexpr long kEmptyMarkSize = 40;    // the empty tree's mark, a square's side, at the top left margin
inline constexpr long kEmptyCaptionGap = 10;  // between the empty tree's mark and its caption

// How the boxes are arranged across a row.
enum class Arrangement {
    kInOrder,  // a column of its own for each node, in in-order from left to right
    kTidy,     // each subtree as close to its neighbour as their outlines allow (tidy_layout.h)
};

// Where one node is drawn.
struct LayoutBox {
    std::string_view
        name;           // the node's name as stored, raw bytes (name_text.h says how it shows); points into the tree
    long x;             // the box's left side
    long y;             // the box's top
    long width;         // wide enough for the label of `name` in the monospace font
    long height;        // one line of text
    long depth;         // 0 for the root
    std::size_t index;  // in-order position, also the box's place in TreeLayout::boxes
};

// A line from a parent's box to one of its children's.
struct LayoutLink {
    std::size_t parent;  // index of the parent's box
    std::size_t child;   // index of the child's box
};

// The whole picture.
struct TreeLayout {
    std::vector<LayoutBox> boxes;   // one per node, in in-order; empty for the empty tree
    std::vector<LayoutLink> links;  // one per parent-child pair
    long width = 0;                 // of the picture, margins included
    long height = 0;                // of the picture, margins included
};

// Lays `tree` out, rows top to bottom by depth, each box as wide as its
// label's columns (name_text.h) need. kInOrder: columns left to right in
// in-order, each as wide as its box, with a gap between neighbours.
// kTidy: subtrees packed by tidyPlaces with that gap between the boxes of
// a row, box widths rounded up to even so every centre is a whole pixel.
// The empty tree gets a picture just large enough for its mark and
// caption. Walks the tree with stacks on the heap, so its height costs no
// call stack. The boxes' names stay valid while the tree is unchanged.
[[nodiscard]] TreeLayout layOutTree(treelib::Tree tree, Arrangement arrangement);

}  // namespace treeshell

#endif  // TREESHELL_TREE_LAYOUT_H
