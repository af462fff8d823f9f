// The built selftest program, run as a child process.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "process_capture.h"
#include "test_names.h"

namespace treelib_test {
namespace {

std::string expectedTranscript() {
    std::ifstream file(TRANSCRIPT_PATH, std::ios::binary);
    EXPECT_TRUE(file) << "cannot read " << TRANSCRIPT_PATH;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The first line where `actual` and `expected` part, for a readable failure.
std::string firstDifference(const std::string& actual, const std::string& expected) {
    std::size_t line = 1;
    std::size_t start = 0;
    for (std::size_t i = 0; i < std::min(actual.size(), expected.size()); ++i) {
        if (actual[i] != expected[i]) {
            break;
        }
        if (actual[i] == '\n') {
            ++line;
            start = i + 1;
        }
    }
    auto lineAt = [start](const std::string& text) { return text.substr(start, text.find('\n', start) - start); };
    return "line " + std::to_string(line) + ": got \"" + lineAt(actual) + "\", expected \"" + lineAt(expected) + "\"";
}

ChildResult runSelftest(std::vector<std::string> arguments, std::vector<std::string> environment) {
    return runProgram({SELFTEST_PATH, std::move(arguments), std::move(environment), "", false});
}

struct Invocation {
    const char* label;
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
};

using treelib_test::PrintTo;

class SelftestProgram : public ::testing::TestWithParam<Invocation> {};

TEST_P(SelftestProgram, PrintsTheTranscriptAndExitsZero) {
    const Invocation& invocation = GetParam();
    const ChildResult result = runSelftest(invocation.arguments, invocation.environment);
    const std::string expected = expectedTranscript();
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.stderrText, "");
    EXPECT_EQ(result.stdoutText.size(), expected.size());
    EXPECT_TRUE(result.stdoutText == expected) << firstDifference(result.stdoutText, expected);
}

// Arguments and locale settings change nothing.
INSTANTIATE_TEST_SUITE_P(
    Invocations, SelftestProgram,
    ::testing::Values(Invocation{"Plain", {}, {}},
                      Invocation{"WithArguments", {"--help", "-v", "%s%n", "", "ein Argument"}, {"PATH=/usr/bin:/bin"}},
                      Invocation{"GermanUtf8Locale", {}, {"LC_ALL=de_DE.UTF-8", "LANG=de_DE.UTF-8"}},
                      Invocation{"TurkishLocale", {}, {"LC_ALL=tr_TR.ISO-8859-9", "LC_CTYPE=tr_TR"}},
                      Invocation{"CUtf8Locale", {"x"}, {"LC_ALL=C.UTF-8"}}),
    treelib_test::labelOf);

// A run whose standard output cannot be written, and what it must say on
// standard error. A buffered stream fails in the final flush, whose errno
// gives the reason; an unbuffered or line-buffered one has failed write by
// write along the way, which only its error flag still shows.
struct WriteFailure {
    const char* label;    // names the case in the test's name
    const char* stdbuf;   // a buffering mode of stdbuf (-o0, -oL), or null to run the program as it is
    bool closeStdout;     // standard output closed, otherwise on the full device /dev/full
    const char* message;  // all that must reach standard error
};

class SelftestWriteFailure : public ::testing::TestWithParam<WriteFailure> {};

TEST_P(SelftestWriteFailure, ExitsOneAndSaysSo) {
    const WriteFailure& c = GetParam();
    if (!c.closeStdout && !std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full here";
    }
    ProgramRun run{SELFTEST_PATH, {}, {}, c.closeStdout ? "" : "/dev/full", c.closeStdout};
    if (c.stdbuf != nullptr) {
#ifdef STDBUF_PATH
        run = ProgramRun{STDBUF_PATH, {c.stdbuf, SELFTEST_PATH}, {}, run.stdoutFile, run.closeStdout};
#ifdef SANITIZER_PRELOAD
        // stdbuf preloads its own library; the sanitizer runtime must
        // still be the first one loaded.
        run.environment.emplace_back("LD_PRELOAD=" SANITIZER_PRELOAD);
#endif
#else
        GTEST_SKIP() << "no stdbuf here";
#endif
    }
    const ChildResult result = runProgram(run);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.stderrText, c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, SelftestWriteFailure,
    ::testing::Values(WriteFailure{"FullDisk", nullptr, false, "selftest: write error: No space left on device\n"},
                      WriteFailure{"FullDiskUnbuffered", "-o0", false, "selftest: write error\n"},
                      WriteFailure{"FullDiskLineBuffered", "-oL", false, "selftest: write error\n"},
                      WriteFailure{"ClosedStandardOutput", nullptr, true,
                                   "selftest: write error: Bad file descriptor\n"},
                      WriteFailure{"ClosedStandardOutputUnbuffered", "-o0", true, "selftest: write error\n"}),
    treelib_test::labelOf);

}  // namespace
}  // namespace treelib_test
