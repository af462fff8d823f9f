// The built selftest program, run as a child process.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "process_capture.h"

namespace treelib_test {
namespace {

// Read in binary mode so that the bytes are compared unaltered. EXPECT_TRUE does not stop the
// test: an unreadable file gives an empty string, and the comparison then fails as well.
std::string expectedTranscript() {
    std::ifstream file(TRANSCRIPT_PATH, std::ios::binary);
    EXPECT_TRUE(file) << "cannot read " << TRANSCRIPT_PATH;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The first line where `actual` and `expected` part, for a readable failure.
std::string firstDifference(const std::string& actual, const std::string& expected) {
    std::size_t line = 1;
    std::size_t start = 0;
    // For "a\nb" and "a\nc" the loop stops at index 2 with `line` 2 and `start` 2. If one text is
    // the beginning of the other, it runs to the shorter end and reports the line reached there.
    for (std::size_t i = 0; i < std::min(actual.size(), expected.size()); ++i) {
        if (actual[i] != expected[i]) {
            break;
        }
        if (actual[i] == '\n') {
            ++line;
            start = i + 1;
        }
    }
    // `start` never exceeds the shorter length, so substr cannot throw. Without a further newline
    // find returns npos, and the huge count that results is cut to the end of the text.
    auto lineAt = [start](const std::string& text) { return text.substr(start, text.find('\n', start) - start); };
    return "line " + std::to_string(line) + ": got \"" + lineAt(actual) + "\", expected \"" + lineAt(expected) + "\"";
}

// Fixes the last two values at "" and false; the output tests below vary them and so call
// runProgram directly.
ChildResult runSelftest(std::vector<std::string> arguments, std::vector<std::string> environment) {
    return runProgram({SELFTEST_PATH, std::move(arguments), std::move(environment), "", false});
}

struct Invocation {
    const char* label;
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
};

// GoogleTest finds this through the argument's namespace and prints the label instead of the raw
// bytes of the struct, so it has to stay beside Invocation.
void PrintTo(const Invocation& invocation, std::ostream* out) { *out << invocation.label; }

class SelftestProgram : public ::testing::TestWithParam<Invocation> {};

TEST_P(SelftestProgram, PrintsTheTranscriptAndExitsZero) {
    const Invocation& invocation = GetParam();
    const ChildResult result = runSelftest(invocation.arguments, invocation.environment);
    const std::string expected = expectedTranscript();
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.stderrText, "");
    EXPECT_EQ(result.stdoutText.size(), expected.size());
    // A plain truth check keeps a mismatch down to one differing line, where EXPECT_EQ would print
    // both transcripts.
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
    [](const ::testing::TestParamInfo<Invocation>& testCase) { return std::string(testCase.param.label); });

TEST(SelftestProgramOutput, FullDiskIsAFailure) {
    // The device, whose writes fail for lack of space, does not exist on every platform.
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full here";
    }
    const ChildResult result = runProgram({SELFTEST_PATH, {}, {}, "/dev/full", false});
    EXPECT_EQ(result.exitStatus, 1);
    // reportFailure exits with 1 as well, so only this text tells a lost transcript from a failed
    // test. The reason is printed only when the final fflush fails and sets errno.
    EXPECT_EQ(result.stderrText, "selftest: write error: No space left on device\n");
}

// With no usable descriptor the test procedures must still pass, since a failed check would end
// the run before this message is written.
TEST(SelftestProgramOutput, ClosedStandardOutputIsAFailure) {
    const ChildResult result = runProgram({SELFTEST_PATH, {}, {}, "", true});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.stderrText, "selftest: write error: Bad file descriptor\n");
}

}  // namespace
}  // namespace treelib_test
