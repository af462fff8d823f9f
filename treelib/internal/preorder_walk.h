// Pre-order walk of a tree in constant extra space.
//
// The walk threads the tree as it goes (Morris traversal): before it enters
// a node's left subtree it points the right link of that subtree's greatest
// node, which is always null, back at the node. Coming back along such a
// thread it restores the null. Every link is as before once the walk ends,
// and no recursion or allocation is needed, whatever the tree's height.
//
// The visitor learns every node and every missing child, in the order that
// the drawing of `output` lists them, with its level (the root is 0):
//   node(TreeNode*, level)  for each node,
//   missing(level)          for each empty subtree.
// The visitor must not change the tree.
#ifndef TREELIB_INTERNAL_PREORDER_WALK_H
#define TREELIB_INTERNAL_PREORDER_WALK_H

#include "treelib/tree.h"

namespace treelib::detail {

template <typename Visitor>
void walkPreorder(Tree tree, Visitor& visitor) {
    if (tree == nullptr) {
        visitor.missing(0);
        return;
    }
    TreeNode* node = tree;
    // Level of `node` when it was reached by a real link. When it was
    // reached along a thread, this is one more than the level of the node
    // the thread left, and is corrected below.
    int level = 0;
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

}  // namespace treelib::detail

#endif  // TREELIB_INTERNAL_PREORDER_WALK_H
