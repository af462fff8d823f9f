// The library's drawing of a tree, to any stdio stream.
#ifndef TREESHELL_TREE_DRAWING_H
#define TREESHELL_TREE_DRAWING_H

#include <cstdio>

#include "treelib/tree.h"

namespace treeshell {

// Writes the drawing of `tree` that treelib::output writes, byte for byte,
// to `out`: standard output goes through the library itself, any other
// stream through a walk of this file with the same format. The tree is only
// read; a failed write shows in ferror(out).
void drawTree(std::FILE* out, treelib::Tree tree);

}  // namespace treeshell

#endif  // TREESHELL_TREE_DRAWING_H
