// The built selftest program writing its transcript to a file under a size
// limit (ulimit -f), in a folder of the test's own: a write past the limit
// is a write error, reported, never a death by SIGXFSZ.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "file_text.h"
#include "process_capture.h"
#include "scratch_dir.h"
#include "test_names.h"

namespace treelib_test {
namespace {

// The transcript a whole run writes.
std::string expectedTranscript() { return readFile(TRANSCRIPT_PATH); }

// A size limit, in bytes, and whether the transcript fits in it.
struct FileLimit {
    const char* label;
    rlim_t bytes;  // the limit, or with `fromEnd` how much less than the transcript's size
    bool fromEnd;  // the limit is the transcript's size less `bytes`
    bool fits;     // the run succeeds
};

using treelib_test::PrintTo;

class SelftestFileLimit : public ::testing::TestWithParam<FileLimit> {};

// Runs selftest with its standard output on a new file under the limit,
// SIGXFSZ at its default action, as a shell's ulimit -f leaves it. The
// file holds the transcript up to the limit, byte for byte.
TEST_P(SelftestFileLimit, IsAWriteErrorPastTheLimit) {
    const FileLimit& c = GetParam();
    const std::string transcript = expectedTranscript();
    const rlim_t limit = c.fromEnd ? rlim_t{transcript.size()} - c.bytes : c.bytes;
    const ScratchDir dir("selftest_file_limit_test");
    const std::filesystem::path out = dir.path() / "transcript.txt";
    const ChildResult result = runInChild([&] {
        const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const rlimit fileSize{limit, limit};
        if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0 || std::signal(SIGXFSZ, SIG_DFL) == SIG_ERR ||
            setrlimit(RLIMIT_FSIZE, &fileSize) != 0) {
            return 125;
        }
        execl(SELFTEST_PATH, "selftest", static_cast<char*>(nullptr));
        return 126;
    });
    EXPECT_EQ(result.signal, 0);
    const std::string written = readFile(out);
    if (c.fits) {
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(result.stderrText, "");
        EXPECT_TRUE(written == transcript) << written.size() << " bytes written";
        return;
    }
    EXPECT_EQ(result.exitStatus, 1);
    // The reason follows only when the final flush is the write that failed.
    EXPECT_TRUE(result.stderrText == "selftest: write error\n" ||
                result.stderrText == "selftest: write error: File too large\n")
        << result.stderrText;
    EXPECT_TRUE(written == transcript.substr(0, static_cast<std::size_t>(limit)))
        << written.size() << " bytes written of " << limit;
}

INSTANTIATE_TEST_SUITE_P(Limits, SelftestFileLimit,
                         ::testing::Values(FileLimit{"Nothing", 0, false, false},
                                           FileLimit{"FourKiB", 4096, false, false},
                                           FileLimit{"OddSize", 10001, false, false},
                                           FileLimit{"OneByteShort", 1, true, false},
                                           FileLimit{"TheTranscriptsSize", 0, true, true}),
                         treelib_test::labelOf);

}  // namespace
}  // namespace treelib_test
