// undo: random sessions undone step by step back to the empty tree, each
// step giving back the exact tree before it; the pre-order rebuild; the
// steps that are passed over; and the limits on what is kept.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "counted_memory_test.h"
#include "memory_stream.h"
#include "tree_checker.h"
#include "treelib/tree.h"
#include "treeshell/core/interpreter.h"
#include "treeshell/core/tree_history.h"

namespace treeshell {
namespace {

using treelib::Tree;

class TreeHistoryTest : public treelib_test::CountedMemoryTest {};

// An interpreter that draws nothing, writing to a stream of the test's.
struct QuietInterpreter {
    treelib_test::MemoryStream out;
    Interpreter interpreter{InterpreterOptions{false, nullptr, out.file()}};

    LineOutcome run(const std::string& line) { return interpreter.interpretLine(line); }
};

// The tree that appending the names in pre-order to the empty tree builds.
Tree appendedInTurn(const std::string& names) {
    Tree tree = treelib::mkEmpty();
    for (std::size_t start = 0; start < names.size();) {
        const char* name = names.c_str() + start;
        tree = treelib::append(name, tree);
        start += std::string(name).size() + 1;
    }
    return tree;
}

TEST_F(TreeHistoryTest, ThePreorderRebuildsTheTreeAsAppendingItDoes) {
    std::mt19937 random(7U);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same trees every run
    for (int round = 0; round < 40; ++round) {
        Tree tree = treelib::mkEmpty();
        const int size = round * 5;
        for (int i = 0; i < size; ++i) {
            tree = treelib::append(("n" + std::to_string(random() % 1000)).c_str(), tree);
        }
        if (round % 4 == 1) {
            tree = treelib::sortToRight(tree);
        } else if (round % 4 == 2) {
            tree = treelib::sortToLeft(tree);
        }
        const std::string names = preorderNames(tree);
        Tree rebuilt = treelib::appendNames(names.data(), names.size(), treelib::mkEmpty());
        Tree appended = appendedInTurn(names);
        EXPECT_EQ(treelib_test::shapeOf(rebuilt), treelib_test::shapeOf(tree)) << "round " << round;
        EXPECT_EQ(treelib_test::shapeOf(appended), treelib_test::shapeOf(tree)) << "round " << round;
        EXPECT_TRUE(treelib_test::verifyTree(rebuilt, baseline() + 4 * treelib::card(nullptr, tree)));
        tree = treelib::destroyTree(tree);
        rebuilt = treelib::destroyTree(rebuilt);
        appended = treelib::destroyTree(appended);
    }
}

TEST_F(TreeHistoryTest, PreorderNamesKeepTheStoredSpelling) {
    Tree tree = build({"Hallo", "berok", "LOTRIX"});
    tree = treelib::append("hallo", tree);
    EXPECT_EQ(preorderNames(tree), std::string("Hallo\0berok\0LOTRIX\0", 19));
    EXPECT_EQ(preorderNames(treelib::mkEmpty()), "");
    tree = treelib::destroyTree(tree);
}

// A random command line that can change the tree.
std::string randomChange(std::mt19937& random) {
    static const std::vector<std::string> kWholeTree{"sortToRight", "sortToLeft", "sortToBalance", "destroyTree"};
    auto name = [&random] {
        std::string text = "n" + std::to_string(random() % 40);
        if (random() % 3 == 0) {
            text[0] = 'N';  // the same name in another spelling
        }
        return text;
    };
    const auto pick = random() % 20;
    if (pick == 0) {
        return kWholeTree[random() % kWholeTree.size()];
    }
    const char* command = pick < 11 ? "append" : pick < 16 ? "removeTree" : "removePartTree";
    std::string line = command;
    for (auto count = 1 + random() % 3; count > 0; --count) {
        line += " " + name();
    }
    return line;
}

TEST_F(TreeHistoryTest, UndoGivesBackEachTreeBeforeAChangeBackToTheEmptyTree) {
    for (unsigned seed = 1; seed <= 30; ++seed) {
        std::mt19937 random(seed);
        QuietInterpreter session;
        // The tree before each change that changed it, as shapeOf writes it,
        // which shows spelling too.
        std::vector<std::string> before;
        for (int i = 0; i < 60; ++i) {
            const std::string shape = treelib_test::shapeOf(session.interpreter.tree());
            const std::string line = randomChange(random);
            ASSERT_EQ(session.run(line).kind, LineOutcome::Kind::Done) << line;
            if (treelib_test::shapeOf(session.interpreter.tree()) != shape) {
                before.push_back(shape);
            }
        }
        while (!before.empty()) {
            ASSERT_EQ(session.run("undo").kind, LineOutcome::Kind::Done) << "seed " << seed;
            ASSERT_EQ(treelib_test::shapeOf(session.interpreter.tree()), before.back()) << "seed " << seed;
            ASSERT_TRUE(treelib_test::verifyTree(session.interpreter.tree(), baseline()));
            before.pop_back();
        }
        const LineOutcome outcome = session.run("undo");
        EXPECT_EQ(outcome.kind, LineOutcome::Kind::Failed) << "seed " << seed;
        EXPECT_EQ(outcome.message, "nothing to undo");
    }
}

TEST_F(TreeHistoryTest, CommandsThatChangedNothingArePassedOver) {
    QuietInterpreter session;
    ASSERT_EQ(session.run("append b a c").kind, LineOutcome::Kind::Done);
    ASSERT_EQ(session.run("sortToBalance").kind, LineOutcome::Kind::Done);  // already balanced
    for (const char* line : {"append B", "removeTree x", "removePartTree y", "sortToBalance", "card", "output", "help",
                             "load /nonexistent/names", "undo extra"}) {
        (void)session.run(line);
    }
    ASSERT_EQ(session.run("removeTree a").kind, LineOutcome::Kind::Done);
    EXPECT_EQ(treelib_test::shapeOf(session.interpreter.tree()), "b(-,c)");
    ASSERT_EQ(session.run("undo").kind, LineOutcome::Kind::Done);
    EXPECT_EQ(treelib_test::shapeOf(session.interpreter.tree()), "b(a,c)");
    ASSERT_EQ(session.run("undo").kind, LineOutcome::Kind::Done);
    EXPECT_EQ(treelib_test::shapeOf(session.interpreter.tree()), "-");
    EXPECT_EQ(session.run("undo").message, "nothing to undo");
}

TEST_F(TreeHistoryTest, TheOldestStepsGoBeyondAThousand) {
    QuietInterpreter session;
    for (int i = 0; i < static_cast<int>(kMaxUndoSteps) + 5; ++i) {
        ASSERT_EQ(session.run("append n" + std::to_string(i)).kind, LineOutcome::Kind::Done);
    }
    for (std::size_t i = 0; i < kMaxUndoSteps; ++i) {
        ASSERT_EQ(session.run("undo").kind, LineOutcome::Kind::Done) << i;
    }
    EXPECT_EQ(treelib::card(nullptr, session.interpreter.tree()), 5);
    EXPECT_EQ(session.run("undo").message, "nothing more to undo: older changes were not kept (see help undo)");
}

TEST_F(TreeHistoryTest, TheOldestStepsGoBeyond64MiBOfNames) {
    // 8,000 names of 1,000 bytes: each step keeps 8,008,000 bytes of names
    // and 64 more, so 8 steps fit in 64 MiB (67,108,864 bytes) and 9 do not.
    QuietInterpreter session;
    std::string line = "append";
    for (int i = 0; i < 8000; ++i) {
        line += " " + std::to_string(10000 + i) + std::string(995, 'x');
    }
    ASSERT_EQ(session.run(line).kind, LineOutcome::Kind::Done);
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(session.run(i % 2 == 0 ? "sortToRight" : "sortToLeft").kind, LineOutcome::Kind::Done);
    }
    for (int i = 0; i < 8; ++i) {
        ASSERT_EQ(session.run("undo").kind, LineOutcome::Kind::Done) << i;
    }
    // Back before the third reordering, a left chain.
    EXPECT_TRUE(treelib_test::isLeftChain(session.interpreter.tree()));
    EXPECT_EQ(session.run("undo").kind, LineOutcome::Kind::Failed);
    EXPECT_EQ(treelib::card(nullptr, session.interpreter.tree()), 8000);
}

}  // namespace
}  // namespace treeshell
