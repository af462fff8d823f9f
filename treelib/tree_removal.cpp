// Taking names out of a tree: one node, or a whole subtree.
//
// Both operations follow the search path: names in a tree are unique and in
// order, so the one node that can match lies on it.
#include "treelib/counted_memory.h"
#include "treelib/internal/node_storage.h"
#include "treelib/internal/search_path.h"
#include "treelib/tree.h"

namespace treelib {
namespace {

// Removes the root of the non-empty subtree `tree` and returns what takes
// its place (memcount -2).
Tree removeRoot(Tree tree) noexcept {
    if (tree->left == nullptr || tree->right == nullptr) {
        // At most one child: it takes the node's place (a leaf leaves the
        // empty tree).
        Tree const replacement = (tree->left == nullptr) ? tree->right : tree->left;
        detail::releaseNode(tree);
        return replacement;
    }
    // Two children: the node stays and takes the name of its in-order
    // predecessor, the greatest node of its left subtree. That node has no
    // right child, so its left subtree takes its place.
    Tree* link = &tree->left;
    while ((*link)->right != nullptr) {
        link = &(*link)->right;
    }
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
    if (name == nullptr) {
        return tree;
    }
    Tree* const link = detail::findLink(name, &tree);
    if (*link != nullptr) {
        *link = removeRoot(*link);
    }
    return tree;
}

Tree removePartTree(const char* name, Tree tree) noexcept {
    if (name == nullptr) {
        return tree;
    }
    Tree* const link = detail::findLink(name, &tree);
    *link = destroyTree(*link);
    return tree;
}

}  // namespace treelib
