// Pictures of trees as standalone SVG documents.
//
// Each node is a labelled box on the row of its depth, with a line from
// each parent to each child; the empty tree is a small mark of its own.
// By default each node has a column of its own, in in-order; the tidy
// layout (tidy_layout.h) packs subtrees as close as their outlines allow.
// Names are written as name_text.h shows them (UTF-8 names as their
// characters, other names as Latin-1, controls as \xHH), with markup
// characters escaped, so that no name can break the document. Every
// picture has a width, a height and a viewBox, so that it scales.
#ifndef TREESHELL_SVG_PICTURE_H
#define TREESHELL_SVG_PICTURE_H

#include <optional>
#include <string>

#include "treelib/tree.h"

namespace treeshell {

// How a picture arranges the nodes.
enum class PictureLayout {
    kInOrder,  // a column per node, in in-order
    kTidy,     // subtrees packed close (tidy_layout.h)
};

// Writes the picture of `tree` to `path`: first to a new temporary file
// beside it, then renamed over `path` once complete, so a failure leaves any
// earlier file at `path` as it was and no partial file behind. The tree is
// not changed. Returns nothing on success, otherwise what went wrong, as a
// short English phrase naming the file (no program name, no newline).
[[nodiscard]] std::optional<std::string> writeSvgFile(treelib::Tree tree, const std::string& path,
                                                      PictureLayout layout = PictureLayout::kInOrder);

}  // namespace treeshell

#endif  // TREESHELL_SVG_PICTURE_H
