// A tree's levels as a whole: its height and the sum of its names' levels,
// from which the mean number of comparisons of a successful search
// follows. Measured by the library's pre-order visitor, never by following
// node links here, so a chain of any length is safe.
#ifndef TREESHELL_CORE_TREE_LEVELS_H
#define TREESHELL_CORE_TREE_LEVELS_H

#include <cstdint>

#include "treelib/tree.h"

namespace treeshell {

// The levels of one tree, as ord counts them (the root is on level 1).
struct TreeLevels {
    int names = 0;              // how many names: card
    int height = 0;             // the largest level; 0 for the empty tree
    std::int64_t levelSum = 0;  // the sum of every name's level
};

// The levels of `tree`, in one pre-order walk by treelib. A successful
// search for a name compares as many names as its level, so
// levelSum / names is the mean number of comparisons when each name is
// searched for once.
[[nodiscard]] TreeLevels treeLevels(treelib::Tree tree);

}  // namespace treeshell

#endif  // TREESHELL_CORE_TREE_LEVELS_H
