// Visiting the names of a tree in order.
#include <cassert>

#include "treelib/internal/inorder_walk.h"
#include "treelib/tree.h"

namespace treelib {

void forEachInOrder(Tree tree, void (*visit)(const char* name, int level, void* context), void* context) {
    assert(visit != nullptr);
    auto call = [visit, context](const TreeNode* node, int level) { visit(node->name, level, context); };
    detail::walkInorder(tree, 1, call);
}

}  // namespace treelib
