// Post-order walk of a tree in constant extra space.
//
// The walk keeps the nodes it has gone down from, and still has to visit
// once their subtrees are done, on a small stack of fixed size, as the
// in-order walk does (inorder_walk.h). A subtree it reaches while that
// stack is full is walked by threading it instead (Morris traversal for
// post-order): the right link of the greatest node of each left subtree,
// which is always null, is pointed back at the subtree's parent while the
// subtree is walked; coming back along that thread, the walk visits the
// right spine of the left subtree from its bottom up, by reversing that
// spine's right links and reversing them back as it visits. Every link is
// as before once the walk ends; while it runs, the threaded part of the
// tree has cycles and reversed links.
//
// The visitor learns every node, each after its left and then its right
// subtree, with its level, the root being `firstLevel`:
// visitor(const TreeNode*, level). It must not change the tree or follow
// its links.
#ifndef TREELIB_INTERNAL_POSTORDER_WALK_H
#define TREELIB_INTERNAL_POSTORDER_WALK_H

#include "treelib/internal/prefetch.h"
#include "treelib/tree.h"

namespace treelib::detail {

// Visits the right spine from `top` down to `bottom` (bottom's right link
// null), bottom first: `bottom` is at `bottomLevel`, each node above it one
// level higher. Reverses the spine's right links to climb it and puts each
// back as it passes.
template <typename Visitor>
void visitSpineUpwards(TreeNode* top, TreeNode* bottom, int bottomLevel, Visitor& visitor) {
    // Reverse: each node's right link points at the node above it.
    TreeNode* above = nullptr;
    TreeNode* node = top;
    while (node != bottom) {
        TreeNode* const below = node->right;
        node->right = above;
        above = node;
        node = below;
    }
    bottom->right = above;
    // Climb, visiting, and point each link down again.
    TreeNode* below = nullptr;
    int level = bottomLevel;
    node = bottom;
    for (;;) {
        visitor(node, level);
        TreeNode* const up = node->right;
        node->right = below;
        if (node == top) {
            break;
        }
        below = node;
        node = up;
        --level;
    }
}

// Walks the non-empty `tree` in post-order by threading it, as described
// above, with `baseLevel` the level of its root. A node on this stack frame
// stands above the root, as its parent with the root its left child, so
// that the root's own right spine is visited like every other.
template <typename Visitor>
void walkPostorderThreaded(TreeNode* tree, int baseLevel, Visitor& visitor) {
    TreeNode above{nullptr, tree, nullptr};
    TreeNode* node = &above;
    // Level of `node` when it was reached by a real link; along a thread
    // one more than the level of the node the thread left, corrected below.
    int level = baseLevel - 1;
    for (;;) {
        if (node->left != nullptr) {
            TreeNode* last = node->left;
            int depth = 1;
            while (last->right != nullptr && last->right != node) {
                last = last->right;
                ++depth;
            }
            if (last->right == nullptr) {
                // First arrival: thread back and walk the left subtree.
                last->right = node;
                node = node->left;
                ++level;
                continue;
            }
            // Back along the thread: everything of the left subtree but
            // its right spine is done; the spine goes now, from the bottom.
            last->right = nullptr;
            level = level - 1 - depth;
            visitSpineUpwards(node->left, last, level + depth, visitor);
        }
        // A null right link here belongs to the node above the root: every
        // other null right link has been threaded.
        if (node->right == nullptr) {
            return;
        }
        node = node->right;
        ++level;
    }
}

// Walks `tree` in post-order, telling `visitor` every node with its level,
// the root being at `firstLevel` (see above). Uses a fixed amount of stack;
// the links are as before when it returns.
template <typename Visitor>
void walkPostorder(Tree tree, int firstLevel, Visitor& visitor) {
    // A node whose subtrees are being walked, its level, and whether its
    // right subtree has been entered.
    struct Pending {
        TreeNode* node;
        int level;
        bool rightEntered;
    };
    // Every level on the way down leaves a node pending here, so chains
    // fill it; random shapes stay far below (see preorder_walk.h).
    constexpr int kPendingCapacity = 128;
    Pending pending[kPendingCapacity];
    int pendingCount = 0;

    TreeNode* node = tree;
    int level = firstLevel;
    for (;;) {
        // Go down the left links from `node`, leaving each node pending;
        // a subtree met with the stack full is walked whole by threading.
        while (node != nullptr) {
            if (pendingCount == kPendingCapacity) {
                walkPostorderThreaded(node, level, visitor);
                break;
            }
            prefetchChildren(node);
            pending[pendingCount] = Pending{node, level, false};
            ++pendingCount;
            node = node->left;
            ++level;
        }
        // The subtree just walked is done: climb, visiting each pending
        // node whose right subtree is done or empty, until one has a right
        // subtree still to walk.
        for (;;) {
            if (pendingCount == 0) {
                return;
            }
            Pending& top = pending[pendingCount - 1];
            if (!top.rightEntered && top.node->right != nullptr) {
                top.rightEntered = true;
                node = top.node->right;
                level = top.level + 1;
                break;
            }
            visitor(top.node, top.level);
            --pendingCount;
        }
    }
}

}  // namespace treelib::detail

#endif  // TREELIB_INTERNAL_POSTORDER_WALK_H
