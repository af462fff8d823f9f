// Tests 12 to 14: removeTree, removePartTree and destroyTree.
#include <cstdio>
#include <initializer_list>

#include "selftest/procedures.h"
#include "selftest/test_data.h"
#include "selftest/tree_shape.h"
#include "treelib/counted_memory.h"
#include "treelib/tree.h"

namespace selftest {

using namespace treelib;

namespace {

// One removal step of test 12: what is said, the key, the tree after it.
struct RemovalStep {
    const char* message;  // the line written before the step
    const char* key;      // the name removed, in another letter case at times
    int expectedCard;     // nodes left afterwards
    const char* shape;    // the tree left afterwards, as treeIs reads it
};

// The tree of test 13 once the eight names are in, and what is left of it
// once jorvel's subtree is cut.
constexpr char kEinsAndEightNames[] = "eins(drei(alrum(akvo,brodik(amtur,bulvan)),-),jorvel(-,kesta(-,sieben)))";
constexpr char kWithoutJorvel[] = "eins(drei(alrum(akvo,brodik(amtur,bulvan)),-),-)";

}  // namespace

// Builds seven names and takes them out one at a time until nothing is left, so that each kind of
// node is removed: a leaf, a node with one child, one with two, and the root. After each step the
// count, the shape and the heap are checked, which pins down both the relinking and the release of
// two blocks per removed node.
int testRemoveTree() {
    int ok = 1;
    const int heap = memcount();
    std::fputs("\n12. --------- removeTree ---------\n", stdout);
    std::fputs("leer Baum, Versuch Element zu entfernen:\n", stdout);
    testTree = mkEmpty();
    testTree = removeTree("", testTree);
    output(testTree);
    check(ok, treeIs(testTree, "-", heap));
    check(ok, isEmpty(nullptr, testTree) != 0);

    std::fputs("Nicht vorhandenes Element entfernen:\n", stdout);
    // lutia sorts just before lutov, so it goes left at the root and then right of glonk. The
    // insertion order matters: every shape in kSteps starts from the tree built here.
    for (const char* name : {"lutov", "glonk", "rodek", "tevoni", "tamvi", "lutia", "vix"}) {
        testTree = append(name, testTree);
    }
    testTree = removeTree("nicht drin", testTree);
    check(ok, card(nullptr, testTree) == 7);
    output(testTree);
    check(ok, treeIs(testTree, "lutov(glonk(-,lutia),rodek(-,tevoni(tamvi,vix)))", heap));

    // Each step works on the tree the one before it left, so the rows cannot be reordered. rodek
    // has only a right child, tevoni, which moves up into its place. tevoni and lutov have two
    // children: there the left child, a leaf in both cases, moves up and takes the right subtree
    // along. Thus removing lutov from lutov(glonk,tamvi(-,vix)) gives glonk(-,tamvi(-,vix)).
    static constexpr RemovalStep kSteps[] = {
        {"Element (lutia) ohne Nachfolger entfernen:\n", "lutia", 6, "lutov(glonk,rodek(-,tevoni(tamvi,vix)))"},
        {"Element (rodek) mit Nachfolger entfernen:\n", "rodek", 5, "lutov(glonk,tevoni(tamvi,vix))"},
        {"Element (tevoni) mit Nachfolger entfernen:\n", "TEvoni", 4, "lutov(glonk,tamvi(-,vix))"},
        {"Wurzel (lutov) mit Nachfolger entfernen:\n", "LUTOV", 3, "glonk(-,tamvi(-,vix))"},
        {"Element (tamvi) mit Nachfolger entfernen:\n", "Tamvi", 2, "glonk(-,vix)"},
        {"Element (vix) mit Nachfolger entfernen:\n", "Vix", 1, "glonk"},
        {"Letztes Element (glonk) entfernen:\n", "glOnk", 0, "-"},
    };
    for (const RemovalStep& step : kSteps) {
        std::fputs(step.message, stdout);
        // The root itself may be the node removed, as with lutov and glonk, so the returned root
        // must replace testTree.
        testTree = removeTree(step.key, testTree);
        check(ok, card(nullptr, testTree) == step.expectedCard);
        output(testTree);
        check(ok, treeIs(testTree, step.shape, heap));
    }
    // No destroyTree is needed: the last step removes glonk and its shape "-" requires the heap to
    // be back at `heap`.
    return ok;
}

// removePartTree drops the named node together with everything below it, where removeTree keeps
// the descendants. The cases run from an empty tree over a missing name, a leaf and an inner node
// to the root, each on what the previous one left.
int testRemovePartTree() {
    int ok = 1;
    const int heap = memcount();
    std::fputs("\n13. --------- removePartTree ---------\n", stdout);
    std::fputs("leer Baum, Versuch Element zu entfernen:\n", stdout);
    testTree = mkEmpty();
    testTree = removePartTree("hallo", testTree);
    check(ok, isEmpty(nullptr, testTree) != 0);

    std::fputs("Nicht vorhandenes Element entfernen:\n", stdout);
    for (const char* name : {"eins", "zwei", "drei"}) {
        testTree = append(name, testTree);
    }
    output(testTree);
    check(ok, treeIs(testTree, "eins(drei,zwei)", heap));
    testTree = removePartTree("nicht drin", testTree);
    check(ok, card(nullptr, testTree) == 3);
    std::fputs("nach remove Part (nicht drin):\n", stdout);
    output(testTree);
    check(ok, treeIs(testTree, "eins(drei,zwei)", heap));

    std::fputs("Element ohne Nachfolger entfernen:\n", stdout);
    testTree = removePartTree("zwei", testTree);
    check(ok, card(nullptr, testTree) == 2);
    std::fputs("nach remove Part (zwei):\n", stdout);
    output(testTree);
    // The "-" matters: the right link of eins must be null again, and the names added next use
    // that slot.
    check(ok, treeIs(testTree, "eins(drei,-)", heap));

    std::fputs("kleinen Teilbaum entfernen\n", stdout);
    // jorvel sorts after eins and takes the slot zwei had, with kesta and sieben below it. The
    // other five sort before drei and go to its left, which makes 10 nodes in all.
    appendEightNames();
    output(testTree);
    check(ok, treeIs(testTree, kEinsAndEightNames, heap));
    // Three nodes go, jorvel, kesta and sieben, so 7 nodes and 14 blocks must remain. The capital
    // letter shows that the key is matched without regard to case.
    testTree = removePartTree("Jorvel", testTree);
    std::fputs("nach remove Part (jorvel):\n", stdout);
    output(testTree);
    check(ok, treeIs(testTree, kWithoutJorvel, heap));

    std::fputs("Wurzel entfernen:\n", stdout);
    // Cutting at the root takes the whole tree, which also leaves testTree empty for the next
    // test.
    testTree = removePartTree("eins", testTree);
    std::fputs("nach remove Part (eins):\n", stdout);
    output(testTree);
    check(ok, treeIs(testTree, "-", heap));
    check(ok, card(nullptr, testTree) == 0);
    return ok;
}

// Destroys an empty tree, a single node and a tree of eight. After each, "-" with the heap at
// `heap` shows that every name and node was given back.
int testDestroyTree() {
    int ok = 1;
    const int heap = memcount();
    std::fputs("\n14. --------- destroyTree ---------\n", stdout);
    std::fputs("leer Baum entfernen:\n", stdout);
    testTree = mkEmpty();
    testTree = destroyTree(testTree);
    std::fputs("nach destroy:\n", stdout);
    output(testTree);
    check(ok, treeIs(testTree, "-", heap));
    check(ok, isEmpty(nullptr, testTree) != 0);

    std::fputs("Wurzelbaum entfernen:\n", stdout);
    testTree = append("wurzelbaum", testTree);
    output(testTree);
    check(ok, treeIs(testTree, "wurzelbaum", heap));
    // The result is stored because the old root is gone; testTree would otherwise still point at
    // freed memory when output reads it.
    testTree = destroyTree(testTree);
    std::fputs("nach destroy:\n", stdout);
    output(testTree);
    check(ok, treeIs(testTree, "-", heap));
    check(ok, isEmpty(nullptr, testTree) != 0);

    std::fputs("kompletten Baum entfernen:\n", stdout);
    // testTree is empty, so jorvel, the first name, becomes the root. The same eight names give
    // another shape than in the tests that append them to an existing root.
    appendEightNames();
    output(testTree);
    check(ok, treeIs(testTree, "jorvel(alrum(akvo,brodik(amtur,bulvan)),kesta(-,sieben))", heap));
    testTree = destroyTree(testTree);
    std::fputs("nach destroy:\n", stdout);
    output(testTree);
    check(ok, treeIs(testTree, "-", heap));
    check(ok, isEmpty(nullptr, testTree) != 0);
    return ok;
}

}  // namespace selftest
