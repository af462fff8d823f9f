// Making and releasing single nodes, shared by the tree operations.
#ifndef TREELIB_INTERNAL_NODE_STORAGE_H
#define TREELIB_INTERNAL_NODE_STORAGE_H

#include "treelib/counted_memory.h"
#include "treelib/tree.h"

namespace treelib::detail {

// Gives back a node's name (when it has one) and the node: memcount -2.
inline void releaseNode(TreeNode* node) noexcept {
    if (node->name != nullptr) {
        countedFree(node->name);
    }
    countedFree(node);
}

}  // namespace treelib::detail

#endif  // TREELIB_INTERNAL_NODE_STORAGE_H
