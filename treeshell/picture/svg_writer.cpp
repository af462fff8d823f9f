/*
 * Turns a finished TreeLayout into SVG text on a stdio stream. The markup gathers in one string
 * inside Output, which the drawing loops offer for writing after each element, so memory stays
 * near one chunk however big the tree is. Geometry comes from the layout; only the empty tree's
 * mark is placed here. The stream stays the caller's: it is neither flushed nor closed here.
 */
#include "treeshell/picture/svg_writer.h"

#include <string>
#include <string_view>

#include "treeshell/picture/name_text.h"

namespace treeshell {
namespace {

// Collects the document and hands it to the stream in pieces. Once a
// write has failed, nothing more is written.
class Output {
public:
    explicit Output(std::FILE* out) : out_(out) {}

    // The buffer to append to; flush() must follow now and then.
    [[nodiscard]] std::string& text() { return buffer_; }

    // Writes the buffer out once it is large, or always when `force`.
    void flush(bool force) {
        if (!force && buffer_.size() < kChunk) {
            return;
        }
        // The stream's error flag is sticky, so it doubles as the record of an earlier failure; a
        // flag already set on entry suppresses the whole document.
        if (std::ferror(out_) == 0) {
            std::fwrite(buffer_.data(), 1, buffer_.size(), out_);
        }
        // Cleared even after a failure, so the rest of the document cannot pile up in memory. The
        // string object stays the same, which keeps references from text() valid.
        buffer_.clear();
    }

private:
    static constexpr std::size_t kChunk = 1U << 16U;
    std::FILE* out_;      // where the document goes
    std::string buffer_;  // text not yet written
};

// Appends " name=\"value\"" to `out`.
void appendAttribute(std::string& out, std::string_view name, long value) {
    out += ' ';
    out += name;
    out += "=\"";
    out += std::to_string(value);
    out += '"';
}

// Appends the empty tree's mark to `s`: a crossed-out circle, the usual
// sign for "nothing", and `caption` beside it.
void writeEmptyMark(std::string& s, std::string_view caption) {
    // With margin 16 and size 40, c is 36 and r is 18. The 2 taken off leaves room for half of the
    // 3-pixel stroke inside the square.
    const long c = kPictureMargin + kEmptyMarkSize / 2;
    const long r = kEmptyMarkSize / 2 - 2;
    s += "<g class=\"empty\"><circle";
    appendAttribute(s, "cx", c);
    appendAttribute(s, "cy", c);
    appendAttribute(s, "r", r);
    // The stroke runs from (18, 54) up to (54, 18), corners of the circle's bounding square, so
    // both ends stick out past the circle.
    s += " fill=\"none\" stroke=\"#a03030\" stroke-width=\"3\"/><path d=\"M " + std::to_string(c - r) + ' ' +
         std::to_string(c + r) + " L " + std::to_string(c + r) + ' ' + std::to_string(c - r) +
         "\" stroke=\"#a03030\" stroke-width=\"3\"/><text";
    appendAttribute(s, "x", kPictureMargin + kEmptyMarkSize + kEmptyCaptionGap);
    // The y of SVG text is its baseline; a third of the font size below the centre makes the
    // caption look vertically centred (36 + 4 = 40).
    appendAttribute(s, "y", c + kLabelFontSize / 3);
    s += " font-family=\"DejaVu Sans, Liberation Sans, sans-serif\"";
    appendAttribute(s, "font-size", kLabelFontSize);
    s += " fill=\"#505050\">";
    appendNameXml(s, caption);
    s += "</text></g>\n";
}

[[nodiscard]] long centre(const LayoutBox& box) { return box.x + box.width / 2; }

}  // namespace

SvgWords englishSvgWords(std::size_t names) {
    return {.title = names == 0   ? std::string("The empty tree")
                     : names == 1 ? std::string("A tree of 1 name")
                                  : "A tree of " + std::to_string(names) + " names",
            .emptyCaption = "empty tree"};
}

void writeSvgDocument(const TreeLayout& layout, std::FILE* out) {
    writeSvgDocument(layout, out, englishSvgWords(layout.boxes.size()));
}

void writeSvgDocument(const TreeLayout& layout, std::FILE* out, const SvgWords& words) {
    Output output(out);
    std::string& s = output.text();
    s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"";
    appendAttribute(s, "width", layout.width);
    appendAttribute(s, "height", layout.height);
    s += " viewBox=\"0 0 " + std::to_string(layout.width) + ' ' + std::to_string(layout.height) + "\">\n";
    s += "<title>";
    appendNameXml(s, words.title);
    s += "</title>\n";
    s += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";

    // This branch returns early, so it needs its own closing tag and forced flush.
    if (layout.boxes.empty()) {
        writeEmptyMark(s, words.emptyCaption);
        s += "</svg>\n";
        output.flush(true);
        return;
    }

    // SVG paints in document order, so links go first and boxes cover any overlap.
    s += "<g class=\"links\" stroke=\"#6a7a8a\" stroke-width=\"1.5\">\n";
    for (const LayoutLink& link : layout.links) {
        const LayoutBox& parent = layout.boxes[link.parent];
        const LayoutBox& child = layout.boxes[link.child];
        s += "<line";
        appendAttribute(s, "x1", centre(parent));
        appendAttribute(s, "y1", parent.y + parent.height);
        appendAttribute(s, "x2", centre(child));
        appendAttribute(s, "y2", child.y);
        s += "/>\n";
        output.flush(false);
    }
    s += "</g>\n";

    s += "<g class=\"nodes\" font-family=\"DejaVu Sans Mono, Liberation Mono, monospace\"";
    appendAttribute(s, "font-size", kLabelFontSize);
    s += " text-anchor=\"middle\">\n";
    for (const LayoutBox& box : layout.boxes) {
        s += "<g class=\"node\"><rect";
        appendAttribute(s, "x", box.x);
        appendAttribute(s, "y", box.y);
        appendAttribute(s, "width", box.width);
        appendAttribute(s, "height", box.height);
        s += " rx=\"5\" fill=\"#eaf2fb\" stroke=\"#2f5f8f\"/><text";
        appendAttribute(s, "x", centre(box));
        appendAttribute(s, "y", box.y + kLabelBaseline);
        // Without this, runs of spaces in a name would collapse when drawn.
        s += " xml:space=\"preserve\">";
        appendNameXml(s, box.name);
        s += "</text></g>\n";
        output.flush(false);
    }
    s += "</g>\n</svg>\n";
    // Forced, because a remainder shorter than kChunk would otherwise never reach the stream.
    output.flush(true);
}

}  // namespace treeshell
