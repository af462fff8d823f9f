// The README's example program, built by a plain Makefile against an
// installed treelib found with pkg-config.
#include <treelib/counted_memory.h>
#include <treelib/tree.h>

#include <initializer_list>

int main() {
    treelib::Tree tree = treelib::mkEmpty();
    for (const char* name : {"Hallo", "Berok", "Lotrix", "hallo"}) {
        tree = treelib::append(name, tree);  // copies the name; "hallo" is already there
    }
    tree = treelib::sortToBalance(tree);             // every reshaping returns the new root: store it
    treelib::output(tree);                           // the indented drawing, on standard output
    const int level = treelib::ord("LOTRIX", tree);  // 2: one level below the root
    const int nodes = treelib::card(nullptr, tree);  // 3
    tree = treelib::destroyTree(tree);               // frees everything, returns the empty tree
    return (level == 2 && nodes == 3 && treelib::memcount() == 0) ? 0 : 1;
}
