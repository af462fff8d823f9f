// The four walks of a tree that the command "walk" prints and explains:
// in-order, pre-order, post-order and level order, each the library's own
// visitor (tree.h), with the words people type for them.
#ifndef TREESHELL_CORE_WALKS_H
#define TREESHELL_CORE_WALKS_H

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "treelib/tree.h"

namespace treeshell {

// The order of a walk, in the order "walk" lists them.
enum class WalkOrder {
    kInOrder,     // left subtree, node, right subtree: ascending
    kPreorder,    // node, left subtree, right subtree: the order save writes
    kPostorder,   // left subtree, right subtree, node: the root last
    kLevelOrder,  // level by level from the root, each from the left
};

// One node a walk visits: the node's own name and its level (the root 1).
struct WalkVisit {
    const char* name;
    int level;
};

// The word typed for `order` ("inorder", "preorder", ...).
[[nodiscard]] std::string_view walkWord(WalkOrder order);

// Every order, in the order of WalkOrder.
[[nodiscard]] std::span<const WalkOrder> walkOrders();

// The order typed as `word` (exactly, lower case), or none.
[[nodiscard]] std::optional<WalkOrder> walkOrderOf(std::string_view word);

// The order whose word is nearest `word`, within the edits a command name
// is allowed (suggestions.h's allowedEdits), or none.
[[nodiscard]] std::optional<WalkOrder> nearestWalkOrder(std::string_view word);

// The nodes of `tree` in `order`, as the library's visitor gives them; the
// names are the nodes' own, valid as storedName says.
[[nodiscard]] std::vector<WalkVisit> walkOf(WalkOrder order, treelib::Tree tree);

}  // namespace treeshell

#endif  // TREESHELL_CORE_WALKS_H
