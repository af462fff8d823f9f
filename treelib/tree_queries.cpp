// Read-only questions about a tree.
//
// isIn and ord follow the search path: names in a tree are unique and in
// order, so the one node that can match lies on it.
#include "treelib/counted_memory.h"
#include "treelib/internal/drawing_check.h"
#include "treelib/internal/preorder_walk.h"
#include "treelib/internal/search_path.h"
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
    int level = 0;
    const Tree* const link =
        detail::followSearchPath(name, &tree, [&level](const TreeNode* /*node*/, int /*order*/) noexcept { ++level; });
    return *link != nullptr ? Found{*link, level} : Found{nullptr, 0};
}

}  // namespace

int isIn(const char* name, Tree tree) noexcept {
    detail::checkNotDrawing();
    return ord(name, tree) > 0 ? 1 : 0;
}

int card(const char* /*name*/, Tree tree) noexcept {
    detail::checkNotDrawing();
    NodeCounter counter;
    detail::walkPreorder(tree, counter);
    return counter.count;
}

int ord(const char* name, Tree tree) noexcept {
    detail::checkNotDrawing();
    return find(name, tree).level;
}

const char* storedName(const char* name, Tree tree) noexcept {
    detail::checkNotDrawing();
    const TreeNode* const node = find(name, tree).node;
    return node != nullptr ? node->name : nullptr;
}

}  // namespace treelib
