#include "treeshell/core/svg_picture.h"

#include "treeshell/core/message_text.h"
#include "treeshell/picture/svg_writer.h"

namespace treeshell {

std::optional<std::string> writeSvgFile(FileHost& files, treelib::Tree tree, const std::string& path,
                                        Arrangement arrangement) {
    // Laid out before the host takes the content: the layout is the long
    // part, and it may run out of memory; the document is then written as
    // it is made.
    const TreeLayout layout = layOutTree(tree, arrangement);
    if (std::optional<std::string> reason =
            files.replaceFile(path, [&layout](std::FILE* out) { writeSvgDocument(layout, out); })) {
        return "cannot write picture '" + showOnOneLine(path) + "': " + *reason;
    }
    return std::nullopt;
}

}  // namespace treeshell
