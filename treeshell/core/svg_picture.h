// Pictures of trees as standalone SVG files: the layout (tree_layout.h),
// written as SVG (svg_writer.h) into a file of the front end's host
// (file_host.h).
#ifndef TREESHELL_SVG_PICTURE_H
#define TREESHELL_SVG_PICTURE_H

#include <cstddef>
#include <optional>
#include <string>

#include "treelib/tree.h"
#include "treeshell/core/file_host.h"
#include "treeshell/core/texts.h"
#include "treeshell/picture/svg_writer.h"
#include "treeshell/picture/tree_layout.h"

namespace treeshell {

// The words of a picture of `names` names in `language`, from the
// catalog (svg.*): its title, which counts the names, and the empty tree's
// caption. In English they are englishSvgWords's.
[[nodiscard]] SvgWords svgWords(std::size_t names, Language language);

// Lays out `tree` as `arrangement` says and then has `files` replace `path`
// with its picture, its words in `language`. The tree is not changed.
// Returns nothing on success, otherwise, in `language`, "cannot write
// picture 'PATH': REASON", PATH as showOnOneLine shows it and REASON as the
// host gives it (no program name, no newline).
[[nodiscard]] std::optional<std::string> writeSvgFile(FileHost& files, treelib::Tree tree, const std::string& path,
                                                      Arrangement arrangement = Arrangement::kInOrder,
                                                      Language language = Language::kEnglish);

}  // namespace treeshell

#endif  // TREESHELL_SVG_PICTURE_H
