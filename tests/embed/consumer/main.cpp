// The embedding project's own selftest: it sees treelib's public headers
// and nothing else of treelib's source tree.
#include <treelib/counted_memory.h>
#include <treelib/tree.h>
#include <treelib/version.h>

#include <cstdio>

#if __has_include("selftest/runner.h") || __has_include("treelib/internal/name_order.h") ||     \
                                                        __has_include("treelib/heap_seam.h") || \
                                                                      __has_include("tests/support/tree_checker.h")
#error "treelib hands its consumers more than its public headers"
#endif

int main() {
    treelib::Tree tree = treelib::append("embedded", treelib::mkEmpty());
    const int found = treelib::isIn("EMBEDDED", tree);
    tree = treelib::destroyTree(tree);
    std::printf("embedded treelib %s\n", TREELIB_VERSION_STRING);
    return (found == 1 && treelib::memcount() == 0) ? 0 : 1;
}
