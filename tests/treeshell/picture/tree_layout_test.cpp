// The layout of pictures, in memory only: boxes in in-order columns and
// depth rows, sized by their labels, one link per parent-child pair, the
// picture's size; the tree left as it was; chains on a small stack. The
// tidy arrangement's own checks are in tidy_layout_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "counted_memory_test.h"
#include "layout_checker.h"
#include "small_stack.h"
#include "test_names.h"
#include "tree_checker.h"
#include "tree_shapes.h"
#include "treelib/counted_memory.h"
#include "treelib/tree.h"
#include "treeshell/picture/name_text.h"
#include "treeshell/picture/tree_layout.h"

namespace treeshell {
namespace {

using treelib::Tree;
using treelib::TreeNode;
using treelib_test::rightChain;

// Checks `layout` against `tree`: a box per node in in-order, at the row
// of its depth, as wide as its label needs, left of the next one with one
// gap between; a link for exactly each parent-child pair; the picture
// around every box with its margin.
::testing::AssertionResult laysOut(const TreeLayout& layout, Tree tree) {
    const std::vector<const TreeNode*> nodes = treelib_test::inOrderNodes(tree);
    if (layout.boxes.size() != nodes.size()) {
        return ::testing::AssertionFailure() << layout.boxes.size() << " boxes for " << nodes.size() << " nodes";
    }
    long right = 0;
    long bottom = 0;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const LayoutBox& box = layout.boxes[i];
        const long depth = treelib::ord(nodes[i]->name, tree) - 1;
        const long labelWidth = nameText(nodes[i]->name).columns * 9 + 16;
        const long expectedX = i == 0 ? kPictureMargin : layout.boxes[i - 1].x + layout.boxes[i - 1].width + 10;
        if (box.name.data() != nodes[i]->name || box.index != i || box.depth != depth ||
            box.y != kPictureMargin + depth * 64 || box.height != 26 || box.width != std::max(28L, labelWidth) ||
            box.x != expectedX) {
            return ::testing::AssertionFailure() << "box " << i << " (" << nodes[i]->name << ") at x " << box.x << " y "
                                                 << box.y << " width " << box.width << " depth " << box.depth;
        }
        right = box.x + box.width;
        bottom = std::max(bottom, box.y + box.height);
    }
    if (::testing::AssertionResult links = svg_test::linksAreParentChildPairs(layout, nodes); !links) {
        return links;
    }
    if (layout.width != right + kPictureMargin || layout.height != bottom + kPictureMargin) {
        return ::testing::AssertionFailure() << "picture " << layout.width << " x " << layout.height;
    }
    return ::testing::AssertionSuccess();
}

// A tree to lay out: names appended in order, then optionally reshaped.
struct LayoutCase {
    const char* label;               // names the case in the test's name
    std::vector<std::string> names;  // appended in this order
    treelib::TreeOp reshape;         // applied afterwards, or null
};

const std::vector<std::string> kFifteen = {"Hallo", "Berok", "Lotrix", "bemla",  "Lavunda", "pirla",  "RAVO",  "jorvel",
                                           "alrum", "akvo",  "kesta",  "brodik", "amtur",   "bulvan", "sieben"};

const LayoutCase kLayoutCases[] = {
    {"OneName", {"Hallo"}, nullptr},
    {"Fifteen", kFifteen, nullptr},
    {"FifteenBalanced", kFifteen, treelib::sortToBalance},
    {"FifteenAsLeftChain", kFifteen, treelib::sortToLeft},
    {"LabelsOfEveryWidth", {"m", "", "a", "\x01\\", std::string(40, 'w'), "<&>", "\xFC", "\x7F\x7F"}, nullptr},
};

using treelib_test::PrintTo;

class TreeLayoutTest : public treelib_test::CountedMemoryTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(TreeLayoutTest, PlacesEveryNodeAndLinksEveryChild) {
    Tree tree = treelib::mkEmpty();
    for (const std::string& name : GetParam().names) {
        tree = treelib::append(name.c_str(), tree);
    }
    if (GetParam().reshape != nullptr) {
        tree = GetParam().reshape(tree);
    }
    const std::string before = treelib_test::shapeOf(tree);
    const TreeLayout layout = layOutTree(tree, Arrangement::kInOrder);
    EXPECT_EQ(treelib_test::shapeOf(tree), before) << "the tree was changed";
    EXPECT_TRUE(laysOut(layout, tree));
    tree = treelib::destroyTree(tree);
}

INSTANTIATE_TEST_SUITE_P(Shapes, TreeLayoutTest, ::testing::ValuesIn(kLayoutCases), treelib_test::labelOf);

TEST_F(TreeLayoutTest, TheEmptyTreeHasRoomForItsMarkOnly) {
    const TreeLayout layout = layOutTree(treelib::mkEmpty(), Arrangement::kInOrder);
    EXPECT_TRUE(layout.boxes.empty());
    EXPECT_TRUE(layout.links.empty());
    EXPECT_EQ(layout.width, 2 * kPictureMargin + kEmptyMarkSize + kEmptyCaptionGap + 90);
    EXPECT_EQ(layout.height, 2 * kPictureMargin + kEmptyMarkSize);
}

TEST_F(TreeLayoutTest, LongChainsNeedNoDeepCallStack) {
    for (const bool left : {false, true}) {
        Tree tree = rightChain(100000);
        if (left) {
            tree = treelib::sortToLeft(tree);
        }
        TreeLayout layout;
        treelib_test::onSmallStack([&] { layout = layOutTree(tree, Arrangement::kInOrder); });
        ASSERT_EQ(layout.boxes.size(), 100000U);
        EXPECT_EQ(layout.links.size(), 99999U);
        EXPECT_EQ(layout.boxes[left ? 0 : 99999].depth, 99999);
        EXPECT_EQ(layout.height, 2 * kPictureMargin + 99999L * 64 + 26);
        tree = treelib::destroyTree(tree);
    }
}

}  // namespace
}  // namespace treeshell
