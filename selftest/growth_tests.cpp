// Tests 8 to 11: card, ord, append and output.
#include <cstdio>
#include <initializer_list>

#include "selftest/procedures.h"
#include "selftest/test_data.h"
#include "treelib/tree.h"

namespace selftest {

using namespace treelib;

int testCard() {
    int ok = 1;
    std::fputs("\n8. --------- card ---------\n", stdout);
    std::fputs("Erstelle Baum mit Leerstring:\n", stdout);
    testTree = mkOne("");
    output(testTree);
    check(ok, card(nullptr, testTree) == 1);
    testTree = destroyTree(testTree);
    std::fputs("Erstelle langen Baum:\n", stdout);
    buildSevenNames();
    output(testTree);
    check(ok, card(nullptr, testTree) == 7);
    std::fputs("die gleichen elemente nochmal:\n", stdout);
    for (const char* name : {"Berok", "Lotrix", "bemla", "Lavunda", "pirla", "RAVO"}) {
        testTree = append(name, testTree);
    }
    check(ok, card(nullptr, testTree) == 7);
    std::fputs("und zwei dazu:\n", stdout);
    testTree = append("einer dazu", testTree);
    testTree = append("und noch einer", testTree);
    output(testTree);
    check(ok, card(nullptr, testTree) == 9);
    testTree = destroyTree(testTree);
    check(ok, card(nullptr, testTree) == 0);
    return ok;
}

int testOrd() {
    int ok = 1;
    std::fputs("\n9. --------- ord ---------\n", stdout);
    std::fputs("Erstelle Baum mit Leerstring:\n", stdout);
    testTree = mkOne("");
    output(testTree);
    check(ok, ord("", testTree) == 1);
    testTree = destroyTree(testTree);
    std::fputs("Erstelle langen Baum:\n", stdout);
    buildSevenNames();
    output(testTree);
    check(ok, ord(nullptr, testTree) == 0);
    check(ok, ord("HaLLo", testTree) == 1);
    check(ok, ord("Berok", testTree) == 2);
    check(ok, ord("LotrIx", testTree) == 2);
    check(ok, ord("bemla", testTree) == 3);
    check(ok, ord("Lavunda", testTree) == 3);
    check(ok, ord("piRla", testTree) == 3);
    check(ok, ord("RAvO", testTree) == 4);
    testTree = destroyTree(testTree);
    check(ok, ord("hallo", testTree) == 0);
    return ok;
}

int testAppend() {
    int ok = 1;
    std::fputs("\n10. --------- append ---------\n", stdout);
    std::fputs("Einf\xFCgen an Leerbaum:\n", stdout);
    testTree = mkEmpty();
    testTree = append("hallo", testTree);
    output(testTree);
    check(ok, isEmpty(nullptr, testTree) == 0);
    std::fputs("Einf\xFCgen an Wurzelbaum:\n", stdout);
    testTree = append("zwei", testTree);
    output(testTree);
    check(ok, card(nullptr, testTree) == 2);
    std::fputs("kompletten Baum zusammenbauen:\n", stdout);
    appendEightNames();
    testTree = append("hier", testTree);
    testTree = append("telefon", testTree);
    output(testTree);
    check(ok, card(nullptr, testTree) == 12);
    std::fputs("Element einf\xFCgen, das bereits vorhanden ist:\n", stdout);
    for (const char* name : {"sieben", "hier", "telefon"}) {
        testTree = append(name, testTree);
    }
    check(ok, card(nullptr, testTree) == 12);
    testTree = destroyTree(testTree);
    std::fputs("Null einf\xFCgen:\n", stdout);
    testTree = append(nullptr, testTree);
    output(testTree);
    check(ok, card(nullptr, testTree) == 0);
    return ok;
}

int testOutput() {
    std::fputs("\n11. --------- output ---------\n", stdout);
    std::fputs("leeren Baum anzeigen:\n", stdout);
    testTree = mkEmpty();
    output(testTree);
    std::fputs("Wurzelbaum anzeigen:\n", stdout);
    testTree = mkOne("ein Element als Wurzel ... juhuuuuuuuu");
    output(testTree);
    std::fputs("kompletten Baum anzeigen:\n", stdout);
    appendEightNames();
    output(testTree);
    testTree = destroyTree(testTree);
    return 1;
}

}  // namespace selftest
