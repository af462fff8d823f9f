// Visiting the nodes of a tree in pre-order, for the parts of treeshell
// that read a tree as a whole (layouts, the undo history).
#ifndef TREESHELL_PREORDER_H
#define TREESHELL_PREORDER_H

#include <vector>

#include "treelib/tree.h"

namespace treeshell {

// Calls visit(node) for each node of `tree` in pre-order: a node, then its
// left subtree, then its right one. The subtrees still to come wait on a
// stack on the heap, so the height of the tree costs no call stack. `visit`
// returns true to go on and false to stop the walk there; the result is
// false exactly when it stopped. `visit` must not change the tree.
template <typename Visit>
bool forEachPreorder(treelib::Tree tree, Visit&& visit) {
    std::vector<const treelib::TreeNode*> pending;
    if (tree != nullptr) {
        pending.push_back(tree);
    }
    while (!pending.empty()) {
        const treelib::TreeNode* node = pending.back();
        pending.pop_back();
        if (!visit(*node)) {
            return false;
        }
        if (node->right != nullptr) {
            pending.push_back(node->right);
        }
        if (node->left != nullptr) {
            pending.push_back(node->left);
        }
    }
    return true;
}

}  // namespace treeshell

#endif  // TREESHELL_PREORDER_H
