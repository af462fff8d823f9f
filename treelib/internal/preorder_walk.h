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
// A visitor may also take node(TreeNode*, level, rightChild), for the node's
// right child as the tree has it: while a part is threaded, a right link
// may be a thread instead.
// A visitor whose node() returns bool stops the walk by returning false:
// no call follows, and the threads made so far are undone first, without
// calls. The visitor must not change the tree.
#ifndef TREELIB_INTERNAL_PREORDER_WALK_H
#define TREELIB_INTERNAL_PREORDER_WALK_H

#include <type_traits>

#include "treelib/internal/prefetch.h"
#include "treelib/tree.h"

namespace treelib::detail {

// The right child of `node` while a threaded walk passes it: null when its
// right link is a thread. A thread leads back to a node whose left subtree
// ends at `node`; a real right child comes after `node` in pre-order, so
// no thread leads to it yet.
inline TreeNode* realRightChild(const TreeNode* node) noexcept {
    TreeNode* const right = node->right;
    if (right == nullptr || right->left == nullptr) {
        return right;
    }
    const TreeNode* last = right->left;
    while (last->right != nullptr && last->right != right) {
        last = last->right;
    }
    return last == node ? nullptr : right;
}

// Tells `visitor` of `node` at `level`; false when the visitor asks to
// stop. A visitor whose node() returns nothing never stops. A visitor
// whose node() takes a third argument is also given the node's real right
// child, which `threaded` walks must work out.
template <typename Visitor>
inline bool tellNode(Visitor& visitor, TreeNode* node, int level, bool threaded) {
    if constexpr (requires { visitor.node(node, level, node); }) {
        return visitor.node(node, level, threaded ? realRightChild(node) : node->right);
    } else if constexpr (std::is_void_v<decltype(visitor.node(node, level))>) {
        visitor.node(node, level);
        return true;
    } else {
        return visitor.node(node, level);
    }
}

// Walks the non-empty `tree` by threading it, as described above, with
// `baseLevel` the level of its root. Returns false when the visitor
// stopped the walk; every link is restored either way.
template <typename Visitor>
bool walkPreorderThreaded(Tree tree, int baseLevel, Visitor& visitor) {
    // Once the visitor has stopped, the walk goes on only to undo the
    // threads it has made, and enters no left subtree it has not entered.
    bool going = true;
    TreeNode* node = tree;
    // Level of `node` when it was reached by a real link. When it was
    // reached along a thread, this is one more than the level of the node
    // the thread left, and is corrected below.
    int level = baseLevel;
    for (;;) {
        if (node->left == nullptr) {
            // Only nodes with a left subtree are targets of threads, so
            // this node was reached by a real link and is seen first now.
            if (going) {
                going = tellNode(visitor, node, level, true);
            }
            if (going) {
                visitor.missing(level + 1);
            }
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
                if (going) {
                    going = tellNode(visitor, node, level, true);
                }
                if (going) {
                    last->right = node;
                    node = node->left;
                    ++level;
                    continue;
                }
                // Stopped: the left subtree holds no thread; go right.
            } else {
                // Back along the thread: the left subtree is done. Its
                // last line is the missing right child of `last`, which
                // sits one level below `last`, that is at `level`.
                if (going) {
                    visitor.missing(level);
                }
                last->right = nullptr;
                level = level - 1 - depth;
            }
        }
        // Go right. A null right link here belongs to the greatest node of
        // the whole tree: every other null right link has been threaded
        // (or lies in a left subtree that a stopped walk skips).
        if (node->right == nullptr) {
            if (going) {
                visitor.missing(level + 1);
            }
            return going;
        }
        node = node->right;
        ++level;
    }
}

// Walks `tree` in pre-order, telling `visitor` every node and every
// missing child with its level (see above). Uses a fixed amount of stack;
// the links are as before when it returns. Returns false when the visitor
// stopped the walk.
template <typename Visitor>
bool walkPreorder(Tree tree, Visitor& visitor) {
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
            if (!walkPreorderThreaded(node, level, visitor)) {
                return false;
            }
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
            if (!tellNode(visitor, node, level, false)) {
                return false;
            }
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
            return true;
        }
        --pendingCount;
        node = pending[pendingCount].root;
        level = pending[pendingCount].level;
    }
}

}  // namespace treelib::detail

#endif  // TREELIB_INTERNAL_PREORDER_WALK_H
