/*
 * Holds the tree the tests share and fills it from fixed name lists, whose order decides the
 * shapes the tests expect.
 */
#include "selftest/test_data.h"

#include <initializer_list>

namespace selftest {

treelib::Tree testTree = treelib::mkEmpty();

void buildSevenNames() {
    // Overwrites testTree without freeing it, so it must be empty at the call.
    testTree = treelib::mkOne("Hallo");
    for (const char* name : {"Berok", "Lotrix", "bemla", "Lavunda", "pirla", "RAVO"}) {
        testTree = treelib::append(name, testTree);
    }
}

void appendEightNames() {
    for (const char* name : {"jorvel", "alrum", "akvo", "kesta", "brodik", "amtur", "bulvan", "sieben"}) {
        testTree = treelib::append(name, testTree);
    }
}

}  // namespace selftest
