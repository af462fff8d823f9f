// Whole sessions in a child process: where a script stops, how errors are
// reported, the checks at the end, and the end on a refused allocation.
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <string_view>

#include "counted_memory_test.h"
#include "process_capture.h"
#include "treelib/counted_memory.h"
#include "treeshell/line_source.h"
#include "treeshell/out_of_memory.h"
#include "treeshell/session.h"

namespace treeshell {
namespace {

using treelib_test::ChildResult;
using treelib_test::runInChild;

// The lines of a string; after them, the end of input or, when asked, a
// read error.
class StringLineSource final : public LineSource {
public:
    explicit StringLineSource(std::string text, bool failAtEnd = false)
        : text_(std::move(text)), failAtEnd_(failAtEnd) {}

    // Hands out one line per call. The view points into text_, so it holds only while this source
    // lives. Text that ends in a newline yields no extra empty line, because position_ then equals
    // the size and the next call takes the end branch.
    Status read(std::string_view& line, std::string& error) override {
        if (position_ >= text_.size()) {
            if (failAtEnd_) {
                error = "read error: Input/output error";
                return Status::Failed;
            }
            return Status::End;
        }
        std::size_t end = text_.find('\n', position_);
        // The newline belongs to the line it ends, so the next search starts behind it. For
        // "append a\ncard" the first end is 8 + 1 = 9; the second search finds nothing and takes
        // the size, 13.
        end = end == std::string::npos ? text_.size() : end + 1;
        line = withoutLineEnd(std::string_view(text_).substr(position_, end - position_));
        position_ = end;
        return Status::Line;
    }

private:
    std::string text_;
    bool failAtEnd_;
    // Offset of the first unread byte, at most text_.size().
    std::size_t position_ = 0;
};

// The source is built inside the child, and the status runSession returns is what the callers
// check as exitStatus.
ChildResult session(const std::string& text, bool interactive, bool failAtEnd = false) {
    return runInChild([&] {
        StringLineSource source(text, failAtEnd);
        return runSession(source, SessionOptions{true, interactive, "script.tree", nullptr});
    });
}

class SessionTest : public treelib_test::CountedMemoryTest {};

TEST_F(SessionTest, AScriptStopsAtItsFirstError) {
    const ChildResult result = session("append a b\ncard\n\n# comment\nord b x\ncard\nquit\n", false);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.stdoutText, "2\n");
    EXPECT_EQ(
        result.stderrText,
        "treeshell: script.tree:5: wrong number of words: 'ord' takes exactly one NAME, got 2 (usage: ord NAME)\n");
}

TEST_F(SessionTest, AScriptEndsAtQuitOrAtItsEnd) {
    // Reading on past quit would reach 'bogus' and fail the run.
    ChildResult result = session("append a\ncard\nquit\nbogus\n", false);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.stdoutText, "1\n");
    EXPECT_EQ(result.stderrText, "");

    // Neither quit nor a final newline: the last line must still run.
    result = session("append a\ncard", false);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.stdoutText, "1\n");
}

TEST_F(SessionTest, InteractivelyEveryErrorIsReportedAndTheSessionGoesOn) {
    // The misspelt line adds nothing, so card counts just a and b. Interactive messages carry no
    // script name or line number, and earlier errors leave the exit status at 0.
    const ChildResult result = session("apend a\nappend a b\nord\ncard\n", true);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.stdoutText, "2\n");
    EXPECT_EQ(result.stderrText,
              "treeshell: unknown command 'apend'; did you mean 'append'?\n"
              "treeshell: wrong number of words: 'ord' takes exactly one NAME, got 0 (usage: ord NAME)\n");
}

TEST_F(SessionTest, AReadErrorEndsTheRunWithItsLineNumber) {
    const ChildResult result = session("append a\ncard\n", false, true);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.stdoutText, "1\n");
    EXPECT_EQ(result.stderrText, "treeshell: script.tree:3: read error: Input/output error\n");
}

TEST_F(SessionTest, ABlockLeftOverAfterTheTreeIsReleasedFailsTheRun) {
    const ChildResult result = runInChild([] {
        void* stray = treelib::countedMalloc(1);  // counted, never given back within the session
        StringLineSource source("append a\nmemcount\n");
        // memcount prints 3: the stray block plus two for the node of a. The status is taken
        // before the stray is freed, so the final check still sees 1.
        const int status = runSession(source, SessionOptions{true, false, "script.tree", nullptr});
        treelib::countedFree(stray);
        return status;
    });
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.stdoutText, "3\n");
    EXPECT_EQ(result.stderrText, "treeshell: memcount() is 1 after the tree was released, not 0\n");
}

TEST_F(SessionTest, TheTreeIsReleasedAfterAnError) {
    const ChildResult result = runInChild([] {
        StringLineSource source("append a b c\nbogus\n");
        const int status = runSession(source, SessionOptions{true, false, "script.tree", nullptr});
        // The count belongs to the child, so it is checked there; 2 cannot be mistaken for the
        // session's own status 1.
        return status == 1 && treelib::memcount() == 0 ? 0 : 2;
    });
    EXPECT_EQ(result.exitStatus, 0) << result.stderrText;
}

TEST(OutOfMemory, ARefusedAllocationEndsTheProgramWithAMessage) {
    const ChildResult result = runInChild([] {
        endOnRefusedAllocation();
        // Each way to fail has its own status: 2 if the handler is not installed, 3 if it returns.
        if (std::get_new_handler() != &outOfMemory) {
            return 2;
        }
        // Left unflushed on purpose of the check below: buffered text must still come out when the
        // handler ends the process.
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
