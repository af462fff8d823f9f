// What changed in a tree's names in pre-order (as preorderNames gives them)
// from one tree to the next, for a front end that keeps every tree a
// session passes through as the change against the one before.
#ifndef TREESHELL_PREORDER_CHANGE_H
#define TREESHELL_PREORDER_CHANGE_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "treelib/tree.h"

namespace treeshell {

// The new pre-order is the old one with its bytes [at, at + removed)
// replaced by `inserted`; `names` counts the new tree's names.
struct PreorderChange {
    std::size_t at = 0;
    std::size_t removed = 0;
    std::string_view inserted;  // valid until the tracker's next update or clear
    std::size_t names = 0;
};

// Keeps the pre-order of the tree it was last given, and tells what the
// next tree changed in it: the longest run of whole names at the start and
// at the end that the two share, and the names between. The new tree's
// names are compared with the kept bytes as the walk meets them, so only
// the names between are written out: a step that adds one name costs one
// walk that reads the tree, not a copy of it.
class PreorderTracker {
public:
    // The change from the tree given last (the empty tree at first, and
    // after clear) to `tree`, whose pre-order the tracker then keeps.
    // Throws std::bad_alloc when memory runs out; the tracker is then
    // cleared.
    PreorderChange update(treelib::Tree tree);

    // Forgets the tree kept: the next update tells all of its tree's names.
    void clear();

    // The pre-order of the tree given last.
    [[nodiscard]] std::string_view preorder() const { return kept_; }

private:
    std::string kept_;               // the pre-order of the tree given last
    std::string inserted_;           // the names between of the last change
    std::vector<const char*> rest_;  // the names after the common start, in pre-order
};

}  // namespace treeshell

#endif  // TREESHELL_PREORDER_CHANGE_H
