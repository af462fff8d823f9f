// The drawing that output writes.
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <numeric>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "counted_memory_test.h"
#include "process_capture.h"
#include "test_names.h"
#include "tree_checker.h"
#include "tree_shapes.h"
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

using treelib_test::PrintTo;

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

// Names that sort as their numbers do.
std::string numbered(int i) { return std::to_string(100000 + i); }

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
                                           DeepShape{"ZigZagOf400", [] { return zigzagChain(400); }},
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

// How the nodes of a copy of a tree are allocated, by their position in
// pre-order. Trees built by append have each node allocated after its
// parent, so their children usually lie at higher addresses; the walk must
// not depend on that.
enum class Allocation {
    Reversed,  // the last node in pre-order first: children before their parents
    Shuffled,  // in a seeded random order
};

void PrintTo(Allocation order, std::ostream* out) { *out << (order == Allocation::Reversed ? "reversed" : "shuffled"); }

// A tree of the same shape and names as `tree`, whose nodes are allocated
// in `order`; `tree` itself is destroyed.
Tree reallocated(Tree tree, Allocation order) {
    std::vector<TreeNode*> nodes;
    std::vector<TreeNode*> stack{tree};
    while (!stack.empty()) {
        TreeNode* const node = stack.back();
        stack.pop_back();
        if (node != nullptr) {
            nodes.push_back(node);
            stack.push_back(node->right);
            stack.push_back(node->left);
        }
    }
    std::vector<std::size_t> positions(nodes.size());
    std::iota(positions.begin(), positions.end(), std::size_t{0});
    if (order == Allocation::Reversed) {
        std::reverse(positions.begin(), positions.end());
    } else {
        // NOLINTNEXTLINE(cert-msc32-c,cert-msc51-cpp): the same order every run
        std::shuffle(positions.begin(), positions.end(), std::mt19937(29U));
    }
    std::unordered_map<const TreeNode*, TreeNode*> copyOf{{nullptr, nullptr}};
    for (const std::size_t position : positions) {
        copyOf[nodes[position]] = mkOne(nodes[position]->name);
    }
    for (TreeNode* const node : nodes) {
        copyOf[node]->left = copyOf[node->left];
        copyOf[node]->right = copyOf[node->right];
    }
    Tree const copy = copyOf[tree];
    tree = destroyTree(tree);
    return copy;
}

// How many links of `tree` lead to a node at a lower address than their own.
int linksDownInMemory(Tree tree) {
    int count = 0;
    std::vector<const TreeNode*> stack{tree};
    while (!stack.empty()) {
        const TreeNode* const node = stack.back();
        stack.pop_back();
        for (const TreeNode* const child : {node->left, node->right}) {
            if (child != nullptr) {
                count += std::less<const TreeNode*>{}(child, node) ? 1 : 0;
                stack.push_back(child);
            }
        }
    }
    return count;
}

// A left chain of 140 names with a random tree of 3,000 below its last
// node: the walk keeps no more subtrees pending by then and threads all
// of the random tree.
Tree randomTreeBelowALeftChain() {
    Tree tree = mkEmpty();
    for (int i = 140; i > 0; --i) {
        tree = append(numbered(900000 + i).c_str(), tree);
    }
    std::mt19937 random(31U);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same tree every run
    for (int i = 0; i < 3000; ++i) {
        tree = append(numbered(static_cast<int>(random() % 800000)).c_str(), tree);
    }
    return tree;
}

class OutputReallocatedShapesTest : public CountedMemoryTest,
                                    public ::testing::WithParamInterface<std::tuple<DeepShape, Allocation>> {};

TEST_P(OutputReallocatedShapesTest, DrawAsTheRecursiveDefinitionSays) {
    const auto& [shape, order] = GetParam();
    Tree tree = reallocated(shape.make(), order);
    ASSERT_GT(linksDownInMemory(tree), 0) << "every child lies above its parent";
    std::string expected;
    drawRecursively(tree, 0, expected);
    const std::string shapeBefore = shapeOf(tree);
    EXPECT_TRUE(drawing(tree) == expected);
    EXPECT_EQ(shapeOf(tree), shapeBefore);
    EXPECT_TRUE(verifyTree(tree, baseline()));
    tree = destroyTree(tree);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, OutputReallocatedShapesTest,
    ::testing::Combine(::testing::Values(DeepShape{"LeftChainOf300", [] { return leftChain(300); }},
                                         DeepShape{"LeftSpineWithRightLeaves300",
                                                   [] { return leftSpineWithRightLeaves(300); }},
                                         DeepShape{"ZigZagOf400", [] { return zigzagChain(400); }},
                                         DeepShape{"RandomTreeBelowALeftChain", randomTreeBelowALeftChain}),
                       ::testing::Values(Allocation::Reversed, Allocation::Shuffled)),
    [](const ::testing::TestParamInfo<std::tuple<DeepShape, Allocation>>& shape) {
        return std::string(std::get<0>(shape.param).label) +
               (std::get<1>(shape.param) == Allocation::Reversed ? "Reversed" : "Shuffled");
    });

// What output hands to stdout, and in which writes.
struct Writes {
    std::string text;                // every byte, in order
    std::vector<std::size_t> sizes;  // the size of each write
};

// Draws `tree` with stdout an unbuffered stream that keeps each write, so
// that the blocks output hands over can be told apart.
Writes drawnInWrites(Tree tree) {
    Writes writes;
    cookie_io_functions_t functions{};
    functions.write = [](void* cookie, const char* bytes, std::size_t size) -> ssize_t {
        auto* const into = static_cast<Writes*>(cookie);
        into->text.append(bytes, size);
        into->sizes.push_back(size);
        return static_cast<ssize_t>(size);
    };
    FILE* const stream = fopencookie(&writes, "w", functions);
    if (stream == nullptr) {
        ADD_FAILURE() << "fopencookie failed";
        return writes;
    }
    std::setvbuf(stream, nullptr, _IONBF, 0);
    FILE* const real = stdout;
    stdout = stream;
    output(tree);
    stdout = real;
    std::fclose(stream);
    return writes;
}

// The block the drawing is assembled in, and the longest line that is
// assembled in place (indentation and name).
constexpr std::size_t kBlock = std::size_t{128} * 1024;
constexpr std::size_t kInPlace = 1024;

// Bytes of the block left when the line at `offset` of a drawing begins:
// the block starts afresh at each write.
std::size_t roomAt(const Writes& writes, std::size_t offset) {
    std::size_t blockStart = 0;
    for (const std::size_t size : writes.sizes) {
        if (blockStart + size >= offset) {
            break;
        }
        blockStart += size;
    }
    return kBlock - (offset - blockStart);
}

// A name of `length` bytes that sorts by `prefix`.
std::string nameOf(const std::string& prefix, std::size_t length) {
    std::string name(length, 'x');
    name.replace(0, prefix.size(), prefix);
    return name;
}

using OutputBlockEndTest = CountedMemoryTest;

// The root's long line leaves `room` bytes of the block, and the next line
// takes all that is assembled in place (every room up to well past what
// such a line needs), or one byte more (every seventh room).
TEST_F(OutputBlockEndTest, LinesRightAfterALongOneLeavingLittleRoomAreExact) {
    for (const auto& [childName, step] :
         {std::pair{kInPlace - 4, std::size_t{1}}, std::pair{kInPlace - 3, std::size_t{7}}}) {
        for (std::size_t room = 0; room <= 2200; room += step) {
            Tree tree = mkOne(nameOf("z", kBlock - room - 4).c_str());
            tree = append(nameOf("a", childName).c_str(), tree);
            std::string expected;
            drawRecursively(tree, 0, expected);
            const Writes writes = drawnInWrites(tree);
            const bool same = writes.text == expected;
            tree = destroyTree(tree);
            ASSERT_TRUE(same) << "name of " << childName << " bytes at level 1 with " << room << " bytes left";
        }
    }
}

// A left chain whose line just above a long name at `level` is long
// enough to move that name's line to any place in the block: at level 256
// the indentation alone fills a line assembled in place, at 257 it is
// more. The long name's line begins with every 13th room from 0 to past
// 2 KiB.
TEST_F(OutputBlockEndTest, LongNamesAtLevel256AndBelowBeginningNearTheEndOfTheBlockAreExact) {
    for (const int level : {256, 257}) {
        const auto deepChain = [level](std::size_t parentName) {
            Tree tree = mkEmpty();
            for (int i = 0; i < level - 1; ++i) {
                tree = append(numbered(900 - i).c_str(), tree);
            }
            tree = append(nameOf("03", parentName).c_str(), tree);
            return append(nameOf("02", 3000).c_str(), tree);
        };
        const std::string probeStart = "\n" + std::string(4 * static_cast<std::size_t>(level), ' ') + "|--02";
        // Where the long name's line begins with a short name above it;
        // each byte more there takes one byte off its room.
        Tree tree = deepChain(10);
        const Writes first = drawnInWrites(tree);
        tree = destroyTree(tree);
        const std::size_t offset = first.text.find(probeStart);
        ASSERT_NE(offset, std::string::npos);
        const std::size_t roomThen = roomAt(first, offset + 1);
        for (std::size_t room = 0; room <= 2200; room += 13) {
            tree = deepChain(10 + (roomThen + kBlock - room) % kBlock);
            std::string expected;
            drawRecursively(tree, 0, expected);
            const Writes writes = drawnInWrites(tree);
            const bool same = writes.text == expected;
            const std::size_t roomFound = roomAt(writes, expected.find(probeStart) + 1);
            tree = destroyTree(tree);
            ASSERT_TRUE(same) << "level " << level << " with " << room << " bytes left";
            ASSERT_EQ(roomFound, room) << "level " << level;
        }
    }
}

// A name whose byte at the end of what fits in place, or right after it,
// is a control byte or one above 127: the line is the name whole, at every
// level where a line is assembled in place.
TEST_F(OutputBlockEndTest, OddBytesAtTheInPlaceLimitArePrintedAsTheyAre) {
    for (const int level : {0, 1, 100, 255}) {
        const std::size_t fits = kInPlace - 4 * static_cast<std::size_t>(level);
        for (const char odd : {'\x01', '\x1f', '\x7f', '\x80', '\xc3', '\xff'}) {
            for (const std::size_t at : {fits - 1, fits, fits + 1}) {
                Tree tree = mkEmpty();
                for (int i = 0; i < level; ++i) {
                    tree = append(numbered(900 - i).c_str(), tree);
                }
                std::string name = nameOf("0", at + 2);
                name[at] = odd;
                tree = append(name.c_str(), tree);
                std::string expected;
                drawRecursively(tree, 0, expected);
                const bool same = drawing(tree) == expected;
                tree = destroyTree(tree);
                ASSERT_TRUE(same) << "level " << level << ", byte " << static_cast<int>(static_cast<unsigned char>(odd))
                                  << " at " << at;
            }
        }
    }
}

}  // namespace
}  // namespace treelib_test
