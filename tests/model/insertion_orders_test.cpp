// Every insertion order of seven names, each tree then taken apart name by
// name, in the order of insertion and in reverse, checked after every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>

#include "counted_memory_test.h"
#include "tree_model.h"

namespace treelib_test {
namespace {

constexpr std::array<const char*, 7> kNames{"Alpha", "bravo", "CHARLIE", "delta", "Echo", "foxtrot", "golf"};

enum class RemovalOrder { AsInserted, Reversed };

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter.
void PrintTo(RemovalOrder order, std::ostream* out) {
    *out << (order == RemovalOrder::AsInserted ? "as inserted" : "reversed");
}

class InsertionOrders : public CountedMemoryTest, public ::testing::WithParamInterface<RemovalOrder> {};

TEST_P(InsertionOrders, EveryOrderBuildsAndEmptiesCleanly) {
    std::array<std::size_t, kNames.size()> order{};
    // next_permutation returns false after the last, descending order, so starting from the
    // ascending one is what makes the loop visit them all.
    std::iota(order.begin(), order.end(), std::size_t{0});
    int orders = 0;
    do {
        ++orders;
        ModelledTree tree;
        for (const std::size_t index : order) {
            ASSERT_TRUE(tree.apply(Step::Append, kNames.at(index))) << "order " << orders;
        }
        // Asking for every name's level checks the shape of the finished tree, not just its
        // contents.
        for (const char* name : kNames) {
            ASSERT_TRUE(tree.apply(Step::Ord, name)) << "order " << orders;
        }
        // A copy, because reversing `order` itself would derail the sequence of permutations.
        std::array<std::size_t, kNames.size()> removal = order;
        if (GetParam() == RemovalOrder::Reversed) {
            std::reverse(removal.begin(), removal.end());
        }
        for (const std::size_t index : removal) {
            ASSERT_TRUE(tree.apply(Step::RemoveTree, kNames.at(index))) << "order " << orders;
            // The name has just gone, so this checks that a search for a missing name agrees with
            // the model, down to the empty tree.
            ASSERT_TRUE(tree.apply(Step::IsIn, kNames.at(index))) << "order " << orders;
        }
        ASSERT_EQ(tree.tree(), nullptr);
    } while (std::next_permutation(order.begin(), order.end()));
    // 7! = 5040; a smaller count would mean that some orders were skipped.
    EXPECT_EQ(orders, 5040);
}

INSTANTIATE_TEST_SUITE_P(Removal, InsertionOrders, ::testing::Values(RemovalOrder::AsInserted, RemovalOrder::Reversed),
                         [](const ::testing::TestParamInfo<RemovalOrder>& testCase) {
                             // Test name suffixes may hold only letters, digits and underscores,
                             // hence no space as in PrintTo.
                             return testCase.param == RemovalOrder::AsInserted ? "AsInserted" : "Reversed";
                         });

}  // namespace
}  // namespace treelib_test
