// Tests 5 to 7: sortToRight, sortToLeft and sortToBalance.
#include <cstdio>
#include <initializer_list>

#include "selftest/procedures.h"
#include "selftest/test_data.h"
#include "treelib/tree.h"

namespace selftest {
namespace {

using namespace treelib;

// The three tests share one pattern: `reorder` on the empty name, then on
// the seven names; with `shuffle`, a fixed series of reorderings follows
// that must end in the same shape as the first.
int testReordering(const char* header, TreeOp reorder, bool shuffle) {
    int ok = 1;
    std::fputs(header, stdout);
    std::fputs("Erstelle Baum mit Leerstring:\n", stdout);
    testTree = mkOne("");
    output(testTree);
    testTree = reorder(testTree);
    std::fputs("Baum nach Sortieren:\n", stdout);
    output(testTree);
    check(ok, isIn("", testTree) != 0);
    testTree = destroyTree(testTree);

    std::fputs("Erstelle Baum und sortiere ihn:\n", stdout);
    buildSevenNames();
    output(testTree);
    testTree = reorder(testTree);
    std::fputs("Baum nach Sortieren:\n", stdout);
    output(testTree);
    if (shuffle) {
        std::fputs("noch ein paar Mal hin und her:\n", stdout);
        for (const TreeOp step :
             {sortToLeft, sortToRight, sortToLeft, sortToRight, sortToRight, sortToRight, reorder}) {
            testTree = step(testTree);
        }
        std::fputs("Baum nach hin und her:\n", stdout);
        output(testTree);
    }
    check(ok, card(nullptr, testTree) == 7);
    testTree = destroyTree(testTree);
    return ok;
}

}  // namespace

int testSortToRight() { return testReordering("\n5. --------- sortToRight ---------\n", treelib::sortToRight, false); }

int testSortToLeft() { return testReordering("\n6. --------- sortToLeft ---------\n", treelib::sortToLeft, true); }

int testSortToBalance() {
    return testReordering("\n7. --------- sortToBalance ---------\n", treelib::sortToBalance, true);
}

}  // namespace selftest
