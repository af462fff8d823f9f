// The drawing that output writes.
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "counted_memory_test.h"
#include "process_capture.h"
#include "tree_checker.h"
#include "treelib/tree.h"

namespace treelib_test {
namespace {

using namespace treelib;

std::string drawing(Tree tree) {
    return captureStdout([tree] { output(tree); });
}

struct DrawingCase {
    const char* label;
    std::vector<const char*> names;  // appended in order to the empty tree
    std::string expected;
};

void PrintTo(const DrawingCase& testCase, std::ostream* out) { *out << testCase.label; }

class OutputTest : public CountedMemoryTest, public ::testing::WithParamInterface<DrawingCase> {};

TEST_P(OutputTest, DrawsEveryNodeAndEveryMissingChild) {
    const DrawingCase& c = GetParam();
    Tree tree = build({});
    for (const char* name : c.names) {
        tree = append(name, tree);
    }
    const std::string shapeBefore = shapeOf(tree);
    EXPECT_EQ(drawing(tree), c.expected);
    // Drawing leaves every link as it was.
    EXPECT_EQ(shapeOf(tree), shapeBefore);
    EXPECT_TRUE(verifyTree(tree, baseline()));
    tree = destroyTree(tree);
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, OutputTest,
    ::testing::Values(
        DrawingCase{"Empty", {}, "|--NULL\n"}, DrawingCase{"OneNode", {"test"}, "|--test\n    |--NULL\n    |--NULL\n"},
        DrawingCase{"EmptyName", {""}, "|--\n    |--NULL\n    |--NULL\n"},
        DrawingCase{"FormatConversionsAreData", {"%s%n%d"}, "|--%s%n%d\n    |--NULL\n    |--NULL\n"},
        DrawingCase{"OnlyLeftChild", {"b", "a"}, "|--b\n    |--a\n        |--NULL\n        |--NULL\n    |--NULL\n"},
        DrawingCase{"OnlyRightChild", {"a", "b"}, "|--a\n    |--NULL\n    |--b\n        |--NULL\n        |--NULL\n"},
        DrawingCase{"LeftSubtreeBeforeRight",
                    {"test", "zwei", "jovik", "hier", "LANGSAM"},
                    "|--test\n"
                    "    |--jovik\n"
                    "        |--hier\n"
                    "            |--NULL\n"
                    "            |--NULL\n"
                    "        |--LANGSAM\n"
                    "            |--NULL\n"
                    "            |--NULL\n"
                    "    |--zwei\n"
                    "        |--NULL\n"
                    "        |--NULL\n"},
        DrawingCase{"RightChainOfThree",
                    {"a", "b", "c"},
                    "|--a\n"
                    "    |--NULL\n"
                    "    |--b\n"
                    "        |--NULL\n"
                    "        |--c\n"
                    "            |--NULL\n"
                    "            |--NULL\n"},
        DrawingCase{"ZigZag",
                    {"d", "a", "c", "b"},
                    "|--d\n"
                    "    |--a\n"
                    "        |--NULL\n"
                    "        |--c\n"
                    "            |--b\n"
                    "                |--NULL\n"
                    "                |--NULL\n"
                    "            |--NULL\n"
                    "    |--NULL\n"}),
    [](const ::testing::TestParamInfo<DrawingCase>& testCase) { return std::string(testCase.param.label); });

// The drawing written the plain recursive way, to compare with on shapes
// too many to list by hand.
void drawRecursively(const TreeNode* node, int indent, std::string& text) {
    text.append(static_cast<std::size_t>(indent), ' ');
    if (node == nullptr) {
        text += "|--NULL\n";
        return;
    }
    text += "|--";
    text += node->name;
    text += '\n';
    drawRecursively(node->left, indent + 4, text);
    drawRecursively(node->right, indent + 4, text);
}

using OutputShapesTest = CountedMemoryTest;

TEST_F(OutputShapesTest, RandomTreesDrawAsTheRecursiveDefinitionSays) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (int round = 0; round < 200; ++round) {
        Tree tree = mkEmpty();
        const int size = static_cast<int>(random() % 40);
        for (int i = 0; i < size; ++i) {
            tree = append(std::to_string(random() % 100).c_str(), tree);
        }
        std::string expected;
        drawRecursively(tree, 0, expected);
        const std::string shapeBefore = shapeOf(tree);
        ASSERT_EQ(drawing(tree), expected) << "tree " << shapeBefore;
        ASSERT_EQ(shapeOf(tree), shapeBefore);
        tree = destroyTree(tree);
    }
}

TEST_F(OutputShapesTest, LongNamesArePrintedWhole) {
    const std::string name(1 << 20, 'x');
    Tree tree = mkOne(name.c_str());
    EXPECT_EQ(drawing(tree), "|--" + name + "\n    |--NULL\n    |--NULL\n");
    tree = destroyTree(tree);
}

TEST_F(OutputShapesTest, DeepIndentationIsExact) {
    // 100 levels need 400 blanks: more than one block of them.
    Tree tree = mkEmpty();
    for (int i = 100; i < 200; ++i) {
        tree = append(std::to_string(i).c_str(), tree);
    }
    std::string expected;
    drawRecursively(tree, 0, expected);
    EXPECT_EQ(drawing(tree), expected);
    tree = destroyTree(tree);
}

}  // namespace
}  // namespace treelib_test
