// Uses the installed headers and library; exits 0 when they work together.
#include <treelib/counted_memory.h>
#include <treelib/tree.h>
#include <treelib/version.h>

#include <initializer_list>

static_assert(__cplusplus == 201703L, "the consumer's own standard, C++17, is the one in use");
static_assert(TREELIB_VERSION_MAJOR == 1, "the installed version header");

int main() {
    treelib::Tree tree = treelib::mkEmpty();
    for (const char* name : {"Hallo", "Berok", "Lotrix", "hallo"}) {
        tree = treelib::applyNameTreeOp(treelib::append, name, tree);
    }
    tree = treelib::sortToBalance(tree);
    const bool found = treelib::isIn("LOTRIX", tree) == 1 && treelib::ord("berok", tree) == 2;
    const bool counted = treelib::card(nullptr, tree) == 3 && treelib::memcount() == 6;
    tree = treelib::destroyTree(tree);
    return (found && counted && treelib::memcount() == 0) ? 0 : 1;
}
