// A laid-out tree as a standalone SVG document.
#ifndef TREESHELL_SVG_WRITER_H
#define TREESHELL_SVG_WRITER_H

#include <cstddef>
#include <cstdio>
#include <string>

#include "treeshell/picture/tree_layout.h"

namespace treeshell {

// The words of a picture in the reader's language: the document's title
// and the caption of the empty tree's mark. Plain text, without markup:
// the writer escapes them.
struct SvgWords {
    std::string title;         // what the document shows as its title
    std::string emptyCaption;  // under the empty tree's crossed-out circle
};

// The English words of a picture of `names` names: "The empty tree" or "A
// tree of N names" (in the singular for one), captioned "empty tree".
[[nodiscard]] SvgWords englishSvgWords(std::size_t names);

// Writes the SVG document of `layout` to `out`: a white background, the
// links as lines from the bottom centre of a parent's box to the top
// centre of its child's, then each box with its label (name_text.h); for
// the empty tree a crossed-out circle captioned words.emptyCaption. Writes in
// pieces, so the document never sits in memory whole, and stops writing at
// the first failed write, which shows in ferror(out).
void writeSvgDocument(const TreeLayout& layout, std::FILE* out, const SvgWords& words);

// The document as above with the English words (englishSvgWords).
void writeSvgDocument(const TreeLayout& layout, std::FILE* out);

}  // namespace treeshell

#endif  // TREESHELL_SVG_WRITER_H
