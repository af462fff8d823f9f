// Binary search trees of names.
//
// A Tree is a bare pointer to its root node; the null pointer is the empty
// tree. Names are ordered by compareIgnoreCase (see counted_memory.h): ASCII
// letter case is ignored, so "Hallo" and "hALLO" are the same name, and a
// tree holds each name at most once, in the letter case it was first
// inserted with. No operation rebalances: names inserted in ascending order
// make a chain along the right links.
//
// Ownership: a tree owns its nodes, a node owns its name. Callers' strings
// are always copied, never kept. Every node and name comes from
// countedMalloc, so a tree of n nodes accounts for 2n in memcount().
//
// Calling style: operations take the tree by value. Those that may change
// the root return the new root: store it back into the variable that held
// the tree; the handle passed in may be invalid afterwards.
//
// The only fatal condition: when the heap refuses a node or a name copy,
// the operation writes "\nmkOne: malloc failed\n" to standard output and
// ends the process with exit status 1.
//
// No operation recurses along the height of a tree, so chains of any length
// are safe. Single-threaded.
#ifndef TREELIB_TREE_H
#define TREELIB_TREE_H

#include "treelib/export.h"

namespace treelib {

// One stored name and its two subtrees.
struct TreeNode {
    char* name;       // the node's own copy of its name, never null in trees the library builds
    TreeNode* left;   // names that sort before `name`
    TreeNode* right;  // names that sort after `name`
};

// The root of a tree; null is the empty tree.
using Tree = TreeNode*;

// The three shapes of operation, for passing operations around.
using TreeOp = Tree (*)(Tree);
using NameTreeOp = Tree (*)(const char*, Tree);
using NameQuery = int (*)(const char*, Tree);

// ---- Creating, growing and freeing -------------------------------------

// The empty tree (null). Allocates nothing.
TREELIB_NODISCARD TREELIB_EXPORT Tree mkEmpty() noexcept;

// 1 if `tree` is empty, otherwise 0. `name` is ignored (it gives isEmpty
// the NameQuery shape); pass null.
TREELIB_NODISCARD TREELIB_EXPORT int isEmpty(const char* name, Tree tree) noexcept;

// A new one-node tree holding a copy of `name` (memcount +2), or the empty
// tree when `name` is null. The caller owns the result.
// Ends the process (see above) when the heap refuses.
TREELIB_NODISCARD TREELIB_EXPORT Tree mkOne(const char* name);

// Inserts a copy of `name` in sorted position unless an equal name is
// present (then nothing changes, and the stored letter case stays).
// A null name changes nothing. Returns the new root; store it (it differs
// from `tree` only when `tree` was empty).
TREELIB_NODISCARD TREELIB_EXPORT Tree append(const char* name, Tree tree);

// Releases every node and name of `tree` (memcount -2 per node); the empty
// tree is left as it is. Returns the empty tree; store it.
TREELIB_NODISCARD TREELIB_EXPORT Tree destroyTree(Tree tree) noexcept;

// Writes `tree` to standard output, one line per node in pre-order:
// "|--" and the name, preceded by 4 blanks per level below the root, the
// left subtree before the right one, each missing child as "|--NULL".
// The empty tree is the single line "|--NULL". Names are written as bytes.
TREELIB_EXPORT void output(Tree tree);

// ---- Queries (none changes the tree) -----------------------------------

// 1 if `tree` holds a name equal to `name` ignoring case, otherwise 0.
// A null name or the empty tree gives 0.
TREELIB_NODISCARD TREELIB_EXPORT int isIn(const char* name, Tree tree) noexcept;

// The number of nodes in `tree`; 0 for the empty tree. `name` is ignored
// (it gives card the NameQuery shape); pass null.
TREELIB_NODISCARD TREELIB_EXPORT int card(const char* name, Tree tree) noexcept;

// The level of the node holding `name` ignoring case, the root being level
// 1; 0 when the name is absent, null, or the tree is empty.
TREELIB_NODISCARD TREELIB_EXPORT int ord(const char* name, Tree tree) noexcept;

// ---- Reordering (names kept, memcount unchanged) -----------------------

// Rebuilds `tree` as a chain along the right links, in ascending order,
// with new nodes; the old nodes are released. The empty tree stays empty.
// Returns the new root; store it.
TREELIB_NODISCARD TREELIB_EXPORT Tree sortToRight(Tree tree);

// Rebuilds `tree` as a chain along the left links from the greatest name
// down, with new nodes; the old nodes are released. The empty tree stays
// empty. Returns the new root; store it.
TREELIB_NODISCARD TREELIB_EXPORT Tree sortToLeft(Tree tree);

// Rebuilds `tree` with minimal height: as sortToRight, then each range of
// the chain is rooted at its node at zero-based position count/2 (the
// upper middle for an even count). The empty tree stays empty.
// Returns the new root; store it.
TREELIB_NODISCARD TREELIB_EXPORT Tree sortToBalance(Tree tree);

// ---- Removal -----------------------------------------------------------

// Removes the one node holding `name` ignoring case (memcount -2). A node
// with two children takes over its in-order predecessor's name, and the
// predecessor's node goes instead. A null or absent name, or the empty
// tree, changes nothing. Returns the new root; store it.
TREELIB_NODISCARD TREELIB_EXPORT Tree removeTree(const char* name, Tree tree) noexcept;

// Removes the whole subtree rooted at the node holding `name` ignoring case
// (memcount -2 per node removed); the empty tree when the root matches.
// A null or absent name, or the empty tree, changes nothing.
// Returns the new root; store it.
TREELIB_NODISCARD TREELIB_EXPORT Tree removePartTree(const char* name, Tree tree) noexcept;

// ---- Adapters: call an operation passed as a pointer -------------------

// Returns op(tree) unchanged; store it. `op` must not be null.
TREELIB_NODISCARD TREELIB_EXPORT Tree applyTreeOp(TreeOp op, Tree tree);

// Returns op(name, tree) unchanged; store it. `op` must not be null.
TREELIB_NODISCARD TREELIB_EXPORT Tree applyNameTreeOp(NameTreeOp op, const char* name, Tree tree);

// Returns op(name, tree) unchanged. `op` must not be null.
TREELIB_NODISCARD TREELIB_EXPORT int applyNameQuery(NameQuery op, const char* name, Tree tree);

}  // namespace treelib

#endif  // TREELIB_TREE_H
