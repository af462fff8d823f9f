// A fixture for every test that builds trees: it records memcount() before
// the test and expects it back there afterwards, so a test that leaks or
// double-frees a block fails even when all its other checks pass.
#ifndef TESTS_SUPPORT_COUNTED_MEMORY_TEST_H
#define TESTS_SUPPORT_COUNTED_MEMORY_TEST_H

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "treelib/counted_memory.h"
#include "treelib/tree.h"

namespace treelib_test {

class CountedMemoryTest : public ::testing::Test {
protected:
    void SetUp() override { baseline_ = treelib::memcount(); }
    void TearDown() override { EXPECT_EQ(treelib::memcount(), baseline_) << "counted blocks leaked or freed twice"; }

    // memcount() when the test started.
    [[nodiscard]] int baseline() const { return baseline_; }

    // A tree made by appending `names` in order to the empty tree.
    static treelib::Tree build(std::initializer_list<const char*> names) {
        treelib::Tree tree = treelib::mkEmpty();
        for (const char* name : names) {
            tree = treelib::append(name, tree);
        }
        return tree;
    }

private:
    int baseline_ = 0;
};

}  // namespace treelib_test

#endif  // TESTS_SUPPORT_COUNTED_MEMORY_TEST_H
