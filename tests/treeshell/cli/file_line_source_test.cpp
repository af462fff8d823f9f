// FileLineSource, the terminal program's lines from a stdio stream, under
// whole sessions: real read errors end a script with the line number and
// the reason.
#include <gtest/gtest.h>

#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>

#include "../session_run.h"
#include "counted_memory_test.h"
#include "memory_stream.h"
#include "test_names.h"
#include "treeshell/cli/file_line_source.h"
#include "treeshell/core/session.h"

namespace treeshell {
namespace {

using treeshell_test::FullDisk;
using treeshell_test::session;
using treeshell_test::SessionRun;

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

// A script whose stream really fails: the message carries the line
// number of the line that could not be read and the reason.
struct ReadFailureCase {
    const char* label;
    std::string text;  // what reads give before they fail
    int error;         // errno of the failing read, or 0 for none
    std::string out;
    std::string err;
};

using treelib_test::PrintTo;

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

TEST(FileLineSource, AScriptThatIsADirectoryFailsOnItsFirstLine) {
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

TEST(FileLineSource, AFailedFlushBeforeAReadErrorKeepsItsCause) {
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

}  // namespace
}  // namespace treeshell
