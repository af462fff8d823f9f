// Calling an operation passed as a function pointer.
#include <cassert>

#include "treelib/tree.h"

namespace treelib {

Tree applyTreeOp(TreeOp op, Tree tree) {
    assert(op != nullptr);
    return op(tree);
}

Tree applyNameTreeOp(NameTreeOp op, const char* name, Tree tree) {
    assert(op != nullptr);
    return op(name, tree);
}

int applyNameQuery(NameQuery op, const char* name, Tree tree) {
    assert(op != nullptr);
    return op(name, tree);
}

}  // namespace treelib
