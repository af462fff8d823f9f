// The drawing's format, as treelib::outputTo writes it: one line per node in
// pre-order, "|--" and the name after 4 blanks per level, the left subtree
// first, each missing child as "|--NULL". The walk keeps its own stack on
// the heap, so the height of the tree costs no call stack.
#include "treeshell/core/tree_drawing.h"

#include <algorithm>
#include <cinttypes>
#include <cstring>
#include <vector>

namespace treeshell {
namespace {

constexpr std::uint64_t kBlanksPerLevel = 4;

// One node or missing child waiting for its line.
struct Pending {
    const treelib::TreeNode* node;  // null for a missing child
    std::uint64_t level;            // 0 for the root
};

}  // namespace

DrawingSize measureDrawing(treelib::Tree tree) {
    // "|--", then the text and "\n".
    constexpr std::uint64_t kLineFrame = 4;
    constexpr std::uint64_t kNullText = 4;
    DrawingSize size;
    std::vector<Pending> pending{{tree, 0}};
    while (!pending.empty()) {
        const Pending next = pending.back();
        pending.pop_back();
        const std::uint64_t indent = next.level * kBlanksPerLevel;
        if (next.node == nullptr) {
            size.bytes += indent + kLineFrame + kNullText;
            continue;
        }
        ++size.names;
        size.depth = std::max<std::uint64_t>(size.depth, next.level + 1);
        size.bytes += indent + kLineFrame + std::strlen(next.node->name);
        pending.push_back({next.node->right, next.level + 1});
        pending.push_back({next.node->left, next.level + 1});
    }
    return size;
}

void drawOrAnnounce(std::FILE* out, treelib::Tree tree, std::uint64_t maxBytes) {
    const DrawingSize size = measureDrawing(tree);
    if (size.bytes <= maxBytes) {
        treelib::outputTo(out, tree);
        return;
    }
    std::fprintf(out,  // NOLINT(cppcoreguidelines-pro-type-vararg)
                 "(the drawing of %" PRIu64 " %s, depth %" PRIu64 ", would be %" PRIu64
                 " bytes: not shown; \"output\" draws it)\n",
                 size.names, size.names == 1 ? "name" : "names", size.depth, size.bytes);
}

}  // namespace treeshell
