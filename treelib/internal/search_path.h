// Following the search path for a name, shared by the operations that
// insert and remove.
#ifndef TREELIB_INTERNAL_SEARCH_PATH_H
#define TREELIB_INTERNAL_SEARCH_PATH_H

#include "treelib/internal/name_order.h"
#include "treelib/internal/prefetch.h"
#include "treelib/tree.h"

namespace treelib::detail {

// The link on the search path for `name`, starting at `*link`, that holds
// the node equal to it, or the empty link where the search ends (where the
// name would be inserted). `name` must not be null.
inline Tree* findLink(const char* name, Tree* link) noexcept {
    while (*link != nullptr) {
        prefetchChildren(*link);
        const int order = compareFolded(name, (*link)->name);
        if (order == 0) {
            break;
        }
        link = order < 0 ? &(*link)->left : &(*link)->right;
    }
    return link;
}

}  // namespace treelib::detail

#endif  // TREELIB_INTERNAL_SEARCH_PATH_H
