#include "treeshell/core/svg_picture.h"

#include <array>
#include <utility>

#include "treeshell/core/message_text.h"

namespace treeshell {

SvgWords svgWords(std::size_t names, Language language) {
    const std::array<std::string, 1> count{std::to_string(names)};
    const TextKey title = names == 0   ? TextKey::svg_title_empty
                          : names == 1 ? TextKey::svg_title_one
                                       : TextKey::svg_title_many;
    return {.title = formatText(title, language, count),
            .emptyCaption = std::string(text(TextKey::svg_empty_caption, language))};
}

std::optional<std::string> writeSvgFile(FileHost& files, treelib::Tree tree, const std::string& path,
                                        Arrangement arrangement, Language language) {
    // Laid out before the host takes the content: the layout is the long
    // part, and it may run out of memory; the document is then written as
    // it is made.
    const TreeLayout layout = layOutTree(tree, arrangement);
    const SvgWords words = svgWords(layout.boxes.size(), language);
    if (std::optional<std::string> reason =
            files.replaceFile(path, [&layout, &words](std::FILE* out) { writeSvgDocument(layout, out, words); })) {
        const std::array<std::string, 2> arguments{showOnOneLine(path), std::move(*reason)};
        return formatText(TextKey::message_svg_cannot_write, language, arguments);
    }
    return std::nullopt;
}

}  // namespace treeshell
