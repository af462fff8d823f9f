// treeshell's use of the library's pre-order walk: a visit that may throw,
// and each node's parent and side worked out from the links the walk
// gives, for the layouts that number a tree's nodes in pre-order.
#ifndef TREESHELL_PREORDER_PLACES_H
#define TREESHELL_PREORDER_PLACES_H

#include <cstddef>
#include <exception>
#include <vector>

#include "treelib/tree.h"

namespace treeshell {

namespace detail {

// Runs `walk` with a visitor that calls `visit` and stops the walk at an
// exception from it, then throws that exception again.
template <typename Walk, typename Visit>
bool walkCarryingExceptions(Walk walk, Visit& visit) {
    std::exception_ptr failure;
    const bool whole = walk([&visit, &failure](const char* name, int level, int links) {
        try {
            return static_cast<bool>(visit(name, level, links));
        } catch (...) {
            failure = std::current_exception();
            return false;
        }
    });
    if (failure) {
        std::rethrow_exception(failure);
    }
    return whole;
}

}  // namespace detail

// treelib::forEachPreorder for a `visit` that may throw, called as
// visit(name, level, links) and returning true to go on: an exception
// stops the walk, which puts the tree's links back, and is thrown again
// from here. The result is false exactly when `visit` stopped the walk.
template <typename Visit>
bool forEachPreorderThrowing(treelib::Tree tree, Visit&& visit) {
    return detail::walkCarryingExceptions([tree](auto carry) { return treelib::forEachPreorder(tree, carry); }, visit);
}

// treelib::forEachPreorderOfPart in the same way.
template <typename Visit>
bool forEachPreorderOfPartThrowing(const char* name, treelib::Tree tree, Visit&& visit) {
    return detail::walkCarryingExceptions(
        [name, tree](auto carry) { return treelib::forEachPreorderOfPart(name, tree, carry); }, visit);
}

inline constexpr std::size_t kNoPreorderParent = static_cast<std::size_t>(-1);

// One node of a whole tree's walk: its number in pre-order, from 0, and
// where it hangs.
struct PreorderPlace {
    std::size_t index;   // its number
    std::size_t parent;  // its parent's number, kNoPreorderParent for the root
    bool isLeft;         // it is its parent's left child (false for the root)
};

// Numbers the nodes of one treelib::forEachPreorder walk of a whole tree,
// fed in turn with the links of each. A node that is no left child is the
// right child of the latest node whose right child has not come yet; those
// wait on a stack on the heap, at most one per level.
class PreorderParents {
public:
    // The place of the next node, whose links are `links`. Throws
    // std::bad_alloc when the stack's memory runs out.
    PreorderPlace next(int links) {
        const std::size_t index = count_++;
        const bool isLeft = (links & treelib::kIsLeftChild) != 0;
        std::size_t parent = kNoPreorderParent;
        if (isLeft) {
            parent = index - 1;
        } else if (!waitingForRight_.empty()) {
            parent = waitingForRight_.back();
            waitingForRight_.pop_back();
        }
        if ((links & treelib::kHasRightChild) != 0) {
            waitingForRight_.push_back(index);
        }
        return PreorderPlace{.index = index, .parent = parent, .isLeft = isLeft};
    }

private:
    std::size_t count_ = 0;                     // the nodes numbered so far
    std::vector<std::size_t> waitingForRight_;  // nodes whose right child comes later
};

}  // namespace treeshell

#endif  // TREESHELL_PREORDER_PLACES_H
