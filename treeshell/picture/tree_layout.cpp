#include "treeshell/picture/tree_layout.h"

#include <algorithm>

#include "treeshell/picture/name_text.h"
#include "treeshell/picture/preorder.h"
#include "treeshell/picture/tidy_layout.h"

namespace treeshell {
namespace {

// The font is monospace, so a label's width follows from its number of
// characters; kCharWidth is a little above the advance of the usual
// monospace fonts at kLabelFontSize (0.6 em), so labels never run past
// their boxes.
constexpr long kCharWidth = 9;
constexpr long kBoxPadding = 8;     // between a label and its box's sides
constexpr long kMinBoxWidth = 28;   // so a one-letter name still gets a box
constexpr long kBoxHeight = 26;     // every box, one line of text
constexpr long kColumnGap = 10;     // between neighbouring columns
constexpr long kRowHeight = 64;     // from one depth's box tops to the next
constexpr long kCaptionWidth = 90;  // "empty tree" in a proportional font

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// One node on the walk's stack: its left subtree is being walked.
struct Frame {
    const treelib::TreeNode* node;  // the node waiting for its turn
    long depth;                     // its depth, 0 for the root
    bool isLeftChild;               // its parent is the frame below
    std::size_t rightOf;            // index of the parent it is the right child of, or kNone
    std::size_t leftChild;          // index of its left child once placed, or kNone
};

// Pushes `node` and its chain of left children.
void descend(std::vector<Frame>& stack, const treelib::TreeNode* node, long depth, std::size_t rightOf) {
    bool isLeftChild = false;
    while (node != nullptr) {
        stack.push_back(Frame{node, depth, isLeftChild, rightOf, kNone});
        node = node->left;
        ++depth;
        isLeftChild = true;
        rightOf = kNone;
    }
}

// The width of the box of `name`.
[[nodiscard]] long boxWidth(std::string_view name) {
    return std::max(kMinBoxWidth, nameText(name).columns * kCharWidth + 2 * kBoxPadding);
}

// The name of `node`, the empty name for a null one.
[[nodiscard]] std::string_view nameOf(const treelib::TreeNode& node) { return node.name != nullptr ? node.name : ""; }

// The picture's size around boxes that span `width` and `rows` rows.
void setSize(TreeLayout& layout, long width, long rows) {
    if (layout.boxes.empty()) {
        layout.width = 2 * kPictureMargin + kEmptyMarkSize + kEmptyCaptionGap + kCaptionWidth;
        layout.height = 2 * kPictureMargin + kEmptyMarkSize;
    } else {
        layout.width = 2 * kPictureMargin + width;
        layout.height = 2 * kPictureMargin + (rows - 1) * kRowHeight + kBoxHeight;
    }
}

// The in-order columns, by an in-order walk.
[[nodiscard]] TreeLayout layOutInOrder(treelib::Tree tree) {
    TreeLayout layout;
    std::vector<Frame> stack;
    long nextLeft = kPictureMargin;
    long maxDepth = 0;

    descend(stack, tree, 0, kNone);
    while (!stack.empty()) {
        const Frame frame = stack.back();
        stack.pop_back();
        const std::string_view name = nameOf(*frame.node);
        const long width = boxWidth(name);
        const std::size_t index = layout.boxes.size();
        layout.boxes.push_back(LayoutBox{name, nextLeft, kPictureMargin + frame.depth * kRowHeight, width, kBoxHeight,
                                         frame.depth, index});
        nextLeft += width + kColumnGap;
        maxDepth = std::max(maxDepth, frame.depth);
        if (frame.leftChild != kNone) {
            layout.links.push_back(LayoutLink{index, frame.leftChild});
        }
        if (frame.rightOf != kNone) {
            layout.links.push_back(LayoutLink{frame.rightOf, index});
        }
        if (frame.isLeftChild) {
            stack.back().leftChild = index;
        }
        descend(stack, frame.node->right, frame.depth + 1, index);
    }

    setSize(layout, nextLeft - kColumnGap - kPictureMargin, maxDepth + 1);
    return layout;
}

// The tidy arrangement. tidyPlaces places the nodes in pre-order; the
// boxes go to their in-order places: a node comes after its left subtree,
// which follows it at once in pre-order, and its right subtree after both.
[[nodiscard]] TreeLayout tidyBoxes(treelib::Tree tree) {
    auto evenWidth = [](const treelib::TreeNode& node) {
        const long width = boxWidth(nameOf(node));
        return width + width % 2;
    };
    const TidyLayout tidy = tidyPlaces(tree, evenWidth, kColumnGap);
    const std::vector<TidyPlace>& places = tidy.places;
    const std::size_t count = places.size();

    // The nodes in the same pre-order: a node, its left, its right.
    std::vector<const treelib::TreeNode*> nodes;
    nodes.reserve(count);
    forEachPreorder(tree, [&nodes](const treelib::TreeNode& node) {
        nodes.push_back(&node);
        return true;
    });

    // Each subtree's size, children before parents; then each node's
    // in-order position from the first position of its subtree.
    std::vector<std::size_t> size(count, 1);
    for (std::size_t i = count; i-- > 1;) {
        size[places[i].parent] += size[i];
    }
    std::vector<std::size_t> first(count, 0);
    std::vector<std::size_t> position(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t leftSize = nodes[i]->left != nullptr ? size[i + 1] : 0;
        position[i] = first[i] + leftSize;
        if (nodes[i]->left != nullptr) {
            first[i + 1] = first[i];
        }
        if (nodes[i]->right != nullptr) {
            first[i + 1 + leftSize] = position[i] + 1;
        }
    }

    TreeLayout layout;
    layout.boxes.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const long width = evenWidth(*nodes[i]);
        layout.boxes[position[i]] = LayoutBox{nameOf(*nodes[i]),
                                              kPictureMargin + places[i].centre - width / 2,
                                              kPictureMargin + places[i].depth * kRowHeight,
                                              width,
                                              kBoxHeight,
                                              places[i].depth,
                                              position[i]};
        if (places[i].parent != kNoTidyParent) {
            layout.links.push_back(LayoutLink{position[places[i].parent], position[i]});
        }
    }
    setSize(layout, tidy.width, tidy.rows);
    return layout;
}

}  // namespace

TreeLayout layOutTree(treelib::Tree tree, Arrangement arrangement) {
    return arrangement == Arrangement::kTidy ? tidyBoxes(tree) : layOutInOrder(tree);
}

}  // namespace treeshell
