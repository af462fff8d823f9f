// Visiting the names of a tree: in order, in pre-order, in post-order, in
// level order, or along a search path.
#include <algorithm>
#include <cassert>
#include <cstddef>

#include "treelib/counted_memory.h"
#include "treelib/internal/drawing_check.h"
#include "treelib/internal/inorder_walk.h"
#include "treelib/internal/node_storage.h"
#include "treelib/internal/postorder_walk.h"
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

// The queue of the level-order walk: first in, first out, the nodes of
// the level being visited and behind them the children found so far for
// the next one. Its first kLocalSlots nodes are held in the object itself;
// a queue longer than that moves into one counted block (countedMalloc),
// twice as long each time it fills, the old block given back. The block
// goes back when the queue is destroyed.
class LevelQueue {
public:
    LevelQueue() noexcept = default;
    LevelQueue(const LevelQueue&) = delete;
    LevelQueue& operator=(const LevelQueue&) = delete;
    ~LevelQueue() {
        if (slots_ != local_) {
            countedFree(slots_);
        }
    }

    [[nodiscard]] bool empty() const noexcept { return count_ == 0; }
    [[nodiscard]] std::size_t size() const noexcept { return count_; }

    // Adds `node` at the back. Ends the process (failAllocation) when the
    // queue must grow and the heap refuses.
    void push(TreeNode* node) {
        if (count_ == capacity_) {
            grow();
        }
        slots_[(head_ + count_) % capacity_] = node;
        ++count_;
    }

    // Takes the node at the front; the queue must not be empty.
    TreeNode* pop() noexcept {
        TreeNode* const node = slots_[head_];
        head_ = (head_ + 1) % capacity_;
        --count_;
        return node;
    }

private:
    static constexpr std::size_t kLocalSlots = 256;

    void grow() {
        const std::size_t capacity = capacity_ * 2;
        // NOLINTNEXTLINE(bugprone-sizeof-expression): the slots hold pointers to nodes
        auto** const slots = static_cast<TreeNode**>(countedMalloc(capacity * sizeof(TreeNode*)));
        if (slots == nullptr) {
            detail::failAllocation();
        }
        // The nodes in order from the front, so that the front is slot 0.
        TreeNode** const end = std::copy(slots_ + head_, slots_ + capacity_, slots);  // NOLINT(*-pointer-arithmetic)
        std::copy(slots_, slots_ + head_, end);                                       // NOLINT(*-pointer-arithmetic)
        if (slots_ != local_) {
            countedFree(slots_);
        }
        slots_ = slots;
        capacity_ = capacity;
        head_ = 0;
    }

    TreeNode* local_[kLocalSlots] = {};
    TreeNode** slots_ = local_;
    std::size_t capacity_ = kLocalSlots;
    std::size_t head_ = 0;   // the slot of the front node
    std::size_t count_ = 0;  // the nodes queued
};

}  // namespace

void forEachInOrder(Tree tree, void (*visit)(const char* name, int level, void* context), void* context) {
    detail::checkNotDrawing();
    assert(visit != nullptr);
    auto call = [visit, context](const TreeNode* node, int level) { visit(node->name, level, context); };
    detail::walkInorder(tree, 1, call);
}

void forEachPostorder(Tree tree, void (*visit)(const char* name, int level, void* context), void* context) {
    detail::checkNotDrawing();
    assert(visit != nullptr);
    auto call = [visit, context](const TreeNode* node, int level) { visit(node->name, level, context); };
    detail::walkPostorder(tree, 1, call);
}

void forEachLevelOrder(Tree tree, void (*visit)(const char* name, int level, void* context), void* context) {
    detail::checkNotDrawing();
    assert(visit != nullptr);
    if (tree == nullptr) {
        return;
    }
    LevelQueue queue;
    queue.push(tree);
    for (int level = 1; !queue.empty(); ++level) {
        // The queue holds exactly this level's nodes, left to right; their
        // children, queued behind them, are the next level's.
        for (std::size_t left = queue.size(); left > 0; --left) {
            TreeNode* const node = queue.pop();
            if (node->left != nullptr) {
                queue.push(node->left);
            }
            if (node->right != nullptr) {
                queue.push(node->right);
            }
            visit(node->name, level, context);
        }
    }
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
