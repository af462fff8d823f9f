// A consumer's shared library that uses treelib inside.
#include <treelib/counted_memory.h>
#include <treelib/tree.h>

// The number of distinct names among three, two of them equal ignoring case.
extern "C" __attribute__((visibility("default"))) int distinctNames() {
    treelib::Tree tree = treelib::mkEmpty();
    tree = treelib::append("Mira", tree);
    tree = treelib::append("mira", tree);
    tree = treelib::append("Anton", tree);
    const int count = treelib::card(nullptr, tree);
    tree = treelib::destroyTree(tree);
    return treelib::memcount() == 0 ? count : -1;
}
