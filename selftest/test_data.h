// What the test procedures share: the tree they work on, the two name sets
// and the check that clears a procedure's verdict.
#ifndef SELFTEST_TEST_DATA_H
#define SELFTEST_TEST_DATA_H

#include "treelib/tree.h"

namespace selftest {

// The one tree every test works on; empty between tests.
extern treelib::Tree testTree;

// Sets testTree to "Hallo" and appends Berok, Lotrix, bemla, Lavunda,
// pirla and RAVO in this order.
void buildSevenNames();

// The tree buildSevenNames makes, as treeIs reads it.
inline constexpr char kSevenNames[] = "Hallo(Berok(bemla,-),Lotrix(Lavunda,pirla(-,RAVO)))";

// Appends jorvel, alrum, akvo, kesta, brodik, amtur, bulvan and sieben in
// this order to whatever testTree holds.
void appendEightNames();

// Clears `ok` when `passed` is false; a failed check never stops a test.
inline void check(int& ok, bool passed) {
    if (!passed) {
        ok = 0;
    }
}

}  // namespace selftest

#endif  // SELFTEST_TEST_DATA_H
