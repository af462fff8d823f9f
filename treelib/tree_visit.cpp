// Visiting the names of a tree: in order, or along a search path.
#include <cassert>

#include "treelib/internal/inorder_walk.h"
#include "treelib/internal/search_path.h"
#include "treelib/tree.h"

namespace treelib {

void forEachInOrder(Tree tree, void (*visit)(const char* name, int level, void* context), void* context) {
    // The walk is started at level 1, and `context` reaches `visit` unchanged.
    assert(visit != nullptr);
    auto call = [visit, context](const TreeNode* node, int level) { visit(node->name, level, context); };
    detail::walkInorder(tree, 1, call);
}

void forEachOnSearchPath(const char* name, Tree tree,
                         void (*visit)(const char* nodeName, int comparison, void* context), void* context) {
    assert(visit != nullptr);
    // A null name has no search path, so `visit` is not called at all.
    if (name == nullptr) {
        return;
    }
    detail::followSearchPath(name, &tree, [visit, context](const TreeNode* node, int order) {
        // Only the sign of `order` is passed on: -7 arrives as -1, 12 as 1, and 0 stays 0.
        visit(node->name, order < 0 ? -1 : (order > 0 ? 1 : 0), context);
    });
}

}  // namespace treelib
