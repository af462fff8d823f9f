// Tests 5 to 7: sortToRight, sortToLeft and sortToBalance.
#include <cstdio>
#include <initializer_list>

#include "selftest/procedures.h"
#include "selftest/test_data.h"
#include "selftest/tree_shape.h"
#include "treelib/counted_memory.h"
#include "treelib/tree.h"

namespace selftest {
namespace {

using namespace treelib;

// The three tests share one pattern: `reorder` on the empty name, then on
// the seven names, which it must turn into `sorted`; with `shuffle`, a
// fixed series of reorderings follows that must end in the same shape.
int testReordering(const char* header, TreeOp reorder, const char* sorted, bool shuffle) {
    int ok = 1;
    const int heap = memcount();
    std::fputs(header, stdout);
    std::fputs("Erstelle Baum mit Leerstring:\n", stdout);
    testTree = mkOne("");
    output(testTree);
    check(ok, treeIs(testTree, "", heap));
    testTree = reorder(testTree);
    std::fputs("Baum nach Sortieren:\n", stdout);
    output(testTree);
    check(ok, treeIs(testTree, "", heap));
    check(ok, isIn("", testTree) != 0);
    testTree = destroyTree(testTree);

    std::fputs("Erstelle Baum und sortiere ihn:\n", stdout);
    buildSevenNames();
    output(testTree);
    check(ok, treeIs(testTree, kSevenNames, heap));
    testTree = reorder(testTree);
    std::fputs("Baum nach Sortieren:\n", stdout);
    output(testTree);
    check(ok, treeIs(testTree, sorted, heap));
    if (shuffle) {
        std::fputs("noch ein paar Mal hin und her:\n", stdout);
        for (const TreeOp step :
             {sortToLeft, sortToRight, sortToLeft, sortToRight, sortToRight, sortToRight, reorder}) {
            testTree = step(testTree);
        }
        std::fputs("Baum nach hin und her:\n", stdout);
        output(testTree);
        check(ok, treeIs(testTree, sorted, heap));
    }
    check(ok, card(nullptr, testTree) == 7);
    testTree = destroyTree(testTree);
    return ok;
}

}  // namespace

int testSortToRight() {
    return testReordering("\n5. --------- sortToRight ---------\n", treelib::sortToRight,
                          "bemla(-,Berok(-,Hallo(-,Lavunda(-,Lotrix(-,pirla(-,RAVO))))))", false);
}

int testSortToLeft() {
    return testReordering("\n6. --------- sortToLeft ---------\n", treelib::sortToLeft,
                          "RAVO(pirla(Lotrix(Lavunda(Hallo(Berok(bemla,-),-),-),-),-),-)", true);
}

int testSortToBalance() {
    return testReordering("\n7. --------- sortToBalance ---------\n", treelib::sortToBalance,
                          "Lavunda(Berok(bemla,Hallo),pirla(Lotrix,RAVO))", true);
}

}  // namespace selftest
