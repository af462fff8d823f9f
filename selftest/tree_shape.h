// Comparing a tree with the one a test expects, node by node.
#ifndef SELFTEST_TREE_SHAPE_H
#define SELFTEST_TREE_SHAPE_H

#include "treelib/tree.h"

namespace selftest {

// True when `tree` is exactly the tree that `shape` writes down, every name
// byte for byte as stored, and memcount() is `heapAtStart` plus the two
// blocks of each of its nodes. `shape` writes a node as "name(left,right)",
// a leaf as "name" and an empty subtree as "-", for example
// "Hallo(Berok(bemla,-),Lotrix)"; a name may hold any byte but '(', ','
// and ')', and the one-node tree of the empty name is "". Follows only the
// links the shape names and allocates nothing, so a tree with a cycle or a
// shared node gives false rather than a hang. A shape that leaves more than
// 64 subtrees waiting, such as a chain of 65 names along the left links,
// gives false too.
[[nodiscard]] bool treeIs(treelib::Tree tree, const char* shape, int heapAtStart);

}  // namespace selftest

#endif  // SELFTEST_TREE_SHAPE_H
