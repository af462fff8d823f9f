// The fifteen test procedures of the library, in the order they run.
// Each prints its header and steps, runs every step even after a failed
// check, leaves testTree empty and returns 1 when all its checks held.
#ifndef SELFTEST_PROCEDURES_H
#define SELFTEST_PROCEDURES_H

#include <array>

#include "selftest/runner.h"

namespace selftest {

// Creation and membership (basic_tests.cpp).
int testMkEmpty();
int testIsEmpty();
int testIsIn();
int testMkOne();

// Reordering (reorder_tests.cpp).
int testSortToRight();
int testSortToLeft();
int testSortToBalance();

// Counting, depth, insertion and display (growth_tests.cpp).
int testCard();
int testOrd();
int testAppend();
int testOutput();

// Removal (removal_tests.cpp).
int testRemoveTree();
int testRemovePartTree();
int testDestroyTree();

// Everything through function pointers (adapter_tests.cpp).
int testFunctionPointers();

// Tests 1 to 15.
inline constexpr std::array<TestProcedure, 15> kLibraryTests{
    testMkEmpty,    testIsEmpty,       testIsIn,           testMkOne,       testSortToRight,
    testSortToLeft, testSortToBalance, testCard,           testOrd,         testAppend,
    testOutput,     testRemoveTree,    testRemovePartTree, testDestroyTree, testFunctionPointers};

}  // namespace selftest

#endif  // SELFTEST_PROCEDURES_H
