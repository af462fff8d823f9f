// The pre-order walk the page's bindings count a tree's names with, kept
// for them alone until they call treelib::forEachPreorder themselves; it
// is the library's walk (see preorder_places.h).
#ifndef TREESHELL_PREORDER_H
#define TREESHELL_PREORDER_H

#include "treelib/tree.h"
#include "treeshell/picture/preorder_places.h"

namespace treeshell {

// One node as the walk passes it.
struct PreorderStep {
    const char* name;  // the node's own name
};

// Calls visit(step) for each node of `tree` in pre-order until it returns
// false; the result is false exactly when it stopped. As
// forEachPreorderThrowing.
template <typename Visit>
bool forEachPreorder(treelib::Tree tree, Visit&& visit) {
    return forEachPreorderThrowing(tree, [&visit](const char* name, int /*level*/, int /*links*/) {
        return static_cast<bool>(visit(PreorderStep{name}));
    });
}

}  // namespace treeshell

#endif  // TREESHELL_PREORDER_H
