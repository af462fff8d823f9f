// Read-only questions about a tree.
//
// isIn and ord follow the search path: names in a tree are unique and in
// order, so the one node that can match lies on it.
#include "treelib/counted_memory.h"
#include "treelib/internal/name_order.h"
#include "treelib/internal/prefetch.h"
#include "treelib/internal/preorder_walk.h"
#include "treelib/tree.h"

namespace treelib {
namespace {

// Counts the nodes a walk passes.
struct NodeCounter {
    int count = 0;
    void node(const TreeNode* /*treeNode*/, int /*level*/) noexcept { ++count; }
    void missing(int /*level*/) const noexcept {}
};

// The node holding `name` on its search path and its level (the root is
// 1), or {null, 0}.
struct Found {
    const TreeNode* node;  // the node, or null when the name is absent
    int level;             // its level, or 0
};

inline Found find(const char* name, Tree tree) noexcept {
    if (name == nullptr) {
        return {nullptr, 0};
    }
    const TreeNode* node = tree;
    for (int level = 1; node != nullptr; ++level) {
        detail::prefetchChildren(node);
        const int order = detail::compareFolded(name, node->name);
        // Written as a branch on purpose: compilers turn a select of the
        // child into a conditional move, which makes every step wait for
        // the comparison, while a predicted branch goes on loading at once.
        if (order < 0) {
            node = node->left;
        } else if (order > 0) {
            node = node->right;
        } else {
            return {node, level};
        }
    }
    return {nullptr, 0};
}

}  // namespace

int isIn(const char* name, Tree tree) noexcept { return ord(name, tree) > 0 ? 1 : 0; }

int card(const char* /*name*/, Tree tree) noexcept {
    NodeCounter counter;
    detail::walkPreorder(tree, counter);
    return counter.count;
}

int ord(const char* name, Tree tree) noexcept { return find(name, tree).level; }

const char* storedName(const char* name, Tree tree) noexcept {
    const TreeNode* const node = find(name, tree).node;
    return node != nullptr ? node->name : nullptr;
}

}  // namespace treelib
