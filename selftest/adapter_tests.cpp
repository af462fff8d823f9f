// Test 15: the library driven through function pointers.
#include <cstdio>
#include <initializer_list>

#include "selftest/procedures.h"
#include "selftest/test_data.h"
#include "selftest/tree_shape.h"
#include "treelib/counted_memory.h"
#include "treelib/tree.h"

namespace selftest {
namespace {

// Writes "<what>: okay" while no check of the test has failed, and
// "<what>: Fehler!" from the first failure on.
void reportVerdict(const char* what, int ok) { std::printf("%s: %s\n", what, ok != 0 ? "okay" : "Fehler!"); }

}  // namespace

using namespace treelib;

// Each step works on the tree the step before it left in testTree, so the expected counts and
// shapes hold only in this order.
int testFunctionPointers() {
    int ok = 1;
    // Read before the test makes its first node, so that the shape checks below share one starting
    // count.
    const int heap = memcount();
    std::fputs("\n15. --------- Funktionszeiger testen ---------\n", stdout);
    testTree = mkEmpty();
    check(ok, applyNameQuery(isEmpty, nullptr, testTree) == 1);
    reportVerdict("isEmpty", ok);

    testTree = mkOne("neu");
    check(ok, applyNameQuery(isIn, "neu", testTree) == 1);
    reportVerdict("isIn", ok);

    for (const char* name : {"hallo", "nase", "zwerg"}) {
        testTree = applyNameTreeOp(append, name, testTree);
    }
    check(ok, applyNameQuery(card, nullptr, testTree) == 4);
    // A shape is written as name(left,right), with - for an empty side. nase sorts after hallo but
    // before neu, so it hangs to the right of hallo.
    check(ok, treeIs(testTree, "neu(hallo(-,nase),zwerg)", heap));
    reportVerdict("append und card", ok);
    output(testTree);

    // The three reorderings have no verdict line of their own: a wrong
    // shape shows from the "ord" line on.
    std::fputs("\nSort To Left:\n", stdout);
    testTree = applyTreeOp(sortToLeft, testTree);
    output(testTree);
    check(ok, treeIs(testTree, "zwerg(neu(nase(hallo,-),-),-)", heap));
    std::fputs("\nSort To Right:\n", stdout);
    testTree = applyTreeOp(sortToRight, testTree);
    output(testTree);
    check(ok, treeIs(testTree, "hallo(-,nase(-,neu(-,zwerg)))", heap));
    std::fputs("\nSort To Balance:\n", stdout);
    // The four names in order are hallo, nase, neu, zwerg: neu becomes the root, with two names on
    // its left and one on its right.
    testTree = applyTreeOp(sortToBalance, testTree);
    output(testTree);
    check(ok, treeIs(testTree, "neu(nase(hallo,-),zwerg)", heap));

    // The path to hallo runs neu, nase, hallo, which fits the 3; its alphabetical place would be
    // 1.
    check(ok, applyNameQuery(ord, "hallo", testTree) == 3);
    reportVerdict("ord", ok);

    testTree = applyNameTreeOp(removeTree, "neu", testTree);
    check(ok, applyNameQuery(card, nullptr, testTree) == 3);
    // nase, the largest name to the left of neu, is now the root, and zwerg stays on the right.
    check(ok, treeIs(testTree, "nase(hallo,zwerg)", heap));
    reportVerdict("removeTree von neu", ok);
    output(testTree);

    // hallo has no children at this point, so removing its whole subtree takes away one name and
    // the count falls from 3 to 2.
    testTree = applyNameTreeOp(removePartTree, "hallo", testTree);
    check(ok, applyNameQuery(card, nullptr, testTree) == 2);
    check(ok, treeIs(testTree, "nase(-,zwerg)", heap));
    reportVerdict("removePartTree von hallo", ok);
    output(testTree);

    testTree = applyTreeOp(destroyTree, testTree);
    check(ok, applyNameQuery(isEmpty, nullptr, testTree) == 1);
    reportVerdict("destroytree", ok);
    return ok;
}

}  // namespace selftest
