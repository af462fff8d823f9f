#include "treeshell/picture/tree_layout.h"

#include <algorithm>

#include "treeshell/picture/name_text.h"
#include "treeshell/picture/preorder_places.h"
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

// The width of the box of `name`.
[[nodiscard]] long boxWidth(std::string_view name) {
    return std::max(kMinBoxWidth, nameText(name).columns * kCharWidth + 2 * kBoxPadding);
}

// The name of `node`, the empty name for a null one.
[[nodiscard]] std::string_view nameOf(const char* name) { return name != nullptr ? name : ""; }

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

// The in-order columns. The pre-order walk gives each node its parent,
// side and row; counting each subtree's nodes, children before parents,
// gives each node's in-order position (a left child's subtree ends just
// before its parent, a right child's begins just after it, and a node
// comes after its left subtree); the columns follow in that order.
[[nodiscard]] TreeLayout layOutInOrder(treelib::Tree tree) {
    // What the passes know of one node, indexed in pre-order.
    struct Node {
        const char* name;          // the node's own name
        std::size_t parent;        // its parent's index, kNoPreorderParent for the root
        bool isLeft;               // it is its parent's left child
        long depth;                // its row
        std::size_t left = kNone;  // its left child's index
        std::size_t size = 1;      // nodes in its subtree
        std::size_t inOrder = 0;   // its own in-order position
    };
    std::vector<Node> nodes;
    PreorderParents parents;
    forEachPreorderThrowing(tree, [&nodes, &parents](const char* name, int level, int links) {
        const PreorderPlace step = parents.next(links);
        nodes.push_back(Node{name, step.parent, step.isLeft, level - 1});
        if (step.isLeft) {
            nodes[step.parent].left = step.index;
        }
        return true;
    });
    for (std::size_t i = nodes.size(); i-- > 1;) {
        nodes[nodes[i].parent].size += nodes[i].size;
    }
    std::vector<std::size_t> byInOrder(nodes.size());
    for (Node& node : nodes) {
        const std::size_t before = node.left != kNone ? nodes[node.left].size : 0;
        if (node.parent == kNoPreorderParent) {
            node.inOrder = before;
        } else if (node.isLeft) {
            node.inOrder = nodes[node.parent].inOrder - node.size + before;
        } else {
            node.inOrder = nodes[node.parent].inOrder + 1 + before;
        }
        byInOrder[node.inOrder] = static_cast<std::size_t>(&node - nodes.data());
    }

    TreeLayout layout;
    long nextLeft = kPictureMargin;
    long maxDepth = 0;
    for (std::size_t index = 0; index < byInOrder.size(); ++index) {
        const Node& node = nodes[byInOrder[index]];
        const std::string_view name = nameOf(node.name);
        const long width = boxWidth(name);
        layout.boxes.push_back(
            LayoutBox{name, nextLeft, kPictureMargin + node.depth * kRowHeight, width, kBoxHeight, node.depth, index});
        nextLeft += width + kColumnGap;
        maxDepth = std::max(maxDepth, node.depth);
        if (node.left != kNone) {
            layout.links.push_back(LayoutLink{index, nodes[node.left].inOrder});
        }
        if (node.parent != kNoPreorderParent && !node.isLeft) {
            layout.links.push_back(LayoutLink{nodes[node.parent].inOrder, index});
        }
    }

    setSize(layout, nextLeft - kColumnGap - kPictureMargin, maxDepth + 1);
    return layout;
}

// The tidy arrangement: tidyPlaces gives each node's centre, row, parent
// and in-order position, which is its box's place.
[[nodiscard]] TreeLayout tidyBoxes(treelib::Tree tree) {
    auto evenWidth = [](const char* name) {
        const long width = boxWidth(nameOf(name));
        return width + width % 2;
    };
    const TidyLayout tidy = tidyPlaces(tree, evenWidth, kColumnGap);
    TreeLayout layout;
    layout.boxes.resize(tidy.places.size());
    for (const TidyPlace& place : tidy.places) {
        const long width = evenWidth(place.name);
        layout.boxes[place.inOrder] = LayoutBox{nameOf(place.name),
                                                kPictureMargin + place.centre - width / 2,
                                                kPictureMargin + place.depth * kRowHeight,
                                                width,
                                                kBoxHeight,
                                                place.depth,
                                                place.inOrder};
        if (place.parent != kNoTidyParent) {
            layout.links.push_back(LayoutLink{tidy.places[place.parent].inOrder, place.inOrder});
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
