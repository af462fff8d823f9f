/*
 * Wraps the library's public tree operations: each wrapper here forwards to its renamed original
 * unless the fault held in activeFault belongs to it, and then alters the result, the tree or the
 * route taken. With Fault::None every call passes through unchanged. One variable holds the fault,
 * so at most one is in effect at a time, and a helper that calls another public wrapper, as
 * appendWithDuplicates calls mkOne, gets its correct behaviour.
 */
#include "broken_library.h"

#include <utility>

#include "treelib/counted_memory.h"
#include "treelib/tree.h"

namespace treelib_faults {

// Read afresh by every wrapper call, so a new value takes effect at the next operation; trees
// built earlier keep the shape and names they have.
Fault activeFault = Fault::None;

}  // namespace treelib_faults

namespace treelib {

// The library's own operations. Its sources are built into this copy with
// each public name here renamed to correct<Name> (see CMakeLists.txt).
decltype(mkEmpty) correctMkEmpty;
decltype(isEmpty) correctIsEmpty;
decltype(mkOne) correctMkOne;
decltype(append) correctAppend;
decltype(destroyTree) correctDestroyTree;
decltype(output) correctOutput;
decltype(isIn) correctIsIn;
decltype(card) correctCard;
decltype(ord) correctOrd;
decltype(sortToRight) correctSortToRight;
decltype(sortToLeft) correctSortToLeft;
decltype(sortToBalance) correctSortToBalance;
decltype(removeTree) correctRemoveTree;
decltype(removePartTree) correctRemovePartTree;
decltype(applyTreeOp) correctApplyTreeOp;

namespace {

using treelib_faults::activeFault;
using treelib_faults::Fault;

bool broken(Fault fault) { return activeFault == fault; }

// The link on the search path for the non-null `name` that holds its node,
// or the empty link where the search ends.
Tree* linkTo(const char* name, Tree* link) {
    while (*link != nullptr) {
        const int order = compareIgnoreCase(name, (*link)->name);
        if (order == 0) {
            break;
        }
        // Stepping to the address of the child link, not to the child, lets the caller replace or
        // cut the node by writing through the result.
        link = order < 0 ? &(*link)->left : &(*link)->right;
    }
    return link;
}

// What the broken mkEmpty hands out.
char noName[] = "";
// A single static node: every broken mkEmpty returns this same address, and memcount() does not
// count it.
TreeNode notEmpty{noName, nullptr, nullptr};

Tree appendWithDuplicates(const char* name, Tree tree) {
    if (name == nullptr) {
        return tree;
    }
    Tree* link = &tree;
    while (*link != nullptr) {
        // An equal name goes right like a greater one, so the walk ends only at an empty link:
        // "mira" added to a lone "Mira" becomes its right child.
        link = compareIgnoreCase(name, (*link)->name) < 0 ? &(*link)->left : &(*link)->right;
    }
    *link = mkOne(name);
    return tree;
}

Tree removeTakingTheSuccessor(const char* name, Tree tree) {
    if (name == nullptr) {
        return tree;
    }
    TreeNode* const node = *linkTo(name, &tree);
    // With a child missing there is no successor to choose in place of the library's pick, so the
    // library does the removal, as it does for an absent name.
    if (node == nullptr || node->left == nullptr || node->right == nullptr) {
        return correctRemoveTree(name, tree);
    }
    Tree* least = &node->right;
    while ((*least)->left != nullptr) {
        least = &(*least)->left;
    }
    // The leftmost node of the right subtree has no left child, so its right subtree can take its
    // place. If it is node->right itself, `least` still points at that link and the same
    // assignment works.
    TreeNode* const successor = *least;
    *least = successor->right;
    // The node keeps its block and takes over the successor's name pointer. One name and one node
    // are released, as for any removal, and the remaining names stay in order.
    countedFree(node->name);
    node->name = successor->name;
    countedFree(successor);
    return tree;
}

Tree cutOnlyLeavesAndRoot(const char* name, Tree tree) {
    if (name == nullptr) {
        return tree;
    }
    Tree* const link = linkTo(name, &tree);
    const TreeNode* const node = *link;
    // Comparing link addresses recognises the root: only there is the link the local `tree`. An
    // inner node below the root that has a child stays, subtree and all.
    if (node != nullptr && (link == &tree || (node->left == nullptr && node->right == nullptr))) {
        *link = destroyTree(*link);
    }
    return tree;
}

}  // namespace

Tree mkEmpty() noexcept { return broken(Fault::MkEmptyIsANode) ? &notEmpty : correctMkEmpty(); }

int isEmpty(const char* name, Tree tree) noexcept {
    const int empty = correctIsEmpty(name, tree);
    return broken(Fault::IsEmptyInverted) ? 1 - empty : empty;
}

Tree mkOne(const char* name) {
    Tree const tree = correctMkOne(name);
    if (broken(Fault::MkOneLowerCasesItsCopy) && tree != nullptr) {
        // The length is unchanged, so the copy fits its block; searches ignore case and still find
        // the name, and only the stored spelling gives the fault away.
        toLowerInPlace(tree->name);
    }
    return tree;
}

Tree append(const char* name, Tree tree) {
    return broken(Fault::AppendAddsDuplicates) ? appendWithDuplicates(name, tree) : correctAppend(name, tree);
}

Tree destroyTree(Tree tree) noexcept {
    if (broken(Fault::DestroyTreeKeepsTheRoot) && tree != nullptr) {
        tree->left = correctDestroyTree(tree->left);
        tree->right = correctDestroyTree(tree->right);
        // The root's node and name stay allocated, so memcount() remains two too high and the
        // caller gets a non-empty tree back.
        return tree;
    }
    return correctDestroyTree(tree);
}

void output(Tree tree) {
    correctOutput(tree);
    // The swap follows the drawing, so the printed text is right and only later operations on the
    // tree see the damage.
    if (broken(Fault::OutputSwapsTheRootsChildren) && tree != nullptr) {
        std::swap(tree->left, tree->right);
    }
}

int isIn(const char* name, Tree tree) noexcept {
    if (broken(Fault::IsInLooksOnlyAtTheRoot)) {
        return (name != nullptr && tree != nullptr && equalIgnoreCase(name, tree->name) != 0) ? 1 : 0;
    }
    return correctIsIn(name, tree);
}

int card(const char* name, Tree tree) noexcept {
    const int count = correctCard(name, tree);
    // The guard keeps an empty tree at 0 instead of -1; three nodes count as 2.
    return (broken(Fault::CardMissesTheRoot) && count > 0) ? count - 1 : count;
}

int ord(const char* name, Tree tree) noexcept {
    const int level = correctOrd(name, tree);
    if (broken(Fault::OrdOffByOne) && level > 0) {
        return level + 1;
    }
    // Levels 1 to 3 stay right and 4 becomes 5, so only a tree at least four levels deep shows
    // this fault.
    if (broken(Fault::OrdOffByOneBelowLevelThree) && level > 3) {
        return level + 1;
    }
    return level;
}

Tree sortToRight(Tree tree) { return broken(Fault::SortToRightUnchanged) ? tree : correctSortToRight(tree); }

Tree sortToLeft(Tree tree) { return broken(Fault::SortToLeftUnchanged) ? tree : correctSortToLeft(tree); }

Tree sortToBalance(Tree tree) {
    // The names and their order survive; only the depth is wrong.
    return broken(Fault::SortToBalanceMakesARightChain) ? correctSortToRight(tree) : correctSortToBalance(tree);
}

Tree removeTree(const char* name, Tree tree) noexcept {
    return broken(Fault::RemoveTreeTakesTheSuccessor) ? removeTakingTheSuccessor(name, tree)
                                                      : correctRemoveTree(name, tree);
}

Tree removePartTree(const char* name, Tree tree) noexcept {
    return broken(Fault::RemovePartTreeCutsOnlyLeavesAndRoot) ? cutOnlyLeavesAndRoot(name, tree)
                                                              : correctRemovePartTree(name, tree);
}

Tree applyTreeOp(TreeOp op, Tree tree) {
    return broken(Fault::ApplyTreeOpDoesNothing) ? tree : correctApplyTreeOp(op, tree);
}

}  // namespace treelib
