// Tests 12 to 14: removeTree, removePartTree and destroyTree.
#include <cstdio>
#include <initializer_list>

#include "selftest/procedures.h"
#include "selftest/test_data.h"
#include "treelib/tree.h"

namespace selftest {

using namespace treelib;

namespace {

// One removal step of test 12: what is said, the key, the count after it.
struct RemovalStep {
    const char* message;  // the line written before the step
    const char* key;      // the name removed, in another letter case at times
    int expectedCard;     // nodes left afterwards
};

}  // namespace

int testRemoveTree() {
    int ok = 1;
    std::fputs("\n12. --------- removeTree ---------\n", stdout);
    std::fputs("leer Baum, Versuch Element zu entfernen:\n", stdout);
    testTree = mkEmpty();
    testTree = removeTree("", testTree);
    output(testTree);
    check(ok, isEmpty(nullptr, testTree) != 0);

    std::fputs("Nicht vorhandenes Element entfernen:\n", stdout);
    for (const char* name : {"lutov", "glonk", "rodek", "tevoni", "tamvi", "lutia", "vix"}) {
        testTree = append(name, testTree);
    }
    testTree = removeTree("nicht drin", testTree);
    check(ok, card(nullptr, testTree) == 7);
    output(testTree);

    static constexpr RemovalStep kSteps[] = {
        {"Element (lutia) ohne Nachfolger entfernen:\n", "lutia", 6},
        {"Element (rodek) mit Nachfolger entfernen:\n", "rodek", 5},
        {"Element (tevoni) mit Nachfolger entfernen:\n", "TEvoni", 4},
        {"Wurzel (lutov) mit Nachfolger entfernen:\n", "LUTOV", 3},
        {"Element (tamvi) mit Nachfolger entfernen:\n", "Tamvi", 2},
        {"Element (vix) mit Nachfolger entfernen:\n", "Vix", 1},
        {"Letztes Element (glonk) entfernen:\n", "glOnk", 0},
    };
    for (const RemovalStep& step : kSteps) {
        std::fputs(step.message, stdout);
        testTree = removeTree(step.key, testTree);
        check(ok, card(nullptr, testTree) == step.expectedCard);
        output(testTree);
    }
    return ok;
}

int testRemovePartTree() {
    int ok = 1;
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
    testTree = removePartTree("nicht drin", testTree);
    check(ok, card(nullptr, testTree) == 3);
    std::fputs("nach remove Part (nicht drin):\n", stdout);
    output(testTree);

    std::fputs("Element ohne Nachfolger entfernen:\n", stdout);
    testTree = removePartTree("zwei", testTree);
    check(ok, card(nullptr, testTree) == 2);
    std::fputs("nach remove Part (zwei):\n", stdout);
    output(testTree);

    std::fputs("kleinen Teilbaum entfernen\n", stdout);
    appendEightNames();
    output(testTree);
    testTree = removePartTree("Jorvel", testTree);
    std::fputs("nach remove Part (jorvel):\n", stdout);
    output(testTree);

    std::fputs("Wurzel entfernen:\n", stdout);
    testTree = removePartTree("eins", testTree);
    std::fputs("nach remove Part (eins):\n", stdout);
    output(testTree);
    check(ok, card(nullptr, testTree) == 0);
    return ok;
}

int testDestroyTree() {
    int ok = 1;
    std::fputs("\n14. --------- destroyTree ---------\n", stdout);
    std::fputs("leer Baum entfernen:\n", stdout);
    testTree = mkEmpty();
    testTree = destroyTree(testTree);
    std::fputs("nach destroy:\n", stdout);
    output(testTree);
    check(ok, isEmpty(nullptr, testTree) != 0);

    std::fputs("Wurzelbaum entfernen:\n", stdout);
    testTree = append("wurzelbaum", testTree);
    output(testTree);
    testTree = destroyTree(testTree);
    std::fputs("nach destroy:\n", stdout);
    output(testTree);
    check(ok, isEmpty(nullptr, testTree) != 0);

    std::fputs("kompletten Baum entfernen:\n", stdout);
    appendEightNames();
    output(testTree);
    testTree = destroyTree(testTree);
    std::fputs("nach destroy:\n", stdout);
    output(testTree);
    check(ok, isEmpty(nullptr, testTree) != 0);
    return ok;
}

}  // namespace selftest
