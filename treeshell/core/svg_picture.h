// Pictures of trees as standalone SVG files: the layout (tree_layout.h),
// written as SVG (svg_writer.h) into a file of the front end's host
// (file_host.h).
#ifndef TREESHELL_SVG_PICTURE_H
#define TREESHELL_SVG_PICTURE_H

#include <optional>
#include <string>

#include "treelib/tree.h"
#include "treeshell/core/file_host.h"
#include "treeshell/picture/tree_layout.h"

namespace treeshell {

// Lays out `tree` as `arrangement` says and then has `files` replace `path`
// with its picture. The tree is not changed. Returns nothing on success,
// otherwise "cannot write picture 'PATH': REASON", PATH as showOnOneLine
// shows it (no program name, no newline).
[[nodiscard]] std::optional<std::string> writeSvgFile(FileHost& files, treelib::Tree tree, const std::string& path,
                                                      Arrangement arrangement = Arrangement::kInOrder);

}  // namespace treeshell

#endif  // TREESHELL_SVG_PICTURE_H
