#include "broken_library.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <utility>

#include "treelib/counted_memory.h"
#include "treelib/tree.h"

namespace treelib_faults {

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
decltype(applyNameTreeOp) correctApplyNameTreeOp;
decltype(applyNameQuery) correctApplyNameQuery;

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
        link = order < 0 ? &(*link)->left : &(*link)->right;
    }
    return link;
}

// What the broken mkEmpty hands out.
char noName[] = "";
TreeNode notEmpty{noName, nullptr, nullptr};

Tree appendWithDuplicates(const char* name, Tree tree) {
    if (name == nullptr) {
        return tree;
    }
    Tree* link = &tree;
    while (*link != nullptr) {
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
    if (node == nullptr || node->left == nullptr || node->right == nullptr) {
        return correctRemoveTree(name, tree);
    }
    Tree* least = &node->right;
    while ((*least)->left != nullptr) {
        least = &(*least)->left;
    }
    TreeNode* const successor = *least;
    *least = successor->right;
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
    if (node != nullptr && (link == &tree || (node->left == nullptr && node->right == nullptr))) {
        *link = destroyTree(*link);
    }
    return tree;
}

// Whether no node of `tree` has a subtree on `side`. Each node then has one
// child at most, so following whichever it has walks the whole tree.
bool hasNothingOn(const TreeNode* tree, TreeNode* TreeNode::*side) {
    for (; tree != nullptr; tree = tree->left != nullptr ? tree->left : tree->right) {
        if (tree->*side != nullptr) {
            return false;
        }
    }
    return true;
}

// A non-empty chain along the left links.
bool isLeftChain(const TreeNode* tree) { return tree != nullptr && hasNothingOn(tree, &TreeNode::right); }

// A non-empty chain along the right links.
bool isRightChain(const TreeNode* tree) { return tree != nullptr && hasNothingOn(tree, &TreeNode::left); }

// The nodes of `tree` as card counts them when it skips the leaf right of
// each left child; `leftChild` says whether `tree` hangs on a left link.
// Recursive: the trees the procedures count are a few levels deep.
int countSkippingRightLeavesOfLeftChildren(const TreeNode* tree, bool leftChild) {
    if (tree == nullptr) {
        return 0;
    }
    const TreeNode* const right = tree->right;
    const bool skipsRight = leftChild && right != nullptr && right->left == nullptr && right->right == nullptr;
    return 1 + countSkippingRightLeavesOfLeftChildren(tree->left, true) +
           (skipsRight ? 0 : countSkippingRightLeavesOfLeftChildren(right, false));
}

// The nodes of `tree` as card counts them when a node without a right child
// counts as one, whatever hangs on its left. Recursive, as above.
int countStoppingAtRightlessNodes(const TreeNode* tree) {
    if (tree == nullptr) {
        return 0;
    }
    return tree->right == nullptr
               ? 1
               : 1 + countStoppingAtRightlessNodes(tree->left) + countStoppingAtRightlessNodes(tree->right);
}

// Whether the search path for the non-null `name` takes a left step right
// after a right one before it reaches the name or an empty link.
bool turnsLeftAfterRight(const char* name, const TreeNode* tree) {
    bool cameRight = false;
    while (tree != nullptr) {
        const int order = compareIgnoreCase(name, tree->name);
        if (order == 0) {
            return false;
        }
        if (order < 0 && cameRight) {
            return true;
        }
        cameRight = order > 0;
        tree = order < 0 ? tree->left : tree->right;
    }
    return false;
}

// The nodes of `tree` as card counts them when it leaves out each leaf on
// a left link; `leftChild` says whether `tree` hangs on one. Recursive, as
// above.
int countSkippingLeftLeaves(const TreeNode* tree, bool leftChild) {
    if (tree == nullptr) {
        return 0;
    }
    if (leftChild && tree->left == nullptr && tree->right == nullptr) {
        return 0;
    }
    return 1 + countSkippingLeftLeaves(tree->left, true) + countSkippingLeftLeaves(tree->right, false);
}

// Whether the search path for the non-null `name` steps right from the
// root and ends at the node it reaches there.
bool isTheRootsRightChild(const char* name, const TreeNode* tree) {
    return tree != nullptr && compareIgnoreCase(name, tree->name) > 0 && tree->right != nullptr &&
           compareIgnoreCase(name, tree->right->name) == 0;
}

// How a broken output draws: as the library does, but for the one detail
// its fault changes.
struct Drawing {
    Fault fault;
    std::size_t blanksPerLevel = 4;
    const char* mark = "|--";
    const char* missingText = "NULL";
    const char* lineEnd = "\n";
    bool drawsMissingChildren = true;  // a line for each missing child of a node
    bool drawsTheEmptyTree = true;     // the line for a tree that is empty as a whole
    std::size_t bytesCutFromNames = 0;
    int rootLevel = 0;
    bool rightFirst = false;
};

constexpr std::array kDrawings{
    Drawing{.fault = Fault::OutputIndentsByThree, .blanksPerLevel = 3},
    Drawing{.fault = Fault::OutputMarksWithOneDash, .mark = "|-"},
    Drawing{.fault = Fault::OutputOmitsMissingChildren, .drawsMissingChildren = false},
    Drawing{.fault = Fault::OutputCutsTheLastByteOfNames, .bytesCutFromNames = 1},
    Drawing{.fault = Fault::OutputWritesNullInLowerCase, .missingText = "null"},
    Drawing{.fault = Fault::OutputEndsLinesWithCrLf, .lineEnd = "\r\n"},
    Drawing{.fault = Fault::OutputIndentsTheRoot, .rootLevel = 1},
    Drawing{.fault = Fault::OutputDrawsTheRightSubtreeFirst, .rightFirst = true},
    Drawing{.fault = Fault::OutputDrawsNothingForTheEmptyTree, .drawsTheEmptyTree = false},
};

// The drawing in effect, or null when output draws as the library does.
const Drawing* brokenDrawing() {
    for (const Drawing& drawing : kDrawings) {
        if (broken(drawing.fault)) {
            return &drawing;
        }
    }
    return nullptr;
}

// Writes through stdout as it is at the call, as the library's output does.
void drawLine(const Drawing& drawing, int level, const char* text, std::size_t length) {
    for (std::size_t blank = 0; blank < static_cast<std::size_t>(level) * drawing.blanksPerLevel; ++blank) {
        std::fputc(' ', stdout);
    }
    std::fputs(drawing.mark, stdout);
    std::fwrite(text, 1, length, stdout);
    std::fputs(drawing.lineEnd, stdout);
}

// Recursive: the trees the procedures draw are a few levels deep.
void drawSubtree(const Drawing& drawing, const TreeNode* node, int level) {
    if (node == nullptr) {
        if (drawing.drawsMissingChildren) {
            drawLine(drawing, level, drawing.missingText, std::strlen(drawing.missingText));
        }
        return;
    }
    const std::size_t length = std::strlen(node->name);
    drawLine(drawing, level, node->name, length - std::min(length, drawing.bytesCutFromNames));
    drawSubtree(drawing, drawing.rightFirst ? node->right : node->left, level + 1);
    drawSubtree(drawing, drawing.rightFirst ? node->left : node->right, level + 1);
}

// Draws `tree` as `drawing` says; the empty tree is a line of its own.
void drawWrongly(const Drawing& drawing, Tree tree) {
    if (tree == nullptr) {
        if (drawing.drawsTheEmptyTree) {
            drawLine(drawing, drawing.rootLevel, drawing.missingText, std::strlen(drawing.missingText));
        }
        return;
    }
    drawSubtree(drawing, tree, drawing.rootLevel);
}

}  // namespace

Tree mkEmpty() noexcept { return broken(Fault::MkEmptyIsANode) ? &notEmpty : correctMkEmpty(); }

int isEmpty(const char* name, Tree tree) noexcept {
    const int empty = correctIsEmpty(name, tree);
    if (broken(Fault::IsEmptyAlwaysZero) || broken(Fault::IsEmptyAlwaysOne)) {
        return broken(Fault::IsEmptyAlwaysOne) ? 1 : 0;
    }
    if (broken(Fault::IsEmptyOfTheEmptyTreeIsNegative) && empty != 0) {
        return -1;
    }
    return broken(Fault::IsEmptyInverted) ? 1 - empty : empty;
}

Tree mkOne(const char* name) {
    if (broken(Fault::MkOneRefusesTheEmptyName) && name != nullptr && *name == '\0') {
        return nullptr;
    }
    if (broken(Fault::MkOneOfNullMakesTheEmptyName) && name == nullptr) {
        return correctMkOne("");
    }
    if (broken(Fault::MkOneLeaksABlock) && name != nullptr) {
        // A block taken and never released: memcount() stays one too high.
        static_cast<void>(countedMalloc(1));
    }
    Tree const tree = correctMkOne(name);
    if (broken(Fault::MkOneLowerCasesItsCopy) && tree != nullptr) {
        toLowerInPlace(tree->name);
    }
    if (broken(Fault::MkOneCopiesTheNameShort) && tree != nullptr && tree->name[0] != '\0') {
        tree->name[std::strlen(tree->name) - 1] = '\0';
    }
    return tree;
}

Tree append(const char* name, Tree tree) {
    if (broken(Fault::AppendOfNullAddsTheEmptyName) && name == nullptr) {
        return correctAppend("", tree);
    }
    return broken(Fault::AppendAddsDuplicates) ? appendWithDuplicates(name, tree) : correctAppend(name, tree);
}

Tree destroyTree(Tree tree) noexcept {
    if (broken(Fault::DestroyTreeLeaksTheRootsName) && tree != nullptr) {
        // The root's name is never released: memcount() stays one too high.
        tree->left = correctDestroyTree(tree->left);
        tree->right = correctDestroyTree(tree->right);
        countedFree(tree);
        return nullptr;
    }
    if (broken(Fault::DestroyTreeLeaksTheRootsLeftChild) && tree != nullptr && tree->left != nullptr) {
        // The left child's two blocks are never released: memcount() stays
        // two too high.
        TreeNode* const lost = tree->left;
        tree->left = nullptr;
        lost->left = correctDestroyTree(lost->left);
        lost->right = correctDestroyTree(lost->right);
        return correctDestroyTree(tree);
    }
    if (broken(Fault::DestroyTreeKeepsTheRoot) && tree != nullptr) {
        tree->left = correctDestroyTree(tree->left);
        tree->right = correctDestroyTree(tree->right);
        return tree;
    }
    return correctDestroyTree(tree);
}

void output(Tree tree) {
    if (const Drawing* const drawing = brokenDrawing()) {
        drawWrongly(*drawing, tree);
        return;
    }
    correctOutput(tree);
    if (broken(Fault::OutputSwapsTheRootsChildren) && tree != nullptr) {
        std::swap(tree->left, tree->right);
    }
}

int isIn(const char* name, Tree tree) noexcept {
    if (broken(Fault::IsInLooksOnlyAtTheRoot)) {
        return (name != nullptr && tree != nullptr && equalIgnoreCase(name, tree->name) != 0) ? 1 : 0;
    }
    if (broken(Fault::IsInOfTheEmptyTreeIsOne) && tree == nullptr) {
        return 1;
    }
    if (broken(Fault::IsInOfTheEmptyTreeIsNegative) && tree == nullptr) {
        return -1;
    }
    if (broken(Fault::IsInFindsEveryNameInALeafRoot) && tree != nullptr && tree->left == nullptr &&
        tree->right == nullptr) {
        return 1;
    }
    if (broken(Fault::IsInMissesTheEmptyName) && name != nullptr && *name == '\0') {
        return 0;
    }
    if (broken(Fault::IsInSkipsTheRoot) && tree != nullptr) {
        return (correctIsIn(name, tree->left) != 0 || correctIsIn(name, tree->right) != 0) ? 1 : 0;
    }
    if (broken(Fault::IsInIsCaseSensitive) && name != nullptr) {
        const TreeNode* const node = *linkTo(name, &tree);
        return (node != nullptr && std::strcmp(node->name, name) == 0) ? 1 : 0;
    }
    return correctIsIn(name, tree);
}

int card(const char* name, Tree tree) noexcept {
    const int count = correctCard(name, tree);
    if (broken(Fault::CardOfTheEmptyTreeIsOne) && tree == nullptr) {
        return 1;
    }
    if (broken(Fault::CardOfTheEmptyTreeIsNegative) && tree == nullptr) {
        return -1;
    }
    if (broken(Fault::CardMissesARightLeafUnderALeftChild)) {
        return countSkippingRightLeavesOfLeftChildren(tree, false);
    }
    if (broken(Fault::CardMissesLeftLeaves)) {
        return countSkippingLeftLeaves(tree, false);
    }
    if (broken(Fault::CardMissesTheLeftOfARightlessNode)) {
        return countStoppingAtRightlessNodes(tree);
    }
    if (broken(Fault::CardMissesTheRightOfALeftlessRoot) && tree != nullptr && tree->left == nullptr) {
        return 1;
    }
    if (broken(Fault::CardCountsOneMoreForARightOnlyRoot) && tree != nullptr && tree->left == nullptr &&
        tree->right != nullptr) {
        return count + 1;
    }
    if (broken(Fault::CardCountsOneTooMany) && count > 0) {
        return count + 1;
    }
    return (broken(Fault::CardMissesTheRoot) && count > 0) ? count - 1 : count;
}

int ord(const char* name, Tree tree) noexcept {
    const int level = correctOrd(name, tree);
    if (broken(Fault::OrdOffByOne) && level > 0) {
        return level + 1;
    }
    if (broken(Fault::OrdOffByOneBelowLevelThree) && level > 3) {
        return level + 1;
    }
    if (broken(Fault::OrdOneTooShallowBelowTheRoot) && level > 1) {
        return level - 1;
    }
    if (broken(Fault::OrdOfTheEmptyTreeIsOne) && tree == nullptr) {
        return 1;
    }
    if (broken(Fault::OrdMissesTheEmptyName) && name != nullptr && *name == '\0') {
        return 0;
    }
    if (broken(Fault::OrdOfNullIsOne) && name == nullptr && tree != nullptr) {
        return 1;
    }
    if (broken(Fault::OrdOneTooDeepRightOfTheRoot) && name != nullptr && isTheRootsRightChild(name, tree)) {
        return level + 1;
    }
    if (broken(Fault::OrdMissesANameRightThenLeft) && name != nullptr && turnsLeftAfterRight(name, tree)) {
        return 0;
    }
    return level;
}

Tree sortToRight(Tree tree) {
    if (broken(Fault::SortToRightUnchanged) || (broken(Fault::SortToRightKeepsALeftChain) && isLeftChain(tree))) {
        return tree;
    }
    return correctSortToRight(tree);
}

Tree sortToLeft(Tree tree) {
    if (broken(Fault::SortToLeftUnchanged) || (broken(Fault::SortToLeftKeepsARightChain) && isRightChain(tree))) {
        return tree;
    }
    return correctSortToLeft(tree);
}

Tree sortToBalance(Tree tree) {
    if (broken(Fault::SortToBalanceKeepsAChain) && (isLeftChain(tree) || isRightChain(tree))) {
        return tree;
    }
    if (broken(Fault::SortToBalanceLeaksABlock)) {
        // A block taken and never released: memcount() stays one too high.
        static_cast<void>(countedMalloc(1));
    }
    return broken(Fault::SortToBalanceMakesARightChain) ? correctSortToRight(tree) : correctSortToBalance(tree);
}

Tree removeTree(const char* name, Tree tree) noexcept {
    return broken(Fault::RemoveTreeTakesTheSuccessor) ? removeTakingTheSuccessor(name, tree)
                                                      : correctRemoveTree(name, tree);
}

Tree removePartTree(const char* name, Tree tree) noexcept {
    if (broken(Fault::RemovePartTreeFillsTheEmptyTree) && tree == nullptr) {
        return correctMkOne(name);
    }
    return broken(Fault::RemovePartTreeCutsOnlyLeavesAndRoot) ? cutOnlyLeavesAndRoot(name, tree)
                                                              : correctRemovePartTree(name, tree);
}

Tree applyTreeOp(TreeOp op, Tree tree) {
    if (broken(Fault::ApplyTreeOpDoesNothing)) {
        return tree;
    }
    return correctApplyTreeOp(broken(Fault::ApplyTreeOpSortsToRight) ? sortToRight : op, tree);
}

Tree applyNameTreeOp(NameTreeOp op, const char* name, Tree tree) {
    return correctApplyNameTreeOp(broken(Fault::ApplyNameTreeOpAppends) ? append : op, name, tree);
}

int applyNameQuery(NameQuery op, const char* name, Tree tree) {
    return correctApplyNameQuery(broken(Fault::ApplyNameQueryAsksIsIn) ? isIn : op, name, tree);
}

}  // namespace treelib
