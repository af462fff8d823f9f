// Reshaping a tree: right chain, left chain, minimal height.
//
// The chains are rebuilt with new nodes, one per name, while the old tree is
// consumed in order; the balanced shape is then made from a fresh right
// chain by relinking its nodes, with no further allocation.
#include <cstddef>

#include "treelib/internal/drawing_check.h"
#include "treelib/internal/node_storage.h"
#include "treelib/tree.h"

namespace treelib {
namespace {

// A child link of a node: &TreeNode::left or &TreeNode::right.
using Link = TreeNode* TreeNode::*;

// A chain of new nodes and how many it holds.
struct Chain {
    Tree head;           // first node of the chain
    std::size_t length;  // number of nodes along it
};

// Consumes `tree` in order and returns a chain of new nodes with the same
// names, in that order, linked through `onward`. The order is ascending when
// `toward` is &TreeNode::left and `onward` &TreeNode::right, descending for
// the mirror image.
//
// The old tree is taken apart as destroyTree does it: while the current root
// has a `toward` child, that child is rotated up; once it has none, the root
// is the next name in order. Its copy goes to the chain's end and the old
// node is released, so each name costs one new node and one new copy (+2)
// and gives back two (-2).
Chain rebuildAsChain(Tree tree, Link toward, Link onward) {
    Chain chain{mkEmpty(), 0};
    Tree* end = &chain.head;
    while (tree != nullptr) {
        TreeNode* const child = tree->*toward;
        if (child != nullptr) {
            tree->*toward = child->*onward;
            child->*onward = tree;
            tree = child;
            continue;
        }
        TreeNode* const rest = tree->*onward;
        if (tree->name != nullptr) {
            *end = mkOne(tree->name);
            end = &((*end)->*onward);
            ++chain.length;
        }
        detail::releaseNode(tree);
        tree = rest;
    }
    return chain;
}

// Builds the balanced tree of the next `count` nodes of the right chain that
// starts at `*cursor`, and advances `*cursor` past them. The root of every
// range is its node at zero-based position count/2: the first count/2 nodes
// go left, the remaining count - count/2 - 1 right. Each node's links are
// rewritten once, after its chain successor has been read. Recursion depth
// is log2(count).
Tree balanceFromChain(Tree* cursor, std::size_t count) noexcept {
    if (count == 0) {
        return mkEmpty();
    }
    const std::size_t before = count / 2;
    Tree const left = balanceFromChain(cursor, before);
    TreeNode* const middle = *cursor;
    *cursor = middle->right;
    middle->left = left;
    middle->right = balanceFromChain(cursor, count - before - 1);
    return middle;
}

}  // namespace

Tree sortToRight(Tree tree) {
    detail::checkNotDrawing();
    return rebuildAsChain(tree, &TreeNode::left, &TreeNode::right).head;
}

Tree sortToLeft(Tree tree) {
    detail::checkNotDrawing();
    return rebuildAsChain(tree, &TreeNode::right, &TreeNode::left).head;
}

Tree sortToBalance(Tree tree) {
    detail::checkNotDrawing();
    Chain chain = rebuildAsChain(tree, &TreeNode::left, &TreeNode::right);
    return balanceFromChain(&chain.head, chain.length);
}

}  // namespace treelib
