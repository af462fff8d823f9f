// A test-only build of the library in which one operation at a time can be
// made to go wrong, for showing that each test procedure of the self-test
// fails against a broken library. The library's own sources are built into
// it unchanged, with their public operations renamed; broken_library.cpp
// puts each public name back in front of them and chooses, on every call,
// between the library's behaviour and the broken one.
#ifndef TESTS_FAULTS_BROKEN_LIBRARY_H
#define TESTS_FAULTS_BROKEN_LIBRARY_H

namespace treelib_faults {

// What goes wrong. Each broken operation is a plausible mistake in that
// one operation; every other operation behaves as the library's does.
enum class Fault {
    None,                                 // the library as it is
    MkEmptyIsANode,                       // mkEmpty returns a one-node tree
    IsEmptyInverted,                      // isEmpty says 1 for a tree with nodes, 0 for the empty one
    IsInLooksOnlyAtTheRoot,               // isIn compares the name with the root's only
    MkOneLowerCasesItsCopy,               // mkOne stores the name lower-cased
    SortToRightUnchanged,                 // sortToRight returns its input
    SortToLeftUnchanged,                  // sortToLeft returns its input
    SortToBalanceMakesARightChain,        // sortToBalance stops at the right chain
    CardMissesTheRoot,                    // card counts one node too few
    OrdOffByOne,                          // ord counts the root as level 2
    OrdOffByOneBelowLevelThree,           // ord is one too deep for levels 4 and below
    AppendAddsDuplicates,                 // append inserts a name that is already there
    OutputSwapsTheRootsChildren,          // output draws the tree, then leaves its root's children swapped
    OutputIndentsByThree,                 // output indents 3 blanks per level
    OutputMarksWithOneDash,               // output begins each line with "|-"
    OutputOmitsMissingChildren,           // output draws no line for a node's missing child
    OutputCutsTheLastByteOfNames,         // output leaves the last byte of each name off
    OutputWritesNullInLowerCase,          // output draws a missing child as "|--null"
    OutputEndsLinesWithCrLf,              // output ends each line with "\r\n"
    OutputIndentsTheRoot,                 // output draws the root one level down
    OutputDrawsTheRightSubtreeFirst,      // output draws each right subtree before the left one
    OutputDrawsNothingForTheEmptyTree,    // output writes nothing for the empty tree
    RemoveTreeTakesTheSuccessor,          // a node with two children takes its successor's name
    RemovePartTreeCutsOnlyLeavesAndRoot,  // removePartTree leaves inner nodes other than the root alone
    DestroyTreeKeepsTheRoot,              // destroyTree releases all but the root and returns it
    ApplyTreeOpDoesNothing,               // applyTreeOp returns the tree without calling the operation
    IsEmptyAlwaysZero,                    // isEmpty says 0 for every tree
    IsEmptyAlwaysOne,                     // isEmpty says 1 for every tree
    IsInOfTheEmptyTreeIsOne,              // isIn finds every name in the empty tree
    IsInIsCaseSensitive,                  // isIn compares names with their letter case
    IsInSkipsTheRoot,                     // isIn searches below the root only
    IsInMissesTheEmptyName,               // isIn never finds the empty name
    MkOneRefusesTheEmptyName,             // mkOne("") returns the empty tree
    MkOneOfNullMakesTheEmptyName,         // mkOne(null) makes a node of the empty name
    AppendOfNullAddsTheEmptyName,         // append(null) inserts the empty name
    CardCountsOneTooMany,                 // card counts one node too many in a tree with nodes
    CardOfTheEmptyTreeIsOne,              // card says 1 for the empty tree
    OrdOneTooShallowBelowTheRoot,         // ord is one too small for levels 2 and below
    OrdOfTheEmptyTreeIsOne,               // ord says 1 for any name in the empty tree
    OrdMissesTheEmptyName,                // ord says 0 for the empty name
    OrdOfNullIsOne,                       // ord says 1 for a null name in a tree with nodes
    SortToRightKeepsALeftChain,           // sortToRight returns a chain along the left links unchanged
    SortToLeftKeepsARightChain,           // sortToLeft returns a chain along the right links unchanged
    SortToBalanceKeepsAChain,             // sortToBalance returns a chain along either links unchanged
    DestroyTreeLeaksTheRootsName,         // destroyTree releases every block but the root's name
    ApplyTreeOpSortsToRight,              // applyTreeOp calls sortToRight, whatever it is given
    ApplyNameTreeOpAppends,               // applyNameTreeOp calls append, whatever it is given
    ApplyNameQueryAsksIsIn,               // applyNameQuery calls isIn, whatever it is given
    MkOneLeaksABlock,                     // mkOne allocates one block more than the node holds
    MkOneCopiesTheNameShort,              // mkOne stores the name without its last byte
    IsInFindsEveryNameInALeafRoot,        // isIn says 1 for any name in a one-node tree
    IsInOfTheEmptyTreeIsNegative,         // isIn says -1 for the empty tree
    CardOfTheEmptyTreeIsNegative,         // card says -1 for the empty tree
    CardMissesARightLeafUnderALeftChild,  // card leaves out a leaf right of a left child
    CardMissesTheLeftOfARightlessNode,    // card leaves out the left subtree of a node without a right child
    CardCountsOneMoreForARightOnlyRoot,   // card is one too many when the root's only child is on the right
    CardMissesTheRightOfALeftlessRoot,    // card says 1 for a tree whose root has no left child
    OrdMissesANameRightThenLeft,          // ord says 0 for a name whose path turns left after a right step
    RemovePartTreeFillsTheEmptyTree,      // removePartTree on the empty tree returns a node of the name
    DestroyTreeLeaksTheRootsLeftChild,    // destroyTree releases all but the node left of the root
    CardMissesLeftLeaves,                 // card leaves out every leaf that hangs on a left link
    OrdOneTooDeepRightOfTheRoot,          // ord says 3 for the root's right child
    SortToBalanceLeaksABlock,             // sortToBalance takes one block it never gives back
    IsEmptyOfTheEmptyTreeIsNegative,      // isEmpty says -1 for the empty tree
};

// The fault in effect; Fault::None until a test sets it.
extern Fault activeFault;

}  // namespace treelib_faults

#endif  // TESTS_FAULTS_BROKEN_LIBRARY_H
