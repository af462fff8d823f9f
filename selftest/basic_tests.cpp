// Tests 1 to 4: the empty tree, isEmpty, isIn and mkOne.
#include <cstdio>
#include <initializer_list>

#include "selftest/procedures.h"
#include "selftest/test_data.h"
#include "selftest/tree_shape.h"
#include "treelib/counted_memory.h"
#include "treelib/tree.h"

namespace selftest {
namespace {

// The tree of test 3 once its five names are in.
constexpr char kFiveNames[] = "test(jovik(hier,LANGSAM),zwei)";

}  // namespace

using namespace treelib;

// An empty tree is the null pointer, so the verdict is one direct comparison rather than a series
// of check calls.
int testMkEmpty() {
    std::fputs("\n1. --------- mkEmpty ---------\n", stdout);
    testTree = mkEmpty();
    std::fputs("leerer Baum:\n", stdout);
    output(testTree);
    return testTree == nullptr ? 1 : 0;
}

int testIsEmpty() {
    int ok = 1;
    // Taken before the first node exists. treeIs adds two blocks per node to this number, so "-"
    // needs exactly `heap` and the one-node tree "test" needs `heap` + 2.
    const int heap = memcount();
    std::fputs("\n2. --------- isEmpty ---------\n", stdout);
    testTree = mkEmpty();
    std::fputs("leerer Baum:\n", stdout);
    output(testTree);
    check(ok, treeIs(testTree, "-", heap));
    check(ok, isEmpty(nullptr, testTree) != 0);
    // The old value can be overwritten without destroyTree because mkEmpty left no node behind.
    testTree = mkOne("test");
    std::fputs("voller Baum:\n", stdout);
    output(testTree);
    check(ok, treeIs(testTree, "test", heap));
    check(ok, isEmpty(nullptr, testTree) == 0);
    testTree = destroyTree(testTree);
    return ok;
}

int testIsIn() {
    int ok = 1;
    const int heap = memcount();
    std::fputs("\n3. --------- isIn ---------\n", stdout);
    testTree = mkEmpty();
    std::fputs("Suche in leerem Baum nach 'hallo':\n", stdout);
    output(testTree);
    check(ok, treeIs(testTree, "-", heap));
    check(ok, isIn("hallo", testTree) == 0);
    testTree = mkOne("test");
    std::fputs("Suche in Baum mit Wurzel nach 'hallo':\n", stdout);
    output(testTree);
    check(ok, treeIs(testTree, "test", heap));
    check(ok, isIn("hallo", testTree) == 0);
    // This order alone gives kFiveNames. LANGSAM goes left of test and right of jovik because
    // letter case is ignored; by raw bytes 'L' (76) sorts before 'h' (104) and it would land below
    // hier.
    for (const char* name : {"zwei", "jovik", "hier", "LANGSAM"}) {
        testTree = append(name, testTree);
    }
    std::fputs("Suche in Baum nach 'hallo':\n", stdout);
    output(testTree);
    check(ok, treeIs(testTree, kFiveNames, heap));
    check(ok, isIn("hallo", testTree) == 0);
    std::fputs("Suche in Baum nach 'hier':\n", stdout);
    output(testTree);
    // The same shape again after the failed search: isIn must leave the tree and the block count
    // as they were.
    check(ok, treeIs(testTree, kFiveNames, heap));
    check(ok, isIn("hier", testTree) != 0);
    testTree = destroyTree(testTree);
    return ok;
}

int testMkOne() {
    int ok = 1;
    const int heap = memcount();
    std::fputs("\n4. --------- mkOne ---------\n", stdout);
    std::fputs("Erstelle Baum mit Leerstring:\n", stdout);
    testTree = mkOne("");
    output(testTree);
    // The empty name is a real node with two blocks, unlike the null name below, which must give
    // the empty tree and no blocks.
    check(ok, treeIs(testTree, "", heap));
    check(ok, isIn("", testTree) != 0);
    testTree = destroyTree(testTree);
    std::fputs("Erstelle Baum mit keinem String:\n", stdout);
    testTree = mkOne(nullptr);
    output(testTree);
    check(ok, treeIs(testTree, "-", heap));
    check(ok, isEmpty(nullptr, testTree) != 0);
    std::fputs("Erstelle Baum mit 'Hallo' String:\n", stdout);
    testTree = mkOne("Hallo");
    output(testTree);
    check(ok, treeIs(testTree, "Hallo", heap));
    // Lookup ignores case, while treeIs on the line above compares the stored bytes, so "Hallo"
    // must keep its spelling.
    check(ok, isIn("haLLo", testTree) != 0);
    testTree = destroyTree(testTree);
    return ok;
}

}  // namespace selftest
