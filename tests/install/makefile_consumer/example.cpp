// The README's example program, built by a plain Makefile against an
// installed treelib found with pkg-config.
#include <treelib/counted_memory.h>
#include <treelib/tree.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>

int main() {
    treelib::Tree tree = treelib::mkEmpty();
    for (const char* name : {"Hallo", "Berok", "Lotrix", "hallo"}) {
        tree = treelib::append(name, tree);  // copies the name; "hallo" is already there
    }
    tree = treelib::sortToBalance(tree);  // every reshaping returns the new root: store it
    treelib::output(tree);                // the indented drawing, on standard output
    treelib::outputTo(stderr, tree);      // the same drawing, on any stdio stream

    // Each name in ascending order with its level: "Berok 2", "Hallo 1", "Lotrix 2".
    treelib::forEachInOrder(tree, [](const char* name, int level) { std::printf("%s %d\n", name, level); });

    const char* stored = treelib::storedName("HALLO", tree);  // "Hallo": the spelling first inserted
    const bool first = std::strcmp(stored, "Hallo") == 0;
    const int level = treelib::ord("LOTRIX", tree);  // 2: one level below the root
    const int nodes = treelib::card(nullptr, tree);  // 3
    tree = treelib::destroyTree(tree);               // frees everything, returns the empty tree
    return (first && level == 2 && nodes == 3 && treelib::memcount() == 0) ? 0 : 1;
}
