// Following the search path for a name: the one search loop of the
// operations that look a name up, insert it or remove it.
#ifndef TREELIB_INTERNAL_SEARCH_PATH_H
#define TREELIB_INTERNAL_SEARCH_PATH_H

#include "treelib/internal/name_order.h"
#include "treelib/internal/prefetch.h"
#include "treelib/tree.h"

namespace treelib::detail {

// Follows the search path for the non-null `name` down from `*link`,
// calling compared(node, order) for each node compared, `order` being
// compareFolded(name, node->name). Returns the link that holds the node
// equal to `name`, or the empty link where the search ends (where the name
// would be inserted).
template <typename Compared>
inline Tree* followSearchPath(const char* name, Tree* link, Compared&& compared) {
    for (TreeNode* node = *link; node != nullptr; node = *link) {
        prefetchChildren(node);
        const int order = compareFolded(name, node->name);
        compared(static_cast<const TreeNode*>(node), order);
        // Written as a branch on purpose: compilers turn a select of the
        // child into a conditional move, which makes every step wait for
        // the comparison, while a predicted branch goes on loading at once.
        if (order < 0) {
            link = &node->left;
        } else if (order > 0) {
            link = &node->right;
        } else {
            break;
        }
    }
    return link;
}

// followSearchPath without a look at the nodes compared.
inline Tree* findLink(const char* name, Tree* link) noexcept {
    return followSearchPath(name, link, [](const TreeNode* /*node*/, int /*order*/) noexcept {});
}

}  // namespace treelib::detail

#endif  // TREELIB_INTERNAL_SEARCH_PATH_H
