// Whether a line changed the tree, as the interpreter tells it after each
// line (lastLineChangedTree): a command that can change the tree but left
// its names, their spelling and its shape as they were did not, and one
// that changed any of them did, so that a page keeps a step only for a
// line that changed something.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "counted_memory_test.h"
#include "memory_stream.h"
#include "test_names.h"
#include "treeshell/core/interpreter.h"

namespace treeshell {
namespace {

// Lines that build a tree, then the line asked about and whether it
// changed the tree.
struct ChangedTree {
    const char* label;
    std::vector<std::string> setup;
    const char* line;
    bool changed;
};

using treelib_test::PrintTo;

class ChangedTreeTest : public treelib_test::CountedMemoryTest, public ::testing::WithParamInterface<ChangedTree> {};

TEST_P(ChangedTreeTest, TellsWhetherTheLineChangedTheTree) {
    const ChangedTree& c = GetParam();
    treelib_test::MemoryStream out;
    Interpreter interpreter{InterpreterOptions{false, nullptr, out.file()}};
    for (const std::string& line : c.setup) {
        ASSERT_EQ(interpreter.interpretLine(line).kind, LineOutcome::Kind::Done) << line;
    }
    static_cast<void>(interpreter.interpretLine(c.line));
    EXPECT_EQ(interpreter.lastLineChangedTree(), c.changed) << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ChangedTreeTest,
    ::testing::Values(ChangedTree{"AppendOfANewName", {"append b a"}, "append c", true},
                      ChangedTree{"AppendOfNamesThere", {"append b a"}, "append a b", false},
                      ChangedTree{"AppendOfANameThereInOtherLetters", {"append Hallo"}, "append hALLO", false},
                      ChangedTree{"AppendOfOneNewAmongNamesThere", {"append b a"}, "append a z b", true},
                      ChangedTree{"RemoveTreeOfANameThere", {"append b a c"}, "removeTree a", true},
                      ChangedTree{"RemoveTreeOfANameNotThere", {"append b a c"}, "removeTree x", false},
                      ChangedTree{"SortToBalanceOfTheEmptyTree", {}, "sortToBalance", false},
                      ChangedTree{"SortToBalanceOfABalancedTree", {"append b a c"}, "sortToBalance", false},
                      ChangedTree{"SortToBalanceOfAChain", {"append a b c"}, "sortToBalance", true},
                      ChangedTree{"SortToRightOfARightChain", {"append a b c"}, "sortToRight", false},
                      ChangedTree{"SortToLeftOfARightChain", {"append a b c"}, "sortToLeft", true},
                      ChangedTree{"DestroyTreeOfTheEmptyTree", {}, "destroyTree", false},
                      ChangedTree{"DestroyTreeOfATree", {"append a"}, "destroyTree", true},
                      ChangedTree{"UndoOfAChange", {"append a", "append b"}, "undo", true},
                      ChangedTree{"UndoWithNothingToUndo", {}, "undo", false},
                      ChangedTree{"AQueryAfterAChange", {"append a"}, "card", false},
                      ChangedTree{"AFailedLineAfterAChange", {"append a"}, "nosuchcommand", false}),
    treelib_test::labelOf);

}  // namespace
}  // namespace treeshell
