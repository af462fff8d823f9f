// The drawing of a tree on standard output.
#include <cstdio>
#include <cstring>

#include "treelib/internal/preorder_walk.h"
#include "treelib/tree.h"

namespace treelib {
namespace {

// Indentation per level of the drawing.
constexpr int kBlanksPerLevel = 4;

// Writes `count` blanks, a block at a time.
void printSpaces(int count) {
    static constexpr char kBlanks[] = "                                                                ";
    constexpr int kBlock = static_cast<int>(sizeof kBlanks) - 1;
    for (; count > kBlock; count -= kBlock) {
        std::fwrite(kBlanks, 1, kBlock, stdout);
    }
    std::fwrite(kBlanks, 1, static_cast<std::size_t>(count), stdout);
}

// Writes one line of the drawing per node and per missing child. Names go
// out as plain bytes, never through a format string.
struct LinePrinter {
    void node(const TreeNode* treeNode, int level) const {
        printSpaces(level * kBlanksPerLevel);
        std::fputs("|--", stdout);
        std::fwrite(treeNode->name, 1, std::strlen(treeNode->name), stdout);
        std::fputc('\n', stdout);
    }
    void missing(int level) const {
        printSpaces(level * kBlanksPerLevel);
        std::fputs("|--NULL\n", stdout);
    }
};

}  // namespace

void output(Tree tree) {
    LinePrinter printer;
    detail::walkPreorder(tree, printer);
}

}  // namespace treelib
