// Visiting the nodes of a tree in pre-order, for the parts of treeshell
// that read a tree as a whole (the layouts, the undo history).
#ifndef TREESHELL_PREORDER_H
#define TREESHELL_PREORDER_H

#include <cstddef>
#include <vector>

#include "treelib/tree.h"

namespace treeshell {

inline constexpr std::size_t kNoPreorderParent = static_cast<std::size_t>(-1);

// One node as the walk enters it.
struct PreorderStep {
    const treelib::TreeNode& node;  // the node
    std::size_t index;              // its number in pre-order, from 0
    std::size_t parent;             // its parent's number, kNoPreorderParent for the root
    bool isLeft;                    // it is its parent's left child (false for the root)
    long depth;                     // its row, 0 for the root
};

// Calls visit(step) with a PreorderStep for each node of `tree` in
// pre-order: a node, then its left subtree, then its right one, so a
// parent's number is below its children's. The subtrees still to come
// wait on a stack on the heap, so the height of the tree costs no call
// stack. `visit` returns true to go on and false to stop the walk there;
// the result is false exactly when it stopped. `visit` must not change
// the tree. Throws std::bad_alloc when the stack's memory runs out.
template <typename Visit>
bool forEachPreorder(treelib::Tree tree, Visit&& visit) {
    // A subtree still to come, and where it hangs.
    struct Pending {
        const treelib::TreeNode* node;  // its root
        std::size_t parent;             // the parent's number
        bool isLeft;                    // it is the parent's left subtree
        long depth;                     // its root's row
    };
    std::vector<Pending> pending;
    if (tree != nullptr) {
        pending.push_back(Pending{tree, kNoPreorderParent, false, 0});
    }
    for (std::size_t index = 0; !pending.empty(); ++index) {
        const Pending next = pending.back();
        pending.pop_back();
        if (!visit(PreorderStep{*next.node, index, next.parent, next.isLeft, next.depth})) {
            return false;
        }
        if (next.node->right != nullptr) {
            pending.push_back(Pending{next.node->right, index, false, next.depth + 1});
        }
        if (next.node->left != nullptr) {
            pending.push_back(Pending{next.node->left, index, true, next.depth + 1});
        }
    }
    return true;
}

}  // namespace treeshell

#endif  // TREESHELL_PREORDER_H
