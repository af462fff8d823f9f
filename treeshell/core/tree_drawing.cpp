// The drawing's format, as treelib::outputTo writes it: one line per node in
// pre-order, "|--" and the name after 4 blanks per level, the left subtree
// first, each missing child as "|--NULL". The library's pre-order walk
// tells each node with its level and its children, which is enough to size
// every line.
#include "treeshell/core/tree_drawing.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace treeshell {
namespace {

constexpr std::uint64_t kBlanksPerLevel = 4;

}  // namespace

DrawingSize measureDrawing(treelib::Tree tree) {
    // "|--", then the text and "\n".
    constexpr std::uint64_t kLineFrame = 4;
    constexpr std::uint64_t kNullText = 4;
    DrawingSize size;
    if (tree == nullptr) {
        size.bytes = kLineFrame + kNullText;
        return size;
    }
    treelib::forEachPreorder(tree, [&size](const char* name, int level, int links) {
        // `level` counts from 1 at the root, whose line has no indent.
        const auto row = static_cast<std::uint64_t>(level - 1);
        ++size.names;
        size.depth = std::max<std::uint64_t>(size.depth, row + 1);
        size.bytes += row * kBlanksPerLevel + kLineFrame + std::strlen(name);
        const std::uint64_t missing =
            ((links & treelib::kHasLeftChild) == 0 ? 1U : 0U) + ((links & treelib::kHasRightChild) == 0 ? 1U : 0U);
        size.bytes += missing * ((row + 1) * kBlanksPerLevel + kLineFrame + kNullText);
        return true;
    });
    return size;
}

bool drawOrAnnounce(std::FILE* out, treelib::Tree tree, std::uint64_t maxBytes, Language language) {
    const DrawingSize size = measureDrawing(tree);
    if (size.bytes <= maxBytes) {
        treelib::outputTo(out, tree);
        return false;
    }
    const std::array<std::string, 3> arguments{std::to_string(size.names), std::to_string(size.depth),
                                               std::to_string(size.bytes)};
    const TextKey key =
        size.names == 1 ? TextKey::message_drawing_not_shown_one : TextKey::message_drawing_not_shown_many;
    const std::string line = formatText(key, language, arguments) + "\n";
    std::fwrite(line.data(), 1, line.size(), out);
    return true;
}

}  // namespace treeshell
