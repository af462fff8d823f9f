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
// The only fatal condition: when the heap refuses a node, a name copy or
// the queue of a wide tree's level-order walk, the operation writes "\nmkOne: malloc failed\n" to standard output and
// ends the process with exit status 1.
//
// No operation recurses along the height of a tree, so chains of any length
// are safe. Single-threaded.
#ifndef TREELIB_TREE_H
#define TREELIB_TREE_H

#include <cstddef>
#include <cstdio>
#include <type_traits>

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

// Appends the names packed in `names` in turn, with the result of calling
// append for each: the same tree, memcount +2 per name added, the same end
// when the heap refuses. `names` holds `size` bytes, each name ended by
// '\0' ("b\0a\0c\0", as a std::string can hold them); the last byte is
// '\0' unless `size` is 0, and `names` may be null only then. Linear in
// `size` when the names are the pre-order of a tree (as output lists its
// nodes) and all fall into one empty place of `tree`, as preorder names of
// a subtree removed with removePartTree do; any name that breaks that costs
// an ordinary append. Uses a fixed amount of stack. Returns the new root;
// store it.
TREELIB_NODISCARD TREELIB_EXPORT Tree appendNames(const char* names, std::size_t size, Tree tree);

// Releases every node and name of `tree` (memcount -2 per node); the empty
// tree is left as it is. Returns the empty tree; store it.
TREELIB_NODISCARD TREELIB_EXPORT Tree destroyTree(Tree tree) noexcept;

// Writes `tree` to standard output, one line per node in pre-order:
// "|--" and the name, preceded by 4 blanks per level below the root, the
// left subtree before the right one, each missing child as "|--NULL".
// The empty tree is the single line "|--NULL". Names are written as bytes.
// The same as outputTo(stdout, tree).
TREELIB_EXPORT void output(Tree tree);

// Writes the drawing of output, byte for byte, to `stream` (not null, open
// for writing), in order with the caller's own writes to it; nothing is
// flushed, and a failed write shows in ferror(stream). Takes nothing from
// the heap itself (stdio may give the stream its buffer). The write function
// of a stream made with fopencookie must run no operation of this library
// on any tree, this one or another (the drawing threads a deep tree while
// it writes, and a debug build checks this with assert).
TREELIB_EXPORT void outputTo(std::FILE* stream, Tree tree);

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

// The stored spelling of the name equal to `name` ignoring case (for
// "hallo" in a tree that holds "Hallo": "Hallo"), or null when the name is
// absent, `name` is null, or the tree is empty. The string is the node's
// own: it stays valid until that name is removed or the tree is rebuilt
// (reordered or destroyed), and must not be changed.
TREELIB_NODISCARD TREELIB_EXPORT const char* storedName(const char* name, Tree tree) noexcept;

// Calls visit(name, level, context) once per node of `tree`, in ascending
// order, with the node's own name and its level as ord gives it (the root
// is 1); the empty tree gives no call. Allocates nothing; stack use does not
// grow with the height. A deep part of the tree (more than 128 pending
// nodes) is walked by threading its links for a while: every link is as
// before once the walk returns, but not during it. So `visit` must not
// change `tree`, call any operation on it or follow its links, and must
// return normally (no exception or longjmp); it must not be null. It may
// keep `name` (valid as storedName says), use `context`, and do anything
// with other trees.
TREELIB_EXPORT void forEachInOrder(Tree tree, void (*visit)(const char* name, int level, void* context), void* context);

// Calls visit(name, level, context) once per node of `tree` in
// post-order: a node after its left subtree and then its right one, so the
// root comes last; with the node's own name and its level as ord gives it
// (the root is 1). The empty tree gives no call. Allocates nothing; stack
// use does not grow with the height. A deep part (more than 128 levels) is
// threaded while it is walked, its right links reversed for a while, under
// the rules forEachInOrder gives for `visit`.
TREELIB_EXPORT void forEachPostorder(Tree tree, void (*visit)(const char* name, int level, void* context),
                                     void* context);

// Calls visit(name, level, context) once per node of `tree` in level
// order: the root, then the nodes of level 2 from left to right, then
// those of level 3, and so on, with the node's own name and its level as
// ord gives it. The empty tree gives no call. Stack use does not grow with
// the height. The queue of nodes waiting holds at most two levels' worth;
// up to 256 nodes it is on the stack, beyond that in one block taken with
// countedMalloc and given back before the walk returns: memcount is one
// higher during calls of `visit` on such a tree, and as before once the
// walk returns; the heap refusing that block is fatal (see above). No link
// is changed: `visit` may query `tree` but must not change it, and must
// return normally; it may keep `name` (valid as storedName says).
TREELIB_EXPORT void forEachLevelOrder(Tree tree, void (*visit)(const char* name, int level, void* context),
                                      void* context);

// Calls visit(nodeName, comparison, context) for each node that a search
// for `name` compares, from the root down: the node's own name and the
// sign of compareIgnoreCase(name, nodeName), -1 as the search goes on left,
// 1 right, 0 found (the last call). This is the path that isIn, ord,
// storedName, append, removeTree and removePartTree follow: the last call
// has 0 exactly when isIn gives 1, and the calls number ord then; for an
// absent name the last comparison says on which side of the last node the
// name would be appended. A null name or the empty tree gives no call.
// Allocates nothing; stack use does not grow with the height. `visit` must
// not be null and must not change `tree` (it may query it); it may keep
// `nodeName` (valid as storedName says) and use `context`.
TREELIB_EXPORT void forEachOnSearchPath(const char* name, Tree tree,
                                        void (*visit)(const char* nodeName, int comparison, void* context),
                                        void* context);

// The bits of the `links` that forEachPreorder gives with each node.
constexpr int kHasLeftChild = 1;   // the node has a left child: it is the next call
constexpr int kHasRightChild = 2;  // the node has a right child: its call follows the left subtree
constexpr int kIsLeftChild = 4;    // the node is its parent's left child (never the root)

// Calls visit(name, level, links, context) once per node of `tree` in
// pre-order, the order in which output draws them (a node, its left
// subtree, then its right one): the node's own name, its level as ord
// gives it (the root is 1) and the bits above, from which a caller can
// place every missing child and every node's parent. `visit` returns
// nonzero to go on and 0 to stop: no call follows then. The empty tree
// gives no call. Returns 0 exactly when `visit` stopped the walk, else 1.
// Allocates nothing; stack use does not grow with the height. A deep part
// is threaded while it is walked, as in forEachInOrder, under the same
// rules for `visit`; a walk stopped there first puts that part's links
// back, without calls.
TREELIB_EXPORT int forEachPreorder(Tree tree, int (*visit)(const char* name, int level, int links, void* context),
                                   void* context);

// forEachPreorder of the subtree rooted at the node holding `name`
// ignoring case, the part that removePartTree would remove: the first call
// is that node's, with its level in `tree` and kIsLeftChild set when it is
// its parent's left child; the levels of the rest follow from it. A null
// or absent name, or the empty tree, gives no call and returns 1.
// Otherwise as forEachPreorder.
TREELIB_EXPORT int forEachPreorderOfPart(const char* name, Tree tree,
                                         int (*visit)(const char* name, int level, int links, void* context),
                                         void* context);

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

// What forEachRemovalStep tells in each call, with the node it names.
enum RemovalStep {
    kRemovalGoLeft,            // the search compared the node and goes on left
    kRemovalGoRight,           // the search compared the node and goes on right
    kRemovalFound,             // the node holds the name; which case applies follows
    kRemovalLeaf,              // the found node has no child: it goes, its place is empty
    kRemovalOneChild,          // the found node's one child, named, takes its place
    kRemovalTwoChildren,       // the found node stays and takes its predecessor's name
    kRemovalPredecessorLeft,   // the way to the predecessor: once left, to this node
    kRemovalPredecessorRight,  // then right to this node, as long as there is a right child
    kRemovalChildMovesUp,      // the predecessor's left child, named, takes its place
};

// Tells what removeTree(name, tree) does, without changing `tree`: first
// visit(step, nodeName, context) for each node its search compares, from
// the root down, as forEachOnSearchPath tells them (kRemovalGoLeft,
// kRemovalGoRight, and kRemovalFound for the node holding `name`). For a
// found node, then its case: kRemovalLeaf or kRemovalOneChild, or
// kRemovalTwoChildren followed by the way to its in-order predecessor
// (kRemovalPredecessorLeft, then kRemovalPredecessorRight for each right
// link; the last node named is the predecessor, whose name moves up and
// whose node goes) and kRemovalChildMovesUp when the predecessor has a
// left child. A null name or the empty tree gives no call. Allocates
// nothing; stack use does not grow with the height. `visit` must not be
// null and must not change `tree` (it may query it); it may keep
// `nodeName` (valid as storedName says) and use `context`.
TREELIB_EXPORT void forEachRemovalStep(const char* name, Tree tree,
                                       void (*visit)(int step, const char* nodeName, void* context), void* context);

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

// ---- Header-only conveniences -----------------------------------------

namespace detail {

// Carries a callable through the context pointer of forEachInOrder,
// forEachPostorder and forEachLevelOrder.
template <typename Visit>
struct InOrderCall {
    Visit& visit;  // the caller's callable

    // noexcept: an exception from the callable would leave the tree
    // threaded, so it ends the program instead (std::terminate).
    // NOLINTNEXTLINE(bugprone-exception-escape): that is the intent
    static void call(const char* name, int level, void* context) noexcept {
        static_cast<InOrderCall*>(context)->visit(name, level);
    }
};

// Carries a callable through forEachOnSearchPath's context pointer.
template <typename Visit>
struct SearchPathCall {
    Visit& visit;  // the caller's callable

    static void call(const char* nodeName, int comparison, void* context) {
        static_cast<SearchPathCall*>(context)->visit(nodeName, comparison);
    }
};

// Carries a callable through the context pointer of forEachPreorder and
// forEachPreorderOfPart.
template <typename Visit>
struct PreorderCall {
    Visit& visit;  // the caller's callable

    // noexcept for the reason InOrderCall gives.
    // NOLINTNEXTLINE(bugprone-exception-escape): that is the intent
    static int call(const char* name, int level, int links, void* context) noexcept {
        return static_cast<PreorderCall*>(context)->visit(name, level, links) ? 1 : 0;
    }
};

// Carries a callable through forEachRemovalStep's context pointer.
template <typename Visit>
struct RemovalStepCall {
    Visit& visit;  // the caller's callable

    static void call(int step, const char* nodeName, void* context) {
        static_cast<RemovalStepCall*>(context)->visit(static_cast<RemovalStep>(step), nodeName);
    }
};

}  // namespace detail

// forEachOnSearchPath with any callable, called as visit(nodeName,
// comparison), under the same rules as the function above. An exception
// leaving `visit` ends the walk and leaves the tree as it is.
template <typename Visit>
void forEachOnSearchPath(const char* name, Tree tree, Visit&& visit) {
    typedef typename std::remove_reference<Visit>::type VisitType;
    detail::SearchPathCall<VisitType> call = {visit};
    forEachOnSearchPath(name, tree, &detail::SearchPathCall<VisitType>::call, &call);
}

// forEachInOrder with any callable, called as visit(name, level), under the
// same rules as the function above; an exception leaving `visit` calls
// std::terminate.
template <typename Visit>
void forEachInOrder(Tree tree, Visit&& visit) {
    typedef typename std::remove_reference<Visit>::type VisitType;
    detail::InOrderCall<VisitType> call = {visit};
    forEachInOrder(tree, &detail::InOrderCall<VisitType>::call, &call);
}

// forEachPostorder with any callable, called as visit(name, level), under
// the same rules as the function above; an exception leaving `visit`
// calls std::terminate.
template <typename Visit>
void forEachPostorder(Tree tree, Visit&& visit) {
    typedef typename std::remove_reference<Visit>::type VisitType;
    detail::InOrderCall<VisitType> call = {visit};
    forEachPostorder(tree, &detail::InOrderCall<VisitType>::call, &call);
}

// forEachLevelOrder with any callable, called as visit(name, level), under
// the same rules as the function above; an exception leaving `visit`
// calls std::terminate (the queue's block would be lost otherwise).
template <typename Visit>
void forEachLevelOrder(Tree tree, Visit&& visit) {
    typedef typename std::remove_reference<Visit>::type VisitType;
    detail::InOrderCall<VisitType> call = {visit};
    forEachLevelOrder(tree, &detail::InOrderCall<VisitType>::call, &call);
}

// forEachPreorder with any callable, called as visit(name, level, links)
// and returning true to go on, false to stop; the result is false exactly
// when it stopped. The same rules as the function above; an exception
// leaving `visit` calls std::terminate.
template <typename Visit>
bool forEachPreorder(Tree tree, Visit&& visit) {
    typedef typename std::remove_reference<Visit>::type VisitType;
    detail::PreorderCall<VisitType> call = {visit};
    return forEachPreorder(tree, &detail::PreorderCall<VisitType>::call, &call) != 0;
}

// forEachPreorderOfPart with any callable, as forEachPreorder above.
template <typename Visit>
bool forEachPreorderOfPart(const char* name, Tree tree, Visit&& visit) {
    typedef typename std::remove_reference<Visit>::type VisitType;
    detail::PreorderCall<VisitType> call = {visit};
    return forEachPreorderOfPart(name, tree, &detail::PreorderCall<VisitType>::call, &call) != 0;
}

// forEachRemovalStep with any callable, called as visit(step, nodeName)
// with `step` a RemovalStep, under the same rules as the function above.
// An exception leaving `visit` ends the walk and leaves the tree as it is.
template <typename Visit>
void forEachRemovalStep(const char* name, Tree tree, Visit&& visit) {
    typedef typename std::remove_reference<Visit>::type VisitType;
    detail::RemovalStepCall<VisitType> call = {visit};
    forEachRemovalStep(name, tree, &detail::RemovalStepCall<VisitType>::call, &call);
}

}  // namespace treelib

#endif  // TREELIB_TREE_H
