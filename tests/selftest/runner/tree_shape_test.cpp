// The self-test's shape check, treeIs: the shapes it must accept and the
// near misses it must turn down. A check that accepts too much lets every
// procedure pass whatever the library does.
#include "selftest/tree_shape.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "counted_memory_test.h"
#include "test_names.h"
#include "tree_checker.h"
#include "treelib/counted_memory.h"
#include "treelib/tree.h"

namespace treelib_test {
namespace {

using treelib::Tree;
using treelib::TreeNode;

struct ShapeCase {
    const char* label;               // names the case in the test's name
    std::vector<const char*> names;  // appended in this order to the empty tree
    const char* shape;               // what treeIs is given
    int heapOffset;                  // added to the true heap count at the start
    bool matches;                    // what treeIs must answer
};

using treelib_test::PrintTo;

class TreeIsTest : public CountedMemoryTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(TreeIsTest, AnswersWhetherTheTreeIsTheShape) {
    const ShapeCase& c = GetParam();
    Tree tree = build({});
    for (const char* name : c.names) {
        tree = treelib::append(name, tree);
    }
    EXPECT_EQ(selftest::treeIs(tree, c.shape, baseline() + c.heapOffset), c.matches) << shapeOf(tree);
    tree = treelib::destroyTree(tree);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, TreeIsTest,
    ::testing::Values(ShapeCase{"EmptyTree", {}, "-", 0, true}, ShapeCase{"OneNode", {"Hallo"}, "Hallo", 0, true},
                      ShapeCase{"TheEmptyName", {""}, "", 0, true},
                      ShapeCase{"ThreeNodes", {"b", "a", "c"}, "b(a,c)", 0, true},
                      ShapeCase{"OnlyALeftChild", {"b", "a"}, "b(a,-)", 0, true},
                      ShapeCase{"OnlyARightChild", {"a", "b"}, "a(-,b)", 0, true},
                      ShapeCase{"Deeper",
                                {"Hallo", "Berok", "Lotrix", "bemla", "Lavunda", "pirla", "RAVO"},
                                "Hallo(Berok(bemla,-),Lotrix(Lavunda,pirla(-,RAVO)))",
                                0,
                                true},
                      ShapeCase{"BytesAboveAscii", {"\xE4\xFC", "\x01"}, "\xE4\xFC(\x01,-)", 0, true},
                      ShapeCase{"NameWithBlanksAndDashes", {"- x -"}, "- x -", 0, true},
                      ShapeCase{"ANameThatIsADash", {"-"}, "-", 0, false},
                      // Names are compared byte for byte, letter case included.
                      ShapeCase{"OtherLetterCase", {"Hallo"}, "hallo", 0, false},
                      ShapeCase{"ShapeNameIsAPrefix", {"Hallo"}, "Hall", 0, false},
                      ShapeCase{"StoredNameIsAPrefix", {"Hall"}, "Hallo", 0, false},
                      // A stored name that goes on past the expected one with a byte
                      // above 0x7F, which is negative as a signed char.
                      ShapeCase{"StoredNameGoesOnWithByte80", {"Hallo\x80"}, "Hallo", 0, false},
                      ShapeCase{"StoredNameGoesOnWithByteFF", {"Hallo\xFF"}, "Hallo", 0, false},
                      ShapeCase{"OtherNameInALeaf", {"b", "a", "c"}, "b(a,d)", 0, false},
                      ShapeCase{"EmptyNameForANode", {"a"}, "", 0, false},
                      ShapeCase{"NodeWhereTheShapeIsEmpty", {"a"}, "-", 0, false},
                      ShapeCase{"EmptyWhereTheShapeHasANode", {}, "a", 0, false},
                      ShapeCase{"TheEmptyShapeForTheEmptyTree", {}, "", 0, false},
                      ShapeCase{"ExtraNodeUnderALeaf", {"b", "a", "c", "d"}, "b(a,c)", 0, false},
                      ShapeCase{"ExtraNodeWhereTheShapeIsEmpty", {"b", "a", "c"}, "b(a,-)", 0, false},
                      ShapeCase{"MissingNode", {"b", "a"}, "b(a,c)", 0, false},
                      ShapeCase{"MissingLeaf", {"b"}, "b(a,-)", 0, false},
                      ShapeCase{"SwappedChildren", {"b", "a", "c"}, "b(c,a)", 0, false},
                      ShapeCase{"ChildOnTheOtherSide", {"a", "b"}, "a(b,-)", 0, false},
                      ShapeCase{"ShapeCutShort", {"b", "a", "c"}, "b(a", 0, false},
                      ShapeCase{"ShapeLongerThanTheTree", {"b", "a", "c"}, "b(a,c)x", 0, false},
                      ShapeCase{"SecondTreeAfterTheShape", {"a"}, "a,a", 0, false},
                      // The heap must hold exactly two blocks for each node, counted from
                      // the count the caller gives.
                      ShapeCase{"OneBlockTooMany", {"b", "a", "c"}, "b(a,c)", -1, false},
                      ShapeCase{"OneBlockTooFew", {"b", "a", "c"}, "b(a,c)", 1, false},
                      ShapeCase{"OneNodeTooMany", {"b", "a", "c"}, "b(a,c)", -2, false},
                      ShapeCase{"EmptyTreeWithABlockLeft", {}, "-", -1, false}),
    treelib_test::labelOf);

using TreeIsLinksTest = CountedMemoryTest;

// Trees the library never builds, made by hand: treeIs follows only the
// links the shape names and gives false, without a hang or a crash. The
// heap count given is what the shape's nodes would need.
TEST_F(TreeIsLinksTest, TreesNoShapeDescribesGiveFalse) {
    char a[] = "a";
    char b[] = "b";
    TreeNode leaf{a, nullptr, nullptr};
    TreeNode root{b, &leaf, nullptr};
    const int twoNodes = treelib::memcount() - 4;
    EXPECT_TRUE(selftest::treeIs(&root, "b(a,-)", twoNodes));

    // A cycle: the leaf points back at the root.
    leaf.right = &root;
    EXPECT_FALSE(selftest::treeIs(&root, "b(a,-)", twoNodes));
    EXPECT_FALSE(selftest::treeIs(&root, "b(a(-,b(a,-)),-)", treelib::memcount() - 8));
    leaf.right = nullptr;

    // One node under both links.
    root.right = &leaf;
    EXPECT_FALSE(selftest::treeIs(&root, "b(a,-)", twoNodes));
    root.right = nullptr;

    // A shape that ends while the tree still has a subtree to show, here
    // a leaf of the empty name.
    char empty[] = "";
    TreeNode last{empty, nullptr, nullptr};
    root.left = nullptr;
    root.right = &last;
    EXPECT_FALSE(selftest::treeIs(&root, "b(-", twoNodes));
    root.left = &leaf;
    root.right = nullptr;

    // A node without a name.
    leaf.name = nullptr;
    EXPECT_FALSE(selftest::treeIs(&root, "b(a,-)", twoNodes));
    EXPECT_FALSE(selftest::treeIs(&root, "b(,-)", twoNodes));
}

// A left chain of `length` names, as appending them in descending order
// makes it, and its shape.
struct LeftChain {
    Tree tree = treelib::mkEmpty();
    std::string shape;
};

LeftChain leftChain(int length) {
    LeftChain chain;
    for (int i = length - 1; i >= 0; --i) {
        chain.tree = treelib::append(std::to_string(1000 + i).c_str(), chain.tree);
    }
    for (int i = length - 1; i > 0; --i) {
        chain.shape += std::to_string(1000 + i) + "(";
    }
    chain.shape += "1000";
    for (int i = length - 1; i > 0; --i) {
        chain.shape += ",-)";
    }
    return chain;
}

// Each level of a left chain leaves a right subtree pending, and the check
// keeps 64 of them: a chain of 64 names is followed to its end, one of 65
// or more gives false rather than running past its list of them.
TEST_F(TreeIsLinksTest, ShapesTooDeepToFollowGiveFalse) {
    for (const auto& [length, matches] :
         {std::pair{10, true}, std::pair{64, true}, std::pair{65, false}, std::pair{100, false}}) {
        LeftChain chain = leftChain(length);
        EXPECT_EQ(selftest::treeIs(chain.tree, chain.shape.c_str(), baseline()), matches) << length;
        chain.tree = treelib::destroyTree(chain.tree);
    }
}

}  // namespace
}  // namespace treelib_test
