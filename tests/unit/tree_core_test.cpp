// mkEmpty, isEmpty, mkOne, append and destroyTree.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "counted_memory_test.h"
#include "failing_heap.h"
#include "tree_checker.h"
#include "treelib/tree.h"

namespace treelib_test {
namespace {

using namespace treelib;

using TreeCoreTest = CountedMemoryTest;

TEST_F(TreeCoreTest, EmptyTree) {
    EXPECT_EQ(mkEmpty(), nullptr);
    EXPECT_EQ(isEmpty(nullptr, mkEmpty()), 1);
    EXPECT_EQ(isEmpty("ignored", mkEmpty()), 1);
    EXPECT_EQ(destroyTree(mkEmpty()), nullptr);
}

TEST_F(TreeCoreTest, MkOneCopiesTheName) {
    char name[] = "Hallo";
    Tree tree = mkOne(name);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(isEmpty(nullptr, tree), 0);
    EXPECT_NE(tree->name, name);
    name[0] = 'X';
    EXPECT_STREQ(tree->name, "Hallo");
    EXPECT_TRUE(verifyTree(tree, baseline(), {"Hallo"}));
    tree = destroyTree(tree);
    EXPECT_EQ(tree, nullptr);
}

TEST_F(TreeCoreTest, MkOneOfTheEmptyNameIsARealNode) {
    Tree tree = mkOne("");
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(verifyTree(tree, baseline(), {""}));
    tree = destroyTree(tree);
}

TEST_F(TreeCoreTest, MkOneOfNullAllocatesNothing) {
    EXPECT_EQ(mkOne(nullptr), nullptr);
    EXPECT_EQ(memcount(), baseline());
}

// Names appended in order to the empty tree and the shape they must make.
struct AppendCase {
    const char* label;
    std::vector<const char*> names;
    std::string shape;
    std::vector<std::string> inOrder;
};

void PrintTo(const AppendCase& testCase, std::ostream* out) { *out << testCase.label; }

class AppendTest : public CountedMemoryTest, public ::testing::WithParamInterface<AppendCase> {};

TEST_P(AppendTest, BuildsTheSearchTree) {
    const AppendCase& c = GetParam();
    Tree tree = mkEmpty();
    std::vector<std::string> seen;
    for (const char* name : c.names) {
        Tree const before = tree;
        tree = append(name, tree);
        if (before != nullptr) {
            EXPECT_EQ(tree, before) << "the root of a non-empty tree never changes";
        }
        ASSERT_TRUE(verifyTree(tree, baseline())) << "after appending " << (name != nullptr ? name : "(null)");
    }
    EXPECT_EQ(shapeOf(tree), c.shape);
    EXPECT_TRUE(verifyTree(tree, baseline(), c.inOrder));
    tree = destroyTree(tree);
    EXPECT_EQ(tree, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, AppendTest,
    ::testing::Values(AppendCase{"MixedCase",
                                 {"test", "zwei", "jovik", "hier", "LANGSAM"},
                                 "test(jovik(hier,LANGSAM),zwei)",
                                 {"hier", "jovik", "LANGSAM", "test", "zwei"}},
                      AppendCase{"SevenNames",
                                 {"Hallo", "Berok", "Lotrix", "bemla", "Lavunda", "pirla", "RAVO"},
                                 "Hallo(Berok(bemla,-),Lotrix(Lavunda,pirla(-,RAVO)))",
                                 {"bemla", "Berok", "Hallo", "Lavunda", "Lotrix", "pirla", "RAVO"}},
                      AppendCase{"AscendingIsARightChain", {"a", "b", "c"}, "a(-,b(-,c))", {"a", "b", "c"}},
                      AppendCase{"DescendingIsALeftChain", {"c", "b", "a"}, "c(b(a,-),-)", {"a", "b", "c"}},
                      AppendCase{"DuplicateKeepsFirstCase", {"Hallo", "HaLLo", "hallo", "HALLO"}, "Hallo", {"Hallo"}},
                      AppendCase{"NullChangesNothing", {"b", nullptr, "a", nullptr}, "b(a,-)", {"a", "b"}},
                      AppendCase{"NullIntoEmpty", {nullptr}, "-", {}},
                      AppendCase{"EmptyNameSortsFirst", {"m", "", "a"}, "m((-,a),-)", {"", "a", "m"}},
                      AppendCase{"HighBytesAfterLetters", {"m", "\xFC", "Z"}, "m(-,\xFC(Z,-))", {"m", "Z", "\xFC"}}),
    [](const ::testing::TestParamInfo<AppendCase>& testCase) { return std::string(testCase.param.label); });

TEST_F(TreeCoreTest, AppendingAPresentNameAllocatesNothing) {
    Tree tree = build({"Hallo", "Berok"});
    const int before = memcount();
    tree = append("HaLLo", tree);
    tree = append("BEROK", tree);
    EXPECT_EQ(memcount(), before);
    EXPECT_STREQ(tree->name, "Hallo");
    tree = destroyTree(tree);
}

TEST_F(TreeCoreTest, DestroyReleasesEveryBlockOfALongChain) {
    // A sorted insertion makes a chain as deep as it is long; destroying it
    // must not need a stack as deep.
    constexpr int kNames = 200000;
    Tree tree = rightChain(kNames);
    EXPECT_EQ(memcount(), baseline() + 2 * kNames);
    tree = destroyTree(tree);
    EXPECT_EQ(tree, nullptr);
}

// The heap refusing the node or the name copy ends the process with the
// message on standard output and status 1. Standard output is sent to
// standard error, where the death test looks.
void appendWithRefusal(long failAt, bool intoEmpty) {
    std::fflush(stdout);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    Tree tree = intoEmpty ? mkEmpty() : mkOne("root");
    const FailingHeap heap(failAt);
    tree = append("name", tree);
    std::fputs("append returned\n", stdout);
}

using MkOneDeathTest = CountedMemoryTest;

TEST_F(MkOneDeathTest, RefusedNodeOrNameEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const long failAt : {1L, 2L}) {
        for (const bool intoEmpty : {true, false}) {
            EXPECT_EXIT(appendWithRefusal(failAt, intoEmpty), ::testing::ExitedWithCode(1),
                        "^\nmkOne: malloc failed\n$")
                << "allocation " << failAt << (intoEmpty ? " into the empty tree" : " below a root");
        }
    }
}

}  // namespace
}  // namespace treelib_test
