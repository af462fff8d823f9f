// Calling an operation passed as a function pointer.
#include "treelib/tree.h"

namespace treelib {

Tree applyTreeOp(TreeOp op, Tree tree) { return op(tree); }

Tree applyNameTreeOp(NameTreeOp op, const char* name, Tree tree) { return op(name, tree); }

int applyNameQuery(NameQuery op, const char* name, Tree tree) { return op(name, tree); }

}  // namespace treelib
