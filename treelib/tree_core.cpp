// Creating, growing and freeing trees.
#include <cassert>
#include <cstddef>
#include <cstring>

#include "treelib/counted_memory.h"
#include "treelib/internal/drawing_check.h"
#include "treelib/internal/name_order.h"
#include "treelib/internal/node_storage.h"
#include "treelib/internal/search_path.h"
#include "treelib/tree.h"

namespace treelib {
namespace {

// The subtree that appendNames builds in one empty place of the tree, as
// appending its names in pre-order grows it. The nodes that may still get
// a right child are those where the path to the newest node goes left, and
// the newest node itself; their right links are empty, so while the subtree
// is built each holds a thread instead: the next such node up, or null for
// the highest. Appending a name goes to the deepest such node whose range
// holds it, not from the root.
class PreorderBuild {
public:
    // Starts the subtree with `root`, just hung at an empty place that names
    // above `low` and below `high` reach (null: no bound).
    PreorderBuild(TreeNode* root, const char* low, const char* high) noexcept
        : newest_(root), low_(low), placeHigh_(high) {}

    PreorderBuild(const PreorderBuild&) = delete;
    PreorderBuild& operator=(const PreorderBuild&) = delete;

    // Empties the threads: every link is a tree's link again.
    ~PreorderBuild() {
        while (newest_ != nullptr) {
            TreeNode* const above = newest_->right;
            newest_->right = nullptr;
            newest_ = above;
        }
    }

    // Appends `name` as append would, when that can be told from the nodes
    // that may still get a right child: true when it did (adding a node or,
    // for the newest name again, nothing). False when `name` lies elsewhere;
    // the object must then be destroyed before the tree is searched.
    bool append(const char* name) {
        const int order = detail::compareFolded(name, newest_->name);
        if (order == 0) {
            return true;
        }
        if (order < 0) {
            // The newest node's range runs from low_ up to its name: a name
            // in it goes to its left, if that is empty.
            if (newest_->left != nullptr || (low_ != nullptr && detail::compareFolded(name, low_) <= 0)) {
                return false;
            }
            TreeNode* const node = mkOne(name);
            node->right = newest_;
            newest_->left = node;
            newest_ = node;
            return true;
        }
        // Up the threads to the node whose range above its name holds
        // `name`: it runs to the next node up, or to the place's own bound.
        // The nodes passed get no right child from a pre-order any more.
        for (;;) {
            TreeNode* const above = newest_->right;
            const char* const high = (above != nullptr) ? above->name : placeHigh_;
            const int side = (high != nullptr) ? detail::compareFolded(name, high) : -1;
            if (side < 0) {
                break;
            }
            if (side == 0 || above == nullptr) {
                return false;
            }
            newest_->right = nullptr;
            newest_ = above;
        }
        TreeNode* const node = mkOne(name);
        node->right = newest_->right;
        newest_->right = node;
        low_ = newest_->name;
        newest_ = node;
        return true;
    }

private:
    TreeNode* newest_;       // the deepest node that may get a right child
    const char* low_;        // the nearest name above newest_ where the path goes right, or the place's bound
    const char* placeHigh_;  // the place's upper bound, or null
};

}  // namespace

Tree mkEmpty() noexcept { return nullptr; }

// Takes a Tree like every other query, so that it fits NameQuery.
// cppcheck-suppress constParameter
int isEmpty(const char* /*name*/, Tree tree) noexcept {
    detail::checkNotDrawing();
    return tree == nullptr ? 1 : 0;
}

Tree mkOne(const char* name) {
    if (name == nullptr) {
        return mkEmpty();
    }
    auto* node = static_cast<TreeNode*>(countedMalloc(sizeof(TreeNode)));
    if (node == nullptr) {
        detail::failAllocation();
    }
    node->left = mkEmpty();
    node->right = mkEmpty();
    const std::size_t size = std::strlen(name) + 1;
    node->name = static_cast<char*>(countedMalloc(size));
    if (node->name == nullptr) {
        countedFree(node);
        detail::failAllocation();
    }
    std::memcpy(node->name, name, size);
    return node;
}

Tree append(const char* name, Tree tree) {
    detail::checkNotDrawing();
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

Tree appendNames(const char* names, std::size_t size, Tree tree) {
    detail::checkNotDrawing();
    assert(size == 0 || (names != nullptr && names[size - 1] == '\0'));
    const char* const end = names + size;  // NOLINT(*-pointer-arithmetic): the packed names
    const char* name = names;
    while (name != end) {
        // An ordinary append, noting the bounds of the empty place it ends
        // at; the names after it go on from the new node while they can.
        const char* low = nullptr;
        const char* high = nullptr;
        Tree* const link = detail::followSearchPath(name, &tree, [&low, &high](const TreeNode* node, int order) {
            if (order < 0) {
                high = node->name;
            } else {
                low = node->name;
            }
        });
        const char* next = name + std::strlen(name) + 1;  // NOLINT(*-pointer-arithmetic)
        if (*link == nullptr) {
            *link = mkOne(name);
            PreorderBuild build(*link, low, high);
            while (next != end && build.append(next)) {
                next += std::strlen(next) + 1;  // NOLINT(*-pointer-arithmetic)
            }
        }
        name = next;
    }
    return tree;
}

Tree destroyTree(Tree tree) noexcept {
    detail::checkNotDrawing();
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
