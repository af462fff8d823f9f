// Pre-order walk of a tree in constant extra space.
//
// The walk keeps the right subtrees it still has to visit on a small stack
// of fixed size. A subtree it reaches while that stack is full is walked by
// threading it instead (Morris traversal): before the threaded walk enters
// a node's left subtree it points the right link of that subtree's greatest
// node, which is always null, back at the node. Coming back along such a
// thread it restores the null. Every link is as before once the walk ends,
// and no recursion or allocation is needed, whatever the tree's height.
// Trees of random shape never fill the stack; long chains and other deep
// shapes do, and pay for the threading only below that depth.
//
// The visitor learns every node and every missing child, in the order that
// the drawing of `output` lists them, with its level (the root is 0):
//   node(TreeNode*, level)  for each node,
//   missing(level)          for each empty subtree.
// The visitor must not change the tree.
#ifndef TREELIB_INTERNAL_PREORDER_WALK_H
#define TREELIB_INTERNAL_PREORDER_WALK_H

#include "treelib/internal/prefetch.h"
#include "treelib/tree.h"

namespace treelib::detail {

// Walks the non-empty `tree` by threading it, as described above, with
// `baseLevel` the level of its root.
template <typename Visitor>
void walkPreorderThreaded(Tree tree, int baseLevel, Visitor& visitor) {
    TreeNode* node = tree;
    // Level of `node` when it was reached by a real link. When it was
    // reached along a thread, this is one more than the level of the node
    // the thread left, and is corrected below.
    int level = baseLevel;
    for (;;) {
        if (node->left == nullptr) {
            // Only nodes with a left subtree are targets of threads, so
            // this node was reached by a real link and is seen first now.
            visitor.node(node, level);
            visitor.missing(level + 1);
        } else {
            // Find the greatest node of the left subtree, counting the
            // links from `node` down to it.
            TreeNode* last = node->left;
            int depth = 1;
            while (last->right != nullptr && last->right != node) {
                last = last->right;
                ++depth;
            }
            if (last->right == nullptr) {
                // First arrival: show the node, thread back from the end
                // of its left subtree, and walk that subtree.
                visitor.node(node, level);
                last->right = node;
                node = node->left;
                ++level;
                continue;
            }
            // Back along the thread: the left subtree is done. Its last
            // line is the missing right child of `last`, which sits one
            // level below `last`, that is at `level`.
            visitor.missing(level);
            last->right = nullptr;
            level = level - 1 - depth;
        }
        // Go right. A null right link here belongs to the greatest node of
        // the whole tree: every other null right link has been threaded.
        if (node->right == nullptr) {
            visitor.missing(level + 1);
            return;
        }
        node = node->right;
        ++level;
    }
}

// Walks `tree` in pre-order, telling `visitor` every node and every
// missing child with its level (see above). Uses a fixed amount of stack;
// the links are as before when it returns.
template <typename Visitor>
void walkPreorder(Tree tree, Visitor& visitor) {
    // A right subtree still to be walked, and the level of its root.
    struct Pending {
        TreeNode* root;
        int level;
    };
    // Far more than shapes of random insertion need: a random tree of 2^31
    // names, the most an int counts, is about 90 levels high, and only the
    // levels left through a left link leave a subtree pending.
    constexpr int kPendingCapacity = 128;
    Pending pending[kPendingCapacity];
    int pendingCount = 0;

    TreeNode* node = tree;
    int level = 0;
    for (;;) {
        // Walk the subtree at `node`, then carry on with the latest
        // pending one.
        if (node == nullptr) {
            visitor.missing(level);
        } else if (pendingCount == kPendingCapacity) {
            walkPreorderThreaded(node, level, visitor);
        } else {
            // The left child comes next and the right one later: start
            // loading both while this node is shown. The latest pending
            // subtree often comes soon after; its root was asked for when
            // it was pushed, so its children can be asked for now. (Doing
            // so for more pending subtrees cost more than it saved.)
            prefetchChildren(node);
            if (pendingCount > 0 && pending[pendingCount - 1].root != nullptr) {
                prefetchChildren(pending[pendingCount - 1].root);
            }
            visitor.node(node, level);
            ++level;
            if (node->left == nullptr) {
                // Nothing to come back for: the missing left child, then
                // straight on to the right.
                visitor.missing(level);
                node = node->right;
            } else {
                pending[pendingCount] = Pending{node->right, level};
                ++pendingCount;
                node = node->left;
            }
            continue;
        }
        if (pendingCount == 0) {
            return;
        }
        --pendingCount;
        node = pending[pendingCount].root;
        level = pending[pendingCount].level;
    }
}

}  // namespace treelib::detail

#endif  // TREELIB_INTERNAL_PREORDER_WALK_H
