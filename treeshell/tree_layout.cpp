#include "treeshell/tree_layout.h"

#include <algorithm>

#include "treeshell/label_text.h"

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

}  // namespace

TreeLayout layOutTree(treelib::Tree tree) {
    TreeLayout layout;
    std::vector<Frame> stack;
    long nextLeft = kPictureMargin;
    long maxDepth = 0;

    descend(stack, tree, 0, kNone);
    while (!stack.empty()) {
        const Frame frame = stack.back();
        stack.pop_back();
        const std::string_view name = frame.node->name != nullptr ? frame.node->name : "";
        const long width = std::max(kMinBoxWidth, static_cast<long>(labelLength(name)) * kCharWidth + 2 * kBoxPadding);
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

    if (layout.boxes.empty()) {
        layout.width = 2 * kPictureMargin + kEmptyMarkSize + kEmptyCaptionGap + kCaptionWidth;
        layout.height = 2 * kPictureMargin + kEmptyMarkSize;
    } else {
        layout.width = nextLeft - kColumnGap + kPictureMargin;
        layout.height = 2 * kPictureMargin + maxDepth * kRowHeight + kBoxHeight;
    }
    return layout;
}

}  // namespace treeshell
