// Making and releasing single nodes, shared by the tree operations.
#ifndef TREELIB_INTERNAL_NODE_STORAGE_H
#define TREELIB_INTERNAL_NODE_STORAGE_H

#include <cstdio>
#include <cstdlib>

#include "treelib/counted_memory.h"
#include "treelib/tree.h"

namespace treelib::detail {

// The library's one fatal end, when the heap refuses a block it needs (a
// node, a name copy, a walk's queue): the line on standard output, then
// exit status 1.
[[noreturn]] inline void failAllocation() {
    std::fputs("\nmkOne: malloc failed\n", stdout);
    std::exit(1);  // NOLINT(concurrency-mt-unsafe): the library is single-threaded
}

// Gives back a node's name (when it has one) and the node: memcount -2.
inline void releaseNode(TreeNode* node) noexcept {
    if (node->name != nullptr) {
        countedFree(node->name);
    }
    countedFree(node);
}

}  // namespace treelib::detail

#endif  // TREELIB_INTERNAL_NODE_STORAGE_H
