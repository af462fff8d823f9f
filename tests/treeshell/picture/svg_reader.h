// Reading tree pictures back with an XML parser (expat), and checking them
// against the tree they show.
#ifndef TESTS_TREESHELL_PICTURES_SVG_READER_H
#define TESTS_TREESHELL_PICTURES_SVG_READER_H

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "treelib/tree.h"

namespace svg_test {

// An axis-parallel rectangle in picture coordinates.
struct Box {
    double x = 0;       // left side
    double y = 0;       // top side
    double width = 0;   // extent to the right
    double height = 0;  // extent downwards
};

// One node's drawing: the <g class="node"> element with its box and label.
struct DrawnNode {
    Box box;                 // its <rect>
    int rectCount = 0;       // <rect> elements inside the node
    int textCount = 0;       // <text> elements inside the node
    double textX = 0;        // the label's anchor
    double textY = 0;        // the label's baseline
    std::string textAnchor;  // the text-anchor in force for the label
    double fontSize = 0;     // the font-size in force for the label (0 if none)
    std::string label;       // the label's character data, as UTF-8
};

// One <line> of the links group.
struct DrawnLine {
    double x1 = 0;  // first end
    double y1 = 0;  // first end
    double x2 = 0;  // second end
    double y2 = 0;  // second end
};

// What a picture holds, as far as the checks need it.
struct Picture {
    std::string rootElement;       // the document element's name
    std::string rootNamespace;     // its xmlns attribute
    double width = 0;              // its width attribute
    double height = 0;             // its height attribute
    std::string viewBox;           // its viewBox attribute
    std::string title;             // the character data of its <title>
    std::vector<DrawnNode> nodes;  // every <g class="node">, in document order
    std::vector<DrawnLine> lines;  // every <line> inside <g class="links">
    int textElements = 0;          // every <text> outside the empty marks
    int lineElements = 0;          // every <line> anywhere
    int emptyMarks = 0;            // every <g class="empty">
    int emptyMarkShapes = 0;       // elements inside the empty marks, their captions included
};

// Parses `xml` as an XML document and collects its picture. Returns the
// parser's error (with line and column) if the document is not well-formed.
[[nodiscard]] std::optional<std::string> readPicture(std::string_view xml, Picture& picture);

// The names a label can stand for, at most two. "\\\\" reads as one
// backslash and "\xHH" as the byte HH; every other character is either
// its UTF-8 bytes, which gives a name if the result is valid UTF-8, or,
// when it is at most U+00FF, its Latin-1 byte, which gives a name if the
// result is not valid UTF-8 (a valid one would have shown as UTF-8).
// Empty when the label holds a raw control character (C0, DEL or C1) or
// another backslash sequence.
[[nodiscard]] std::vector<std::string> namesOfLabel(std::string_view label);

// How the nodes of a picture are arranged.
enum class Arrangement {
    kInOrderColumns,  // a column per node: sorted order from left to right over all rows
    kTidy,            // compact: tidy by isTidyLayout (layout_checker.h), boxes at least 4 px apart on a row
};

// Success when `picture` shows exactly `tree`: one node drawing per node
// with a label that stands for the node's name, one row per depth from the
// top down, each label centred in its box and fitting it (a wide East
// Asian character taking two columns), the nodes arranged as `arrangement`
// says, one line from each parent's box to each child's box and no other,
// everything inside the canvas; the empty tree as one empty mark and
// nothing else.
[[nodiscard]] ::testing::AssertionResult showsTree(const Picture& picture, treelib::Tree tree,
                                                   Arrangement arrangement = Arrangement::kInOrderColumns);

}  // namespace svg_test

#endif  // TESTS_TREESHELL_PICTURES_SVG_READER_H
