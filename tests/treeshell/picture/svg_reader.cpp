/*
 * Reads an SVG drawing of a binary tree into a Picture and judges whether that Picture shows a
 * given tree. readPicture runs expat over the text, and its callbacks keep one Scope per open
 * element on a stack, so inherited settings reach inner elements and end with them. showsTree
 * needs a Picture that readPicture filled without error. It lists the tree's nodes in pre-order
 * and reads each label back into the names it can stand for. From those it pairs nodes with
 * drawings, and only then checks rows, columns and link lines. The first mismatch ends the check
 * with a message.
 */
#include "svg_reader.h"

#include <expat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "layout_checker.h"
#include "treelib/counted_memory.h"
#include "treeshell/picture/name_text.h"

namespace svg_test {

namespace {

// What an open element passes on to the elements inside it.
struct Scope {
    // Stays 0 until some enclosing element sets a font-size; showsTree refuses a label whose size
    // is not above 0.
    double fontSize = 0;     // the font-size in force
    std::string textAnchor;  // the text-anchor in force
    bool inLinks = false;    // inside <g class="links">
    bool inNode = false;     // inside <g class="node">
    bool inEmpty = false;    // inside <g class="empty">
    bool inText = false;     // inside a node's <text>
    bool inTitle = false;    // inside the document's <title>
};

// The parser's state while it reads one document.
struct ReadState {
    Picture* picture = nullptr;  // what is being collected
    std::vector<Scope> scopes;   // one per open element
};

// The value of attribute `name`, or null.
const char* attribute(const XML_Char** attributes, std::string_view name) {
    // Expat passes names and values alternately in one array that ends with a null, hence the step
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
    // The whole value must be consumed: "12.5" gives 12.5, while "12px" stops at the 'p' and gives
    // NaN, as does an empty value.
    return (end == text || *end != '\0') ? std::numeric_limits<double>::quiet_NaN() : value;
}

// Expat calls this for each start tag. The new element gets its own Scope first, and its own
// attributes are applied next, so the branches at the end already see the settings in force for
// it.
void XMLCALL startElement(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto& state = *static_cast<ReadState*>(data);
    Picture& picture = *state.picture;
    const std::string_view element(name);
    const char* classAttribute = attribute(attributes, "class");
    const std::string_view className = classAttribute != nullptr ? classAttribute : "";

    if (state.scopes.empty()) {
        picture.rootElement = element;
        // The parser is created without namespace processing, so xmlns arrives as an ordinary
        // attribute and element names keep any prefix they are written with.
        const char* ns = attribute(attributes, "xmlns");
        picture.rootNamespace = ns != nullptr ? ns : "";
        picture.width = number(attributes, "width");
        picture.height = number(attributes, "height");
        const char* viewBox = attribute(attributes, "viewBox");
        picture.viewBox = viewBox != nullptr ? viewBox : "";
        state.scopes.emplace_back();
    } else {
        // The child starts as a copy of its parent's scope. push_back may move the vector's
        // storage, so the reference to the new top is taken only afterwards.
        state.scopes.push_back(state.scopes.back());
    }
    Scope& scope = state.scopes.back();
    // Not inherited: characters of an element nested in a label's <text> are left out of the
    // label. Collection resumes when that element closes and the <text> scope is on top again.
    scope.inText = false;
    // A depth of 2, counted after the push, means a direct child of the root. A <title> further
    // down, such as one inside a node's group, does not change the document's title.
    scope.inTitle = element == "title" && state.scopes.size() == 2;
    if (const char* size = attribute(attributes, "font-size"); size != nullptr) {
        // More lenient than number(): "14px" is read as 14, and text that does not begin with a
        // number gives 0.
        scope.fontSize = std::strtod(size, nullptr);
    }
    if (const char* anchor = attribute(attributes, "text-anchor"); anchor != nullptr) {
        scope.textAnchor = anchor;
    }

    // At this point inEmpty still holds the parent's value, so the "empty" group does not count
    // itself. Each element below it counts once, nested groups included.
    if (scope.inEmpty) {
        ++picture.emptyMarkShapes;
    }
    // The class attribute is compared as a whole, so class="node selected" would not open a node.
    if (element == "g" && className == "node") {
        scope.inNode = true;
        picture.nodes.emplace_back();
    } else if (element == "g" && className == "links") {
        scope.inLinks = true;
    } else if (element == "g" && className == "empty") {
        scope.inEmpty = true;
        ++picture.emptyMarks;
    } else if (element == "rect" && scope.inNode) {
        // The entry added last belongs to the node group opened last; inNode guarantees that there
        // is one.
        DrawnNode& node = picture.nodes.back();
        ++node.rectCount;
        // A second rect overwrites the box, but rectCount then reads 2 and showsTree refuses the
        // drawing.
        node.box = Box{number(attributes, "x"), number(attributes, "y"), number(attributes, "width"),
                       number(attributes, "height")};
    } else if (element == "text" && !scope.inEmpty) {
        // Counts text outside node groups too, so a stray <text> makes the total differ from the
        // number of tree nodes.
        ++picture.textElements;
        if (scope.inNode) {
            DrawnNode& node = picture.nodes.back();
            ++node.textCount;
            node.textX = number(attributes, "x");
            node.textY = number(attributes, "y");
            node.textAnchor = scope.textAnchor;
            node.fontSize = scope.fontSize;
            scope.inText = true;
        }
    } else if (element == "line") {
        // Counts lines anywhere, while only those inside the links group are stored. showsTree
        // compares the two numbers and so notices a line drawn elsewhere.
        ++picture.lineElements;
        if (scope.inLinks) {
            picture.lines.push_back(DrawnLine{number(attributes, "x1"), number(attributes, "y1"),
                                              number(attributes, "x2"), number(attributes, "y2")});
        }
    }
}

// Expat reports an end for every start, also for <rect/>, so pushes and pops stay paired and the
// parent's settings come back into force.
void XMLCALL endElement(void* data, const XML_Char* /*name*/) { static_cast<ReadState*>(data)->scopes.pop_back(); }

void XMLCALL characterData(void* data, const XML_Char* text, int length) {
    auto& state = *static_cast<ReadState*>(data);
    if (!state.scopes.empty() && state.scopes.back().inText) {
        // Appends rather than assigns because expat may deliver one run of text in several calls,
        // for example around an entity such as &amp;.
        state.picture->nodes.back().label.append(text, static_cast<std::size_t>(length));
    }
    if (!state.scopes.empty() && state.scopes.back().inTitle) {
        state.picture->title.append(text, static_cast<std::size_t>(length));
    }
}

// The characters of the UTF-8 text `text` (expat hands over only valid
// UTF-8).
std::u32string charactersOf(std::string_view text) {
    std::u32string characters;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80U ? 1 : lead < 0xE0U ? 2 : lead < 0xF0U ? 3 : 4;
        // The shift keeps just the payload bits of the lead byte: 0x1F for two bytes, 0x0F for
        // three, 0x07 for four. For C3 A9 the lead gives 3, and (3 << 6) | 0x29 is 0xE9.
        char32_t c = length == 1 ? lead : lead & (0x7FU >> length);
        // The bound on i + k keeps a sequence cut off at the end of the text from being read past
        // its end.
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
            c = (c << 6U) | (static_cast<unsigned char>(text[i + k]) & 0x3FU);
        }
        characters += c;
        i += length;
    }
    return characters;
}

// Appends `c` to `out` in UTF-8.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0U | (c >> 6U));
        out += static_cast<char>(0x80U | (c & 0x3FU));
    } else if (c < 0x10000) {
        // U+20AC, for instance, becomes E2 82 AC: the top 4 bits, then two groups of 6.
        out += static_cast<char>(0xE0U | (c >> 12U));
        out += static_cast<char>(0x80U | ((c >> 6U) & 0x3FU));
        out += static_cast<char>(0x80U | (c & 0x3FU));
    } else {
        out += static_cast<char>(0xF0U | (c >> 18U));
        out += static_cast<char>(0x80U | ((c >> 12U) & 0x3FU));
        out += static_cast<char>(0x80U | ((c >> 6U) & 0x3FU));
        out += static_cast<char>(0x80U | (c & 0x3FU));
    }
}

// The columns a label takes in a monospace font, as these checks see it:
// two for the characters of the CJK, Hangul, full-width and emoji blocks,
// one for any other.
double labelColumns(std::string_view label) {
    double columns = 0;
    // Counts characters rather than bytes: 'a' followed by U+4E2D takes 1 + 2 = 3 columns,
    // although it is 4 bytes long.
    for (const char32_t c : charactersOf(label)) {
        const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF && c != 0x303F) ||
                          (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                          (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                          (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
                          (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD);
        columns += wide ? 2 : 1;
    }
    return columns;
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

// The largest size_t can never be the index of a stored fact, so it cannot be confused with a real
// parent.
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
        auto [node, fact] = std::move(pending.back());
        pending.pop_back();
        // A fact gets its index when it is popped, before its children are pushed. They can
        // therefore record it as their parent, and a parent always precedes its children in the
        // result.
        const std::size_t index = facts.size();
        const long depth = fact.depth;
        facts.push_back(std::move(fact));
        // The right child goes on the stack first so that the left one is popped first. A root M
        // with children B and T gives M, B, T, with parents none, 0, 0.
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
    constexpr double kSlack = 1.0;
    const bool inside = x >= box.x - kSlack && x <= box.x + box.width + kSlack && y >= box.y - kSlack &&
                        y <= box.y + box.height + kSlack;
    // The box shrunk by the slack is cut out. For a 10 x 10 box at the origin, (5, 10.5) is on the
    // outline and (5, 5) is not. A box no more than 2 pixels wide or high has no deep inside, so
    // any point in it counts.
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

// Returns nothing on success and the error text otherwise. Old contents of `picture` are dropped
// first; after a parse error it holds whatever was collected up to that point.
std::optional<std::string> readPicture(std::string_view xml, Picture& picture) {
    picture = Picture{};
    ReadState state;
    state.picture = &picture;
    // The encoding named here takes precedence over one declared in the document, and expat
    // reports strings to the callbacks in UTF-8.
    XML_Parser parser = XML_ParserCreate("UTF-8");
    if (parser == nullptr) {
        return "cannot create an XML parser";
    }
    // The callbacks get this pointer as `data`. `state` lives on this stack frame, which is enough
    // because parsing ends before the function returns.
    XML_SetUserData(parser, &state);
    XML_SetElementHandler(parser, startElement, endElement);
    XML_SetCharacterDataHandler(parser, characterData);
    std::optional<std::string> error;
    // XML_Parse takes its length as an int, so a larger size must be refused before the cast. The
    // final argument 1 marks the input as complete, which turns a document that breaks off early
    // into an error.
    if (xml.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = "document too large for one parse call";
    } else if (XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), 1) == XML_STATUS_ERROR) {
        // Position and error code are read from the parser, so the message has to be built before
        // the parser is freed.
        std::ostringstream text;
        text << "line " << XML_GetCurrentLineNumber(parser) << ", column " << XML_GetCurrentColumnNumber(parser) << ": "
             << XML_ErrorString(XML_GetErrorCode(parser));
        error = text.str();
    }
    XML_ParserFree(parser);
    return error;
}

std::vector<std::string> namesOfLabel(std::string_view label) {
    const std::u32string characters = charactersOf(label);
    std::string asUtf8;
    std::string asLatin1;
    bool latin1Possible = true;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const char32_t c = characters[i];
        // Raw control characters make the whole label unreadable; such bytes are accepted only as
        // \xHH.
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
            return {};
        }
        if (c == '\\') {
            if (i + 1 < characters.size() && characters[i + 1] == '\\') {
                asUtf8 += '\\';
                asLatin1 += '\\';
                // Steps over the second backslash, so that it cannot begin an escape of its own.
                ++i;
                continue;
            }
            // The range tests come before the casts to char: U+0141 would otherwise be cut down to
            // 0x41 and pass as the digit 'A'. A lone backslash at the end of the label fails the
            // length test.
            if (i + 3 >= characters.size() || characters[i + 1] != 'x' || characters[i + 2] > 0x7F ||
                characters[i + 3] > 0x7F || hexValue(static_cast<char>(characters[i + 2])) < 0 ||
                hexValue(static_cast<char>(characters[i + 3])) < 0) {
                return {};
            }
            // \x41 gives 4 * 16 + 1 = 65, the byte 'A'. An escaped byte goes into both candidates
            // unchanged, so it can make the UTF-8 candidate invalid.
            const auto byte = static_cast<char>(hexValue(static_cast<char>(characters[i + 2])) * 16 +
                                                hexValue(static_cast<char>(characters[i + 3])));
            asUtf8 += byte;
            asLatin1 += byte;
            // Together with the loop's own increment this passes all four characters of the
            // escape.
            i += 3;
            continue;
        }
        appendUtf8(asUtf8, c);
        if (c <= 0xFF) {
            asLatin1 += static_cast<char>(c);
        } else {
            // A character above 0xFF has no Latin-1 byte, which rules out that reading for the
            // whole label.
            latin1Possible = false;
        }
    }
    std::vector<std::string> names;
    if (treeshell::isValidUtf8(asUtf8)) {
        names.push_back(asUtf8);
    }
    // The Latin-1 reading counts only if its bytes are not valid UTF-8. "é" yields both C3 A9 and
    // the single byte E9; "abc" yields one name, since its Latin-1 bytes are valid UTF-8; \xE9
    // yields only the byte E9.
    if (latin1Possible && !treeshell::isValidUtf8(asLatin1)) {
        names.push_back(asLatin1);
    }
    return names;
}

::testing::AssertionResult showsTree(const Picture& picture, treelib::Tree tree, Arrangement arrangement) {
    using ::testing::AssertionFailure;
    if (picture.rootElement != "svg" || picture.rootNamespace != "http://www.w3.org/2000/svg") {
        return AssertionFailure() << "document element <" << picture.rootElement << "> in namespace '"
                                  << picture.rootNamespace << "' is not an SVG root";
    }
    // Written as a negated "all good" so that NaN, which fails each comparison, lands in the error
    // branch.
    if (!(picture.width > 0 && picture.height > 0)) {
        return AssertionFailure() << "canvas size " << picture.width << " x " << picture.height;
    }
    {
        std::istringstream viewBox(picture.viewBox);
        // With fewer than four readable numbers, the height ends as -1 or 0 and cannot equal the
        // canvas height, which is known to be positive here. Numbers must be separated by white
        // space; a comma stops the reading.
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
    // The empty tree is settled completely here. Everything below relies on at least one fact, for
    // instance when it computes facts.size() - 1.
    if (facts.empty()) {
        if (picture.emptyMarks != 1 || picture.emptyMarkShapes == 0) {
            return AssertionFailure() << "the empty tree shows " << picture.emptyMarks << " empty marks with "
                                      << picture.emptyMarkShapes << " shapes";
        }
        if (!picture.nodes.empty() || picture.lineElements != 0 || picture.textElements != 0) {
            return AssertionFailure() << "the empty tree shows nodes, lines or text";
        }
        return ::testing::AssertionSuccess();
    }
    if (picture.emptyMarks != 0) {
        return AssertionFailure() << "a tree of " << facts.size() << " nodes shows an empty mark";
    }
    // Equal counts are needed for the one-to-one pairing below, in which each drawing gets exactly
    // one node.
    if (picture.nodes.size() != facts.size() || picture.textElements != static_cast<int>(facts.size())) {
        return AssertionFailure() << facts.size() << " nodes, but " << picture.nodes.size() << " node drawings and "
                                  << picture.textElements << " text elements";
    }

    // Every drawing: one box, one centred label that fits it, on the canvas;
    // and which label each name can be shown by.
    std::map<std::string, std::vector<std::size_t>> drawingsOfLabel;
    // Each name may belong to one label only, or the pairing would be ambiguous. The labels "A"
    // and \x41 both read as the name A and are refused.
    std::map<std::string, std::string> labelOfName;
    for (std::size_t i = 0; i < picture.nodes.size(); ++i) {
        const DrawnNode& node = picture.nodes[i];
        const Box& box = node.box;
        if (node.rectCount != 1 || node.textCount != 1) {
            return AssertionFailure() << "node drawing " << i << " has " << node.rectCount << " boxes and "
                                      << node.textCount << " labels";
        }
        const std::vector<std::string> names = namesOfLabel(node.label);
        if (names.empty()) {
            return AssertionFailure() << "label '" << node.label << "' does not read back as a name";
        }
        // `fresh` is true only for the first drawing with this label. Later ones join its list
        // without registering the names again, which would look like a clash.
        const auto [drawings, fresh] = drawingsOfLabel.try_emplace(node.label);
        drawings->second.push_back(i);
        for (const std::string& name : names) {
            if (fresh && !labelOfName.emplace(name, node.label).second) {
                return AssertionFailure()
                       << "labels '" << labelOfName[name] << "' and '" << node.label << "' both read as one name";
            }
        }
        if (!(box.x >= 0 && box.y >= 0 && box.x + box.width <= picture.width && box.y + box.height <= picture.height)) {
            return AssertionFailure() << "box of '" << node.label << "' leaves the canvas";
        }
        // Monospace fonts advance about 0.6 em per column.
        const double labelWidth = 0.6 * node.fontSize * labelColumns(node.label);
        // Three narrow columns at font size 14 need 0.6 * 14 * 3 = 25.2 pixels of width and 14 of
        // height.
        if (!(node.fontSize > 0 && box.width >= labelWidth && box.height >= node.fontSize)) {
            return AssertionFailure() << "label '" << node.label << "' at font size " << node.fontSize
                                      << " does not fit its box of " << box.width << " x " << box.height;
        }
        // SVG's y grows downwards. For a box from y = 10 to 30 and font size 14, the text's y must
        // lie strictly between 17 and 30.
        if (node.textAnchor != "middle" || std::abs(node.textX - (box.x + box.width / 2)) > 1.0 ||
            !(node.textY > box.y + node.fontSize / 2 && node.textY < box.y + box.height)) {
            return AssertionFailure() << "label '" << node.label << "' is not centred in its box";
        }
    }

    // Names to drawings. Distinct names may share a label (a UTF-8 name and
    // its Latin-1 reading); such drawings go to their names row by row, and
    // within a row in sorted order from left to right.
    auto nameBefore = [&facts](std::size_t a, std::size_t b) {
        return treelib::compareIgnoreCase(facts[a].name.c_str(), facts[b].name.c_str()) < 0;
    };
    std::map<std::string, std::vector<std::size_t>> factsOfLabel;
    for (std::size_t i = 0; i < facts.size(); ++i) {
        const auto label = labelOfName.find(facts[i].name);
        if (label == labelOfName.end()) {
            return AssertionFailure() << "no box for '" << facts[i].name << "'";
        }
        factsOfLabel[label->second].push_back(i);
    }
    std::vector<std::size_t> drawingOfFact(facts.size());
    for (auto& [label, drawings] : drawingsOfLabel) {
        // A label that no tree name uses gets an empty list here, and the size comparison then
        // reports it.
        std::vector<std::size_t>& named = factsOfLabel[label];
        if (named.size() != drawings.size()) {
            return AssertionFailure() << "label '" << label << "' is drawn " << drawings.size() << " times for "
                                      << named.size() << " names";
        }
        // Both lists are brought into the same order, top to bottom and then left to right, so the
        // k-th name takes the k-th drawing. If "é" is drawn twice, for C3 A9 at depth 1 and E9 at
        // depth 2, the higher box goes to C3 A9.
        std::sort(named.begin(), named.end(), [&](std::size_t a, std::size_t b) {
            return facts[a].depth != facts[b].depth ? facts[a].depth < facts[b].depth : nameBefore(a, b);
        });
        std::sort(drawings.begin(), drawings.end(), [&picture](std::size_t a, std::size_t b) {
            const Box& boxA = picture.nodes[a].box;
            const Box& boxB = picture.nodes[b].box;
            return boxA.y != boxB.y ? boxA.y < boxB.y : boxA.x < boxB.x;
        });
        for (std::size_t k = 0; k < named.size(); ++k) {
            drawingOfFact[named[k]] = drawings[k];
        }
    }
    // The inverse of drawingOfFact. Drawings are numbered in document order and facts in
    // pre-order, so an index must be translated before it is used on the other side.
    std::vector<std::size_t> factOfDrawing(picture.nodes.size());
    for (std::size_t i = 0; i < facts.size(); ++i) {
        factOfDrawing[drawingOfFact[i]] = i;
    }

    // Every tree node in its depth's row, below its parent; with in-order
    // columns, wholly on the parent's side.
    std::map<long, double> rowTop;
    for (std::size_t i = 0; i < facts.size(); ++i) {
        const Box& box = picture.nodes[drawingOfFact[i]].box;
        // emplace keeps an existing entry, so the first node met at a depth fixes the row's top
        // and each later one must match it exactly.
        if (const auto row = rowTop.emplace(facts[i].depth, box.y); row.first->second != box.y) {
            return AssertionFailure() << "'" << facts[i].name << "' is not in the row of depth " << facts[i].depth;
        }
        if (facts[i].parent != kNoParent) {
            const Box& parent = picture.nodes[drawingOfFact[facts[i].parent]].box;
            // The strict comparison demands a vertical gap between parent and child, which lets
            // the link check below take a line's upper end as the parent.
            if (!(box.y > parent.y + parent.height)) {
                return AssertionFailure() << "'" << facts[i].name << "' is not below its parent";
            }
            const bool onItsSide =
                facts[i].isLeftChild ? box.x + box.width <= parent.x : box.x >= parent.x + parent.width;
            if (arrangement == Arrangement::kInOrderColumns && !onItsSide) {
                return AssertionFailure() << "'" << facts[i].name << "' is not on its parent's "
                                          << (facts[i].isLeftChild ? "left" : "right");
            }
        }
    }

    if (arrangement == Arrangement::kInOrderColumns) {
        // From left to right, the names in sorted order in boxes that do not
        // overlap: each node has a column of its own.
        std::vector<std::size_t> byX(picture.nodes.size());
        for (std::size_t i = 0; i < byX.size(); ++i) {
            byX[i] = i;
        }
        std::sort(byX.begin(), byX.end(),
                  [&picture](std::size_t a, std::size_t b) { return picture.nodes[a].box.x < picture.nodes[b].box.x; });
        // With the boxes sorted by x, comparing neighbours is enough. Boxes may touch but not
        // overlap, and names that are equal when case is ignored fail as well.
        for (std::size_t i = 1; i < byX.size(); ++i) {
            const DrawnNode& before = picture.nodes[byX[i - 1]];
            const DrawnNode& after = picture.nodes[byX[i]];
            if (before.box.x + before.box.width > after.box.x) {
                return AssertionFailure() << "boxes of '" << before.label << "' and '" << after.label << "' overlap";
            }
            if (treelib::compareIgnoreCase(facts[factOfDrawing[byX[i - 1]]].name.c_str(),
                                           facts[factOfDrawing[byX[i]]].name.c_str()) >= 0) {
                return AssertionFailure() << "'" << before.label << "' stands left of '" << after.label << "'";
            }
        }
    } else {
        std::vector<std::size_t> sorted(facts.size());
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            sorted[i] = i;
        }
        std::sort(sorted.begin(), sorted.end(), nameBefore);
        std::vector<PlacedBox> boxes(facts.size());
        for (std::size_t k = 0; k < sorted.size(); ++k) {
            // Turns the sorted list into a rank per fact: for M, B, T the sorted indexes are 1, 0,
            // 2, so M gets rank 1, B rank 0 and T rank 2.
            boxes[sorted[k]].rank = k;
        }
        for (std::size_t i = 0; i < facts.size(); ++i) {
            const Box& box = picture.nodes[drawingOfFact[i]].box;
            boxes[i].left = box.x;
            boxes[i].width = box.width;
            boxes[i].depth = facts[i].depth;
            // `boxes` is indexed like `facts`, so parent indexes carry over unchanged; only the
            // marker for "no parent" has to be translated.
            boxes[i].parent = facts[i].parent == kNoParent ? kNoParentBox : facts[i].parent;
            boxes[i].isLeftChild = facts[i].isLeftChild;
        }
        constexpr double kLeastGap = 4;
        if (::testing::AssertionResult tidy = isTidyLayout(boxes, kLeastGap, false); !tidy) {
            return tidy;
        }
    }

    // One line per link, from the parent's box to the child's box. Boxes on
    // a row are disjoint, so a point's row and x find the only box it can
    // touch.
    std::map<double, std::vector<std::size_t>> rowsByTop;
    // The height of the tallest box limits how far above a point a row may start and still reach
    // it.
    double tallest = 0;
    for (std::size_t i = 0; i < picture.nodes.size(); ++i) {
        rowsByTop[picture.nodes[i].box.y].push_back(i);
        tallest = std::max(tallest, picture.nodes[i].box.height);
    }
    for (auto& [top, row] : rowsByTop) {
        std::sort(row.begin(), row.end(),
                  [&picture](std::size_t a, std::size_t b) { return picture.nodes[a].box.x < picture.nodes[b].box.x; });
    }
    auto drawingAt = [&](double x, double y) -> std::optional<std::size_t> {
        constexpr double kSlack = 1.0;
        // With a tallest box of 20 and y = 100, only rows with tops from 79 to 101 are looked at.
        for (auto row = rowsByTop.lower_bound(y - tallest - kSlack); row != rowsByTop.end() && row->first <= y + kSlack;
             ++row) {
            const std::vector<std::size_t>& boxes = row->second;
            // Finds the first box that starts more than the slack to the right of x, so the one
            // before it is the only candidate in this row. With boxes starting at 0 and 50, x =
            // 30.5 picks the first and x = 49.5 the second.
            const auto next = std::upper_bound(boxes.begin(), boxes.end(), x, [&picture](double value, std::size_t i) {
                return value < picture.nodes[i].box.x - kSlack;
            });
            if (next != boxes.begin() && onOutline(picture.nodes[*std::prev(next)].box, x, y)) {
                return *std::prev(next);
            }
        }
        return std::nullopt;
    };
    if (picture.lines.size() != facts.size() - 1 || picture.lineElements != static_cast<int>(picture.lines.size())) {
        return AssertionFailure() << facts.size() - 1 << " links, but " << picture.lines.size() << " link lines and "
                                  << picture.lineElements << " line elements";
    }
    std::vector<bool> linked(facts.size(), false);
    for (const DrawnLine& line : picture.lines) {
        // A line may be drawn from either end, so its ends are put in order by y before parent and
        // child are looked up.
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
        // The root can never pass as a child, since its parent is kNoParent. There are exactly
        // facts.size() - 1 lines and no child is accepted twice, so getting through the loop means
        // that each link is drawn exactly once.
        if (facts[child].parent != parent || linked[child]) {
            return AssertionFailure() << "line from '" << facts[parent].name << "' to '" << facts[child].name
                                      << "' is not a link of the tree, or drawn twice";
        }
        linked[child] = true;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace svg_test
