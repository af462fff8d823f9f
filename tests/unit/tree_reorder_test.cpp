// sortToRight, sortToLeft and sortToBalance.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "counted_memory_test.h"
#include "test_names.h"
#include "tree_checker.h"
#include "tree_shapes.h"
#include "treelib/tree.h"

namespace treelib_test {
namespace {

using namespace treelib;

// Appended in this order the names give a tree that is neither a chain nor balanced: Hallo is the
// root and RAVO lies on level 4. Ignoring case, their sorted order is bemla, Berok, Hallo,
// Lavunda, Lotrix, pirla, RAVO.
const std::vector<const char*> kSevenNames{"Hallo", "Berok", "Lotrix", "bemla", "Lavunda", "pirla", "RAVO"};

// In a shape, "-" is an empty tree, a bare name is a leaf, and a node with at least one child is
// written name(left,right).
struct ReorderCase {
    const char* label;
    TreeOp op;
    std::vector<const char*> names;  // appended in order to the empty tree
    std::string shape;               // shape after op
};

using treelib_test::PrintTo;

class ReorderTest : public CountedMemoryTest, public ::testing::WithParamInterface<ReorderCase> {};

TEST_P(ReorderTest, GivesTheShape) {
    const ReorderCase& c = GetParam();
    Tree tree = mkEmpty();
    for (const char* name : c.names) {
        tree = append(name, tree);
    }
    // Read before op runs, since op relinks the tree and may return another root; verifyTree later
    // compares the result with this list.
    const std::vector<std::string> names = namesInOrder(tree);
    tree = c.op(tree);
    EXPECT_EQ(shapeOf(tree), c.shape);
    EXPECT_TRUE(verifyTree(tree, baseline(), names));
    tree = destroyTree(tree);
}

// Sorting to the right puts the smallest name at the root and leaves each left side empty; sorting
// to the left mirrors that with the largest. For the four names a to d, balancing picks position
// 4/2 = 2, which is c; of the a and b before it, position 1 is b, giving c(b(a,-),d). An empty
// tree prints "-", but one node with an empty name prints nothing, hence the two kinds of empty
// case.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ReorderTest,
    ::testing::Values(
        ReorderCase{"RightOfEmpty", sortToRight, {}, "-"}, ReorderCase{"LeftOfEmpty", sortToLeft, {}, "-"},
        ReorderCase{"BalanceOfEmpty", sortToBalance, {}, "-"}, ReorderCase{"RightOfEmptyName", sortToRight, {""}, ""},
        ReorderCase{"LeftOfEmptyName", sortToLeft, {""}, ""},
        ReorderCase{"BalanceOfEmptyName", sortToBalance, {""}, ""},
        ReorderCase{"RightOfSeven", sortToRight, kSevenNames,
                    "bemla(-,Berok(-,Hallo(-,Lavunda(-,Lotrix(-,pirla(-,RAVO))))))"},
        ReorderCase{"LeftOfSeven", sortToLeft, kSevenNames,
                    "RAVO(pirla(Lotrix(Lavunda(Hallo(Berok(bemla,-),-),-),-),-),-)"},
        ReorderCase{"BalanceOfSeven", sortToBalance, kSevenNames, "Lavunda(Berok(bemla,Hallo),pirla(Lotrix,RAVO))"},
        ReorderCase{"BalanceTakesTheUpperMiddle", sortToBalance, {"a", "b", "c", "d"}, "c(b(a,-),d)"},
        ReorderCase{"BalanceOfTwo", sortToBalance, {"a", "b"}, "b(a,-)"},
        ReorderCase{"BalanceOfALeftChain", sortToBalance, {"e", "d", "c", "b", "a"}, "c(b(a,-),e(d,-))"},
        ReorderCase{"RightOfALeftChain", sortToRight, {"c", "b", "a"}, "a(-,b(-,c))"},
        ReorderCase{"LeftOfARightChain", sortToLeft, {"a", "b", "c"}, "c(b(a,-),-)"}),
    treelib_test::labelOf);

// The balanced shape of names[first, first + count), rooted at the node at
// zero-based position count/2 of each range.
std::string balancedShape(const std::vector<std::string>& names, std::size_t first, std::size_t count) {
    if (count == 0) {
        return "-";
    }
    // The root takes one name out of the range, so the two sides get count/2 and count - count/2 -
    // 1 names: 2 and 1 for a count of 4, 0 and 0 for a count of 1, where the recursion ends.
    const std::size_t before = count / 2;
    const std::string left = balancedShape(names, first, before);
    const std::string right = balancedShape(names, first + before + 1, count - before - 1);
    std::string shape = names[first + before];
    // A leaf stays a bare name, while a single missing child is still written as "-", to match the
    // text of shapeOf.
    if (left != "-" || right != "-") {
        shape += "(" + left + "," + right + ")";
    }
    return shape;
}

using BalanceTest = CountedMemoryTest;

// The range starts at the empty tree and passes 127 names, the largest count that fits in seven
// levels, so both full and partly filled bottom levels occur.
TEST_F(BalanceTest, EverySizeUpTo130HasTheUpperMiddleShape) {
    for (int size = 0; size <= 130; ++size) {
        Tree tree = mkEmpty();
        // A zigzag insertion order, so that the input is neither a chain nor
        // balanced.
        for (int i = 0; i < size; ++i) {
            // Even steps take keys from the low end and odd steps from the high end, each key
            // once: size 5 gives 0, 4, 1, 3, 2.
            const int key = (i % 2 == 0) ? i / 2 : size - 1 - i / 2;
            // Adding 1000 keeps each key at four digits, so the text order of the names equals
            // their numeric order.
            tree = append(std::to_string(1000 + key).c_str(), tree);
        }
        const std::vector<std::string> names = namesInOrder(tree);
        tree = sortToBalance(tree);
        ASSERT_EQ(shapeOf(tree), balancedShape(names, 0, names.size())) << "size " << size;
        ASSERT_TRUE(verifyTree(tree, baseline(), names));
        // Balancing again changes nothing.
        const std::string shape = shapeOf(tree);
        tree = sortToBalance(tree);
        ASSERT_EQ(shapeOf(tree), shape) << "size " << size;
        tree = destroyTree(tree);
    }
}

// The balanced shape depends on the sorted names alone, so after this mix of operations it must
// equal the one reached directly in BalanceOfSeven.
TEST_F(BalanceTest, ShufflingKeepsTheNamesAndTheCount) {
    Tree tree = mkEmpty();
    for (const char* name : kSevenNames) {
        tree = append(name, tree);
    }
    const std::vector<std::string> names = namesInOrder(tree);
    for (const TreeOp op :
         {sortToLeft, sortToRight, sortToLeft, sortToRight, sortToRight, sortToRight, sortToBalance}) {
        tree = op(tree);
        ASSERT_TRUE(verifyTree(tree, baseline(), names));
    }
    EXPECT_EQ(shapeOf(tree), "Lavunda(Berok(bemla,Hallo),pirla(Lotrix,RAVO))");
    tree = destroyTree(tree);
}

// Each step starts from a tree as deep as it has nodes, where one nested call per level would need
// 200000 stack frames.
TEST_F(BalanceTest, LongChainsAreRebuiltWithoutDeepRecursion) {
    constexpr int kNames = 200000;
    Tree tree = rightChain(kNames);
    tree = sortToLeft(tree);
    EXPECT_EQ(heightOf(tree), kNames);
    tree = sortToRight(tree);
    EXPECT_EQ(heightOf(tree), kNames);
    tree = sortToBalance(tree);
    // 17 levels hold at most 131071 nodes and 18 hold up to 262143, so 18 is the least height
    // possible for 200000.
    EXPECT_EQ(heightOf(tree), 18);  // ceil(log2(200001))
    EXPECT_TRUE(verifyTree(tree, baseline()));
    tree = destroyTree(tree);
}

}  // namespace
}  // namespace treelib_test
