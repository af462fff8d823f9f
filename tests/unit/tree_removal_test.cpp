// removeTree and removePartTree.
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

// One removeTree and the shape it must leave.
struct RemovalStep {
    const char* key;    // the name removed (null allowed)
    std::string shape;  // shape afterwards
};

// A tree built by appending `names`, and removals from it in turn.
struct RemovalCase {
    const char* label;               // names the case in the test's name
    std::vector<const char*> names;  // appended in order to the empty tree
    std::vector<RemovalStep> steps;  // applied in order
};

using treelib_test::PrintTo;

class RemoveTreeTest : public CountedMemoryTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(RemoveTreeTest, LeavesTheShape) {
    const RemovalCase& c = GetParam();
    Tree tree = mkEmpty();
    for (const char* name : c.names) {
        tree = append(name, tree);
    }
    for (const RemovalStep& step : c.steps) {
        const char* const shown = step.key != nullptr ? step.key : "(null)";
        const int nodesBefore = card(nullptr, tree);
        const bool present = isIn(step.key, tree) != 0;
        Tree const root = tree;
        tree = removeTree(step.key, tree);
        EXPECT_EQ(shapeOf(tree), step.shape) << "after removing " << shown;
        EXPECT_EQ(card(nullptr, tree), nodesBefore - (present ? 1 : 0)) << "after removing " << shown;
        if (!present) {
            EXPECT_EQ(tree, root) << "removing the absent " << shown << " changed the root";
        }
        ASSERT_TRUE(verifyTree(tree, baseline())) << "after removing " << shown;
    }
    tree = destroyTree(tree);
}

INSTANTIATE_TEST_SUITE_P(
    Removals, RemoveTreeTest,
    ::testing::Values(
        RemovalCase{"EveryKindOfNodeInTurn",
                    {"lutov", "glonk", "rodek", "tevoni", "tamvi", "lutia", "vix"},
                    {
                        {"nicht drin", "lutov(glonk(-,lutia),rodek(-,tevoni(tamvi,vix)))"},
                        {"lutia", "lutov(glonk,rodek(-,tevoni(tamvi,vix)))"},  // a leaf
                        {"rodek", "lutov(glonk,tevoni(tamvi,vix))"},           // only a right child
                        {"TEvoni", "lutov(glonk,tamvi(-,vix))"},  // two children: the predecessor's name moves up
                        {"LUTOV", "glonk(-,tamvi(-,vix))"},       // the root with two children
                        {"Tamvi", "glonk(-,vix)"},
                        {"Vix", "glonk"},
                        {"glOnk", "-"},
                    }},
        // The predecessor of "m" is "k", whose left child "j" takes its place.
        RemovalCase{"PredecessorWithALeftSubtree", {"m", "d", "t", "b", "k", "j"}, {{"M", "k(d(b,j),t)"}}},
        RemovalCase{"OnlyALeftChildTakesThePlace", {"m", "d", "b"}, {{"d", "m(b,-)"}}},
        // With one child, the child takes the place even when it has a
        // subtree on the far side: the predecessor ("k") does not move up.
        RemovalCase{"OnlyALeftChildWithARightSubtree", {"m", "d", "b", "k"}, {{"m", "d(b,k)"}}},
        RemovalCase{"OnlyARightChildWithALeftSubtree", {"a", "m", "k", "t"}, {{"a", "m(k,t)"}}},
        RemovalCase{"FromTheEmptyTree", {}, {{"", "-"}, {nullptr, "-"}}},
        RemovalCase{"NothingToRemove",
                    {"b", "a", "c"},
                    {{nullptr, "b(a,c)"}, {"", "b(a,c)"}, {"bb", "b(a,c)"}, {"d", "b(a,c)"}}}),
    treelib_test::labelOf);

struct PartCase {
    const char* label;
    std::vector<const char*> names;  // appended in order to the empty tree
    const char* key;
    std::string shape;  // shape afterwards
};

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
    treelib_test::labelOf);

}  // namespace
}  // namespace treelib_test
