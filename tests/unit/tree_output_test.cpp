// The drawing that output writes.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "counted_memory_test.h"
#include "process_capture.h"
#include "test_names.h"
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
    treelib_test::labelOf);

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

// Shapes that the drawing walks in its less common ways: deeper than it
// keeps pending subtrees for, with long lines, or with a drawing larger
// than the block it assembles lines in.
struct DeepShape {
    const char* label;
    std::function<Tree()> make;
};

void PrintTo(const DeepShape& shape, std::ostream* out) { *out << shape.label; }

// Names that sort as their numbers do.
std::string numbered(int i) { return std::to_string(100000 + i); }

// A chain along the left links, `length` deep.
Tree leftChain(int length) {
    Tree tree = mkEmpty();
    for (int i = length; i > 0; --i) {
        tree = append(numbered(2 * i).c_str(), tree);
    }
    return tree;
}

// A left chain whose every node also has a right child, so that every
// level leaves a real subtree to come back for.
Tree leftSpineWithRightLeaves(int length) {
    Tree tree = mkEmpty();
    for (int i = length; i > 0; --i) {
        tree = append(numbered(4 * i).c_str(), tree);
        tree = append(numbered(4 * i + 1).c_str(), tree);
    }
    return tree;
}

// A chain along the right links, `length` deep.
Tree rightChain(int length) {
    Tree tree = mkEmpty();
    for (int i = 0; i < length; ++i) {
        tree = append(numbered(i).c_str(), tree);
    }
    return tree;
}

// A path that turns at every level, `length` deep.
Tree zigZag(int length) {
    Tree tree = mkEmpty();
    int low = 0;
    int high = 4 * length;
    for (int i = 0; i < length; ++i) {
        if (i % 2 == 0) {
            tree = append(numbered(high).c_str(), tree);
            high -= 2;
        } else {
            tree = append(numbered(low).c_str(), tree);
            low += 2;
        }
    }
    return tree;
}

Tree randomTree(unsigned seed, int size) {
    std::mt19937 random(seed);
    Tree tree = mkEmpty();
    for (int i = 0; i < size; ++i) {
        tree = append(std::to_string(random()).c_str(), tree);
    }
    return tree;
}

class OutputDeepShapesTest : public CountedMemoryTest, public ::testing::WithParamInterface<DeepShape> {};

TEST_P(OutputDeepShapesTest, DrawAsTheRecursiveDefinitionSays) {
    Tree tree = GetParam().make();
    std::string expected;
    drawRecursively(tree, 0, expected);
    const std::string shapeBefore = shapeOf(tree);
    EXPECT_EQ(drawing(tree), expected);
    EXPECT_EQ(shapeOf(tree), shapeBefore);
    EXPECT_TRUE(verifyTree(tree, baseline()));
    tree = destroyTree(tree);
}

INSTANTIATE_TEST_SUITE_P(Shapes, OutputDeepShapesTest,
                         ::testing::Values(DeepShape{"LeftChainOf300", [] { return leftChain(300); }},
                                           DeepShape{"LeftSpineWithRightLeaves300",
                                                     [] { return leftSpineWithRightLeaves(300); }},
                                           DeepShape{"ZigZagOf400", [] { return zigZag(400); }},
                                           DeepShape{"RightChainOf300", [] { return rightChain(300); }},
                                           // A drawing of some 3 MB.
                                           DeepShape{"Random20000", [] { return randomTree(2026U, 20000); }}),
                         treelib_test::labelOf);

TEST_F(OutputShapesTest, LinesAroundEveryLengthLimitAreExact) {
    // Lines of 1,000 to 1,100 bytes of indentation and name, across the
    // length up to which lines are assembled in place, and enough of them
    // (some 250 KB) that such lines also meet the end of the block.
    std::mt19937 random(5U);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same names every run
    Tree tree = mkEmpty();
    for (int length = 1000; length <= 1100; ++length) {
        for (int copy = 0; copy < 2; ++copy) {
            std::string name = std::to_string(random());
            name.resize(static_cast<std::size_t>(length), 'x');
            tree = append(name.c_str(), tree);
        }
    }
    std::string expected;
    drawRecursively(tree, 0, expected);
    EXPECT_EQ(drawing(tree), expected);
    tree = destroyTree(tree);
}

TEST_F(OutputShapesTest, DrawingStaysInOrderWithTheCallersOwnOutput) {
    Tree tree = randomTree(7U, 3000);
    std::string expected = "before\n";
    drawRecursively(tree, 0, expected);
    expected += "after\n";
    const std::string text = captureStdout([tree] {
        std::printf("before\n");
        output(tree);
        std::printf("after\n");
    });
    EXPECT_EQ(text, expected);
    tree = destroyTree(tree);
}

// Runs `draw` in a child process whose standard output is a device that
// refuses every write, and says whether stdout's error indicator was set
// right after `draw` returned (before any flush) and after a flush.
struct FailedWrite {
    bool errorAfterDrawing = false;
    bool errorAfterFlush = false;
};

FailedWrite drawToFullDevice(const std::function<void()>& draw) {
    const ChildResult result = runInChild([&draw] {
        const int full = open("/dev/full", O_WRONLY);  // NOLINT(cppcoreguidelines-pro-type-vararg)
        if (full < 0) {
            return 99;
        }
        std::fflush(stdout);
        dup2(full, STDOUT_FILENO);
        close(full);
        std::clearerr(stdout);
        draw();
        const bool afterDrawing = std::ferror(stdout) != 0;
        std::fflush(stdout);
        const bool afterFlush = std::ferror(stdout) != 0;
        return (afterDrawing ? 1 : 0) + (afterFlush ? 2 : 0);
    });
    if (result.exitStatus == 99) {
        return {};
    }
    return {(result.exitStatus & 1) != 0, (result.exitStatus & 2) != 0};
}

TEST_F(OutputShapesTest, AFailedWriteShowsInTheStreamsErrorIndicator) {
    if (access("/dev/full", W_OK) != 0) {
        GTEST_SKIP() << "no /dev/full";
    }
    Tree small = build({"test", "zwei", "jovik"});
    Tree large = randomTree(11U, 20000);
    // A small drawing waits in the stream's buffer: the failure shows once
    // the caller flushes, as for anything else written to stdout.
    const FailedWrite smallResult = drawToFullDevice([small] { output(small); });
    EXPECT_TRUE(smallResult.errorAfterFlush);
    // A drawing larger than the stream's buffer is written while it is
    // drawn, and the failure already shows when output returns.
    const FailedWrite largeResult = drawToFullDevice([large] { output(large); });
    EXPECT_TRUE(largeResult.errorAfterDrawing);
    EXPECT_TRUE(largeResult.errorAfterFlush);
    small = destroyTree(small);
    large = destroyTree(large);
}

}  // namespace
}  // namespace treelib_test
