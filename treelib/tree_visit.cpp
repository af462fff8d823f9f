// Visiting the names of a tree: in order, in pre-order, or along a search
// path.
#include <cassert>

#include "treelib/internal/drawing_check.h"
#include "treelib/internal/inorder_walk.h"
#include "treelib/internal/preorder_walk.h"
#include "treelib/internal/search_path.h"
#include "treelib/tree.h"

namespace treelib {
namespace {

using PreorderVisit = int (*)(const char* name, int level, int links, void* context);

// Passes the pre-order walk's nodes on to a caller's visit with their
// links. In pre-order a node with a left child is followed by that child,
// and a node without one by a right child, so whether a node is a left
// child follows from the node before it.
class PreorderTeller {
public:
    // `levelOfRoot` is the level of the walk's first node in the whole
    // tree, `rootIsLeft` whether that node is its parent's left child.
    PreorderTeller(PreorderVisit visit, void* context, int levelOfRoot, bool rootIsLeft) noexcept
        : visit_(visit), context_(context), levelOfRoot_(levelOfRoot), nextIsLeft_(rootIsLeft ? kIsLeftChild : 0) {}

    bool node(const TreeNode* node, int level, const TreeNode* rightChild) {
        const int hasLeft = node->left != nullptr ? kHasLeftChild : 0;
        const int links = hasLeft | (rightChild != nullptr ? kHasRightChild : 0) | nextIsLeft_;
        nextIsLeft_ = hasLeft != 0 ? kIsLeftChild : 0;
        return visit_(node->name, levelOfRoot_ + level, links, context_) != 0;
    }

    void missing(int /*level*/) const noexcept {}

private:
    PreorderVisit visit_;
    void* context_;
    int levelOfRoot_;
    int nextIsLeft_;  // kIsLeftChild when the next node is a left child
};

}  // namespace

void forEachInOrder(Tree tree, void (*visit)(const char* name, int level, void* context), void* context) {
    detail::checkNotDrawing();
    assert(visit != nullptr);
    auto call = [visit, context](const TreeNode* node, int level) { visit(node->name, level, context); };
    detail::walkInorder(tree, 1, call);
}

void forEachOnSearchPath(const char* name, Tree tree,
                         void (*visit)(const char* nodeName, int comparison, void* context), void* context) {
    detail::checkNotDrawing();
    assert(visit != nullptr);
    if (name == nullptr) {
        return;
    }
    detail::followSearchPath(name, &tree, [visit, context](const TreeNode* node, int order) {
        visit(node->name, order < 0 ? -1 : (order > 0 ? 1 : 0), context);
    });
}

int forEachPreorder(Tree tree, PreorderVisit visit, void* context) {
    detail::checkNotDrawing();
    assert(visit != nullptr);
    PreorderTeller teller(visit, context, 1, false);
    return detail::walkPreorder(tree, teller) ? 1 : 0;
}

int forEachPreorderOfPart(const char* name, Tree tree, PreorderVisit visit, void* context) {
    detail::checkNotDrawing();
    assert(visit != nullptr);
    if (name == nullptr) {
        return 1;
    }
    // The level of the part's root, and the side the search took last
    // before reaching it (the root's own comparison is 0).
    int level = 0;
    int sideOrder = 0;
    Tree* const link = detail::followSearchPath(name, &tree, [&level, &sideOrder](const TreeNode* /*node*/, int order) {
        ++level;
        if (order != 0) {
            sideOrder = order;
        }
    });
    if (*link == nullptr) {
        return 1;
    }
    PreorderTeller teller(visit, context, level, sideOrder < 0);
    return detail::walkPreorder(*link, teller) ? 1 : 0;
}

}  // namespace treelib
