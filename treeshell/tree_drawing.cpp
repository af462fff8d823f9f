// Until the library draws to any stream itself, streams other than
// standard output get a copy of its format: one line per node in
// pre-order, "|--" and the name after 4 blanks per level, the left subtree
// first, each missing child as "|--NULL". The walk keeps its own stack on
// the heap, so the height of the tree costs no call stack.
#include "treeshell/tree_drawing.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace treeshell {
namespace {

constexpr std::size_t kBlanksPerLevel = 4;

// Blanks to copy indentation from, a block at a time.
constexpr char kBlanks[] = "                                                                ";
constexpr std::size_t kBlankBlock = sizeof kBlanks - 1;

// One node or missing child waiting for its line.
struct Pending {
    const treelib::TreeNode* node;  // null for a missing child
    std::size_t level;              // 0 for the root
};

// Writes the line of one node or missing child: indentation, mark, text.
void writeLine(std::FILE* out, std::size_t level, const char* text) {
    for (std::size_t blanks = level * kBlanksPerLevel; blanks > 0;) {
        const std::size_t piece = blanks < kBlankBlock ? blanks : kBlankBlock;
        std::fwrite(kBlanks, 1, piece, out);
        blanks -= piece;
    }
    std::fputs("|--", out);
    std::fwrite(text, 1, std::strlen(text), out);
    std::fputc('\n', out);
}

}  // namespace

void drawTree(std::FILE* out, treelib::Tree tree) {
    if (out == stdout) {
        treelib::output(tree);
        return;
    }
    std::vector<Pending> pending{{tree, 0}};
    while (!pending.empty()) {
        const Pending next = pending.back();
        pending.pop_back();
        if (next.node == nullptr) {
            writeLine(out, next.level, "NULL");
            continue;
        }
        writeLine(out, next.level, next.node->name);
        pending.push_back({next.node->right, next.level + 1});
        pending.push_back({next.node->left, next.level + 1});
    }
}

DrawingSize measureDrawing(treelib::Tree tree) {
    // "|--", then the text and "\n".
    constexpr std::uint64_t kLineFrame = 4;
    constexpr std::uint64_t kNullText = 4;
    DrawingSize size;
    std::vector<Pending> pending{{tree, 0}};
    while (!pending.empty()) {
        const Pending next = pending.back();
        pending.pop_back();
        const std::uint64_t indent = std::uint64_t{next.level} * kBlanksPerLevel;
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

}  // namespace treeshell
