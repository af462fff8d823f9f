// Checking a tidy layout of a tree, however it was obtained: straight from
// the layout, or read back from a picture.
#ifndef TESTS_TREESHELL_PICTURES_LAYOUT_CHECKER_H
#define TESTS_TREESHELL_PICTURES_LAYOUT_CHECKER_H

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <vector>

#include "treelib/tree.h"
#include "treeshell/picture/tree_layout.h"

namespace svg_test {

inline constexpr std::size_t kNoParentBox = std::numeric_limits<std::size_t>::max();

// One node's box as the checks see it.
struct PlacedBox {
    double left = 0;                    // x of the box's left side
    double width = 0;                   // its width
    long depth = 0;                     // its row, 0 for the root
    std::size_t parent = kNoParentBox;  // index of the parent's box, kNoParentBox for the root
    bool isLeftChild = false;           // it is its parent's left child
    std::size_t rank = 0;               // its name's position in sorted order
};

// Success when `boxes` (any order) is a tidy layout: each child one row
// below its parent; on every row the boxes at least `gap` apart and their
// names in sorted order from left to right; each parent's centre at the
// midpoint of its two children's centres; a single child wholly on its
// side of the parent's centre. Centres are allowed half a unit of slack,
// for boxes of odd width on whole-number positions. With
// `tight`, also as compact as the rule allows: the two subtrees of every
// parent come within gap + 1 of each other on some row (this costs the sum
// of the subtrees' heights, so only for small trees).
[[nodiscard]] ::testing::AssertionResult isTidyLayout(const std::vector<PlacedBox>& boxes, double gap, bool tight);

// The boxes of `tree` in pre-order (a node, its left subtree, its right
// subtree), with parent, side, depth and rank filled in and left = 0,
// width = 0 for the caller to fill.
[[nodiscard]] std::vector<PlacedBox> preorderBoxes(treelib::Tree tree);

// Success when the links of `layout` are exactly the parent-child pairs of
// the tree whose nodes in in-order are `inOrder`, each as the in-order
// positions of parent and child, in any order.
[[nodiscard]] ::testing::AssertionResult linksAreParentChildPairs(const treeshell::TreeLayout& layout,
                                                                  const std::vector<const treelib::TreeNode*>& inOrder);

// The nodes of `tree` in pre-order, as preorderBoxes numbers them.
[[nodiscard]] std::vector<const treelib::TreeNode*> preorderNodes(treelib::Tree tree);

}  // namespace svg_test

#endif  // TESTS_TREESHELL_PICTURES_LAYOUT_CHECKER_H
