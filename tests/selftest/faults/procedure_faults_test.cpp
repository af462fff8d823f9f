// Each of the fifteen test procedures of the self-test, run against a copy
// of the library with one operation broken: the procedure must notice and
// return 0. Test 15 must also say so in its verdict lines, "okay" up to the
// first failed check and "Fehler!" from there on. Every run is in a child
// process, since a broken operation may leak or leave testTree dangling.
// Test 11's check of each drawing is also tested by itself, against the
// library and broken drawings (which leave every tree intact).
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "broken_library.h"
#include "process_capture.h"
#include "selftest/drawing_capture.h"
#include "selftest/procedures.h"
#include "test_names.h"
#include "treelib/counted_memory.h"
#include "treelib/tree.h"

namespace treelib_test {
namespace {

using treelib_faults::Fault;

struct FaultCase {
    const char* label;         // names the case in the test's name
    std::size_t test;          // the procedure, by its number 1 to 15
    Fault fault;               // the operation that is broken
    const char* firstFailure;  // test 15: the first verdict line that must read "Fehler!"
};

using treelib_test::PrintTo;

// Runs test procedure `test` in a child with `fault` in effect; the exit
// status is what the procedure returned.
ChildResult runAgainst(std::size_t test, Fault fault) {
    return runInChild([test, fault] {
        treelib_faults::activeFault = fault;
        return selftest::kLibraryTests.at(test - 1)();
    });
}

// The verdict lines of test 15, in the order it writes them.
constexpr std::array<const char*, 7> kVerdicts{
    "isEmpty", "isIn", "append und card", "ord", "removeTree von neu", "removePartTree von hallo", "destroytree"};

class ProcedureAgainstBrokenOperation : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ProcedureAgainstBrokenOperation, Fails) {
    const FaultCase& c = GetParam();
    const ChildResult result = runAgainst(c.test, c.fault);
    ASSERT_EQ(result.signal, 0) << result.stdoutText;
    EXPECT_EQ(result.exitStatus, 0) << "test " << c.test << " passed:\n" << result.stdoutText;
    if (c.firstFailure == nullptr) {
        return;
    }
    bool failed = false;
    std::size_t from = 0;
    for (const char* verdict : kVerdicts) {
        failed = failed || std::string(verdict) == c.firstFailure;
        const std::string line = std::string("\n") + verdict + (failed ? ": Fehler!\n" : ": okay\n");
        const std::size_t at = result.stdoutText.find(line, from);
        ASSERT_NE(at, std::string::npos) << "no line \"" << line.substr(1, line.size() - 2) << "\" in order in\n"
                                         << result.stdoutText;
        from = at + line.size() - 1;
    }
    EXPECT_TRUE(failed) << c.firstFailure << " is not a verdict line of test 15";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ProcedureAgainstBrokenOperation,
    ::testing::Values(
        FaultCase{"MkEmpty_MkEmptyIsANode", 1, Fault::MkEmptyIsANode, nullptr},
        FaultCase{"IsEmpty_IsEmptyInverted", 2, Fault::IsEmptyInverted, nullptr},
        FaultCase{"IsIn_IsInLooksOnlyAtTheRoot", 3, Fault::IsInLooksOnlyAtTheRoot, nullptr},
        FaultCase{"MkOne_MkOneLowerCasesItsCopy", 4, Fault::MkOneLowerCasesItsCopy, nullptr},
        FaultCase{"SortToRight_SortToRightUnchanged", 5, Fault::SortToRightUnchanged, nullptr},
        FaultCase{"SortToLeft_SortToLeftUnchanged", 6, Fault::SortToLeftUnchanged, nullptr},
        FaultCase{"SortToBalance_SortToBalanceMakesARightChain", 7, Fault::SortToBalanceMakesARightChain, nullptr},
        FaultCase{"Card_CardMissesTheRoot", 8, Fault::CardMissesTheRoot, nullptr},
        FaultCase{"Card_AppendAddsDuplicates", 8, Fault::AppendAddsDuplicates, nullptr},
        FaultCase{"Ord_OrdOffByOne", 9, Fault::OrdOffByOne, nullptr},
        // Only the check of RAvO, the one name on level 4, sees this.
        FaultCase{"Ord_OrdOffByOneBelowLevelThree", 9, Fault::OrdOffByOneBelowLevelThree, nullptr},
        FaultCase{"Append_AppendAddsDuplicates", 10, Fault::AppendAddsDuplicates, nullptr},
        FaultCase{"Output_OutputSwapsTheRootsChildren", 11, Fault::OutputSwapsTheRootsChildren, nullptr},
        // These leave every tree as it was; only the text output writes
        // shows them. Of test 11's three drawings, only the complete tree's
        // shows the right subtree first, only the empty tree's the missing
        // line.
        FaultCase{"Output_OutputIndentsByThree", 11, Fault::OutputIndentsByThree, nullptr},
        FaultCase{"Output_OutputMarksWithOneDash", 11, Fault::OutputMarksWithOneDash, nullptr},
        FaultCase{"Output_OutputOmitsMissingChildren", 11, Fault::OutputOmitsMissingChildren, nullptr},
        FaultCase{"Output_OutputCutsTheLastByteOfNames", 11, Fault::OutputCutsTheLastByteOfNames, nullptr},
        FaultCase{"Output_OutputWritesNullInLowerCase", 11, Fault::OutputWritesNullInLowerCase, nullptr},
        FaultCase{"Output_OutputEndsLinesWithCrLf", 11, Fault::OutputEndsLinesWithCrLf, nullptr},
        FaultCase{"Output_OutputIndentsTheRoot", 11, Fault::OutputIndentsTheRoot, nullptr},
        FaultCase{"Output_OutputDrawsTheRightSubtreeFirst", 11, Fault::OutputDrawsTheRightSubtreeFirst, nullptr},
        FaultCase{"Output_OutputDrawsNothingForTheEmptyTree", 11, Fault::OutputDrawsNothingForTheEmptyTree, nullptr},
        // Names and counts stay right; only the shape shows it.
        FaultCase{"RemoveTree_RemoveTreeTakesTheSuccessor", 12, Fault::RemoveTreeTakesTheSuccessor, nullptr},
        FaultCase{"RemovePartTree_RemovePartTreeCutsOnlyLeavesAndRoot", 13, Fault::RemovePartTreeCutsOnlyLeavesAndRoot,
                  nullptr},
        FaultCase{"DestroyTree_DestroyTreeKeepsTheRoot", 14, Fault::DestroyTreeKeepsTheRoot, nullptr},
        // Faults only for the empty tree, the empty name or a null name,
        // and faults only on chains: each is seen by the one check that
        // tries that case.
        FaultCase{"IsEmpty_IsEmptyAlwaysZero", 2, Fault::IsEmptyAlwaysZero, nullptr},
        FaultCase{"IsEmpty_IsEmptyAlwaysOne", 2, Fault::IsEmptyAlwaysOne, nullptr},
        FaultCase{"Append_IsEmptyAlwaysOne", 10, Fault::IsEmptyAlwaysOne, nullptr},
        FaultCase{"IsIn_IsInOfTheEmptyTreeIsOne", 3, Fault::IsInOfTheEmptyTreeIsOne, nullptr},
        FaultCase{"MkOne_IsInIsCaseSensitive", 4, Fault::IsInIsCaseSensitive, nullptr},
        FaultCase{"MkOne_IsInSkipsTheRoot", 4, Fault::IsInSkipsTheRoot, nullptr},
        FaultCase{"MkOne_IsInMissesTheEmptyName", 4, Fault::IsInMissesTheEmptyName, nullptr},
        FaultCase{"MkOne_MkOneRefusesTheEmptyName", 4, Fault::MkOneRefusesTheEmptyName, nullptr},
        FaultCase{"MkOne_MkOneOfNullMakesTheEmptyName", 4, Fault::MkOneOfNullMakesTheEmptyName, nullptr},
        FaultCase{"SortToRight_IsInMissesTheEmptyName", 5, Fault::IsInMissesTheEmptyName, nullptr},
        FaultCase{"SortToLeft_SortToLeftKeepsARightChain", 6, Fault::SortToLeftKeepsARightChain, nullptr},
        FaultCase{"SortToBalance_SortToBalanceKeepsAChain", 7, Fault::SortToBalanceKeepsAChain, nullptr},
        FaultCase{"Card_CardCountsOneTooMany", 8, Fault::CardCountsOneTooMany, nullptr},
        FaultCase{"Card_CardOfTheEmptyTreeIsOne", 8, Fault::CardOfTheEmptyTreeIsOne, nullptr},
        FaultCase{"Card_MkOneRefusesTheEmptyName", 8, Fault::MkOneRefusesTheEmptyName, nullptr},
        FaultCase{"Ord_OrdOneTooShallowBelowTheRoot", 9, Fault::OrdOneTooShallowBelowTheRoot, nullptr},
        FaultCase{"Ord_OrdOfTheEmptyTreeIsOne", 9, Fault::OrdOfTheEmptyTreeIsOne, nullptr},
        FaultCase{"Ord_OrdMissesTheEmptyName", 9, Fault::OrdMissesTheEmptyName, nullptr},
        FaultCase{"Ord_OrdOfNullIsOne", 9, Fault::OrdOfNullIsOne, nullptr},
        FaultCase{"Append_AppendOfNullAddsTheEmptyName", 10, Fault::AppendOfNullAddsTheEmptyName, nullptr},
        // One block too many on the heap, and nothing else wrong.
        FaultCase{"DestroyTree_DestroyTreeLeaksTheRootsName", 14, Fault::DestroyTreeLeaksTheRootsName, nullptr},
        // Each of these is seen by one check alone in its procedure: a
        // deleted or weakened check lets the procedure pass.
        // treeIs of the one-node tree "test": a leaked block, a name cut short.
        FaultCase{"IsEmpty_MkOneLeaksABlock", 2, Fault::MkOneLeaksABlock, nullptr},
        FaultCase{"IsEmpty_MkOneCopiesTheNameShort", 2, Fault::MkOneCopiesTheNameShort, nullptr},
        // isIn("hallo") in the one-node tree and in the empty tree.
        FaultCase{"IsIn_IsInFindsEveryNameInALeafRoot", 3, Fault::IsInFindsEveryNameInALeafRoot, nullptr},
        FaultCase{"IsIn_IsInOfTheEmptyTreeIsNegative", 3, Fault::IsInOfTheEmptyTreeIsNegative, nullptr},
        // The count after each reordering.
        FaultCase{"SortToRight_CardCountsOneTooMany", 5, Fault::CardCountsOneTooMany, nullptr},
        FaultCase{"SortToLeft_CardCountsOneTooMany", 6, Fault::CardCountsOneTooMany, nullptr},
        FaultCase{"SortToBalance_CardCountsOneTooMany", 7, Fault::CardCountsOneTooMany, nullptr},
        // The count of the empty tree at the end of each procedure that asks.
        FaultCase{"Card_CardOfTheEmptyTreeIsNegative", 8, Fault::CardOfTheEmptyTreeIsNegative, nullptr},
        FaultCase{"Append_CardOfTheEmptyTreeIsNegative", 10, Fault::CardOfTheEmptyTreeIsNegative, nullptr},
        FaultCase{"RemovePartTree_CardOfTheEmptyTreeIsNegative", 13, Fault::CardOfTheEmptyTreeIsNegative, nullptr},
        // ord("Lavunda"), the one name reached right, then left.
        FaultCase{"Ord_OrdMissesANameRightThenLeft", 9, Fault::OrdMissesANameRightThenLeft, nullptr},
        // The count of seven names before the first removal, where lutia is
        // the leaf right of glonk.
        FaultCase{"RemoveTree_CardMissesARightLeafUnderALeftChild", 12, Fault::CardMissesARightLeafUnderALeftChild,
                  nullptr},
        // The count after each removal, once glonk is a root without a left
        // child.
        FaultCase{"RemoveTree_CardMissesTheRightOfALeftlessRoot", 12, Fault::CardMissesTheRightOfALeftlessRoot,
                  nullptr},
        // The count of "eins(drei,-)".
        FaultCase{"RemovePartTree_CardMissesTheLeftOfARightlessNode", 13, Fault::CardMissesTheLeftOfARightlessNode,
                  nullptr},
        // isEmpty after removing from the empty tree; the steps after it
        // start again from the empty tree.
        FaultCase{"RemovePartTree_RemovePartTreeFillsTheEmptyTree", 13, Fault::RemovePartTreeFillsTheEmptyTree,
                  nullptr},
        // The heap after destroying the complete tree, the only one with a
        // node left of its root.
        FaultCase{"DestroyTree_DestroyTreeLeaksTheRootsLeftChild", 14, Fault::DestroyTreeLeaksTheRootsLeftChild,
                  nullptr},
        // ord("LotrIx"), the one name right below the root.
        FaultCase{"Ord_OrdOneTooDeepRightOfTheRoot", 9, Fault::OrdOneTooDeepRightOfTheRoot, nullptr},
        // isEmpty after removing from the tree mkEmpty gave, which must be
        // the empty one.
        FaultCase{"RemovePartTree_MkEmptyIsANode", 13, Fault::MkEmptyIsANode, nullptr},
        // isEmpty's contract says 1 for the empty tree, and test 15 asks
        // for exactly that, where the other procedures take any answer but
        // 0: only test 15 rejects -1.
        FaultCase{"FunctionPointers_IsEmptyOfTheEmptyTreeIsNegative", 15, Fault::IsEmptyOfTheEmptyTreeIsNegative,
                  "isEmpty"},
        // The count of "nase(hallo,zwerg)", the one tree of test 15 with a
        // leaf on a left link: one too few must not pass.
        FaultCase{"FunctionPointers_CardMissesLeftLeaves", 15, Fault::CardMissesLeftLeaves, "removeTree von neu"},
        // The right shape with a block too many: only the check of the
        // balanced tree sees it before the "ord" line.
        FaultCase{"FunctionPointers_SortToBalanceLeaksABlock", 15, Fault::SortToBalanceLeaksABlock, "ord"},
        // The count of "nase(-,zwerg)", the one root with only a right child.
        FaultCase{"FunctionPointers_CardCountsOneMoreForARightOnlyRoot", 15, Fault::CardCountsOneMoreForARightOnlyRoot,
                  "removePartTree von hallo"},
        FaultCase{"FunctionPointers_IsEmptyInverted", 15, Fault::IsEmptyInverted, "isEmpty"},
        FaultCase{"FunctionPointers_IsEmptyAlwaysZero", 15, Fault::IsEmptyAlwaysZero, "isEmpty"},
        FaultCase{"FunctionPointers_ApplyNameQueryAsksIsIn", 15, Fault::ApplyNameQueryAsksIsIn, "isEmpty"},
        FaultCase{"FunctionPointers_IsInSkipsTheRoot", 15, Fault::IsInSkipsTheRoot, "isIn"},
        FaultCase{"FunctionPointers_CardCountsOneTooMany", 15, Fault::CardCountsOneTooMany, "append und card"},
        FaultCase{"FunctionPointers_OrdOneTooShallowBelowTheRoot", 15, Fault::OrdOneTooShallowBelowTheRoot, "ord"},
        // Only test 15 turns a chain along the left links to the right.
        FaultCase{"FunctionPointers_SortToRightKeepsALeftChain", 15, Fault::SortToRightKeepsALeftChain, "ord"},
        FaultCase{"FunctionPointers_SortToBalanceKeepsAChain", 15, Fault::SortToBalanceKeepsAChain, "ord"},
        FaultCase{"FunctionPointers_ApplyTreeOpSortsToRight", 15, Fault::ApplyTreeOpSortsToRight, "ord"},
        FaultCase{"FunctionPointers_ApplyNameTreeOpAppends", 15, Fault::ApplyNameTreeOpAppends, "removeTree von neu"},
        FaultCase{"FunctionPointers_CardMissesTheRoot", 15, Fault::CardMissesTheRoot, "append und card"},
        // The reorderings have no verdict line of their own.
        FaultCase{"FunctionPointers_SortToLeftUnchanged", 15, Fault::SortToLeftUnchanged, "ord"},
        FaultCase{"FunctionPointers_ApplyTreeOpDoesNothing", 15, Fault::ApplyTreeOpDoesNothing, "ord"},
        FaultCase{"FunctionPointers_OrdOffByOne", 15, Fault::OrdOffByOne, "ord"},
        FaultCase{"FunctionPointers_RemoveTreeTakesTheSuccessor", 15, Fault::RemoveTreeTakesTheSuccessor,
                  "removeTree von neu"},
        // removePartTree releases the cut subtree with destroyTree, so the
        // broken destroyTree shows there first.
        FaultCase{"FunctionPointers_DestroyTreeKeepsTheRoot", 15, Fault::DestroyTreeKeepsTheRoot,
                  "removePartTree von hallo"}),
    treelib_test::labelOf);

// Without a fault this copy of the library is the library: every procedure
// passes, so each failure above is the broken operation's doing.
TEST(ProcedureAgainstUnbrokenCopy, EveryProcedurePasses) {
    for (std::size_t test = 1; test <= selftest::kLibraryTests.size(); ++test) {
        const ChildResult result = runAgainst(test, Fault::None);
        EXPECT_EQ(result.exitStatus, 1) << "test " << test << ":\n" << result.stdoutText;
    }
}

struct DrawingCase {
    const char* label;               // names the case in the test's name
    Fault fault;                     // how output draws
    std::vector<const char*> names;  // appended in this order to the empty tree
    const char* expected;            // the drawing drawingIs is given
    bool matches;                    // what drawingIs must answer
};

class DrawingCheck : public ::testing::TestWithParam<DrawingCase> {
protected:
    void TearDown() override { treelib_faults::activeFault = Fault::None; }
};

// drawingIs answers whether the drawing is the expected one, and either way
// standard output gets exactly what output draws, so the transcript shows
// a wrong drawing as it is.
TEST_P(DrawingCheck, AnswersAndPassesTheDrawingOn) {
    const DrawingCase& c = GetParam();
    treelib::Tree tree = treelib::mkEmpty();
    for (const char* name : c.names) {
        tree = treelib::append(name, tree);
    }
    const int heap = treelib::memcount();
    treelib_faults::activeFault = c.fault;
    const std::string drawn = captureStdout([tree] { treelib::output(tree); });
    bool matches = !c.matches;
    const std::string passedOn =
        captureStdout([tree, &c, &matches] { matches = selftest::drawingIs(tree, c.expected); });
    EXPECT_EQ(matches, c.matches);
    EXPECT_EQ(passedOn, drawn);
    EXPECT_EQ(treelib::memcount(), heap);
    tree = treelib::destroyTree(tree);
}

// What output draws for "b" with "a" appended.
constexpr char kTwoNames[] = "|--b\n    |--a\n        |--NULL\n        |--NULL\n    |--NULL\n";
constexpr char kTwoNamesButTheLastByte[] = "|--b\n    |--a\n        |--NULL\n        |--NULL\n    |--NULL";

// The whole drawing is compared, not only as much of either as the other
// holds.
INSTANTIATE_TEST_SUITE_P(
    Drawings, DrawingCheck,
    ::testing::Values(DrawingCase{"EmptyTree", Fault::None, {}, "|--NULL\n", true},
                      DrawingCase{"TwoNames", Fault::None, {"b", "a"}, kTwoNames, true},
                      DrawingCase{"ExpectedOneByteShort", Fault::None, {"b", "a"}, kTwoNamesButTheLastByte, false},
                      DrawingCase{"ExpectedOneByteLonger", Fault::None, {}, "|--NULL\n\n", false},
                      DrawingCase{"ExpectedEmpty", Fault::None, {}, "", false},
                      DrawingCase{"OtherName", Fault::None, {"c", "a"}, kTwoNames, false},
                      DrawingCase{"BrokenMark", Fault::OutputMarksWithOneDash, {"b", "a"}, kTwoNames, false},
                      DrawingCase{"BrokenLineEnds", Fault::OutputEndsLinesWithCrLf, {"b", "a"}, kTwoNames, false},
                      DrawingCase{"NothingDrawn", Fault::OutputDrawsNothingForTheEmptyTree, {}, "|--NULL\n", false}),
    treelib_test::labelOf);

}  // namespace
}  // namespace treelib_test
