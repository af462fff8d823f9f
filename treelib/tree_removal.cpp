// Taking names out of a tree: one node, or a whole subtree.
//
// Both operations follow the search path: names in a tree are unique and in
// order, so the one node that can match lies on it. forEachRemovalStep
// tells what removeTree does, by the same search and the same rule.
#include <cassert>

#include "treelib/counted_memory.h"
#include "treelib/internal/drawing_check.h"
#include "treelib/internal/node_storage.h"
#include "treelib/internal/search_path.h"
#include "treelib/tree.h"

namespace treelib {
namespace {

// The three cases of removing one node, as removeTree tells them apart.
enum class RemovalCase { kLeaf, kOneChild, kTwoChildren };

RemovalCase removalCaseOf(const TreeNode* node) noexcept {
    if (node->left == nullptr && node->right == nullptr) {
        return RemovalCase::kLeaf;
    }
    return node->left == nullptr || node->right == nullptr ? RemovalCase::kOneChild : RemovalCase::kTwoChildren;
}

// The link that holds the in-order predecessor of `node`, which has two
// children: the greatest node of its left subtree, reached by the left
// link once and then right links as far as they go. Calls passed(node)
// for each node reached on the way, the predecessor last, and `right`
// true for those reached by a right link.
template <typename Passed>
Tree* predecessorLink(TreeNode* node, Passed&& passed) {
    Tree* link = &node->left;
    passed(static_cast<const TreeNode*>(*link), false);
    while ((*link)->right != nullptr) {
        link = &(*link)->right;
        passed(static_cast<const TreeNode*>(*link), true);
    }
    return link;
}

// Removes the root of the non-empty subtree `tree` and returns what takes
// its place (memcount -2).
Tree removeRoot(Tree tree) noexcept {
    if (removalCaseOf(tree) != RemovalCase::kTwoChildren) {
        // At most one child: it takes the node's place (a leaf leaves the
        // empty tree).
        Tree const replacement = (tree->left == nullptr) ? tree->right : tree->left;
        detail::releaseNode(tree);
        return replacement;
    }
    // Two children: the node stays and takes the name of its in-order
    // predecessor. That node has no right child, so its left subtree takes
    // its place.
    Tree* const link = predecessorLink(tree, [](const TreeNode* /*node*/, bool /*right*/) noexcept {});
    TreeNode* const predecessor = *link;
    *link = predecessor->left;
    if (tree->name != nullptr) {
        countedFree(tree->name);
    }
    // The predecessor's own string moves over, so nothing is allocated and
    // nothing can fail here.
    tree->name = predecessor->name;
    countedFree(predecessor);
    return tree;
}

}  // namespace

Tree removeTree(const char* name, Tree tree) noexcept {
    detail::checkNotDrawing();
    if (name == nullptr) {
        return tree;
    }
    Tree* const link = detail::findLink(name, &tree);
    if (*link != nullptr) {
        *link = removeRoot(*link);
    }
    return tree;
}

void forEachRemovalStep(const char* name, Tree tree, void (*visit)(int step, const char* nodeName, void* context),
                        void* context) {
    detail::checkNotDrawing();
    assert(visit != nullptr);
    if (name == nullptr) {
        return;
    }
    Tree* const link = detail::followSearchPath(name, &tree, [visit, context](const TreeNode* node, int order) {
        visit(order < 0 ? kRemovalGoLeft : (order > 0 ? kRemovalGoRight : kRemovalFound), node->name, context);
    });
    TreeNode* const node = *link;
    if (node == nullptr) {
        return;
    }
    switch (removalCaseOf(node)) {
        case RemovalCase::kLeaf:
            visit(kRemovalLeaf, node->name, context);
            return;
        case RemovalCase::kOneChild:
            visit(kRemovalOneChild, (node->left != nullptr ? node->left : node->right)->name, context);
            return;
        case RemovalCase::kTwoChildren:
            break;
    }
    visit(kRemovalTwoChildren, node->name, context);
    const TreeNode* const predecessor = *predecessorLink(node, [visit, context](const TreeNode* passed, bool right) {
        visit(right ? kRemovalPredecessorRight : kRemovalPredecessorLeft, passed->name, context);
    });
    if (predecessor->left != nullptr) {
        visit(kRemovalChildMovesUp, predecessor->left->name, context);
    }
}

Tree removePartTree(const char* name, Tree tree) noexcept {
    detail::checkNotDrawing();
    if (name == nullptr) {
        return tree;
    }
    Tree* const link = detail::findLink(name, &tree);
    *link = destroyTree(*link);
    return tree;
}

}  // namespace treelib
