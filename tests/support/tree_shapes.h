// Trees of given shapes for the tests, and their nodes in order.
#ifndef TESTS_SUPPORT_TREE_SHAPES_H
#define TESTS_SUPPORT_TREE_SHAPES_H

#include <vector>

#include "treelib/tree.h"

namespace treelib_test {

// A tree of `size` appends of the numbers std::mt19937(seed) draws, as
// decimal names (fewer nodes when a number comes twice). The caller owns it.
[[nodiscard]] treelib::Tree randomTree(unsigned seed, int size);

// Every node of `tree` in in-order, by a walk on the heap.
[[nodiscard]] std::vector<const treelib::TreeNode*> inOrderNodes(treelib::Tree tree);

}  // namespace treelib_test

#endif  // TESTS_SUPPORT_TREE_SHAPES_H
