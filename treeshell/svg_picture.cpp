// The picture writer: lays a tree out, in in-order columns or tidily, on
// depth rows, writes it as SVG to a temporary file beside the target and
// renames that over the target once it is complete.
//
// Labels are the names as name_text.h shows them, with the markup
// characters & < > " ' written as entities.
#include "treeshell/svg_picture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "treeshell/name_text.h"
#include "treeshell/tidy_layout.h"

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
constexpr long kColumnGap = 10;      // between neighbouring columns, and boxes on a row
constexpr long kRowHeight = 64;      // from one depth's box tops to the next
constexpr long kMargin = 16;         // around the whole picture
constexpr long kEmptyMarkSize = 40;  // the empty tree's mark, a square's side
constexpr long kCaptionGap = 10;     // between the empty tree's mark and its caption
constexpr long kCaptionWidth = 90;   // "empty tree" in a proportional font

// Where one node is drawn.
struct NodeBox {
    const char* name;  // the node's name, not copied
    long left;         // x of the box's left side
    long width;        // the box's width
    long depth;        // 0 for the root
};

// One line from a parent's box to a child's box, by index of their boxes.
struct Link {
    std::size_t parent;  // index of the parent's NodeBox
    std::size_t child;   // index of the child's NodeBox
};

// The whole layout: the boxes and every parent-child link.
struct Layout {
    std::vector<NodeBox> boxes;  // one per node: in in-order, or for the tidy layout in pre-order
    std::vector<Link> links;     // one per parent-child pair
    long width = 0;              // picture width
    long height = 0;             // picture height
};

// The width of the box of a name whose label is `columns` wide.
[[nodiscard]] long boxWidth(long columns) { return std::max(kMinBoxWidth, columns * kCharWidth + 2 * kBoxPadding); }

// Appends the label of `name` (see name_text.h) to `out` as XML character
// data.
void appendLabel(std::string& out, const char* name) {
    for (const char c : nameText(name).text) {
        switch (c) {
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
            default:
                out += c;
                break;
        }
    }
}

// The picture's size around boxes that span `width` and `rows` rows.
void setSize(Layout& layout, long width, long rows) {
    if (layout.boxes.empty()) {
        layout.width = 2 * kMargin + kEmptyMarkSize + kCaptionGap + kCaptionWidth;
        layout.height = 2 * kMargin + kEmptyMarkSize;
    } else {
        layout.width = 2 * kMargin + width;
        layout.height = 2 * kMargin + (rows - 1) * kRowHeight + kBoxHeight;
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
        const long width = boxWidth(nameText(name).columns);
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

    setSize(layout, nextLeft - kColumnGap - kMargin, maxDepth + 1);
    return layout;
}

// Lays `tree` out tidily (tidy_layout.h), the boxes in pre-order. Box
// widths are rounded up to even, so that every centre, and every parent's
// place at the midpoint of its children, is a whole pixel.
[[nodiscard]] Layout layOutTidily(treelib::Tree tree) {
    auto evenWidth = [](const treelib::TreeNode& node) {
        const long width = boxWidth(nameText(node.name != nullptr ? node.name : "").columns);
        return width + width % 2;
    };
    const TidyLayout tidy = layOutTidy(tree, evenWidth, kColumnGap);
    Layout layout;
    layout.boxes.reserve(tidy.places.size());
    std::vector<const treelib::TreeNode*> pending;
    if (tree != nullptr) {
        pending.push_back(tree);
    }
    // The same pre-order as the layout's: a node, its left, its right.
    while (!pending.empty()) {
        const treelib::TreeNode* node = pending.back();
        pending.pop_back();
        const std::size_t index = layout.boxes.size();
        const TidyPlace& place = tidy.places[index];
        const long width = evenWidth(*node);
        layout.boxes.push_back(
            NodeBox{node->name != nullptr ? node->name : "", kMargin + place.centre - width / 2, width, place.depth});
        if (place.parent != kNoTidyParent) {
            layout.links.push_back(Link{place.parent, index});
        }
        if (node->right != nullptr) {
            pending.push_back(node->right);
        }
        if (node->left != nullptr) {
            pending.push_back(node->left);
        }
    }
    setSize(layout, tidy.width, tidy.rows);
    return layout;
}

// Appends " name=\"value\"" to `out`.
void appendAttribute(std::string& out, std::string_view name, long value) {
    out += ' ';
    out += name;
    out += "=\"";
    out += std::to_string(value);
    out += '"';
}

// Writes all of `data` to `fd`, resuming after partial writes and signals.
// Returns 0, or the errno of the failed write.
[[nodiscard]] int writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// Collects the document and hands it to the file in pieces, so even a
// picture of a long chain never sits in memory whole. The first failed
// write is kept and ends the writing.
class Output {
public:
    explicit Output(int fd) : fd_(fd) {}

    // The buffer to append to; flush() must follow now and then.
    [[nodiscard]] std::string& text() { return buffer_; }

    // Writes the buffer out once it is large, or always when `force`.
    void flush(bool force) {
        if (error_ != 0 || (!force && buffer_.size() < kChunk)) {
            return;
        }
        error_ = writeAll(fd_, buffer_);
        buffer_.clear();
    }

    // 0, or the errno of the first failed write.
    [[nodiscard]] int error() const { return error_; }

private:
    static constexpr std::size_t kChunk = 1U << 16U;
    int fd_;              // the open temporary file
    std::string buffer_;  // text not yet written
    int error_ = 0;       // errno of the first failed write, or 0
};

// Appends the empty tree's mark to `s`: a crossed-out circle, the usual
// sign for "nothing", and a caption beside it.
void writeEmptyMark(std::string& s) {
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

// Writes the SVG document for `layout` to `out`.
void writeDocument(const Layout& layout, Output& out) {
    std::string& s = out.text();
    s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"";
    appendAttribute(s, "width", layout.width);
    appendAttribute(s, "height", layout.height);
    s += " viewBox=\"0 0 " + std::to_string(layout.width) + ' ' + std::to_string(layout.height) + "\">\n";
    s += "<title>";
    if (layout.boxes.empty()) {
        s += "The empty tree";
    } else {
        s += "A tree of " + std::to_string(layout.boxes.size()) + (layout.boxes.size() == 1 ? " name" : " names");
    }
    s += "</title>\n";
    s += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";

    if (layout.boxes.empty()) {
        writeEmptyMark(s);
        s += "</svg>\n";
        out.flush(true);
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
        out.flush(false);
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
        out.flush(false);
    }
    s += "</g>\n</svg>\n";
    out.flush(true);
}

// "cannot write picture 'PATH': REASON".
[[nodiscard]] std::string failure(const std::string& path, const char* reason) {
    return "cannot write picture '" + path + "': " + reason;
}

// "cannot write picture 'PATH': " and the text of `error`.
[[nodiscard]] std::string failure(const std::string& path, int error) { return failure(path, std::strerror(error)); }

// The permissions a newly created file gets: 0666 less the umask.
[[nodiscard]] mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666U & ~mask);
}

// A name for the temporary file in the directory of `target`: hidden, and
// ending in the XXXXXX that mkstemp replaces.
[[nodiscard]] std::string temporaryTemplate(const std::string& target) {
    const std::size_t slash = target.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    return target.substr(0, nameStart) + '.' + target.substr(nameStart) + ".XXXXXX";
}

// Writes the picture of `tree`, arranged as `arrangement` says, to the new
// file `fd` and closes it.
// Returns 0, or the errno of what failed.
[[nodiscard]] int writeAndClose(treelib::Tree tree, PictureLayout arrangement, int fd) {
    int error = 0;
    try {
        const Layout layout = arrangement == PictureLayout::kTidy ? layOutTidily(tree) : layOut(tree);
        Output out(fd);
        writeDocument(layout, out);
        error = out.error();
    } catch (const std::bad_alloc&) {
        error = ENOMEM;
    }
    if (error == 0 && ::fchmod(fd, newFileMode()) != 0) {
        error = errno;
    }
    // Renamed before its data reached the disk, the file could be found
    // empty after a crash.
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    return error;
}

}  // namespace

std::optional<std::string> writeSvgFile(treelib::Tree tree, const std::string& path, PictureLayout layout) {
    if (path.empty()) {
        return failure(path, ENOENT);
    }
    // An existing file is replaced; a symbolic link to one stays, and the
    // file it leads to is replaced. Anything else (a directory, a device, a
    // pipe) would be destroyed by the rename, so it is refused.
    std::string target = path;
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode)) {
            return failure(path, EISDIR);
        }
        if (!S_ISREG(existing.st_mode)) {
            return failure(path, "not a regular file");
        }
        std::error_code error;
        if (std::filesystem::is_symlink(path, error)) {
            target = std::filesystem::canonical(path, error).string();
            if (error) {
                return failure(path, error.value());
            }
        }
    }

    std::string temporary = temporaryTemplate(target);
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return failure(path, errno);
    }
    int error = writeAndClose(tree, layout, fd);
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        return failure(path, error);
    }
    return std::nullopt;
}

}  // namespace treeshell
