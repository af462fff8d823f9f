// storedName: the spelling a name was first inserted with, found ignoring
// case, as the node's own string.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "counted_memory_test.h"
#include "test_names.h"
#include "tree_checker.h"
#include "treelib/tree.h"

namespace treelib_test {
namespace {

using namespace treelib;

struct Lookup {
    const char* label;
    const char* name;      // what is asked for (may be null)
    const char* expected;  // the stored spelling, or null when absent
};

using treelib_test::PrintTo;

class StoredNameTest : public CountedMemoryTest, public ::testing::WithParamInterface<Lookup> {};

TEST_P(StoredNameTest, GivesTheFirstSpellingOrNull) {
    // Later spellings of a name change nothing; the lookup ignores case.
    Tree tree = build({"Hallo", "berok", "LOTRIX", "hallo", "BEROK", "M\xFCller", ""});
    const Lookup& lookup = GetParam();
    const char* const stored = storedName(lookup.name, tree);
    if (lookup.expected == nullptr) {
        EXPECT_EQ(stored, nullptr);
    } else {
        ASSERT_NE(stored, nullptr);
        EXPECT_STREQ(stored, lookup.expected);
    }
    EXPECT_TRUE(verifyTree(tree, baseline()));
    tree = destroyTree(tree);
}

INSTANTIATE_TEST_SUITE_P(
    Lookups, StoredNameTest,
    ::testing::Values(Lookup{"SameSpelling", "Hallo", "Hallo"}, Lookup{"OtherCase", "hALLO", "Hallo"},
                      Lookup{"FirstOfTwoSpellings", "Berok", "berok"}, Lookup{"Capitals", "lotrix", "LOTRIX"},
                      // Bytes above 127 are not folded: "M\xDCLLER" is another name.
                      Lookup{"HighBytesMatchExactly", "M\xFCLLER", "M\xFCller"},
                      Lookup{"HighBytesAreNotFolded", "M\xDCLLER", nullptr}, Lookup{"EmptyName", "", ""},
                      Lookup{"Prefix", "Hal", nullptr}, Lookup{"Extension", "Hallo!", nullptr},
                      Lookup{"Absent", "zora", nullptr}, Lookup{"NullName", nullptr, nullptr}),
    treelib_test::labelOf);

using StoredNameEdgesTest = CountedMemoryTest;

TEST_F(StoredNameEdgesTest, TheEmptyTreeHoldsNothing) {
    EXPECT_EQ(storedName("Hallo", mkEmpty()), nullptr);
    EXPECT_EQ(storedName(nullptr, mkEmpty()), nullptr);
}

TEST_F(StoredNameEdgesTest, IsTheNodesOwnStringAtEveryDepth) {
    Tree tree = build({"m", "f", "t", "c", "h", "q", "x", "a"});
    for (const char* name : {"M", "F", "T", "C", "H", "Q", "X", "A"}) {
        const char* const stored = storedName(name, tree);
        ASSERT_NE(stored, nullptr) << name;
        // The pointer the tree holds, not a copy: no block is taken.
        EXPECT_EQ(memcount(), baseline() + 16);
        EXPECT_TRUE(equalIgnoreCase(stored, name));
        EXPECT_EQ(storedName(stored, tree), stored);
    }
    tree = destroyTree(tree);
}

TEST_F(StoredNameEdgesTest, FollowsRemovals) {
    // Removing a node with two children moves its predecessor's string into
    // it: the name removed is gone, the predecessor's spelling stays.
    Tree tree = build({"Hallo", "Berok", "Lotrix", "bemla", "Dora", "Zora"});
    tree = removeTree("hallo", tree);
    EXPECT_EQ(storedName("Hallo", tree), nullptr);
    ASSERT_NE(storedName("dora", tree), nullptr);
    EXPECT_STREQ(storedName("dora", tree), "Dora");
    EXPECT_STREQ(tree->name, "Dora");

    tree = removePartTree("BEROK", tree);
    for (const char* gone : {"Berok", "bemla"}) {
        EXPECT_EQ(storedName(gone, tree), nullptr) << gone;
    }
    EXPECT_STREQ(storedName("LOTRIX", tree), "Lotrix");

    // Inserted again in another case, a removed name takes the new spelling.
    tree = append("BEROK", tree);
    EXPECT_STREQ(storedName("berok", tree), "BEROK");
    EXPECT_TRUE(verifyTree(tree, baseline(), {"BEROK", "Dora", "Lotrix", "Zora"}));
    tree = destroyTree(tree);
}

}  // namespace
}  // namespace treelib_test
