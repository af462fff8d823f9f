// The drawing's format, as treelib::outputTo writes it: one line per node in
// pre-order, "|--" and the name after 4 blanks per level, the left subtree
// first, each missing child as "|--NULL". The library's pre-order walk
// tells each node with its level and its children, which is enough to size
// every line.
#include "treeshell/core/tree_drawing.h"

#include <algorithm>
#include <cinttypes>
#include <cstring>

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

bool drawOrAnnounce(std::FILE* out, treelib::Tree tree, std::uint64_t maxBytes) {
    const DrawingSize size = measureDrawing(tree);
    if (size.bytes <= maxBytes) {
        treelib::outputTo(out, tree);
        return false;
    }
    std::fprintf(out,  // NOLINT(cppcoreguidelines-pro-type-vararg)
                 "(the drawing of %" PRIu64 " %s, depth %" PRIu64 ", would be %" PRIu64
                 " bytes: not shown; \"output\" draws it)\n",
                 size.names, size.names == 1 ? "name" : "names", size.depth, size.bytes);
    return true;
}

}  // namespace treeshell
