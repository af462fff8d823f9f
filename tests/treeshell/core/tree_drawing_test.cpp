// The drawing to any stream: byte for byte what the library draws on
// standard output, for shapes that reach the corners of the library's own
// drawing (deep indentation, long names, every byte), and write failures
// that show on the stream.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "counted_memory_test.h"
#include "memory_stream.h"
#include "process_capture.h"
#include "small_stack.h"
#include "test_names.h"
#include "tree_checker.h"
#include "tree_shapes.h"
#include "treelib/tree.h"
#include "treeshell/core/tree_drawing.h"

namespace treeshell {
namespace {

using treelib::Tree;
using treelib_test::rightChain;

// A tree to draw, built from the empty tree.
struct DrawingCase {
    const char* label;  // names the case in the test's name
    Tree (*build)();    // the tree; the test releases it
};

// Every byte from 0x01 to 0xFF, in order, as one name.
std::string everyByte() {
    std::string name;
    for (int byte = 1; byte <= 0xFF; ++byte) {
        name += static_cast<char>(byte);
    }
    return name;
}

// The tree that appending `names` in order to the empty tree makes.
Tree appendAll(const std::vector<std::string>& names) {
    Tree tree = treelib::mkEmpty();
    for (const std::string& name : names) {
        tree = treelib::append(name.c_str(), tree);
    }
    return tree;
}

const DrawingCase kDrawingCases[] = {
    {"Empty", [] { return treelib::mkEmpty(); }},
    {"OneName", [] { return appendAll({"Hallo"}); }},
    {"SevenNames",
     [] {
         return appendAll({"Hallo", "Berok", "Lotrix", "bemla", "Zora", "Karl", "Anna"});
     }},
    // Indentation far beyond the library's short lines, on both sides.
    {"RightChain", [] { return rightChain(600); }},
    {"LeftChain", [] { return treelib::sortToLeft(rightChain(600)); }},
    {"LongAndOddNames",
     [] {
         return appendAll({"m", std::string(5000, 'x'), everyByte(), " ", ""});
     }},
};

using treelib_test::PrintTo;

class TreeDrawingTest : public treelib_test::CountedMemoryTest, public ::testing::WithParamInterface<DrawingCase> {};

TEST_P(TreeDrawingTest, AnyStreamGetsWhatTheLibraryDrawsOnStandardOutput) {
    Tree tree = GetParam().build();
    const std::string expected = treelib_test::captureStdout([tree] { treelib::output(tree); });
    treelib_test::MemoryStream stream;
    treelib::outputTo(stream.file(), tree);
    EXPECT_EQ(stream.text(), expected);
    EXPECT_EQ(treelib_test::captureStdout([tree] { treelib::outputTo(stdout, tree); }), expected);
    tree = treelib::destroyTree(tree);
}

TEST_P(TreeDrawingTest, TheMeasuredSizeIsTheDrawingsOwn) {
    Tree tree = GetParam().build();
    treelib_test::MemoryStream stream;
    treelib::outputTo(stream.file(), tree);
    const DrawingSize size = measureDrawing(tree);
    EXPECT_EQ(size.bytes, stream.text().size());
    EXPECT_EQ(size.names, static_cast<std::uint64_t>(treelib::card(nullptr, tree)));
    EXPECT_EQ(size.depth, static_cast<std::uint64_t>(treelib_test::heightOf(tree)));
    tree = treelib::destroyTree(tree);
}

TEST_P(TreeDrawingTest, DrawnUpToTheLimitAndAnnouncedPastIt) {
    Tree tree = GetParam().build();
    const DrawingSize size = measureDrawing(tree);
    treelib_test::MemoryStream drawn;
    drawOrAnnounce(drawn.file(), tree, size.bytes, Language::kGerman);
    EXPECT_EQ(drawn.text(), treelib_test::captureStdout([tree] { treelib::output(tree); }));
    const std::string names = std::to_string(size.names);
    const std::string depth = std::to_string(size.depth);
    const std::string bytes = std::to_string(size.bytes);
    struct Announcement {
        Language language;
        std::string announcement;
    };
    const std::array<Announcement, 2> announcements{{
        {Language::kEnglish, "(the drawing of " + names + (size.names == 1 ? " name" : " names") + ", depth " + depth +
                                 ", would be " + bytes + " bytes: not shown; \"output\" draws it)\n"},
        {Language::kGerman, "(die Zeichnung von " + names + " Namen, Tiefe " + depth + ", w\u00e4re " + bytes +
                                " Bytes lang: nicht gezeigt; \"output\" zeichnet sie)\n"},
    }};
    for (const auto& expected : announcements) {
        treelib_test::MemoryStream announced;
        drawOrAnnounce(announced.file(), tree, size.bytes - 1, expected.language);
        EXPECT_EQ(announced.text(), expected.announcement);
    }
    tree = treelib::destroyTree(tree);
}

INSTANTIATE_TEST_SUITE_P(Shapes, TreeDrawingTest, ::testing::ValuesIn(kDrawingCases), treelib_test::labelOf);

TEST_F(TreeDrawingTest, DeepChainNeedsNoDeepCallStack) {
    // Deep enough that a walk recursing once per level overflows the small
    // stack, short enough that the drawing (the sum of the indentations)
    // stays near 50 MB.
    Tree tree = rightChain(5000);
    std::FILE* sink = std::fopen("/dev/null", "w");
    ASSERT_NE(sink, nullptr);
    treelib_test::onSmallStack([&] { treelib::outputTo(sink, tree); });
    EXPECT_EQ(std::ferror(sink), 0);
    std::fclose(sink);
    tree = treelib::destroyTree(tree);
}

TEST_F(TreeDrawingTest, ALongChainIsMeasuredWithoutDrawingOnASmallStack) {
    // Its drawing would be about 20 GB: more than 32 bits count, and more
    // than could be drawn to measure it.
    constexpr std::uint64_t kLength = 100000;
    Tree tree = rightChain(static_cast<int>(kLength));
    DrawingSize size;
    treelib_test::onSmallStack([&] { size = measureDrawing(tree); });
    // Level l (from 0) holds a name of 7 bytes and an empty left child on
    // level l + 1; the last name has a second empty child.
    std::uint64_t expected = 0;
    for (std::uint64_t level = 0; level < kLength; ++level) {
        expected += 4 * level + 3 + 7 + 1;
        expected += 4 * (level + 1) + 3 + 4 + 1;
    }
    expected += 4 * kLength + 3 + 4 + 1;
    EXPECT_EQ(size.bytes, expected);
    EXPECT_GT(size.bytes, std::uint64_t{1} << 34U);
    EXPECT_EQ(size.names, kLength);
    EXPECT_EQ(size.depth, kLength);
    tree = treelib::destroyTree(tree);
}

TEST_F(TreeDrawingTest, AFailedWriteShowsOnTheStream) {
    Tree tree = appendAll({"Hallo", "Berok"});
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    treelib::outputTo(full, tree);
    std::fflush(full);
    EXPECT_NE(std::ferror(full), 0);
    std::fclose(full);
    tree = treelib::destroyTree(tree);
}

}  // namespace
}  // namespace treeshell
