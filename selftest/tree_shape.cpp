#include "selftest/tree_shape.h"

#include <array>
#include <cstddef>
#include <cstring>

#include "treelib/counted_memory.h"

namespace selftest {
namespace {

using treelib::TreeNode;

// Deeper than any tree a test describes; a shape nested deeper fails.
constexpr std::size_t kMaxPending = 64;

bool endsName(char c) { return c == '(' || c == ',' || c == ')' || c == '\0'; }

// Whether `stored` holds exactly the bytes from `begin` up to `end`.
bool sameName(const char* stored, const char* begin, const char* end) {
    const auto length = static_cast<std::size_t>(end - begin);
    return std::strncmp(stored, begin, length) == 0 && stored[length] == '\0';
}

}  // namespace

bool treeIs(treelib::Tree tree, const char* shape, int heapAtStart) {
    // The shape lists the subtrees in pre-order, and a name followed by "("
    // has two children while any other name is a leaf; that alone fixes the
    // tree, so each node is matched against the next subtree the shape
    // describes, and the commas and closing brackets are only stepped over.
    std::array<const TreeNode*, kMaxPending> pending{};
    std::size_t waiting = 0;
    pending[waiting++] = tree;
    int nodes = 0;
    const char* cursor = shape;
    while (waiting > 0) {
        const TreeNode* const node = pending[--waiting];
        if (*cursor == '\0' && cursor != shape) {
            return false;  // the tree has more subtrees than the shape
        }
        if (*cursor == '-' && endsName(cursor[1])) {
            if (node != nullptr) {
                return false;
            }
            ++cursor;
        } else {
            const char* end = cursor;
            while (!endsName(*end)) {
                ++end;
            }
            if (node == nullptr || node->name == nullptr || !sameName(node->name, cursor, end)) {
                return false;
            }
            ++nodes;
            cursor = end;
            if (*cursor == '(') {
                ++cursor;
                if (waiting + 2 > pending.size()) {
                    return false;
                }
                pending[waiting++] = node->right;
                pending[waiting++] = node->left;
                continue;
            }
            if (node->left != nullptr || node->right != nullptr) {
                return false;
            }
        }
        while (*cursor == ',' || *cursor == ')') {
            ++cursor;
        }
    }
    return *cursor == '\0' && treelib::memcount() == heapAtStart + 2 * nodes;
}

}  // namespace selftest
