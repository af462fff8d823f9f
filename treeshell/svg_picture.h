// Pictures of trees as standalone SVG documents.
//
// Each node is a labelled box at the column of its in-order position and
// the row of its depth, with a line from each parent to each child; the
// empty tree is a small mark of its own. Names are written as text that can
// never break the document: markup characters are escaped, bytes 0x80..0xFF
// stand for their Latin-1 characters, and bytes XML cannot hold appear as
// \xHH (a backslash itself as \\, so that every label reads back to one
// name).
#ifndef TREESHELL_SVG_PICTURE_H
#define TREESHELL_SVG_PICTURE_H

#include <optional>
#include <string>

#include "treelib/tree.h"

namespace treeshell {

// Writes the picture of `tree` to `path`, replacing the file as
// replaceFile does once the whole picture is made, so a failure leaves any
// earlier file at `path` as it was and no partial file behind. The tree is
// not changed. Returns nothing on success, otherwise what went wrong, as a
// short English phrase naming the file (no program name, no newline).
[[nodiscard]] std::optional<std::string> writeSvgFile(treelib::Tree tree, const std::string& path);

}  // namespace treeshell

#endif  // TREESHELL_SVG_PICTURE_H
