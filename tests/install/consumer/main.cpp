// Uses the installed headers and library; exits 0 when they work together.
#include <treelib/counted_memory.h>
#include <treelib/tree.h>
#include <treelib/version.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

static_assert(__cplusplus == 201703L, "the consumer's own standard, C++17, is the one in use");
static_assert(TREELIB_VERSION_MAJOR == 1 && TREELIB_VERSION_MINOR >= 1, "the installed version header");

int main() {
    treelib::Tree tree = treelib::mkEmpty();
    for (const char* name : {"Hallo", "Berok", "Lotrix", "hallo"}) {
        // "hallo" equals "Hallo" ignoring case, so four calls leave three nodes.
        tree = treelib::applyNameTreeOp(treelib::append, name, tree);
    }
    tree = treelib::sortToBalance(tree);
    const bool found = treelib::isIn("LOTRIX", tree) == 1 && treelib::ord("berok", tree) == 2;
    // Each node holds two counted blocks, itself and its name: 3 * 2 = 6.
    const bool counted = treelib::card(nullptr, tree) == 3 && treelib::memcount() == 6;
    const bool stored = std::strcmp(treelib::storedName("hallo", tree), "Hallo") == 0;
    std::string inOrder;
    treelib::forEachInOrder(tree,
                            [&inOrder](const char* name, int level) { inOrder += name + std::to_string(level) + " "; });
    // The drawing into a file of its own: 7 lines, 100 bytes.
    bool drawn = false;
    // If no temporary file can be opened, `drawn` stays false and the program exits with 1.
    if (std::FILE* file = std::tmpfile()) {
        treelib::outputTo(file, tree);
        // A line takes 4 blanks per level below the root, "|--", the text and a newline: 9 for
        // Hallo, 13 for Berok, 14 for Lotrix and 16 for each of the four NULL lines, 100 in all.
        drawn = std::ferror(file) == 0 && std::ftell(file) == 100;
        std::fclose(file);
    }
    tree = treelib::destroyTree(tree);
    const bool visited = inOrder == "Berok2 Hallo1 Lotrix2 ";
    return (found && counted && stored && visited && drawn && treelib::memcount() == 0) ? 0 : 1;
}
