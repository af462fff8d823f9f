// The program's end in a child process: the checks after its session
// (no block left over, standard output written) and the end on a refused
// allocation.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <new>
#include <string>

#include "counted_memory_test.h"
#include "process_capture.h"
#include "treelib/counted_memory.h"
#include "treeshell/cli/end_of_run.h"
#include "treeshell/cli/out_of_memory.h"
#include "treeshell/core/session.h"
#include "treeshell/core/string_line_source.h"

namespace treeshell {
namespace {

using treelib_test::ChildResult;
using treelib_test::runInChild;

class EndOfRunTest : public treelib_test::CountedMemoryTest {};

TEST_F(EndOfRunTest, ABlockLeftOverAfterTheTreeIsReleasedFailsTheRun) {
    const ChildResult result = runInChild([] {
        void* stray = treelib::countedMalloc(1);  // counted, never given back within the session
        StringLineSource source("append a\nmemcount\n");
        const int status = endOfRunStatus(runSession(source, SessionOptions{true, false, "script.tree", nullptr}));
        treelib::countedFree(stray);
        return status;
    });
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.stdoutText, "3\n");
    EXPECT_EQ(result.stderrText, "treeshell: memcount() is 1 after the tree was released, not 0\n");
}

// With standard output and standard error on one pipe, as 2>&1 puts them,
// the message follows what the session printed, which standard output
// still holds in its buffer when the checks run.
TEST_F(EndOfRunTest, TheLeftOverBlockMessageFollowsThePendingOutputOnOnePipe) {
    const ChildResult result = runInChild([] {
        dup2(STDOUT_FILENO, STDERR_FILENO);
        // Fully buffered, as the program's standard output on a pipe is
        // (this process's own may have been a terminal).
        std::setvbuf(stdout, nullptr, _IOFBF, BUFSIZ);
        void* stray = treelib::countedMalloc(1);
        StringLineSource source("append a\nmemcount\ncard\n");
        const int status = endOfRunStatus(runSession(source, SessionOptions{true, false, "script.tree", nullptr}));
        treelib::countedFree(stray);
        return status;
    });
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.stdoutText, "3\n1\ntreeshell: memcount() is 1 after the tree was released, not 0\n");
    EXPECT_EQ(result.stderrText, "");
}

TEST_F(EndOfRunTest, AWellEndedSessionKeepsItsStatus) {
    for (const int expected : {0, 1}) {
        const ChildResult result = runInChild([expected] {
            StringLineSource source(expected == 0 ? "append a\ncard\n" : "append a\nbogus\n");
            return endOfRunStatus(runSession(source, SessionOptions{true, false, "script.tree", nullptr}));
        });
        EXPECT_EQ(result.exitStatus, expected) << result.stderrText;
        EXPECT_EQ(result.stdoutText, expected == 0 ? "1\n" : "");
    }
}

TEST(OutOfMemory, ARefusedAllocationEndsTheProgramWithAMessage) {
    const ChildResult result = runInChild([] {
        endOnRefusedAllocation();
        if (std::get_new_handler() != &outOfMemory) {
            return 2;
        }
        std::fputs("written before", stdout);
        std::get_new_handler()();
        return 3;  // not reached
    });
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.stdoutText, "written before");
    EXPECT_EQ(result.stderrText, "treeshell: out of memory\n");
}

}  // namespace
}  // namespace treeshell
