// In-order walk of a tree in constant extra space.
//
// The walk keeps the nodes whose left subtree it is in, and so still has to
// visit, on a small stack of fixed size, as the pre-order walk keeps its
// pending right subtrees (preorder_walk.h). A subtree it reaches while that
// stack is full is walked by threading it instead (Morris traversal):
// before the walk enters a node's left subtree it points the right link of
// that subtree's greatest node, which is always null, at the node, and it
// comes back along that thread once the subtree is done, restoring the
// null. Every link is as before once the walk ends; while it runs, the
// threaded part of the tree has cycles.
//
// The visitor learns every node in ascending order with its level, the
// root being `firstLevel`: visitor(const TreeNode*, level). It must not
// change the tree or follow its links.
#ifndef TREELIB_INTERNAL_INORDER_WALK_H
#define TREELIB_INTERNAL_INORDER_WALK_H

#include "treelib/internal/prefetch.h"
#include "treelib/tree.h"

namespace treelib::detail {

// Walks the non-empty `tree` in order by threading it, as described above,
// with `baseLevel` the level of its root.
template <typename Visitor>
void walkInorderThreaded(TreeNode* tree, int baseLevel, Visitor& visitor) {
    TreeNode* node = tree;
    // Level of `node` when it was reached by a real link. When it was
    // reached along a thread, this is one more than the level of the node
    // the thread left, and is corrected below.
    int level = baseLevel;
    for (;;) {
        if (node->left != nullptr) {
            // Find the greatest node of the left subtree, counting the
            // links from `node` down to it.
            TreeNode* last = node->left;
            int depth = 1;
            while (last->right != nullptr && last->right != node) {
                last = last->right;
                ++depth;
            }
            if (last->right == nullptr) {
                // First arrival: thread back from the end of the left
                // subtree and walk that subtree first.
                last->right = node;
                node = node->left;
                ++level;
                continue;
            }
            // Back along the thread: the left subtree is done.
            last->right = nullptr;
            level = level - 1 - depth;
        }
        // Only nodes with a left subtree are targets of threads, so a node
        // without one was reached by a real link.
        visitor(node, level);
        // A null right link here belongs to the greatest node of the whole
        // subtree: every other null right link has been threaded.
        if (node->right == nullptr) {
            return;
        }
        node = node->right;
        ++level;
    }
}

// Walks `tree` in order, telling `visitor` every node with its level, the
// root being at `firstLevel` (see above). Uses a fixed amount of stack; the
// links are as before when it returns.
template <typename Visitor>
void walkInorder(Tree tree, int firstLevel, Visitor& visitor) {
    // A node whose left subtree is being walked, and its level.
    struct Pending {
        TreeNode* node;
        int level;
    };
    // As for the pre-order walk: far more than shapes of random insertion
    // need, since only the levels left through a left link leave a node
    // pending.
    constexpr int kPendingCapacity = 128;
    Pending pending[kPendingCapacity];
    int pendingCount = 0;

    TreeNode* node = tree;
    int level = firstLevel;
    for (;;) {
        // Go down the left links from `node`, leaving each node with a
        // left subtree pending, and visit the first node without one.
        while (node != nullptr) {
            prefetchChildren(node);
            if (node->left == nullptr) {
                visitor(node, level);
                node = node->right;
                ++level;
            } else if (pendingCount == kPendingCapacity) {
                walkInorderThreaded(node, level, visitor);
                break;
            } else {
                pending[pendingCount] = Pending{node, level};
                ++pendingCount;
                node = node->left;
                ++level;
            }
        }
        if (pendingCount == 0) {
            return;
        }
        // The latest pending node's left subtree is done: visit it, then
        // walk its right subtree.
        --pendingCount;
        node = pending[pendingCount].node;
        level = pending[pendingCount].level;
        visitor(node, level);
        node = node->right;
        ++level;
    }
}

}  // namespace treelib::detail

#endif  // TREELIB_INTERNAL_INORDER_WALK_H
