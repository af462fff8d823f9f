// treeLevels against ord: on trees of every shape the examples need
// (empty, one name, chains both ways, balanced, bushy), the height is the
// largest level ord gives a name, the level sum the sum of them, and the
// names as many as card counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "counted_memory_test.h"
#include "test_names.h"
#include "treelib/tree.h"
#include "treeshell/core/tree_levels.h"

namespace treeshell {
namespace {

using treelib::Tree;

// A tree and how it is made from names "n0", "n1", ...
struct LevelsCase {
    const char* label;
    std::vector<int> order;  // the names' numbers in the order they are appended
    Tree (*reorder)(Tree);   // applied afterwards; null: none
};

// `count` numbers from 0 up.
std::vector<int> ascending(int count) {
    std::vector<int> numbers(static_cast<std::size_t>(count));
    for (int at = 0; at < count; ++at) {
        numbers[static_cast<std::size_t>(at)] = at;
    }
    return numbers;
}

// Names that sort as their numbers do: "n000", "n001", ...
std::string nameOf(int number) {
    std::string digits = std::to_string(number);
    return "n" + std::string(6 - digits.size(), '0') + digits;
}

// The levels as ord gives them, name by name, each name once.
TreeLevels byOrd(Tree tree, std::vector<int> order) {
    std::sort(order.begin(), order.end());
    order.erase(std::unique(order.begin(), order.end()), order.end());
    TreeLevels levels;
    for (const int number : order) {
        const int level = treelib::ord(nameOf(number).c_str(), tree);
        if (level > 0) {
            ++levels.names;
            levels.height = std::max(levels.height, level);
            levels.levelSum += level;
        }
    }
    return levels;
}

using treelib_test::PrintTo;

class TreeLevelsTest : public treelib_test::CountedMemoryTest, public ::testing::WithParamInterface<LevelsCase> {};

TEST_P(TreeLevelsTest, AgreeWithOrdOnEveryName) {
    const LevelsCase& c = GetParam();
    Tree tree = treelib::mkEmpty();
    for (const int number : c.order) {
        tree = treelib::append(nameOf(number).c_str(), tree);
    }
    if (c.reorder != nullptr) {
        tree = c.reorder(tree);
    }
    const TreeLevels expected = byOrd(tree, c.order);
    const TreeLevels levels = treeLevels(tree);
    EXPECT_EQ(levels.names, treelib::card(nullptr, tree));
    EXPECT_EQ(levels.names, expected.names);
    EXPECT_EQ(levels.height, expected.height);
    EXPECT_EQ(levels.levelSum, expected.levelSum);
    tree = treelib::destroyTree(tree);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, TreeLevelsTest,
    ::testing::Values(LevelsCase{"Empty", {}, nullptr}, LevelsCase{"OneName", {0}, nullptr},
                      LevelsCase{"RightChain", ascending(40), nullptr},
                      LevelsCase{"LeftChain", ascending(40), &treelib::sortToLeft},
                      LevelsCase{"Balanced15", ascending(15), &treelib::sortToBalance},
                      LevelsCase{"Balanced16", ascending(16), &treelib::sortToBalance},
                      LevelsCase{"Zigzag", {0, 9, 1, 8, 2, 7, 3, 6, 4, 5}, nullptr},
                      LevelsCase{"Bushy", {8, 4, 12, 2, 6, 10, 14, 1, 3, 5, 7, 9, 11, 13, 15, 0}, nullptr},
                      LevelsCase{"RepeatedNames", {3, 1, 3, 5, 1, 0}, nullptr}),
    treelib_test::labelOf);

// A chain deeper than the visitor's threading limit still measures: its
// height is its length and its levels sum to n(n+1)/2.
class TreeLevelsChain : public treelib_test::CountedMemoryTest {};

TEST_F(TreeLevelsChain, MeasuresItsLength) {
    constexpr int kNames = 5000;
    Tree tree = treelib::mkEmpty();
    for (int number = 0; number < kNames; ++number) {
        tree = treelib::append(nameOf(number).c_str(), tree);
    }
    const TreeLevels levels = treeLevels(tree);
    EXPECT_EQ(levels.height, kNames);
    EXPECT_EQ(levels.levelSum, std::int64_t{kNames} * (kNames + 1) / 2);
    tree = treelib::destroyTree(tree);
}

}  // namespace
}  // namespace treeshell
