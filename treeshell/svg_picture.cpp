#include "treeshell/svg_picture.h"

#include "treeshell/display.h"
#include "treeshell/file_replace.h"
#include "treeshell/svg_writer.h"
#include "treeshell/tree_layout.h"

namespace treeshell {

std::optional<std::string> writeSvgFile(treelib::Tree tree, const std::string& path) {
    const TreeLayout layout = layOutTree(tree);
    if (std::optional<std::string> reason =
            replaceFile(path, [&layout](std::FILE* out) { writeSvgDocument(layout, out); })) {
        return "cannot write picture '" + showOnOneLine(path) + "': " + *reason;
    }
    return std::nullopt;
}

}  // namespace treeshell
