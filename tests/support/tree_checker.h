// The one structural check of a tree, for use after every change.
#ifndef TESTS_SUPPORT_TREE_CHECKER_H
#define TESTS_SUPPORT_TREE_CHECKER_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "treelib/tree.h"

namespace treelib_test {

// Checks that `tree`
//  - has every name strictly between the bounds set by all its ancestors
//    under compareIgnoreCase (so no two names compare equal),
//  - has no cycle and no shared node (the walk may not visit more nodes
//    than the counted blocks above `baseline` can hold),
//  - has as many nodes as card() says,
//  - accounts for exactly baseline + 2 per node in memcount().
// Walks with its own stack, so chains of any length are fine.
::testing::AssertionResult verifyTree(treelib::Tree tree, int baseline);

// As above, and the names in order equal `expected` byte for byte.
::testing::AssertionResult verifyTree(treelib::Tree tree, int baseline, const std::vector<std::string>& expected);

// The names of `tree` in order.
std::vector<std::string> namesInOrder(treelib::Tree tree);

// The tree in a compact form: "name(left,right)", a leaf as "name", an
// empty subtree as "-". Example: "Hallo(Berok(bemla,-),Lotrix)".
std::string shapeOf(treelib::Tree tree);

// Height of the tree: 0 when empty, 1 for a single node.
int heightOf(treelib::Tree tree);

// Every node has an empty left subtree (a chain along the right links).
::testing::AssertionResult isRightChain(treelib::Tree tree);

// Every node has an empty right subtree (a chain along the left links).
::testing::AssertionResult isLeftChain(treelib::Tree tree);

// Every subtree of n nodes has n / 2 nodes on its left and the rest but its
// root on its right: the balanced shape that takes the upper middle.
::testing::AssertionResult hasUpperMiddleShape(treelib::Tree tree);

}  // namespace treelib_test

#endif  // TESTS_SUPPORT_TREE_CHECKER_H
