// The picture writer: lays a tree out on a grid of in-order columns and
// depth rows, makes the whole SVG document of it and has the file replaced
// by that.
//
// Names are shown so that every name reads back unambiguously: a byte XML
// cannot hold (0x01..0x1F, 0x7F) appears as \xHH with two upper-case hex
// digits, and a backslash of the name itself appears doubled, as \\; bytes
// 0x80..0xFF are their Latin-1 characters, written in UTF-8; the markup
// characters & < > " ' are written as entities.
#include "treeshell/svg_picture.h"

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "treeshell/file_replace.h"

namespace treeshell {

namespace {

// Geometry in pixels. The font is monospace, so a label's width follows
// from its number of characters; kCharWidth is a little above the advance
// of the usual monospace fonts at kFontSize (0.6 em), so labels never run
// past their boxes.
constexpr long kFontSize = 14;
constexpr long kCharWidth = 9;
constexpr long kBoxPadding = 8;      // between a label and its box's sides
constexpr long kMinBoxWidth = 28;    // so a one-letter name still gets a box
constexpr long kBoxHeight = 26;      // every box, one line of text
constexpr long kBaseline = 18;       // from a box's top to its label's baseline
constexpr long kColumnGap = 10;      // between neighbouring columns
constexpr long kRowHeight = 64;      // from one depth's box tops to the next
constexpr long kMargin = 16;         // around the whole picture
constexpr long kEmptyMarkSize = 40;  // the empty tree's mark, a square's side
constexpr long kCaptionGap = 10;     // between the empty tree's mark and its caption
constexpr long kCaptionWidth = 90;   // "empty tree" in a proportional font

// Where one node is drawn; nodes are kept in in-order, so a node's index
// is its column.
struct NodeBox {
    const char* name;  // the node's name, not copied
    long left;         // x of the box's left side
    long width;        // the box's width
    long depth;        // 0 for the root
};

// One line from a parent's box to a child's box, by in-order index.
struct Link {
    std::size_t parent;  // index of the parent's NodeBox
    std::size_t child;   // index of the child's NodeBox
};

// The whole layout: boxes in in-order and every parent-child link.
struct Layout {
    std::vector<NodeBox> boxes;  // one per node, in in-order
    std::vector<Link> links;     // one per parent-child pair
    long width = 0;              // picture width
    long height = 0;             // picture height
};

// The document as it is made, in one block that grows by realloc: the C
// library moves a large block's pages rather than copying them, and the
// block asks for huge pages, so that a picture of hundreds of megabytes is
// made at about the cost of writing it out.
class DocumentText {
public:
    DocumentText() = default;
    ~DocumentText() { std::free(data_); }  // NOLINT(cppcoreguidelines-no-malloc): grown by realloc
    DocumentText(const DocumentText&) = delete;
    DocumentText& operator=(const DocumentText&) = delete;
    DocumentText(DocumentText&&) = delete;
    DocumentText& operator=(DocumentText&&) = delete;

    DocumentText& operator+=(std::string_view text) {
        if (capacity_ - size_ < text.size()) {
            grow(text.size());
        }
        std::memcpy(data_ + size_, text.data(), text.size());  // NOLINT(*-pointer-arithmetic)
        size_ += text.size();
        return *this;
    }

    DocumentText& operator+=(char c) {
        if (size_ == capacity_) {
            grow(1);
        }
        data_[size_++] = c;  // NOLINT(*-pointer-arithmetic)
        return *this;
    }

    // Everything appended so far.
    [[nodiscard]] std::string_view view() const { return {data_, size_}; }

private:
    // Makes room for `more` bytes, at least doubling the block; throws
    // std::bad_alloc when it cannot.
    void grow(std::size_t more) {
        constexpr std::size_t kFirstCapacity = 1U << 16U;
        const std::size_t capacity = std::max({kFirstCapacity, 2 * capacity_, size_ + more});
        void* grown = std::realloc(data_, capacity);  // NOLINT(cppcoreguidelines-no-malloc)
        if (grown == nullptr) {
            throw std::bad_alloc();
        }
        data_ = static_cast<char*>(grown);
        capacity_ = capacity;
#ifdef MADV_HUGEPAGE
        // A block this large has a mapping of its own, from the page the
        // block starts in to the page it ends in; the whole mapping is
        // marked, so that realloc can still move it as one.
        if (capacity_ >= kHugeEnough) {
            const auto first = reinterpret_cast<std::uintptr_t>(data_) / kPage * kPage;  // NOLINT(*-reinterpret-cast)
            const auto last =
                (reinterpret_cast<std::uintptr_t>(data_) + capacity_ + kPage - 1) / kPage * kPage;  // NOLINT
            // NOLINTNEXTLINE(*-reinterpret-cast,performance-no-int-to-ptr): the page, as madvise takes it
            ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
        }
#endif
    }

    static constexpr std::uintptr_t kPage = 4096;           // the smallest page size madvise takes
    static constexpr std::size_t kHugeEnough = 64U << 20U;  // mapped on its own by the C library
    char* data_ = nullptr;                                  // from malloc, or null
    std::size_t size_ = 0;                                  // bytes appended
    std::size_t capacity_ = 0;                              // bytes the block holds
};

// The number of characters `name` shows as, following the escaping rules
// at the top of this file.
[[nodiscard]] long labelLength(const char* name) {
    long length = 0;
    for (const char* p = name; *p != '\0'; ++p) {
        const auto byte = static_cast<unsigned char>(*p);
        if (byte < 0x20 || byte == 0x7F) {
            length += 4;
        } else if (byte == '\\') {
            length += 2;
        } else {
            length += 1;
        }
    }
    return length;
}

// Appends `name` to `out` as XML character data (see the top of the file).
void appendLabel(DocumentText& out, const char* name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char* p = name; *p != '\0'; ++p) {
        const auto byte = static_cast<unsigned char>(*p);
        switch (byte) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                if (byte < 0x20 || byte == 0x7F) {
                    out += "\\x";
                    out += kHex[byte >> 4U];
                    out += kHex[byte & 0x0FU];
                } else if (byte >= 0x80) {
                    out += static_cast<char>(0xC0U | (byte >> 6U));
                    out += static_cast<char>(0x80U | (byte & 0x3FU));
                } else {
                    out += static_cast<char>(byte);
                }
                break;
        }
    }
}

// Lays `tree` out by an in-order walk with an explicit stack, so the depth
// of the tree costs heap, not call stack. The tree is only read.
[[nodiscard]] Layout layOut(treelib::Tree tree) {
    // One node on the walk's stack: its left subtree is being walked.
    struct Frame {
        const treelib::TreeNode* node;  // the node waiting for its turn
        long depth;                     // its depth, 0 for the root
        bool isLeftChild;               // its parent is the frame below
        std::size_t rightOf;            // index of the parent it is the right child of, or kNone
        std::size_t leftChild;          // index of its left child once placed, or kNone
    };
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    Layout layout;
    std::vector<Frame> stack;
    long nextLeft = kMargin;
    long maxDepth = 0;

    // Pushes `node` and its chain of left children.
    auto descend = [&stack](const treelib::TreeNode* node, long depth, std::size_t rightOf) {
        bool isLeftChild = false;
        while (node != nullptr) {
            stack.push_back(Frame{node, depth, isLeftChild, rightOf, kNone});
            node = node->left;
            ++depth;
            isLeftChild = true;
            rightOf = kNone;
        }
    };

    descend(tree, 0, kNone);
    while (!stack.empty()) {
        const Frame frame = stack.back();
        stack.pop_back();
        const char* name = frame.node->name != nullptr ? frame.node->name : "";
        const long width = std::max(kMinBoxWidth, labelLength(name) * kCharWidth + 2 * kBoxPadding);
        const std::size_t index = layout.boxes.size();
        layout.boxes.push_back(NodeBox{name, nextLeft, width, frame.depth});
        nextLeft += width + kColumnGap;
        maxDepth = std::max(maxDepth, frame.depth);
        if (frame.leftChild != kNone) {
            layout.links.push_back(Link{index, frame.leftChild});
        }
        if (frame.rightOf != kNone) {
            layout.links.push_back(Link{frame.rightOf, index});
        }
        if (frame.isLeftChild) {
            stack.back().leftChild = index;
        }
        descend(frame.node->right, frame.depth + 1, index);
    }

    if (layout.boxes.empty()) {
        layout.width = 2 * kMargin + kEmptyMarkSize + kCaptionGap + kCaptionWidth;
        layout.height = 2 * kMargin + kEmptyMarkSize;
    } else {
        layout.width = nextLeft - kColumnGap + kMargin;
        layout.height = 2 * kMargin + maxDepth * kRowHeight + kBoxHeight;
    }
    return layout;
}

// Appends " name=\"value\"" to `out`.
void appendAttribute(DocumentText& out, std::string_view name, long value) {
    out += ' ';
    out += name;
    out += "=\"";
    std::array<char, 24> digits{};
    out += std::string_view(digits.data(), std::to_chars(digits.begin(), digits.end(), value).ptr);
    out += '"';
}

// Appends the empty tree's mark to `s`: a crossed-out circle, the usual
// sign for "nothing", and a caption beside it.
void writeEmptyMark(DocumentText& s) {
    const long c = kMargin + kEmptyMarkSize / 2;
    const long r = kEmptyMarkSize / 2 - 2;
    s += "<g class=\"empty\"><circle";
    appendAttribute(s, "cx", c);
    appendAttribute(s, "cy", c);
    appendAttribute(s, "r", r);
    s += " fill=\"none\" stroke=\"#a03030\" stroke-width=\"3\"/><path d=\"M " + std::to_string(c - r) + ' ' +
         std::to_string(c + r) + " L " + std::to_string(c + r) + ' ' + std::to_string(c - r) +
         "\" stroke=\"#a03030\" stroke-width=\"3\"/><text";
    appendAttribute(s, "x", kMargin + kEmptyMarkSize + kCaptionGap);
    appendAttribute(s, "y", c + kFontSize / 3);
    s += " font-family=\"DejaVu Sans, Liberation Sans, sans-serif\"";
    appendAttribute(s, "font-size", kFontSize);
    s += " fill=\"#505050\">empty tree</text></g>\n";
}

// Appends the SVG document for `layout` to `s`.
void writeDocument(const Layout& layout, DocumentText& s) {
    s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"";
    appendAttribute(s, "width", layout.width);
    appendAttribute(s, "height", layout.height);
    s += " viewBox=\"0 0 " + std::to_string(layout.width) + ' ' + std::to_string(layout.height) + "\">\n";
    s += "<title>";
    s += layout.boxes.empty() ? "The empty tree" : "A tree of " + std::to_string(layout.boxes.size()) + " names";
    s += "</title>\n";
    s += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";

    if (layout.boxes.empty()) {
        writeEmptyMark(s);
        s += "</svg>\n";
        return;
    }

    auto centre = [](const NodeBox& box) { return box.left + box.width / 2; };
    auto top = [](const NodeBox& box) { return kMargin + box.depth * kRowHeight; };

    s += "<g class=\"links\" stroke=\"#6a7a8a\" stroke-width=\"1.5\">\n";
    for (const Link& link : layout.links) {
        const NodeBox& parent = layout.boxes[link.parent];
        const NodeBox& child = layout.boxes[link.child];
        s += "<line";
        appendAttribute(s, "x1", centre(parent));
        appendAttribute(s, "y1", top(parent) + kBoxHeight);
        appendAttribute(s, "x2", centre(child));
        appendAttribute(s, "y2", top(child));
        s += "/>\n";
    }
    s += "</g>\n";

    s += "<g class=\"nodes\" font-family=\"DejaVu Sans Mono, Liberation Mono, monospace\"";
    appendAttribute(s, "font-size", kFontSize);
    s += " text-anchor=\"middle\">\n";
    for (const NodeBox& box : layout.boxes) {
        s += "<g class=\"node\"><rect";
        appendAttribute(s, "x", box.left);
        appendAttribute(s, "y", top(box));
        appendAttribute(s, "width", box.width);
        appendAttribute(s, "height", kBoxHeight);
        s += " rx=\"5\" fill=\"#eaf2fb\" stroke=\"#2f5f8f\"/><text";
        appendAttribute(s, "x", centre(box));
        appendAttribute(s, "y", top(box) + kBaseline);
        s += " xml:space=\"preserve\">";
        appendLabel(s, box.name);
        s += "</text></g>\n";
    }
    s += "</g>\n</svg>\n";
}

// "cannot write picture 'PATH': " and the text of `error`.
[[nodiscard]] std::string failure(const std::string& path, int error) {
    return "cannot write picture '" + showFileName(path) + "': " + std::strerror(error);  // NOLINT(*-mt-unsafe)
}

}  // namespace

std::optional<std::string> writeSvgFile(treelib::Tree tree, const std::string& path) {
    DocumentText picture;
    try {
        writeDocument(layOut(tree), picture);
    } catch (const std::bad_alloc&) {
        return failure(path, ENOMEM);
    }
    std::optional<std::string> error = replaceFile(path, picture.view());
    // A picture's messages have always said what was being written.
    constexpr std::string_view kPrefix = "cannot write ";
    if (error && error->starts_with(kPrefix)) {
        error->insert(kPrefix.size(), "picture ");
    }
    return error;
}

}  // namespace treeshell
