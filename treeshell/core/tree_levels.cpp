/*
 * Folds one pre-order walk into a count, a maximum and a sum.
 */
#include "treeshell/core/tree_levels.h"

#include <algorithm>

namespace treeshell {

TreeLevels treeLevels(treelib::Tree tree) {
    TreeLevels levels;
    (void)treelib::forEachPreorder(tree, [&levels](const char* /*name*/, int level, int /*links*/) {
        ++levels.names;
        levels.height = std::max(levels.height, level);
        levels.levelSum += level;
        // Returning false would stop the walk early and leave partial totals.
        return true;
    });
    return levels;
}

}  // namespace treeshell
