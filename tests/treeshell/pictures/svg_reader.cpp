/*
 * Reads an SVG document back through expat into a plain record of what it draws, then checks that
 * record against a tree. While parsing, the handlers share one state whose stack holds a scope per
 * open element, so each drawing is sorted by the groups that surround it. The checker flattens the
 * tree into a list with depths and parent indices, pairs drawings with nodes by their decoded
 * labels, and compares rows, sides, order and links. It is meant to run on a record from a
 * successful parse, and it stops at the first mismatch with a message.
 */
#include "svg_reader.h"

#include <expat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <sstream>
#include <utility>

#include "treelib/counted_memory.h"

namespace svg_test {

namespace {

// What an open element passes on to the elements inside it.
struct Scope {
    double fontSize = 0;     // the font-size in force
    std::string textAnchor;  // the text-anchor in force
    bool inLinks = false;    // inside <g class="links">
    bool inNode = false;     // inside <g class="node">
    bool inEmpty = false;    // inside <g class="empty">
    bool inText = false;     // inside a node's <text>
};

// The parser's state while it reads one document.
struct ReadState {
    Picture* picture = nullptr;  // what is being collected
    // Pushed by startElement and popped by endElement, so it is empty before the root element
    // opens, which is how startElement recognises the root.
    std::vector<Scope> scopes;   // one per open element
};

// The value of attribute `name`, or null.
const char* attribute(const XML_Char** attributes, std::string_view name) {
    // Expat passes names and values alternating in one array that ends with a null, hence the step
    // of two.
    for (int i = 0; attributes[i] != nullptr; i += 2) {
        if (name == attributes[i]) {
            return attributes[i + 1];
        }
    }
    return nullptr;
}

// The numeric value of attribute `name`; NaN when it is missing or not a
// number, so that every comparison with it fails.
double number(const XML_Char** attributes, std::string_view name) {
    const char* text = attribute(attributes, name);
    if (text == nullptr) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // The whole text must be a number: "12" gives 12, while "12px" leaves the end pointer at "p"
    // and gives NaN, as does an empty value.
    return (end == text || *end != '\0') ? std::numeric_limits<double>::quiet_NaN() : value;
}

// Opens a scope for the element, updates it from the attributes, then records the element
// according to the groups around it. The scope must be complete before the branches below, because
// a label copies its font size and anchor from it.
void XMLCALL startElement(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto& state = *static_cast<ReadState*>(data);
    Picture& picture = *state.picture;
    const std::string_view element(name);
    const char* classAttribute = attribute(attributes, "class");
    const std::string_view className = classAttribute != nullptr ? classAttribute : "";

    if (state.scopes.empty()) {
        picture.rootElement = element;
        const char* ns = attribute(attributes, "xmlns");
        picture.rootNamespace = ns != nullptr ? ns : "";
        picture.width = number(attributes, "width");
        picture.height = number(attributes, "height");
        const char* viewBox = attribute(attributes, "viewBox");
        picture.viewBox = viewBox != nullptr ? viewBox : "";
        state.scopes.emplace_back();
    } else {
        // Starting from a copy of the parent's scope is what makes font-size, text-anchor and the
        // group flags inherited. The reference to the new scope is taken only afterwards, since
        // growing the vector can move its elements.
        state.scopes.push_back(state.scopes.back());
    }
    Scope& scope = state.scopes.back();
    // Cleared for each element, so only characters directly inside a node's text element join the
    // label; those of an element nested in it do not.
    scope.inText = false;
    if (const char* size = attribute(attributes, "font-size"); size != nullptr) {
        // Less strict than number(): trailing characters are ignored, so "14px" counts as 14. Text
        // without a leading number gives 0, which showsTree refuses as a font size.
        scope.fontSize = std::strtod(size, nullptr);
    }
    if (const char* anchor = attribute(attributes, "text-anchor"); anchor != nullptr) {
        scope.textAnchor = anchor;
    }

    // Tested before the branch that sets the flag, so the "empty" group does not count itself,
    // only what is inside it.
    if (scope.inEmpty) {
        ++picture.emptyMarkShapes;
    }
    if (element == "g" && className == "node") {
        scope.inNode = true;
        picture.nodes.emplace_back();
    } else if (element == "g" && className == "links") {
        scope.inLinks = true;
    } else if (element == "g" && className == "empty") {
        scope.inEmpty = true;
        ++picture.emptyMarks;
    } else if (element == "rect" && scope.inNode) {
        // There is a last node here, because inNode is set only where a node has just been
        // appended.
        DrawnNode& node = picture.nodes.back();
        ++node.rectCount;
        // A second rect would overwrite the first one's box; the count lets showsTree refuse such
        // a node.
        node.box = Box{number(attributes, "x"), number(attributes, "y"), number(attributes, "width"),
                       number(attributes, "height")};
    } else if (element == "text" && !scope.inEmpty) {
        // Text outside a node is counted too but its content is not kept, so stray text shows up
        // as a difference between this count and the number of nodes. Text inside an empty mark is
        // not counted.
        ++picture.textElements;
        if (scope.inNode) {
            DrawnNode& node = picture.nodes.back();
            ++node.textCount;
            node.textX = number(attributes, "x");
            node.textY = number(attributes, "y");
            // Taken from the scope rather than the attributes, so a value set on an enclosing
            // group applies unless the text element has its own.
            node.textAnchor = scope.textAnchor;
            node.fontSize = scope.fontSize;
            scope.inText = true;
        }
    } else if (element == "line") {
        // Counts lines wherever they stand, while only those in the links group are collected.
        // Comparing the two numbers later exposes lines drawn elsewhere.
        ++picture.lineElements;
        if (scope.inLinks) {
            picture.lines.push_back(DrawnLine{number(attributes, "x1"), number(attributes, "y1"),
                                              number(attributes, "x2"), number(attributes, "y2")});
        }
    }
}

// Dropping the scope brings the parent's values back into force for the next sibling.
void XMLCALL endElement(void* data, const XML_Char* /*name*/) { static_cast<ReadState*>(data)->scopes.pop_back(); }

// Expat may deliver one run of text in several pieces, and a piece is not null-terminated, so each
// is appended by its length.
void XMLCALL characterData(void* data, const XML_Char* text, int length) {
    auto& state = *static_cast<ReadState*>(data);
    if (!state.scopes.empty() && state.scopes.back().inText) {
        state.picture->nodes.back().label.append(text, static_cast<std::size_t>(length));
    }
}

// The number of characters in the UTF-8 text `text`.
std::size_t characterCount(std::string_view text) {
    // Continuation bytes have the form 10xxxxxx and are skipped, so the two bytes C3 BC count as
    // one character.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U; }));
}

// The value of one hex digit, or -1.
int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// What the checks need to know of one tree node.
struct NodeFact {
    std::string name;          // its name
    long depth = 0;            // 0 for the root
    std::size_t parent = 0;    // index of its parent's fact; kNoParent for the root
    bool isLeftChild = false;  // it is its parent's left child
};

// The largest index, which no fact can have.
constexpr std::size_t kNoParent = std::numeric_limits<std::size_t>::max();

// Every node of `tree` in pre-order, walked with an explicit stack so that
// chains of any length can be checked.
std::vector<NodeFact> factsOf(treelib::Tree tree) {
    std::vector<NodeFact> facts;
    std::vector<std::pair<const treelib::TreeNode*, NodeFact>> pending;
    if (tree != nullptr) {
        pending.emplace_back(tree, NodeFact{tree->name, 0, kNoParent, false});
    }
    while (!pending.empty()) {
        // The entry is moved out before the pop destroys it, and before the pushes below can
        // reallocate the stack.
        auto [node, fact] = std::move(pending.back());
        pending.pop_back();
        const std::size_t index = facts.size();
        const long depth = fact.depth;
        facts.push_back(std::move(fact));
        // The right child is pushed first so that the left one is popped first, which gives
        // pre-order. A parent therefore has a smaller index than its children, and showsTree
        // relies on that.
        if (node->right != nullptr) {
            pending.emplace_back(node->right, NodeFact{node->right->name, depth + 1, index, false});
        }
        if (node->left != nullptr) {
            pending.emplace_back(node->left, NodeFact{node->left->name, depth + 1, index, true});
        }
    }
    return facts;
}

// True when (x, y) lies on the outline of `box`, within one pixel.
bool onOutline(const Box& box, double x, double y) {
    // For a box at (10, 10) of 40 x 20, (30, 30.5) is on the outline, being within a pixel of the
    // bottom edge at 30, while (30, 20) is deep inside and refused. A NaN coordinate fails the
    // first test and is refused as well.
    constexpr double kSlack = 1.0;
    const bool inside = x >= box.x - kSlack && x <= box.x + box.width + kSlack && y >= box.y - kSlack &&
                        y <= box.y + box.height + kSlack;
    const bool deepInside =
        x > box.x + kSlack && x < box.x + box.width - kSlack && y > box.y + kSlack && y < box.y + box.height - kSlack;
    return inside && !deepInside;
}

// "(x, y)" for messages.
std::string point(double x, double y) {
    std::ostringstream text;
    text << '(' << x << ", " << y << ')';
    return text.str();
}

}  // namespace

// Resets the picture, lets the handlers fill it during a single parse call, and returns the
// parser's message with its position, or nothing on success. After an error the picture may hold
// whatever was collected up to that point.
std::optional<std::string> readPicture(std::string_view xml, Picture& picture) {
    picture = Picture{};
    ReadState state;
    state.picture = &picture;
    XML_Parser parser = XML_ParserCreate("UTF-8");
    if (parser == nullptr) {
        return "cannot create an XML parser";
    }
    // Expat hands this pointer to the handlers as their data argument; the state is a local, so it
    // outlives the parse call.
    XML_SetUserData(parser, &state);
    XML_SetElementHandler(parser, startElement, endElement);
    XML_SetCharacterDataHandler(parser, characterData);
    std::optional<std::string> error;
    // XML_Parse takes its length as an int, so a larger size must be refused before the cast
    // below.
    if (xml.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = "document too large for one parse call";
    } else if (XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), 1) == XML_STATUS_ERROR) {
        std::ostringstream text;
        text << "line " << XML_GetCurrentLineNumber(parser) << ", column " << XML_GetCurrentColumnNumber(parser) << ": "
             << XML_ErrorString(XML_GetErrorCode(parser));
        error = text.str();
    }
    // Freed only after the error text is built, because the position and error code are read from
    // the parser.
    XML_ParserFree(parser);
    return error;
}

// Decodes in two passes, UTF-8 to Latin-1 bytes first and backslash sequences second, so a byte
// produced by a \xHH sequence is never examined as raw text. Returns nothing when the label has a
// form that stands for no name.
std::optional<std::string> decodeLabel(std::string_view label) {
    // First the characters, each of which must be a Latin-1 one.
    std::string characters;
    for (std::size_t i = 0; i < label.size(); ++i) {
        const auto byte = static_cast<unsigned char>(label[i]);
        if (byte < 0x80U) {
            // Control characters in this range and 0x7F are accepted only as \xHH, not raw.
            if (byte < 0x20U || byte == 0x7FU) {
                return std::nullopt;
            }
            characters += static_cast<char>(byte);
        } else if ((byte == 0xC2U || byte == 0xC3U) && i + 1 < label.size() &&
                   (static_cast<unsigned char>(label[i + 1]) & 0xC0U) == 0x80U) {
            const auto next = static_cast<unsigned char>(label[i + 1]);
            // The lead byte supplies the top two bits and the next byte the lower six: C3 BC gives
            // 0xC0 | 0x3C = 0xFC. Lead bytes C2 and C3 cover exactly 0x80 to 0xFF.
            characters += static_cast<char>(((byte & 0x03U) << 6U) | (next & 0x3FU));
            ++i;
        } else {
            return std::nullopt;
        }
    }
    // Then the backslash sequences.
    std::string name;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        // A doubled backslash is tried before \xHH and consumed as a pair, so a label with two
        // backslashes followed by x41 yields one backslash and the text x41, not the letter A.
        if (characters[i] != '\\') {
            name += characters[i];
        } else if (i + 1 < characters.size() && characters[i + 1] == '\\') {
            name += '\\';
            ++i;
        } else if (i + 3 < characters.size() && characters[i + 1] == 'x' && hexValue(characters[i + 2]) >= 0 &&
                   hexValue(characters[i + 3]) >= 0) {
            // For \xFC this is 15 * 16 + 12 = 252. Together with the loop's own increment, the
            // step below passes all four characters.
            name += static_cast<char>(hexValue(characters[i + 2]) * 16 + hexValue(characters[i + 3]));
            i += 3;
        } else {
            // Reached by a backslash at the end, before another character, or before x without two
            // hex digits.
            return std::nullopt;
        }
    }
    return name;
}

::testing::AssertionResult showsTree(const Picture& picture, treelib::Tree tree) {
    using ::testing::AssertionFailure;
    // The checks build on each other: canvas, counts, single drawings, rows and sides,
    // left-to-right order, then links. Later ones use the name pairing and the disjoint columns
    // established by earlier ones, so their order matters.
    if (picture.rootElement != "svg" || picture.rootNamespace != "http://www.w3.org/2000/svg") {
        return AssertionFailure() << "document element <" << picture.rootElement << "> in namespace '"
                                  << picture.rootNamespace << "' is not an SVG root";
    }
    // Written as a negated condition so that a NaN from a missing or malformed attribute is
    // refused; the box checks below use the same form.
    if (!(picture.width > 0 && picture.height > 0)) {
        return AssertionFailure() << "canvas size " << picture.width << " x " << picture.height;
    }
    {
        std::istringstream viewBox(picture.viewBox);
        // Numbers that the attribute does not supply stay at -1 and so cannot match; the text must
        // read "0 0 width height" separated by blanks.
        double x = -1;
        double y = -1;
        double width = -1;
        double height = -1;
        viewBox >> x >> y >> width >> height;
        if (x != 0 || y != 0 || width != picture.width || height != picture.height) {
            return AssertionFailure() << "viewBox '" << picture.viewBox << "' does not match the canvas";
        }
    }

    const std::vector<NodeFact> facts = factsOf(tree);
    if (facts.empty()) {
        if (picture.emptyMarks != 1 || picture.emptyMarkShapes == 0) {
            return AssertionFailure() << "the empty tree shows " << picture.emptyMarks << " empty marks with "
                                      << picture.emptyMarkShapes << " shapes";
        }
        // A line inside the empty mark is counted as a line element as well, so the mark must be
        // drawn with other shapes.
        if (!picture.nodes.empty() || picture.lineElements != 0 || picture.textElements != 0) {
            return AssertionFailure() << "the empty tree shows nodes, lines or text";
        }
        return ::testing::AssertionSuccess();
    }
    if (picture.emptyMarks != 0) {
        return AssertionFailure() << "a tree of " << facts.size() << " nodes shows an empty mark";
    }
    if (picture.nodes.size() != facts.size() || picture.textElements != static_cast<int>(facts.size())) {
        return AssertionFailure() << facts.size() << " nodes, but " << picture.nodes.size() << " node drawings and "
                                  << picture.textElements << " text elements";
    }

    // Every drawing: one box, one centred label that fits it, on the canvas.
    std::map<std::string, std::size_t> drawingOf;
    for (std::size_t i = 0; i < picture.nodes.size(); ++i) {
        const DrawnNode& node = picture.nodes[i];
        const Box& box = node.box;
        if (node.rectCount != 1 || node.textCount != 1) {
            return AssertionFailure() << "node drawing " << i << " has " << node.rectCount << " boxes and "
                                      << node.textCount << " labels";
        }
        const std::optional<std::string> name = decodeLabel(node.label);
        if (!name) {
            return AssertionFailure() << "label '" << node.label << "' does not read back as a name";
        }
        // Insertion fails for a name already present. With distinct labels and equal counts,
        // finding every tree name below leaves no drawing over.
        if (!drawingOf.emplace(*name, i).second) {
            return AssertionFailure() << "label '" << node.label << "' appears twice";
        }
        if (!(box.x >= 0 && box.y >= 0 && box.x + box.width <= picture.width && box.y + box.height <= picture.height)) {
            return AssertionFailure() << "box of '" << node.label << "' leaves the canvas";
        }
        // Monospace fonts advance about 0.6 em per character.
        const double labelWidth = 0.6 * node.fontSize * static_cast<double>(characterCount(node.label));
        // Ten characters at font size 14 need 0.6 * 14 * 10 = 84 pixels of width and 14 of height.
        if (!(node.fontSize > 0 && box.width >= labelWidth && box.height >= node.fontSize)) {
            return AssertionFailure() << "label '" << node.label << "' at font size " << node.fontSize
                                      << " does not fit its box of " << box.width << " x " << box.height;
        }
        // The label must be anchored in the middle, within a pixel of the box's centre. Vertically
        // its y is a text baseline, so for a box from 0 to 24 at font size 14 it must lie between
        // 7 and 24.
        if (node.textAnchor != "middle" || std::abs(node.textX - (box.x + box.width / 2)) > 1.0 ||
            !(node.textY > box.y + node.fontSize / 2 && node.textY < box.y + box.height)) {
            return AssertionFailure() << "label '" << node.label << "' is not centred in its box";
        }
    }

    // Every tree node has its drawing, in its depth's row, below its parent
    // and on the parent's side.
    std::vector<std::size_t> drawingOfFact(facts.size());
    std::map<long, double> rowTop;
    for (std::size_t i = 0; i < facts.size(); ++i) {
        const auto found = drawingOf.find(facts[i].name);
        if (found == drawingOf.end()) {
            return AssertionFailure() << "no box for '" << facts[i].name << "'";
        }
        drawingOfFact[i] = found->second;
        const Box& box = picture.nodes[found->second].box;
        // The first node met at a depth fixes the row's top, since emplace leaves an existing
        // entry alone; later nodes of that depth must match it exactly.
        if (const auto row = rowTop.emplace(facts[i].depth, box.y); row.first->second != box.y) {
            return AssertionFailure() << "'" << facts[i].name << "' is not in the row of depth " << facts[i].depth;
        }
        if (facts[i].parent != kNoParent) {
            // The parent's entry is already filled in, because facts are in pre-order and a parent
            // comes before its children.
            const Box& parent = picture.nodes[drawingOfFact[facts[i].parent]].box;
            if (!(box.y > parent.y + parent.height)) {
                return AssertionFailure() << "'" << facts[i].name << "' is not below its parent";
            }
            // Boxes may touch at the side, but the child must not reach into the parent's
            // horizontal span. This looks at the direct parent only; the sorted order checked
            // below covers the remaining ancestors.
            const bool onItsSide =
                facts[i].isLeftChild ? box.x + box.width <= parent.x : box.x >= parent.x + parent.width;
            if (!onItsSide) {
                return AssertionFailure() << "'" << facts[i].name << "' is not on its parent's "
                                          << (facts[i].isLeftChild ? "left" : "right");
            }
        }
    }

    // From left to right, the names in sorted order in boxes that do not
    // overlap: each node has a column of its own.
    std::vector<std::size_t> byX(picture.nodes.size());
    for (std::size_t i = 0; i < byX.size(); ++i) {
        byX[i] = i;
    }
    // The comparison needs x values without NaN to be a valid ordering, which the canvas check
    // above has ensured.
    std::sort(byX.begin(), byX.end(),
              [&picture](std::size_t a, std::size_t b) { return picture.nodes[a].box.x < picture.nodes[b].box.x; });
    std::vector<std::size_t> factOfDrawing(picture.nodes.size());
    for (std::size_t i = 0; i < facts.size(); ++i) {
        // Inverts drawingOfFact, so a box found by position leads back to its tree node.
        factOfDrawing[drawingOfFact[i]] = i;
    }
    for (std::size_t i = 1; i < byX.size(); ++i) {
        const DrawnNode& before = picture.nodes[byX[i - 1]];
        const DrawnNode& after = picture.nodes[byX[i]];
        if (before.box.x + before.box.width > after.box.x) {
            return AssertionFailure() << "boxes of '" << before.label << "' and '" << after.label << "' overlap";
        }
        // Comparing neighbours is enough to order the whole row. Names that are equal apart from
        // case are refused too, since the result must be below zero.
        if (treelib::compareIgnoreCase(facts[factOfDrawing[byX[i - 1]]].name.c_str(),
                                       facts[factOfDrawing[byX[i]]].name.c_str()) >= 0) {
            return AssertionFailure() << "'" << before.label << "' stands left of '" << after.label << "'";
        }
    }

    // One line per link, from the parent's box to the child's box. Columns
    // are disjoint, so a point's x finds the only box it can touch.
    auto drawingAt = [&](double x, double y) -> std::optional<std::size_t> {
        // Finds the first box starting more than a pixel right of x; the one before it is the
        // candidate. With boxes starting at 0 and 60, x = 20 picks the first and x = 59.5 the
        // second. The binary search keeps this quick for trees with very many nodes.
        const auto next = std::upper_bound(byX.begin(), byX.end(), x, [&picture](double value, std::size_t i) {
            return value < picture.nodes[i].box.x - 1.0;
        });
        if (next == byX.begin()) {
            return std::nullopt;
        }
        const std::size_t drawing = *std::prev(next);
        if (!onOutline(picture.nodes[drawing].box, x, y)) {
            return std::nullopt;
        }
        return drawing;
    };
    // The subtraction cannot wrap, because the empty tree has returned above.
    if (picture.lines.size() != facts.size() - 1 || picture.lineElements != static_cast<int>(picture.lines.size())) {
        return AssertionFailure() << facts.size() - 1 << " links, but " << picture.lines.size() << " link lines and "
                                  << picture.lineElements << " line elements";
    }
    // Indexed by child, as each node except the root has exactly one link to a parent.
    std::vector<bool> linked(facts.size(), false);
    for (const DrawnLine& line : picture.lines) {
        // A line may be written in either direction. Since y grows downwards, the end with the
        // smaller y is taken as the parent's.
        const bool firstIsUpper = line.y1 <= line.y2;
        const double upperX = firstIsUpper ? line.x1 : line.x2;
        const double upperY = firstIsUpper ? line.y1 : line.y2;
        const double lowerX = firstIsUpper ? line.x2 : line.x1;
        const double lowerY = firstIsUpper ? line.y2 : line.y1;
        const std::optional<std::size_t> upper = drawingAt(upperX, upperY);
        const std::optional<std::size_t> lower = drawingAt(lowerX, lowerY);
        if (!upper || !lower) {
            return AssertionFailure() << "line " << point(line.x1, line.y1) << " - " << point(line.x2, line.y2)
                                      << " does not join two boxes";
        }
        const std::size_t child = factOfDrawing[*lower];
        const std::size_t parent = factOfDrawing[*upper];
        // A line ending at the root is refused here, since kNoParent equals no index. As the
        // number of lines matches the number of links, lines that are all correct and distinct
        // leave no link undrawn.
        if (facts[child].parent != parent || linked[child]) {
            return AssertionFailure() << "line from '" << facts[parent].name << "' to '" << facts[child].name
                                      << "' is not a link of the tree, or drawn twice";
        }
        linked[child] = true;
    }
    return ::testing::AssertionSuccess();
}

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, which readPicture
// then reports as a parse error.
std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace svg_test
