// removeTree and removePartTree.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "counted_memory_test.h"
#include "tree_checker.h"
#include "treelib/tree.h"

namespace treelib_test {
namespace {

using namespace treelib;

struct RemovalStep {
    const char* key;
    std::string shape;  // shape afterwards
};

using RemoveTreeTest = CountedMemoryTest;

TEST_F(RemoveTreeTest, EveryKindOfNodeInTurn) {
    Tree tree = build({"lutov", "glonk", "rodek", "tevoni", "tamvi", "lutia", "vix"});
    ASSERT_EQ(shapeOf(tree), "lutov(glonk(-,lutia),rodek(-,tevoni(tamvi,vix)))");
    const std::vector<RemovalStep> steps{
        {"nicht drin", "lutov(glonk(-,lutia),rodek(-,tevoni(tamvi,vix)))"},
        {"lutia", "lutov(glonk,rodek(-,tevoni(tamvi,vix)))"},  // a leaf
        {"rodek", "lutov(glonk,tevoni(tamvi,vix))"},           // only a right child
        {"TEvoni", "lutov(glonk,tamvi(-,vix))"},               // two children: the predecessor's name moves up
        {"LUTOV", "glonk(-,tamvi(-,vix))"},                    // the root with two children
        {"Tamvi", "glonk(-,vix)"},
        {"Vix", "glonk"},
        {"glOnk", "-"},
    };
    for (const RemovalStep& step : steps) {
        const int nodesBefore = card(nullptr, tree);
        const bool present = isIn(step.key, tree) != 0;
        tree = removeTree(step.key, tree);
        EXPECT_EQ(shapeOf(tree), step.shape) << "after removing " << step.key;
        EXPECT_EQ(card(nullptr, tree), nodesBefore - (present ? 1 : 0));
        ASSERT_TRUE(verifyTree(tree, baseline())) << "after removing " << step.key;
    }
    EXPECT_EQ(tree, nullptr);
}

TEST_F(RemoveTreeTest, PredecessorWithALeftSubtree) {
    // The predecessor of "m" is "k", whose left child "j" takes its place.
    Tree tree = build({"m", "d", "t", "b", "k", "j"});
    tree = removeTree("M", tree);
    EXPECT_EQ(shapeOf(tree), "k(d(b,j),t)");
    EXPECT_TRUE(verifyTree(tree, baseline(), {"b", "d", "j", "k", "t"}));
    tree = destroyTree(tree);
}

TEST_F(RemoveTreeTest, OnlyALeftChildTakesThePlace) {
    Tree tree = build({"m", "d", "b"});
    tree = removeTree("d", tree);
    EXPECT_EQ(shapeOf(tree), "m(b,-)");
    EXPECT_TRUE(verifyTree(tree, baseline()));
    tree = destroyTree(tree);
}

TEST_F(RemoveTreeTest, NothingToRemove) {
    EXPECT_EQ(removeTree("", mkEmpty()), nullptr);
    EXPECT_EQ(removeTree(nullptr, mkEmpty()), nullptr);
    Tree tree = build({"b", "a", "c"});
    Tree const root = tree;
    for (const char* key : {static_cast<const char*>(nullptr), "", "bb", "d"}) {
        tree = removeTree(key, tree);
        EXPECT_EQ(tree, root);
        EXPECT_EQ(shapeOf(tree), "b(a,c)");
    }
    tree = destroyTree(tree);
}

struct PartCase {
    const char* label;
    std::vector<const char*> names;  // appended in order to the empty tree
    const char* key;
    std::string shape;  // shape afterwards
};

void PrintTo(const PartCase& testCase, std::ostream* out) { *out << testCase.label; }

class RemovePartTreeTest : public CountedMemoryTest, public ::testing::WithParamInterface<PartCase> {};

TEST_P(RemovePartTreeTest, CutsTheSubtree) {
    const PartCase& c = GetParam();
    Tree tree = mkEmpty();
    for (const char* name : c.names) {
        tree = append(name, tree);
    }
    tree = removePartTree(c.key, tree);
    EXPECT_EQ(shapeOf(tree), c.shape);
    // verifyTree also proves that every cut node was released: memcount
    // accounts for exactly the nodes left.
    EXPECT_TRUE(verifyTree(tree, baseline()));
    tree = destroyTree(tree);
}

const std::vector<const char*> kCutNames{"eins",  "drei",   "jorvel", "alrum",  "akvo",
                                         "kesta", "brodik", "amtur",  "bulvan", "sieben"};

INSTANTIATE_TEST_SUITE_P(
    Cuts, RemovePartTreeTest,
    ::testing::Values(PartCase{"Absent", {"eins", "zwei", "drei"}, "nicht drin", "eins(drei,zwei)"},
                      PartCase{"Null", {"eins", "zwei", "drei"}, nullptr, "eins(drei,zwei)"},
                      PartCase{"Empty", {}, "hallo", "-"},
                      PartCase{"Leaf", {"eins", "zwei", "drei"}, "zwei", "eins(drei,-)"},
                      PartCase{"Root", {"eins", "zwei", "drei"}, "eins", "-"},
                      PartCase{"ChildWithSubtree", kCutNames, "Jorvel",
                               "eins(drei(alrum(akvo,brodik(amtur,bulvan)),-),-)"},
                      PartCase{"TwoLevelsDown", kCutNames, "ALRUM", "eins(drei,jorvel(-,kesta(-,sieben)))"},
                      PartCase{"DeepLeaf", kCutNames, "bulvan",
                               "eins(drei(alrum(akvo,brodik(amtur,-)),-),jorvel(-,kesta(-,sieben)))"}),
    [](const ::testing::TestParamInfo<PartCase>& testCase) { return std::string(testCase.param.label); });

}  // namespace
}  // namespace treelib_test
