// A laid-out tree as a standalone SVG document.
#ifndef TREESHELL_SVG_WRITER_H
#define TREESHELL_SVG_WRITER_H

#include <cstdio>

#include "treeshell/picture/tree_layout.h"

namespace treeshell {

// Writes the SVG document of `layout` to `out`: a white background, the
// links as lines from the bottom centre of a parent's box to the top
// centre of its child's, then each box with its label (name_text.h); for
// the empty tree a crossed-out circle captioned "empty tree". The title
// counts the names, in the singular for one. Writes in
// pieces, so the document never sits in memory whole, and stops writing at
// the first failed write, which shows in ferror(out).
void writeSvgDocument(const TreeLayout& layout, std::FILE* out);

}  // namespace treeshell

#endif  // TREESHELL_SVG_WRITER_H
