// undo passes over a reordering that leaves the tree as it was: of the
// empty tree, or of a tree whose shape it keeps, however many there are.
// Each such line must keep no step, so that one undo after tens of
// thousands of them takes back the change before them.
#include <gtest/gtest.h>

#include <string>

#include "counted_memory_test.h"
#include "memory_stream.h"
#include "test_names.h"
#include "tree_checker.h"
#include "treeshell/core/interpreter.h"

namespace treeshell {
namespace {

// A tree, and a command that leaves it as it is.
struct UnchangedReorder {
    const char* label;
    const char* setup;    // the line that builds the tree, or "" for the empty tree
    const char* reorder;  // the command that keeps the tree
};

using treelib_test::PrintTo;

class UnchangedReorderTest : public treelib_test::CountedMemoryTest,
                             public ::testing::WithParamInterface<UnchangedReorder> {};

// As many lines as a long pasted script may hold.
constexpr int kRepeats = 40000;

TEST_P(UnchangedReorderTest, KeepsNoStepHoweverOftenItRuns) {
    const UnchangedReorder& c = GetParam();
    treelib_test::MemoryStream out;
    Interpreter interpreter{InterpreterOptions{false, nullptr, out.file()}};
    const std::string empty = treelib_test::shapeOf(interpreter.tree());
    const bool grown = *c.setup != '\0';
    if (grown) {
        ASSERT_EQ(interpreter.interpretLine(c.setup).kind, LineOutcome::Kind::Done);
    }
    const std::string built = treelib_test::shapeOf(interpreter.tree());
    for (int i = 0; i < kRepeats; ++i) {
        ASSERT_EQ(interpreter.interpretLine(c.reorder).kind, LineOutcome::Kind::Done) << i;
    }
    ASSERT_EQ(treelib_test::shapeOf(interpreter.tree()), built) << "the command keeps the tree";
    if (grown) {
        ASSERT_EQ(interpreter.interpretLine("undo").kind, LineOutcome::Kind::Done);
        EXPECT_EQ(treelib_test::shapeOf(interpreter.tree()), empty) << "the first undo takes back " << c.setup;
    }
    EXPECT_EQ(interpreter.interpretLine("undo").message, "nothing to undo");
}

INSTANTIATE_TEST_SUITE_P(Trees, UnchangedReorderTest,
                         ::testing::Values(UnchangedReorder{"EmptySortToBalance", "", "sortToBalance"},
                                           UnchangedReorder{"EmptySortToRight", "", "sortToRight"},
                                           UnchangedReorder{"EmptySortToLeft", "", "sortToLeft"},
                                           UnchangedReorder{"EmptyDestroyTree", "", "destroyTree"},
                                           UnchangedReorder{"BalancedSortToBalance", "append d b f a c e g",
                                                            "sortToBalance"},
                                           UnchangedReorder{"RightChainSortToRight", "append a b c d", "sortToRight"},
                                           UnchangedReorder{"LeftChainSortToLeft", "append d c b a", "sortToLeft"},
                                           UnchangedReorder{"OneNameEachReorder", "append Mila", "sortToLeft"}),
                         treelib_test::labelOf);

}  // namespace
}  // namespace treeshell
