// Pictures of trees as standalone SVG files: the layout (tree_layout.h),
// written as SVG (svg_writer.h) into a file that is replaced whole
// (file_replace.h).
#ifndef TREESHELL_SVG_PICTURE_H
#define TREESHELL_SVG_PICTURE_H

#include <optional>
#include <string>

#include "treelib/tree.h"
#include "treeshell/picture/tree_layout.h"

namespace treeshell {

// Writes the picture of `tree`, its boxes arranged as `arrangement` says,
// to `path`, as replaceFile writes a file once the layout is complete: a
// failure leaves any earlier file at `path` as it was and no partial file
// behind. The tree is not changed. Returns nothing on success, otherwise
// "cannot write picture 'PATH': REASON", PATH as showOnOneLine shows it (no
// program name, no newline).
[[nodiscard]] std::optional<std::string> writeSvgFile(treelib::Tree tree, const std::string& path,
                                                      PictureLayout arrangement = PictureLayout::kInOrder);

}  // namespace treeshell

#endif  // TREESHELL_SVG_PICTURE_H
