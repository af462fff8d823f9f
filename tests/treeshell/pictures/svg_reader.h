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

// The name a label stands for: the label's characters U+0001..U+00FF as
// bytes, with "\\" read as one backslash and "\xHH" as the byte HH. Nothing
// when the label holds anything else (a character above U+00FF, a raw
// control character, another backslash sequence).
[[nodiscard]] std::optional<std::string> decodeLabel(std::string_view label);

// Success when `picture` shows exactly `tree`: one node drawing per node
// with the node's name, nodes in sorted order from left to right without
// overlapping, one row per depth from the top down, each label centred in
// its box and fitting it, one line from each parent's box to each child's
// box and no other, everything inside the canvas; the empty tree as one
// empty mark and nothing else.
[[nodiscard]] ::testing::AssertionResult showsTree(const Picture& picture, treelib::Tree tree);

// The whole contents of the file at `path` (empty if it cannot be read).
[[nodiscard]] std::string readFile(const std::string& path);

}  // namespace svg_test

#endif  // TESTS_TREESHELL_PICTURES_SVG_READER_H
