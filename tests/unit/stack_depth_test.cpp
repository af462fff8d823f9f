// Every operation on long chains, run on a thread with a stack far too
// small for recursion along the chain: an operation that recursed per
// level would overflow it and crash.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "counted_memory_test.h"
#include "process_capture.h"
#include "small_stack.h"
#include "tree_checker.h"
#include "tree_shapes.h"

namespace treelib_test {
namespace {

using namespace treelib;

using SmallStackTest = CountedMemoryTest;

TEST_F(SmallStackTest, ChainOperationsNeedNoStackPerLevel) {
    constexpr int kLength = 100000;
    struct Results {
        int cardOfChain = 0;
        int ordOfLast = 0;
        int isInLast = 0;
        int heightAfterLeft = 0;
        int heightAfterRight = 0;
        int heightAfterBalance = 0;
    } results;
    Tree tree = rightChain(kLength - 1);
    onSmallStack([&] {
        tree = append(chainName(kLength - 1).c_str(), tree);  // walks the whole chain
        results.cardOfChain = card(nullptr, tree);
        results.ordOfLast = ord(chainName(kLength - 1).c_str(), tree);
        results.isInLast = isIn(chainName(kLength - 1).c_str(), tree);
        tree = removeTree(chainName(kLength - 1).c_str(), tree);
        tree = append(chainName(kLength - 1).c_str(), tree);
        tree = sortToLeft(tree);
        results.heightAfterLeft = heightOf(tree);
        tree = sortToRight(tree);
        results.heightAfterRight = heightOf(tree);
        tree = removePartTree(chainName(kLength / 2).c_str(), tree);
        tree = sortToBalance(tree);
        results.heightAfterBalance = heightOf(tree);
        tree = sortToLeft(tree);
        tree = destroyTree(tree);
    });
    EXPECT_EQ(results.cardOfChain, kLength);
    EXPECT_EQ(results.ordOfLast, kLength);
    EXPECT_EQ(results.isInLast, 1);
    EXPECT_EQ(results.heightAfterLeft, kLength);
    EXPECT_EQ(results.heightAfterRight, kLength);
    EXPECT_EQ(results.heightAfterBalance, 16);  // kLength / 2 names left: ceil(log2(50001))
    EXPECT_EQ(tree, nullptr);
}

TEST_F(SmallStackTest, DrawingADeepChainNeedsNoStackPerLevel) {
    // The drawing of a chain grows with the square of its length; 4000
    // levels make 64 MB of blanks, written to /dev/null.
    constexpr int kLength = 4000;
    Tree tree = rightChain(kLength);
    discardStdout([tree] { onSmallStack([tree] { output(tree); }); });
    EXPECT_TRUE(verifyTree(tree, baseline()));
    tree = destroyTree(tree);
}

}  // namespace
}  // namespace treelib_test
