// Whole sessions in this process: where a script stops, how errors are
// reported, what a failed write or read does, and sessions one after
// another. Each session writes to memory streams of its own. Real read
// errors from a stream are the terminal program's (cli/file_line_source_test).
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

#include "../session_run.h"
#include "counted_memory_test.h"
#include "memory_stream.h"
#include "treelib/counted_memory.h"
#include "treeshell/core/session.h"
#include "treeshell/core/string_line_source.h"

namespace treeshell {
namespace {

using treeshell_test::FullDisk;
using treeshell_test::session;
using treeshell_test::SessionRun;

// The lines of a string, then a read error instead of the end of input.
class FailingAtEnd final : public LineSource {
public:
    explicit FailingAtEnd(std::string_view text) : lines_(text) {}

    Status read(std::string_view& line, std::string& error) override {
        if (lines_.read(line, error) == Status::Line) {
            return Status::Line;
        }
        error = "read error: Input/output error";
        return Status::Failed;
    }

private:
    StringLineSource lines_;
};

SessionRun session(std::string_view text, bool interactive) {
    StringLineSource source(text);
    return session(source, interactive);
}

// Every line `text` reads as, each followed by '|'.
std::string linesOf(std::string_view text) {
    StringLineSource source(text);
    std::string lines;
    std::string_view line;
    std::string error;
    while (source.read(line, error) == LineSource::Status::Line) {
        lines += line;
        lines += '|';
    }
    return lines;
}

TEST(StringLineSource, SplitsAtLfAndCrLfAndKeepsEveryOtherByte) {
    EXPECT_EQ(linesOf(""), "");
    EXPECT_EQ(linesOf("\n"), "|");
    EXPECT_EQ(linesOf("a\nb"), "a|b|");
    EXPECT_EQ(linesOf("a\r\n\r\nb\n"), "a||b|");
    EXPECT_EQ(linesOf("a\rb\r\r\n"), "a\rb\r|") << "one CR before the LF belongs to the line end";
    EXPECT_EQ(linesOf(std::string_view("x\0y\n\n", 5)), std::string("x\0y||", 5));
}

class SessionTest : public treelib_test::CountedMemoryTest {};

TEST_F(SessionTest, AScriptStopsAtItsFirstError) {
    const SessionRun run = session("append a b\ncard\n\n# comment\nord b x\ncard\nquit\n", false);
    EXPECT_EQ(run.result.status, 1);
    EXPECT_EQ(run.out, "2\n");
    EXPECT_EQ(
        run.err,
        "treeshell: script.tree:5: wrong number of words: 'ord' takes exactly one NAME, got 2 (usage: ord NAME)\n");
}

TEST_F(SessionTest, AScriptEndsAtQuitOrAtItsEnd) {
    SessionRun run = session("append a\ncard\nquit\nbogus\n", false);
    EXPECT_EQ(run.result.status, 0);
    EXPECT_EQ(run.out, "1\n");
    EXPECT_EQ(run.err, "");

    run = session("append a\ncard", false);
    EXPECT_EQ(run.result.status, 0);
    EXPECT_EQ(run.out, "1\n");
}

TEST_F(SessionTest, InteractivelyEveryErrorIsReportedAndTheSessionGoesOn) {
    const SessionRun run = session("apend a\nappend a b\nord\ncard\n", true);
    EXPECT_EQ(run.result.status, 0);
    EXPECT_EQ(run.out, "2\n");
    EXPECT_EQ(run.err,
              "treeshell: unknown command 'apend'; did you mean 'append'?\n"
              "treeshell: wrong number of words: 'ord' takes exactly one NAME, got 0 (usage: ord NAME)\n");
}

// Only the mark that starts the input is skipped: on a later line, or
// inside a name, its bytes are kept (a command of that name is unknown).
TEST_F(SessionTest, AByteOrderMarkIsSkippedAtTheStartOfTheInputOnly) {
    const std::string mark = "\xEF\xBB\xBF";
    const SessionRun run = session(mark + "append a " + mark + "b\ncard\nisIn b\n" + mark + "card\ncard\n", true);
    EXPECT_EQ(run.out, "2\n0\n2\n");
    EXPECT_EQ(run.err, "treeshell: unknown command '\\xEF\\xBB\\xBFcard' (help lists the commands)\n");
}

TEST_F(SessionTest, AReadErrorEndsTheRunWithItsLineNumber) {
    FailingAtEnd source("append a\ncard\n");
    const SessionRun run = session(source, false);
    EXPECT_EQ(run.result.status, 1);
    EXPECT_EQ(run.out, "1\n");
    EXPECT_EQ(run.err, "treeshell: script.tree:3: read error: Input/output error\n");
}

TEST_F(SessionTest, TheTreeIsReleasedAfterAnError) {
    const SessionRun run = session("append a b c\nbogus\n", false);
    EXPECT_EQ(run.result.status, 1);
    EXPECT_EQ(treelib::memcount(), baseline());
}

TEST_F(SessionTest, AFailedWriteEndsTheSessionAndKeepsItsCause) {
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    ASSERT_EQ(std::setvbuf(full, nullptr, _IONBF, 0), 0);  // each write fails at once
    treelib_test::MemoryStream err;
    StringLineSource source("append a\ncard\nbogus\n");
    const SessionResult result =
        runSession(source, SessionOptions{true, false, "script.tree", nullptr, full, err.file()});
    std::fclose(full);
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.outputFailed);
    EXPECT_EQ(result.outputError, ENOSPC);
    EXPECT_EQ(err.text(), "") << "the line after the failed write ran";
    EXPECT_EQ(treelib::memcount(), baseline());
}

// Output still in the stream's buffer when an error line is due fails
// only as it is flushed to put the error line after it: that failure ends
// the session with its cause, after the error line, in a script and on a
// terminal alike.
TEST_F(SessionTest, AFailedFlushBeforeAnErrorLineEndsTheSessionAndKeepsItsCause) {
    struct Case {
        bool interactive;
        int status;
        const char* err;
    };
    for (const Case& c :
         {Case{false, 1, "treeshell: script.tree:3: unknown command 'bogus' (help lists the commands)\n"},
          Case{true, 0, "treeshell: unknown command 'bogus' (help lists the commands)\n"}}) {
        const FullDisk full;
        if (full.file() == nullptr) {
            GTEST_SKIP() << "no /dev/full here";
        }
        treelib_test::MemoryStream err;
        StringLineSource source("append a\ncard\nbogus\nbogus\ncard\n");
        const SessionResult result =
            runSession(source, SessionOptions{true, c.interactive, "script.tree", nullptr, full.file(), err.file()});
        EXPECT_EQ(result.status, c.status) << c.interactive;
        EXPECT_TRUE(result.outputFailed) << c.interactive;
        EXPECT_EQ(result.outputError, ENOSPC) << c.interactive;
        EXPECT_EQ(err.text(), c.err) << "no line ran after the failed flush";
    }
    EXPECT_EQ(treelib::memcount(), baseline());
}

TEST_F(SessionTest, SessionsInOneProcessEachStartFromTheEmptyTree) {
    const SessionRun first = session("append a b c\ncard\nmemcount\n", false);
    const SessionRun second = session("card\nappend x\nmemcount\nbogus\n", false);
    EXPECT_EQ(first.result.status, 0);
    EXPECT_EQ(first.out, "3\n" + std::to_string(baseline() + 6) + "\n");
    EXPECT_EQ(second.result.status, 1);
    EXPECT_EQ(second.out, "0\n" + std::to_string(baseline() + 2) + "\n");
    EXPECT_EQ(second.err, "treeshell: script.tree:4: unknown command 'bogus' (help lists the commands)\n");
}

}  // namespace
}  // namespace treeshell
