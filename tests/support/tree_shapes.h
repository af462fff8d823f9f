// Trees of given shapes for the tests, and their nodes in order.
#ifndef TESTS_SUPPORT_TREE_SHAPES_H
#define TESTS_SUPPORT_TREE_SHAPES_H

#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "treelib/tree.h"

namespace treelib_test {

// A tree of `size` appends of the numbers std::mt19937(seed) draws, as
// decimal names (fewer nodes when a number comes twice). The caller owns it.
[[nodiscard]] treelib::Tree randomTree(unsigned seed, int size);

// A tree of `size` appends of numbers below 4 * size + 1 that
// std::mt19937(seed) draws, as decimal names: denser than randomTree's, so
// that most nodes have two children. The caller owns it.
[[nodiscard]] treelib::Tree randomDenseTree(unsigned seed, int size);

// A short name of one to three of a few letters in both cases, drawn from
// `random`, so that draws repeat names and spell them differently.
[[nodiscard]] std::string mixedCaseName(std::mt19937& random);

// The name at position `i` (0 to 8,999,999) of the chains below: decimal
// names of one length, so later positions sort later.
[[nodiscard]] std::string chainName(int i);

// Chains of `length` nodes named chainName(0) to chainName(length - 1), in
// the shapes appending the names in an order makes, but built by hanging
// each new node at the end (appending would walk the whole chain each
// time). The caller owns each. rightChain: ascending along the right
// links. leftChain: descending along the left links. zigzagChain: the
// highest name, then the lowest, then the highest left, and so on, so the
// path turns at every node (left, right, left, ...).
[[nodiscard]] treelib::Tree rightChain(int length);
[[nodiscard]] treelib::Tree leftChain(int length);
[[nodiscard]] treelib::Tree zigzagChain(int length);

// Every node of `tree` in in-order, by a walk on the heap.
[[nodiscard]] std::vector<const treelib::TreeNode*> inOrderNodes(treelib::Tree tree);

// Every node of `tree` with its two links, in pre-order, by a walk on the
// heap: taken before and after a walk of the library, to see that the walk
// left each link as it was, on chains too long for a recursive walk.
using Links = std::vector<std::tuple<const treelib::TreeNode*, const treelib::TreeNode*, const treelib::TreeNode*>>;
[[nodiscard]] Links linksOf(treelib::Tree tree);

}  // namespace treelib_test

#endif  // TESTS_SUPPORT_TREE_SHAPES_H
