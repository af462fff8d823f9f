// The adapters give exactly what the operation they are handed gives.
#include <gtest/gtest.h>

#include "counted_memory_test.h"
#include "tree_checker.h"
#include "treelib/tree.h"

namespace treelib_test {
namespace {

using namespace treelib;

using AdapterTest = CountedMemoryTest;

TEST_F(AdapterTest, PassEverythingThrough) {
    Tree tree = mkEmpty();
    EXPECT_EQ(applyNameQuery(isEmpty, nullptr, tree), 1);
    // The first name goes in before the loop because appending to the empty tree makes a new root;
    // from then on the root pointer must stay the same.
    tree = applyNameTreeOp(append, "neu", tree);
    for (const char* name : {"hallo", "nase", "zwerg"}) {
        Tree const root = tree;
        tree = applyNameTreeOp(append, name, tree);
        EXPECT_EQ(tree, root);
    }
    EXPECT_EQ(shapeOf(tree), "neu(hallo(-,nase),zwerg)");
    // Differs from the stored "neu" only in case, so no node is added and the count below stays 4.
    EXPECT_EQ(applyNameTreeOp(append, "NEU", tree), tree);
    EXPECT_EQ(applyNameQuery(isIn, "neu", tree), 1);
    EXPECT_EQ(applyNameQuery(card, nullptr, tree), 4);

    tree = applyTreeOp(sortToLeft, tree);
    EXPECT_EQ(shapeOf(tree), "zwerg(neu(nase(hallo,-),-),-)");
    tree = applyTreeOp(sortToRight, tree);
    EXPECT_EQ(shapeOf(tree), "hallo(-,nase(-,neu(-,zwerg)))");
    // Of the sorted hallo, nase, neu, zwerg, index 4 / 2 = 2 becomes the root, and index 2 / 2 = 1
    // heads the left pair.
    tree = applyTreeOp(sortToBalance, tree);
    EXPECT_EQ(shapeOf(tree), "neu(nase(hallo,-),zwerg)");
    // The path neu, nase, hallo counts the root as 1, hence 3.
    EXPECT_EQ(applyNameQuery(ord, "hallo", tree), 3);

    // With two children, neu is replaced by its in-order predecessor, nase.
    tree = applyNameTreeOp(removeTree, "neu", tree);
    EXPECT_EQ(shapeOf(tree), "nase(hallo,zwerg)");
    tree = applyNameTreeOp(removePartTree, "hallo", tree);
    EXPECT_EQ(shapeOf(tree), "nase(-,zwerg)");
    EXPECT_TRUE(verifyTree(tree, baseline()));

    // Storing the returned null keeps the last query off freed nodes.
    tree = applyTreeOp(destroyTree, tree);
    EXPECT_EQ(tree, nullptr);
    EXPECT_EQ(applyNameQuery(isEmpty, nullptr, tree), 1);
}

}  // namespace
}  // namespace treelib_test
