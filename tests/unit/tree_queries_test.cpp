// isIn, card and ord.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "counted_memory_test.h"
#include "tree_checker.h"
#include "tree_shapes.h"
#include "treelib/tree.h"

namespace treelib_test {
namespace {

using namespace treelib;

using QueryTest = CountedMemoryTest;

// Levels count from 1 at the root and 0 means the name is absent, so one number per entry settles
// the expected result of both queries.
struct Lookup {
    const char* name;
    int level;  // expected ord; isIn is 1 exactly when it is non-zero
};

// Both queries for each lookup, and the tree unchanged afterwards.
void expectLookups(Tree tree, const std::vector<Lookup>& lookups) {
    // Taken before the lookups, so a query that moved a link or changed a name shows up in the
    // comparison after the loop.
    const std::string shape = shapeOf(tree);
    for (const Lookup& lookup : lookups) {
        const char* shown = lookup.name != nullptr ? lookup.name : "(null)";
        EXPECT_EQ(ord(lookup.name, tree), lookup.level) << shown;
        EXPECT_EQ(isIn(lookup.name, tree), lookup.level > 0 ? 1 : 0) << shown;
    }
    EXPECT_EQ(shapeOf(tree), shape);
}

// Names match without regard to case: RAVO sorts after Hallo, Lotrix and pirla, so it hangs below
// all three and "RAvO" is found at level 4. "Hall" and "Halloo" must miss, because neither a
// prefix nor an extension of a stored name counts as a match.
TEST_F(QueryTest, SevenNames) {
    Tree tree = build({"Hallo", "Berok", "Lotrix", "bemla", "Lavunda", "pirla", "RAVO"});
    expectLookups(tree, {{"HaLLo", 1},
                         {"Berok", 2},
                         {"LotrIx", 2},
                         {"bemla", 3},
                         {"Lavunda", 3},
                         {"piRla", 3},
                         {"RAvO", 4},
                         {nullptr, 0},
                         {"", 0},
                         {"Hall", 0},
                         {"Halloo", 0},
                         {"zzz", 0}});
    EXPECT_EQ(card(nullptr, tree), 7);
    EXPECT_TRUE(verifyTree(tree, baseline()));
    tree = destroyTree(tree);
}

TEST_F(QueryTest, SmallTrees) {
    Tree tree = build({"test", "zwei", "jovik", "hier", "LANGSAM"});
    expectLookups(tree, {{"hallo", 0}, {"hier", 3}, {"langsam", 3}, {"TEST", 1}});
    tree = destroyTree(tree);

    // An empty name is an ordinary key: it is found here because a node holds it, while the
    // seven-name tree reports 0 for it.
    tree = mkOne("");
    expectLookups(tree, {{"", 1}, {"a", 0}});
    tree = destroyTree(tree);

    tree = mkOne("Hallo");
    expectLookups(tree, {{"haLLo", 1}});
    EXPECT_EQ(card(nullptr, tree), 1);
    tree = destroyTree(tree);

    expectLookups(mkEmpty(), {{"hallo", 0}, {"", 0}, {nullptr, 0}});
    EXPECT_EQ(card(nullptr, mkEmpty()), 0);
}

TEST_F(QueryTest, CardIgnoresTheName) { EXPECT_EQ(card("anything", mkEmpty()), 0); }

TEST_F(QueryTest, DeepChainsAreCountedAndSearched) {
    // Sorted insertion: a chain as deep as it is long.
    constexpr int kNames = 200000;
    Tree tree = rightChain(kNames);
    EXPECT_EQ(card(nullptr, tree), kNames);
    // The last name of the chain sits at the bottom, so its level equals the node count and the
    // search has to pass every node.
    EXPECT_EQ(ord(chainName(kNames - 1).c_str(), tree), kNames);
    EXPECT_EQ(isIn("999", tree), 0);
    EXPECT_TRUE(verifyTree(tree, baseline()));
    tree = destroyTree(tree);
}

}  // namespace
}  // namespace treelib_test
