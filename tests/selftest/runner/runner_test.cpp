// The runner: verdict lines, stopping at the first failure, the heap
// balance and the exit status. Runs stand-in procedures in a child process,
// since a failed test ends the process.
#include "selftest/runner.h"

#include <sys/types.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "counted_memory_test.h"
#include "process_capture.h"
#include "selftest/procedures.h"
#include "selftest/test_data.h"
#include "test_names.h"
#include "treelib/counted_memory.h"
#include "treelib/tree.h"

namespace treelib_test {
namespace {

using selftest::TestProcedure;

int passing() {
    std::fputs("passing ran\n", stdout);
    return 1;
}

int failing() {
    std::fputs("failing ran\n", stdout);
    return 0;
}

// Any non-zero verdict is a pass, a negative one too.
int passingNegatively() {
    std::fputs("passing ran\n", stdout);
    return -1;
}

int leaking() {
    selftest::testTree = treelib::mkOne("left behind");
    return 1;
}

// Gives back a block the library never handed out, as a double release
// would: the balance ends below zero.
int releasingTwice() {
    treelib::countedFree(std::malloc(1));  // NOLINT(cppcoreguidelines-no-malloc): countedFree frees it
    return 1;
}

// What passing() and the runner write for test `number`.
std::string passed(int number) {
    return "passing ran\n\n---> Test " + std::string(number < 10 ? " " : "") + std::to_string(number) +
           " erfolgreich!\n";
}

const std::string kBalanced = "\nmemcount: 0\n\n\n--> TEST ERFOLGREICH!\n\n";

// The end of a run whose balance is `count`, not 0.
std::string unbalanced(int count) {
    return "\nmemcount: " + std::to_string(count) + "\n\n\n--> !!! ACHTUNG TEST FEHLGESCHLAGEN !!! <--\n\n";
}

// A sequence of stand-in procedures and what the runner must make of it.
struct RunCase {
    const char* label;                 // names the case in the test's name
    std::vector<TestProcedure> tests;  // run as tests 1, 2, ...
    std::string transcript;            // everything written to standard output
    int exitStatus;                    // the process's exit status
};

using treelib_test::PrintTo;

std::vector<TestProcedure> ninePassingThenFailing() {
    std::vector<TestProcedure> tests(9, passing);
    tests.push_back(failing);
    return tests;
}

std::string ninePassed() {
    std::string text;
    for (int number = 1; number <= 9; ++number) {
        text += passed(number);
    }
    return text;
}

class RunnerTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(RunnerTest, WritesTheVerdictsAndExits) {
    const RunCase& c = GetParam();
    const ChildResult result = runInChild([&c] { return selftest::runTestSequence(c.tests); });
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitStatus, c.exitStatus);
    EXPECT_EQ(result.stdoutText, c.transcript);
    EXPECT_EQ(result.stderrText, "");
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RunnerTest,
    ::testing::Values(
        RunCase{"AllPassingAndBalancedExitsZero", {passing, passing}, passed(1) + passed(2) + kBalanced, 0},
        RunCase{"NoTestsIsABalancedRun", {}, kBalanced, 0},
        RunCase{"NegativeVerdictIsAPass", {passingNegatively, passing}, passed(1) + passed(2) + kBalanced, 0},
        // The first failure ends the run after its line.
        RunCase{"FirstFailureEndsTheRun",
                {passing, failing, passing, failing},
                passed(1) + "failing ran\n\n---> Test  2 FEHLER!\n",
                1},
        RunCase{"FailureOfTheFirstTest", {failing, passing}, "failing ran\n\n---> Test  1 FEHLER!\n", 1},
        RunCase{"TestNumbersAreRightAligned", ninePassingThenFailing(),
                ninePassed() + "failing ran\n\n---> Test 10 FEHLER!\n", 1},
        // Every test passes, and the balance alone fails the run.
        RunCase{"UnreleasedBlocksFailTheRun",
                {leaking, passing},
                "\n---> Test  1 erfolgreich!\n" + passed(2) + unbalanced(2),
                1},
        RunCase{"BlocksReleasedTwiceFailTheRun",
                {passing, releasingTwice},
                passed(1) + "\n---> Test  2 erfolgreich!\n" + unbalanced(-1),
                1}),
    treelib_test::labelOf);

// A run whose transcript cannot be written in the final flush, and what
// the runner must say about it on standard error.
struct FlushFailure {
    const char* label;      // names the case in the test's name
    void (*breakStdout)();  // makes standard output fail from now on
    const char* message;    // all that must reach standard error
};

// Standard output on a pipe nobody reads any more, with SIGPIPE ignored: a
// write fails with EPIPE.
void pipeWithoutReader() {
    std::array<int, 2> ends{};
    if (pipe(ends.data()) != 0) {
        std::abort();
    }
    std::signal(SIGPIPE, SIG_IGN);
    close(ends[0]);
    dup2(ends[1], STDOUT_FILENO);
    close(ends[1]);
}

// Standard output a stream whose writes fail (write nothing) without giving a reason, while
// errno still holds one from something earlier that failed.
void streamFailingWithoutReason() {
    cookie_io_functions_t functions{};
    functions.write = [](void* /*cookie*/, const char* /*bytes*/, std::size_t /*size*/) -> ssize_t { return 0; };
    FILE* const failing = fopencookie(nullptr, "w", functions);
    if (failing == nullptr) {
        std::abort();
    }
    stdout = failing;
    errno = ENOENT;
}

class RunnerFlushFailure : public ::testing::TestWithParam<FlushFailure> {};

TEST_P(RunnerFlushFailure, ExitsOneAndSaysWhy) {
    const FlushFailure& c = GetParam();
    const ChildResult result = runInChild([&c] {
        std::fflush(stdout);
        c.breakStdout();
        static constexpr std::array<TestProcedure, 2> kTests{passing, passing};
        return selftest::runTestSequence(kTests);
    });
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.stdoutText, "");
    EXPECT_EQ(result.stderrText, c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, RunnerFlushFailure,
    ::testing::Values(FlushFailure{"BrokenPipe", pipeWithoutReader, "selftest: write error: Broken pipe\n"},
                      FlushFailure{"NoReasonGiven", streamFailingWithoutReason, "selftest: write error\n"}),
    treelib_test::labelOf);

// Each library test on its own passes, leaves testTree empty and releases
// every block it took.
class LibraryTestProcedure : public CountedMemoryTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(LibraryTestProcedure, PassesAndCleansUp) {
    const TestProcedure test = selftest::kLibraryTests.at(GetParam());
    int verdict = 0;
    const std::string text = captureStdout([&] { verdict = test(); });
    EXPECT_NE(verdict, 0) << text;
    EXPECT_EQ(selftest::testTree, nullptr);
    EXPECT_TRUE(text.starts_with("\n" + std::to_string(GetParam() + 1) + ". --------- ")) << text;
}

INSTANTIATE_TEST_SUITE_P(AllFifteen, LibraryTestProcedure, ::testing::Range<std::size_t>(0, 15),
                         [](const ::testing::TestParamInfo<std::size_t>& testCase) {
                             return "Test" + std::to_string(testCase.param + 1);
                         });

}  // namespace
}  // namespace treelib_test
