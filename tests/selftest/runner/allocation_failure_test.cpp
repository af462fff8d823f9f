// The whole self-test with the heap refusing at each of its allocations in
// turn: every run must end with mkOne's message and exit status 1, having
// written nothing but a prefix of the normal transcript before it.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "failing_heap.h"
#include "process_capture.h"
#include "selftest/runner.h"

namespace treelib_test {
namespace {

const std::string kMessage = "\nmkOne: malloc failed\n";

std::string transcript() {
    std::ifstream file(TRANSCRIPT_PATH, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Runs the self-test in a child with allocation `failAt` refused (0: none).
// The child reports on standard error how many allocations it asked for.
ChildResult runRefusingAt(long failAt) {
    return runInChild([failAt] {
        const FailingHeap heap(failAt);
        const int status = selftest::runAllTests();
        std::fprintf(stderr, "%ld", FailingHeap::requests());  // NOLINT(cppcoreguidelines-pro-type-vararg)
        return status;
    });
}

TEST(AllocationFailure, EveryRefusedAllocationEndsTheRunCleanly) {
    const std::string full = transcript();
    ASSERT_FALSE(full.empty());

    const ChildResult counting = runRefusingAt(0);
    ASSERT_EQ(counting.exitStatus, 0);
    ASSERT_EQ(counting.stdoutText, full);
    const long allocations = std::stol(counting.stderrText);
    ASSERT_GT(allocations, 0);
    std::printf("the self-test makes %ld allocations\n", allocations);  // NOLINT(cppcoreguidelines-pro-type-vararg)

    for (long failAt = 1; failAt <= allocations; ++failAt) {
        const ChildResult result = runRefusingAt(failAt);
        ASSERT_EQ(result.signal, 0) << "allocation " << failAt;
        ASSERT_EQ(result.exitStatus, 1) << "allocation " << failAt << "\n" << result.stderrText;
        const std::string& out = result.stdoutText;
        ASSERT_GE(out.size(), kMessage.size()) << "allocation " << failAt;
        ASSERT_EQ(out.substr(out.size() - kMessage.size()), kMessage) << "allocation " << failAt;
        const std::string before = out.substr(0, out.size() - kMessage.size());
        ASSERT_EQ(full.compare(0, before.size(), before), 0)
            << "allocation " << failAt << ": output before the message is not the transcript's beginning";
        ASSERT_EQ(result.stderrText, "") << "allocation " << failAt;
    }

    const ChildResult oneTooMany = runRefusingAt(allocations + 1);
    EXPECT_EQ(oneTooMany.exitStatus, 0);
    EXPECT_EQ(oneTooMany.stdoutText, full);
}

}  // namespace
}  // namespace treelib_test
