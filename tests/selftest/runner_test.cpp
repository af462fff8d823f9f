// The runner: verdict lines, stopping at the first failure, the heap
// balance and the exit status. Runs stand-in procedures in a child process,
// since a failed test ends the process.
#include "selftest/runner.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "counted_memory_test.h"
#include "process_capture.h"
#include "selftest/procedures.h"
#include "selftest/test_data.h"
#include "treelib/tree.h"

namespace treelib_test {
namespace {

using selftest::TestProcedure;

// Writes a line of its own so that the transcript shows where in the run it was called; the 1 it
// returns counts as a pass.
int passing() {
    std::fputs("passing ran\n", stdout);
    return 1;
}

// The verdict 0 is what the runner takes as a failure.
int failing() {
    std::fputs("failing ran\n", stdout);
    return 0;
}

// Passes by its verdict but leaves a one-node tree in testTree. That node accounts for two counted
// blocks, so the run ends with memcount 2.
int leaking() {
    selftest::testTree = treelib::mkOne("left behind");
    return 1;
}

// What follows the last verdict line when every test passed and the block count is back at 0.
const std::string kBalanced = "\nmemcount: 0\n\n\n--> TEST ERFOLGREICH!\n\n";

// Runs the sequence in a child and returns its output and exit status. The size is a template
// parameter so that each test can pass an array of its own length, an empty one included.
template <std::size_t N>
ChildResult runSequence(const std::array<TestProcedure, N>& tests) {
    return runInChild([&tests] { return selftest::runTestSequence(tests); });
}

TEST(RunnerTest, AllPassingAndBalancedExitsZero) {
    const ChildResult result = runSequence(std::array<TestProcedure, 2>{passing, passing});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.stdoutText,
              "passing ran\n\n---> Test  1 erfolgreich!\n"
              "passing ran\n\n---> Test  2 erfolgreich!\n" +
                  kBalanced);
    EXPECT_EQ(result.stderrText, "");
}

TEST(RunnerTest, FirstFailureEndsTheRunAfterItsLine) {
    // The procedures after the failing one must leave no output, and the memcount line must be
    // missing too.
    const ChildResult result = runSequence(std::array<TestProcedure, 4>{passing, failing, passing, failing});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.stdoutText,
              "passing ran\n\n---> Test  1 erfolgreich!\n"
              "failing ran\n\n---> Test  2 FEHLER!\n");
}

TEST(RunnerTest, FailureOfTheFirstTest) {
    const ChildResult result = runSequence(std::array<TestProcedure, 2>{failing, passing});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.stdoutText, "failing ran\n\n---> Test  1 FEHLER!\n");
}

TEST(RunnerTest, TestNumbersAreRightAligned) {
    std::array<TestProcedure, 10> tests{};
    tests.fill(passing);
    // Index 9 is the tenth procedure, the first whose number has two digits.
    tests[9] = failing;
    const ChildResult result = runSequence(tests);
    // Numbers are padded to two places: two blanks stand before 9, one before 10.
    EXPECT_NE(result.stdoutText.find("\n---> Test  9 erfolgreich!\n"), std::string::npos);
    EXPECT_TRUE(result.stdoutText.ends_with("failing ran\n\n---> Test 10 FEHLER!\n")) << result.stdoutText;
}

TEST(RunnerTest, UnreleasedBlocksFailTheRun) {
    // The leak comes first to show that the balance is judged only at the end: the second test
    // still runs and passes.
    const ChildResult result = runSequence(std::array<TestProcedure, 2>{leaking, passing});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.stdoutText,
              "\n---> Test  1 erfolgreich!\n"
              "passing ran\n\n---> Test  2 erfolgreich!\n"
              "\nmemcount: 2\n\n\n--> !!! ACHTUNG TEST FEHLGESCHLAGEN !!! <--\n\n");
}

TEST(RunnerTest, NoTestsIsABalancedRun) {
    const ChildResult result = runSequence(std::array<TestProcedure, 0>{});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.stdoutText, kBalanced);
}

// Each library test on its own passes, leaves testTree empty and releases
// every block it took.
class LibraryTestProcedure : public CountedMemoryTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(LibraryTestProcedure, PassesAndCleansUp) {
    const TestProcedure test = selftest::kLibraryTests.at(GetParam());
    // Starts as a failure, so only a verdict the procedure returns can satisfy the check below.
    int verdict = 0;
    const std::string text = captureStdout([&] { verdict = test(); });
    EXPECT_NE(verdict, 0) << text;
    EXPECT_EQ(selftest::testTree, nullptr);
    // Headings count from 1 and the parameter from 0, so index 0 must print "1. --------- " after
    // a newline.
    EXPECT_TRUE(text.starts_with("\n" + std::to_string(GetParam() + 1) + ". --------- ")) << text;
}

// The range leaves out its end: indices 0 to 14 become Test1 to Test15.
INSTANTIATE_TEST_SUITE_P(AllFifteen, LibraryTestProcedure, ::testing::Range<std::size_t>(0, 15),
                         [](const ::testing::TestParamInfo<std::size_t>& testCase) {
                             return "Test" + std::to_string(testCase.param + 1);
                         });

}  // namespace
}  // namespace treelib_test
