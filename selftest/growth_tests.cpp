// Tests 8 to 11: card, ord, append and output.
#include <cstdio>
#include <initializer_list>

#include "selftest/drawing_capture.h"
#include "selftest/procedures.h"
#include "selftest/test_data.h"
#include "selftest/tree_shape.h"
#include "treelib/counted_memory.h"
#include "treelib/tree.h"

namespace selftest {
namespace {

// The tree of test 10 once all twelve names are in.
constexpr char kTwelveNames[] =
    "hallo(alrum(akvo,brodik(amtur,bulvan)),zwei(jorvel(hier,kesta(-,sieben(-,telefon))),-))";

// What output must write for the three trees of test 11. Their shapes are
// checked separately; these pin down the text of each line: 4 blanks per
// level, "|--", the name whole, "NULL" for each missing child, left before
// right, one newline each.
constexpr char kEmptyDrawing[] = "|--NULL\n";
// One node gives three lines: its own at level 0 and one per missing child at level 1, indented by
// 4 blanks.
constexpr char kRootDrawing[] =
    "|--ein Element als Wurzel ... juhuuuuuuuu\n"
    "    |--NULL\n"
    "    |--NULL\n";
// Nine names have 18 child links, 8 of them in use, so 10 NULL lines join the 9 names for 19
// lines. sieben sits three levels below the root and gets 12 blanks. The shape follows from the
// root name and the order in appendEightNames, so a change to either changes this text.
constexpr char kCompleteDrawing[] =
    "|--ein Element als Wurzel ... juhuuuuuuuu\n"
    "    |--alrum\n"
    "        |--akvo\n"
    "            |--NULL\n"
    "            |--NULL\n"
    "        |--brodik\n"
    "            |--amtur\n"
    "                |--NULL\n"
    "                |--NULL\n"
    "            |--bulvan\n"
    "                |--NULL\n"
    "                |--NULL\n"
    "    |--jorvel\n"
    "        |--NULL\n"
    "        |--kesta\n"
    "            |--NULL\n"
    "            |--sieben\n"
    "                |--NULL\n"
    "                |--NULL\n";

}  // namespace

using namespace treelib;

// Counts a single node, seven names, seven after repeated insertions, nine after two new ones and
// none after destruction. The treeIs calls in between also tie each count to the heap, at two
// blocks per node.
int testCard() {
    int ok = 1;
    const int heap = memcount();
    std::fputs("\n8. --------- card ---------\n", stdout);
    std::fputs("Erstelle Baum mit Leerstring:\n", stdout);
    testTree = mkOne("");
    output(testTree);
    check(ok, treeIs(testTree, "", heap));
    check(ok, card(nullptr, testTree) == 1);
    testTree = destroyTree(testTree);
    std::fputs("Erstelle langen Baum:\n", stdout);
    buildSevenNames();
    output(testTree);
    check(ok, treeIs(testTree, kSevenNames, heap));
    check(ok, card(nullptr, testTree) == 7);
    std::fputs("die gleichen elemente nochmal:\n", stdout);
    // Names already in the tree must add nothing: card stays 7 and the heap stays at `heap` + 14,
    // so a copy made for a rejected name and not given back would show up in the treeIs below.
    for (const char* name : {"Berok", "Lotrix", "bemla", "Lavunda", "pirla", "RAVO"}) {
        testTree = append(name, testTree);
    }
    check(ok, treeIs(testTree, kSevenNames, heap));
    check(ok, card(nullptr, testTree) == 7);
    std::fputs("und zwei dazu:\n", stdout);
    // "einer dazu" passes left of Hallo and right of Berok, filling the free slot beside bemla.
    // "und noch einer" sorts after every other name and so ends up to the right of RAVO, giving 9
    // nodes and 18 blocks.
    testTree = append("einer dazu", testTree);
    testTree = append("und noch einer", testTree);
    output(testTree);
    check(ok, treeIs(testTree, "Hallo(Berok(bemla,einer dazu),Lotrix(Lavunda,pirla(-,RAVO(-,und noch einer))))", heap));
    check(ok, card(nullptr, testTree) == 9);
    testTree = destroyTree(testTree);
    // destroyTree hands back the empty tree, which testTree now holds, so this also covers card on
    // an empty tree.
    check(ok, card(nullptr, testTree) == 0);
    return ok;
}

// ord gives the level of a name, with the root as 1, and 0 when the name is not found. The keys
// are partly spelled in another letter case than the stored names, so the search must ignore case
// here too.
int testOrd() {
    int ok = 1;
    const int heap = memcount();
    std::fputs("\n9. --------- ord ---------\n", stdout);
    std::fputs("Erstelle Baum mit Leerstring:\n", stdout);
    testTree = mkOne("");
    output(testTree);
    check(ok, treeIs(testTree, "", heap));
    check(ok, ord("", testTree) == 1);
    testTree = destroyTree(testTree);
    std::fputs("Erstelle langen Baum:\n", stdout);
    buildSevenNames();
    output(testTree);
    check(ok, treeIs(testTree, kSevenNames, heap));
    // A null name must count as not found, even in a tree with nodes.
    check(ok, ord(nullptr, testTree) == 0);
    check(ok, ord("HaLLo", testTree) == 1);
    check(ok, ord("Berok", testTree) == 2);
    check(ok, ord("LotrIx", testTree) == 2);
    check(ok, ord("bemla", testTree) == 3);
    check(ok, ord("Lavunda", testTree) == 3);
    check(ok, ord("piRla", testTree) == 3);
    // The path is Hallo, Lotrix, pirla, RAVO, hence level 4, the deepest of this tree.
    check(ok, ord("RAvO", testTree) == 4);
    testTree = destroyTree(testTree);
    check(ok, ord("hallo", testTree) == 0);
    return ok;
}

int testAppend() {
    int ok = 1;
    const int heap = memcount();
    std::fputs("\n10. --------- append ---------\n", stdout);
    // \xFC is a single byte, the u umlaut in Latin-1, so the transcript is not UTF-8. A hex escape
    // runs on as long as hex digits follow; the "g" ends it here, but a letter from a to f would
    // be swallowed.
    std::fputs("Einf\xFCgen an Leerbaum:\n", stdout);
    testTree = mkEmpty();
    // The result must be stored: on an empty tree the new node becomes the root, and testTree
    // would otherwise stay null.
    testTree = append("hallo", testTree);
    output(testTree);
    check(ok, treeIs(testTree, "hallo", heap));
    check(ok, isEmpty(nullptr, testTree) == 0);
    std::fputs("Einf\xFCgen an Wurzelbaum:\n", stdout);
    testTree = append("zwei", testTree);
    output(testTree);
    check(ok, treeIs(testTree, "hallo(-,zwei)", heap));
    check(ok, card(nullptr, testTree) == 2);
    std::fputs("kompletten Baum zusammenbauen:\n", stdout);
    // The eight names join hallo and zwei, making 10, and hier and telefon bring the count to 12.
    // jorvel sorts between hallo and zwei and so becomes the left child of zwei; hier then goes
    // left of jorvel and telefon right of sieben.
    appendEightNames();
    testTree = append("hier", testTree);
    testTree = append("telefon", testTree);
    output(testTree);
    check(ok, treeIs(testTree, kTwelveNames, heap));
    check(ok, card(nullptr, testTree) == 12);
    std::fputs("Element einf\xFCgen, das bereits vorhanden ist:\n", stdout);
    // sieben is an inner node by now, hier and telefon are leaves, so duplicates are met at both
    // kinds of place. The tree must keep its 12 nodes and 24 blocks.
    for (const char* name : {"sieben", "hier", "telefon"}) {
        testTree = append(name, testTree);
    }
    check(ok, treeIs(testTree, kTwelveNames, heap));
    check(ok, card(nullptr, testTree) == 12);
    testTree = destroyTree(testTree);
    std::fputs("Null einf\xFCgen:\n", stdout);
    // testTree is empty here, and appending null must leave it empty, so no destroyTree is needed
    // before the return.
    testTree = append(nullptr, testTree);
    output(testTree);
    check(ok, treeIs(testTree, "-", heap));
    check(ok, card(nullptr, testTree) == 0);
    return ok;
}

// Drawing a tree must leave it as it was: the walk may thread a tree while
// it draws it and has to undo every thread. Each drawing is also compared
// byte for byte with what it must be, since a wrong line would otherwise
// only change the transcript.
int testOutput() {
    int ok = 1;
    const int heap = memcount();
    std::fputs("\n11. --------- output ---------\n", stdout);
    std::fputs("leeren Baum anzeigen:\n", stdout);
    testTree = mkEmpty();
    check(ok, drawingIs(testTree, kEmptyDrawing));
    // Runs after the drawing on purpose: a thread left behind by output would show up as a child
    // link that the shape does not have. The two pairs below keep the same order.
    check(ok, treeIs(testTree, "-", heap));
    std::fputs("Wurzelbaum anzeigen:\n", stdout);
    testTree = mkOne("ein Element als Wurzel ... juhuuuuuuuu");
    check(ok, drawingIs(testTree, kRootDrawing));
    check(ok, treeIs(testTree, "ein Element als Wurzel ... juhuuuuuuuu", heap));
    std::fputs("kompletten Baum anzeigen:\n", stdout);
    // The long root name starts with "ein", so alrum and its four relatives go left and jorvel,
    // kesta and sieben go right.
    appendEightNames();
    check(ok, drawingIs(testTree, kCompleteDrawing));
    check(ok,
          treeIs(testTree,
                 "ein Element als Wurzel ... juhuuuuuuuu(alrum(akvo,brodik(amtur,bulvan)),jorvel(-,kesta(-,sieben)))",
                 heap));
    testTree = destroyTree(testTree);
    return ok;
}

}  // namespace selftest
