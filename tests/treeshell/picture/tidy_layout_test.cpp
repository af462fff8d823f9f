// The tidy layout straight from its function: random trees and chains of
// every kind through the layout checker, compactness where it is cheap to
// check, and trees far deeper than a small call stack allows. Then the
// picture's tidy arrangement (layOutTree with Arrangement::kTidy), in
// memory only: boxes in in-order, sized by their labels, tidy, linked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "counted_memory_test.h"
#include "layout_checker.h"
#include "small_stack.h"
#include "tree_shapes.h"
#include "treeshell/picture/name_text.h"
#include "treeshell/picture/tidy_layout.h"
#include "treeshell/picture/tree_layout.h"

namespace {

using svg_test::PlacedBox;
using treelib::Tree;

// Box widths that vary with the name, odd ones included.
long widthOf(const char* name) { return 3 + 7 * static_cast<long>(std::strlen(name)); }

// The layout of `tree` as boxes for the checker, after checking what the
// layout says of itself: one place per node in pre-order with the node's
// in-order position, its parents and rows, everything within the stated
// width starting at 0.
::testing::AssertionResult laysOutTidily(Tree tree, long gap, bool tight) {
    const treeshell::TidyLayout layout = treeshell::tidyPlaces(tree, widthOf, gap);
    const std::vector<const treelib::TreeNode*> nodes = svg_test::preorderNodes(tree);
    std::vector<PlacedBox> boxes = svg_test::preorderBoxes(tree);
    if (layout.places.size() != boxes.size()) {
        return ::testing::AssertionFailure() << layout.places.size() << " places for " << boxes.size() << " nodes";
    }
    const std::vector<const treelib::TreeNode*> inOrder = treelib_test::inOrderNodes(tree);
    long lowest = 0;
    long highest = 0;
    long rows = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const treeshell::TidyPlace& place = layout.places[i];
        const std::size_t parent = place.parent == treeshell::kNoTidyParent ? svg_test::kNoParentBox : place.parent;
        if (parent != boxes[i].parent || place.depth != boxes[i].depth) {
            return ::testing::AssertionFailure() << "place " << i << " has the wrong parent or row";
        }
        if (place.name != nodes[i]->name || place.inOrder >= inOrder.size() || inOrder[place.inOrder] != nodes[i]) {
            return ::testing::AssertionFailure() << "place " << i << " has the wrong node or in-order position";
        }
        const long width = widthOf(nodes[i]->name);
        const long left = place.centre - width / 2;
        boxes[i].left = static_cast<double>(left);
        boxes[i].width = static_cast<double>(width);
        lowest = i == 0 ? left : std::min(lowest, left);
        highest = i == 0 ? left + width : std::max(highest, left + width);
        rows = std::max(rows, place.depth + 1);
    }
    if (lowest != 0 || highest != layout.width || rows != layout.rows) {
        return ::testing::AssertionFailure()
               << "boxes span " << lowest << " to " << highest << " in " << rows << " rows; the layout says width "
               << layout.width << ", " << layout.rows << " rows";
    }
    return svg_test::isTidyLayout(boxes, static_cast<double>(gap), tight);
}

// Random names of 1 to 12 letters appended in order; repeats change
// nothing.
Tree randomTree(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> length(1, 12);
    std::uniform_int_distribution<int> letter(0, 25);
    Tree tree = treelib::mkEmpty();
    std::string name;
    for (std::size_t i = 0; i < count; ++i) {
        name.assign(static_cast<std::size_t>(length(random)), 'a');
        for (char& c : name) {
            c = static_cast<char>('a' + letter(random));
        }
        tree = treelib::append(name.c_str(), tree);
    }
    return tree;
}

using TidyLayoutTest = treelib_test::CountedMemoryTest;

// A tree for a table of cases, and its title in failure messages.
struct TitledTree {
    const char* title;  // names the tree in failure messages
    Tree tree;          // the tree, released by the test
};
using treelib_test::chainName;
using treelib_test::rightChain;
using treelib_test::zigzagChain;

TEST_F(TidyLayoutTest, EmptyTreeHasNoPlaces) {
    const treeshell::TidyLayout layout = treeshell::tidyPlaces(nullptr, widthOf, 10);
    EXPECT_TRUE(layout.places.empty());
    EXPECT_EQ(layout.width, 0);
    EXPECT_EQ(layout.rows, 0);
}

TEST_F(TidyLayoutTest, RandomTreesAreTidyAndTight) {
    for (const long gap : {0L, 7L, 10L}) {
        for (unsigned seed = 1; seed <= 40; ++seed) {
            Tree tree = randomTree(seed * 37 % 400 + 1, seed);
            EXPECT_TRUE(laysOutTidily(tree, gap, true)) << "seed " << seed << ", gap " << gap;
            tree = treelib::destroyTree(tree);
        }
    }
}

// Shapes where the outlines meet deep down, after threads: a full tree, a
// chain beside a bushy tree, chains of each kind, and sorted orders.
TEST_F(TidyLayoutTest, ChainsAndBalancedTreesAreTidyAndTight) {
    std::vector<TitledTree> shapes = {
        {"right chain", rightChain(300)},
        {"left chain", treelib::sortToLeft(rightChain(300))},
        {"zigzag", zigzagChain(301)},
        {"balanced", treelib::sortToBalance(rightChain(1023))},
        {"balanced, not full", treelib::sortToBalance(rightChain(700))},
        {"one name", rightChain(1)},
        {"root over a chain and a tree",
         build({"m", "l", "k", "j", "i", "h", "t", "q", "w", "p", "r", "u", "x", "o", "s", "v", "y"})},
    };
    for (TitledTree& shape : shapes) {
        EXPECT_TRUE(laysOutTidily(shape.tree, 10, true)) << shape.title;
        shape.tree = treelib::destroyTree(shape.tree);
    }
}

// Both children of the root hold chains that lean towards each other:
// each row holds one node of each, so every row decides the distance.
TEST_F(TidyLayoutTest, InwardChainsKeepApartOnEveryRow) {
    Tree tree = build({"m", "a", "z"});
    const char* inner[] = {"b", "y", "c", "x", "d", "w", "e", "v", "f", "u"};
    for (const char* name : inner) {
        tree = treelib::append(name, tree);
    }
    EXPECT_TRUE(laysOutTidily(tree, 10, true));
    tree = treelib::destroyTree(tree);
}

// Deep trees on a stack far too small for a recursion along the height.
TEST_F(TidyLayoutTest, DeepAndLargeTreesNeedNoDeepStack) {
    std::vector<TitledTree> bigs = {
        {"100,000-name right chain", rightChain(100000)},
        {"100,000-name left chain", treelib::sortToLeft(rightChain(100000))},
        {"100,000-name zigzag", zigzagChain(100000)},
        {"1,000,000 random names", randomTree(1000000, 2026)},
    };
    for (TitledTree& big : bigs) {
        ::testing::AssertionResult result = ::testing::AssertionFailure();
        treelib_test::onSmallStack([&] { result = laysOutTidily(big.tree, 10, false); });
        EXPECT_TRUE(result) << big.title;
        big.tree = treelib::destroyTree(big.tree);
    }
}

// Checks the picture layout `layout` of `tree` in the tidy arrangement: a
// box per node in in-order, numbered so, on the row of its depth, as wide
// as its label needs rounded up to even; a link for exactly each
// parent-child pair; the boxes a tidy layout with the columns' gap of 10;
// the picture around every box with its margin, the leftmost box at it.
::testing::AssertionResult picturesTidily(const treeshell::TreeLayout& layout, Tree tree) {
    using treeshell::kPictureMargin;
    const std::vector<const treelib::TreeNode*> nodes = treelib_test::inOrderNodes(tree);
    if (layout.boxes.size() != nodes.size()) {
        return ::testing::AssertionFailure() << layout.boxes.size() << " boxes for " << nodes.size() << " nodes";
    }
    std::map<const treelib::TreeNode*, std::size_t> indexOf;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        indexOf[nodes[i]] = i;
    }
    std::vector<long> depthOf(nodes.size(), 0);
    // Depths from the root down, by a walk with an explicit stack.
    std::vector<std::pair<const treelib::TreeNode*, long>> pending;
    if (tree != nullptr) {
        pending.emplace_back(tree, 0);
    }
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        depthOf[indexOf[node]] = depth;
        for (const treelib::TreeNode* child : {node->left, node->right}) {
            if (child != nullptr) {
                pending.emplace_back(child, depth + 1);
            }
        }
    }
    std::vector<PlacedBox> placed(nodes.size());
    long left = layout.width;
    long right = 0;
    long bottom = 0;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const treeshell::LayoutBox& box = layout.boxes[i];
        const long depth = depthOf[i];
        const long width = std::max(28L, treeshell::nameText(nodes[i]->name).columns * 9 + 16);
        if (box.name.data() != nodes[i]->name || box.index != i || box.depth != depth ||
            box.y != kPictureMargin + depth * 64 || box.height != 26 || box.width != width + width % 2) {
            return ::testing::AssertionFailure() << "box " << i << " (" << nodes[i]->name << ") at y " << box.y
                                                 << " width " << box.width << " depth " << box.depth;
        }
        placed[i].left = static_cast<double>(box.x);
        placed[i].width = static_cast<double>(box.width);
        placed[i].depth = depth;
        placed[i].rank = i;
        for (const treelib::TreeNode* child : {nodes[i]->left, nodes[i]->right}) {
            if (child != nullptr) {
                placed[indexOf[child]].parent = i;
                placed[indexOf[child]].isLeftChild = child == nodes[i]->left;
            }
        }
        left = std::min(left, box.x);
        right = std::max(right, box.x + box.width);
        bottom = std::max(bottom, box.y + box.height);
    }
    if (::testing::AssertionResult links = svg_test::linksAreParentChildPairs(layout, nodes); !links) {
        return links;
    }
    if (left != kPictureMargin || layout.width != right + kPictureMargin || layout.height != bottom + kPictureMargin) {
        return ::testing::AssertionFailure()
               << "boxes from x " << left << " in a picture " << layout.width << " x " << layout.height;
    }
    return svg_test::isTidyLayout(placed, 10, nodes.size() <= 2000);
}

TEST_F(TidyLayoutTest, PictureLayoutPlacesBoxesTidilyInInOrder) {
    std::vector<TitledTree> shapes = {
        {"one name", rightChain(1)},
        {"random", randomTree(300, 7)},
        {"balanced", treelib::sortToBalance(rightChain(255))},
        {"zigzag", zigzagChain(51)},
        {"labels of every width", build({"m", "", "a", "\x01\\", std::string(40, 'w').c_str(), "<&>", "\xFC",
                                         "\xE6\x9D\xB1\xE4\xBA\xAC", "\x7F\x7F"})},
    };
    for (TitledTree& shape : shapes) {
        const treeshell::TreeLayout layout = treeshell::layOutTree(shape.tree, treeshell::Arrangement::kTidy);
        EXPECT_TRUE(picturesTidily(layout, shape.tree)) << shape.title;
        shape.tree = treelib::destroyTree(shape.tree);
    }
}

TEST_F(TidyLayoutTest, PictureLayoutOfTheEmptyTreeIsTheInOrderOne) {
    const treeshell::TreeLayout tidy = treeshell::layOutTree(nullptr, treeshell::Arrangement::kTidy);
    const treeshell::TreeLayout columns = treeshell::layOutTree(nullptr, treeshell::Arrangement::kInOrder);
    EXPECT_TRUE(tidy.boxes.empty());
    EXPECT_TRUE(tidy.links.empty());
    EXPECT_EQ(tidy.width, columns.width);
    EXPECT_EQ(tidy.height, columns.height);
}

TEST_F(TidyLayoutTest, PictureLayoutOfLongChainsNeedsNoDeepStack) {
    for (Tree tree : {rightChain(100000), zigzagChain(100000)}) {
        treeshell::TreeLayout layout;
        treelib_test::onSmallStack([&] { layout = treeshell::layOutTree(tree, treeshell::Arrangement::kTidy); });
        EXPECT_TRUE(picturesTidily(layout, tree));
        tree = treelib::destroyTree(tree);
    }
}

}  // namespace
