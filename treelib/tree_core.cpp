// Creating, growing and freeing trees.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "treelib/counted_memory.h"
#include "treelib/internal/node_storage.h"
#include "treelib/internal/search_path.h"
#include "treelib/tree.h"

namespace treelib {
namespace {

[[noreturn]] void failAllocation() {
    std::fputs("\nmkOne: malloc failed\n", stdout);
    std::exit(1);  // NOLINT(concurrency-mt-unsafe): the library is single-threaded
}

}  // namespace

Tree mkEmpty() noexcept { return nullptr; }

// Takes a Tree like every other query, so that it fits NameQuery.
// cppcheck-suppress constParameter
int isEmpty(const char* /*name*/, Tree tree) noexcept { return tree == nullptr ? 1 : 0; }

Tree mkOne(const char* name) {
    if (name == nullptr) {
        return mkEmpty();
    }
    auto* node = static_cast<TreeNode*>(countedMalloc(sizeof(TreeNode)));
    if (node == nullptr) {
        failAllocation();
    }
    node->left = mkEmpty();
    node->right = mkEmpty();
    const std::size_t size = std::strlen(name) + 1;
    node->name = static_cast<char*>(countedMalloc(size));
    if (node->name == nullptr) {
        countedFree(node);
        failAllocation();
    }
    std::memcpy(node->name, name, size);
    return node;
}

Tree append(const char* name, Tree tree) {
    if (name == nullptr) {
        return tree;
    }
    // The new node hangs on the empty link where the search path ends; a
    // link that holds a node holds the name already.
    Tree* const link = detail::findLink(name, &tree);
    if (*link == nullptr) {
        *link = mkOne(name);
    }
    return tree;
}

Tree destroyTree(Tree tree) noexcept {
    // Rotate left children up until the root has none, then release the
    // root and carry on with its right subtree. Each rotation moves one
    // node onto the right spine for good, so the loop is linear and needs
    // no stack.
    while (tree != nullptr) {
        TreeNode* const leftChild = tree->left;
        if (leftChild != nullptr) {
            tree->left = leftChild->right;
            leftChild->right = tree;
            tree = leftChild;
        } else {
            TreeNode* const rest = tree->right;
            detail::releaseNode(tree);
            tree = rest;
        }
    }
    return mkEmpty();
}

}  // namespace treelib
