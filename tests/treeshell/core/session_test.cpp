// Whole sessions in this process: where a script stops, how errors are
// reported, what a failed write or read does, and sessions one after
// another. Each session writes to memory streams of its own.
#include <gtest/gtest.h>

#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "counted_memory_test.h"
#include "memory_stream.h"
#include "test_names.h"
#include "treelib/counted_memory.h"
#include "treeshell/cli/file_line_source.h"
#include "treeshell/core/session.h"
#include "treeshell/core/string_line_source.h"

namespace treeshell {
namespace {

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

// A stdio stream that reads `text` and then fails as a disk or a pipe
// can: each read after the text returns -1 with errno set to `error`
// (left alone when 0).
class FailingStream {
public:
    FailingStream(std::string text, int error) : text_(std::move(text)), error_(error) {
        file_ = fopencookie(this, "r", cookie_io_functions_t{&FailingStream::read, nullptr, nullptr, nullptr});
        if (file_ == nullptr) {
            throw std::runtime_error("fopencookie failed");
        }
    }
    ~FailingStream() { std::fclose(file_); }
    FailingStream(const FailingStream&) = delete;
    FailingStream& operator=(const FailingStream&) = delete;

    [[nodiscard]] std::FILE* file() const { return file_; }

private:
    static ssize_t read(void* cookie, char* buffer, std::size_t size) {
        auto& stream = *static_cast<FailingStream*>(cookie);
        if (stream.position_ == stream.text_.size()) {
            if (stream.error_ != 0) {
                errno = stream.error_;
            }
            return -1;
        }
        const std::size_t count = std::min(size, stream.text_.size() - stream.position_);
        stream.text_.copy(buffer, count, stream.position_);
        stream.position_ += count;
        return static_cast<ssize_t>(count);
    }

    std::string text_;           // what reads give before they fail
    std::size_t position_ = 0;   // bytes of text_ read so far
    int error_;                  // errno of the failing reads
    std::FILE* file_ = nullptr;  // the stream over read()
};

// A stream over a file that cannot be written at all: each write fails with
// ENOSPC once the stream's buffer is flushed.
class FullDisk {
public:
    FullDisk() : file_(std::fopen("/dev/full", "w")) {}
    ~FullDisk() {
        if (file_ != nullptr) {
            std::fclose(file_);
        }
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // Null where there is no /dev/full.
    [[nodiscard]] std::FILE* file() const { return file_; }

private:
    std::FILE* file_;  // fully buffered, as stdio makes it
};

// What one session wrote and how it ended.
struct SessionRun {
    SessionResult result;
    std::string out;  // everything written to the output
    std::string err;  // everything written to the error stream
};

// Runs `source` as a quiet session named "script.tree", on streams of its own.
SessionRun session(LineSource& source, bool interactive) {
    treelib_test::MemoryStream out;
    treelib_test::MemoryStream err;
    SessionRun run;
    run.result = runSession(source, SessionOptions{true, interactive, "script.tree", nullptr, out.file(), err.file()});
    run.out = out.text();
    run.err = err.text();
    return run;
}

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
    EXPECT_EQ(run.err, "treeshell: unknown command '" + mark + "card' (help lists the commands)\n");
}

TEST_F(SessionTest, AReadErrorEndsTheRunWithItsLineNumber) {
    FailingAtEnd source("append a\ncard\n");
    const SessionRun run = session(source, false);
    EXPECT_EQ(run.result.status, 1);
    EXPECT_EQ(run.out, "1\n");
    EXPECT_EQ(run.err, "treeshell: script.tree:3: read error: Input/output error\n");
}

// A script whose stream really fails: the message carries the line
// number of the line that could not be read and the reason.
struct ReadFailureCase {
    const char* label;
    std::string text;  // what reads give before they fail
    int error;         // errno of the failing read, or 0 for none
    std::string out;
    std::string err;
};

void PrintTo(const ReadFailureCase& c, std::ostream* out) { *out << c.label; }

class FailingScript : public ::testing::TestWithParam<ReadFailureCase> {};

TEST_P(FailingScript, EndsTheRunWithTheReadErrorAndItsReason) {
    const ReadFailureCase& c = GetParam();
    const FailingStream stream(c.text, c.error);
    FileLineSource source(stream.file());
    const SessionRun run = session(source, false);
    EXPECT_EQ(run.result.status, 1);
    EXPECT_FALSE(run.result.outputFailed);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
}

INSTANTIATE_TEST_SUITE_P(
    Streams, FailingScript,
    ::testing::Values(ReadFailureCase{"AtOnce", "", EIO, "",
                                      "treeshell: script.tree:1: read error: Input/output error\n"},
                      ReadFailureCase{"AfterTwoLines", "append a\ncard\n", EIO, "1\n",
                                      "treeshell: script.tree:3: read error: Input/output error\n"},
                      ReadFailureCase{"AfterCommentsAndBlankLines", "# x\n\n\ncard\n", ENXIO, "0\n",
                                      "treeshell: script.tree:5: read error: No such device or address\n"},
                      ReadFailureCase{"WithoutAReason", "card\n", 0, "0\n", "treeshell: script.tree:2: read error\n"}),
    treelib_test::labelOf);

TEST_F(SessionTest, AScriptThatIsADirectoryFailsOnItsFirstLine) {
    // Opening a directory for reading succeeds; reading it does not.
    std::FILE* directory = std::fopen("/", "r");
    ASSERT_NE(directory, nullptr);
    FileLineSource source(directory);
    const SessionRun run = session(source, false);
    std::fclose(directory);
    EXPECT_EQ(run.result.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "treeshell: script.tree:1: read error: Is a directory\n");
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

TEST_F(SessionTest, AFailedFlushBeforeAReadErrorKeepsItsCause) {
    const FullDisk full;
    if (full.file() == nullptr) {
        GTEST_SKIP() << "no /dev/full here";
    }
    const FailingStream stream("append a\ncard\n", EIO);
    FileLineSource source(stream.file());
    treelib_test::MemoryStream err;
    const SessionResult result =
        runSession(source, SessionOptions{true, false, "script.tree", nullptr, full.file(), err.file()});
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.outputFailed);
    EXPECT_EQ(result.outputError, ENOSPC);
    EXPECT_EQ(err.text(), "treeshell: script.tree:3: read error: Input/output error\n");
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
