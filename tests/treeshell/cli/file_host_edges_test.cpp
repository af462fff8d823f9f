// The POSIX files at their edges, each run in a child process: load of a
// file whose read fails, save, svg and load with descriptor 0 closed, an
// ending signal that was ignored before a write, and the end of the
// process after a replacement.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "file_text.h"
#include "process_capture.h"
#include "scratch_dir.h"
#include "test_names.h"
#include "treeshell/cli/file_replace.h"
#include "treeshell/cli/posix_files.h"
#include "treeshell/core/session.h"
#include "treeshell/core/string_line_source.h"

namespace treeshell {
namespace {

namespace fs = std::filesystem;
using treelib_test::ChildResult;
using treelib_test::PrintTo;
using treelib_test::readFile;
using treelib_test::runInChild;

// The seconds a child may take before SIGALRM ends it: a read that never
// gives up shows as that signal instead of a hung test.
constexpr unsigned kDeadlineSeconds = 10;

// The names of the entries of `dir`, sorted.
std::set<std::string> entriesOf(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// The descriptors this process has open, "0" for standard input, as
// /proc/self/fd lists them (less the one the listing itself opens).
std::set<std::string> openDescriptors() {
    std::set<std::string> open;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        open.insert(entry.path().filename().string());
    }
    std::set<std::string> stillOpen;
    for (const std::string& fd : open) {
        if (fcntl(std::stoi(fd), F_GETFD) != -1) {
            stillOpen.insert(fd);
        }
    }
    return stillOpen;
}

// ---- Sessions over the POSIX files ----------------------------------------

// A script run by a session on the POSIX files in a directory of its own,
// quiet, after `prepare`; what it prints and leaves in the directory.
struct SessionCase {
    const char* label;
    void (*prepare)();  // in the child, before the session; null for nothing
    std::string script;
    std::string out;                // on standard output
    std::string err;                // on standard error
    int status;                     // the session's
    std::set<std::string> entries;  // in the directory afterwards
};

class PosixSession : public ::testing::TestWithParam<SessionCase> {};

// Each ends within the deadline with the output, status and files the
// case names, and with the descriptors it had before the session, no
// more and no fewer.
TEST_P(PosixSession, EndsWithItsOutputItsFilesAndTheDescriptorsItHad) {
    const SessionCase& c = GetParam();
    const treelib_test::ScratchDir dir("file_host_edges_test");
    const ChildResult result = runInChild([&] {
        alarm(kDeadlineSeconds);
        if (chdir(dir.path().c_str()) != 0) {
            return 125;
        }
        if (c.prepare != nullptr) {
            c.prepare();
        }
        const std::set<std::string> before = openDescriptors();
        StringLineSource source(c.script);
        SessionOptions options;
        options.quiet = true;
        options.inputName = "s.tree";
        options.files = &posixFiles();
        const SessionResult session = runSession(source, options);
        std::fflush(stdout);
        if (openDescriptors() != before) {
            std::fputs("the session left other descriptors open than it found\n", stderr);
            return 99;
        }
        return session.status;
    });
    EXPECT_EQ(result.signal, 0) << "ended by " << sigabbrev_np(result.signal);
    EXPECT_EQ(result.exitStatus, c.status);
    EXPECT_EQ(result.stdoutText, c.out);
    EXPECT_EQ(result.stderrText, c.err);
    EXPECT_EQ(entriesOf(dir.path()), c.entries);
}

void closeStandardInput() { close(STDIN_FILENO); }

// A directory load opens and then refuses, on descriptor 0.
void makeDirectoryAndCloseStandardInput() {
    fs::create_directory("names.d");
    closeStandardInput();
}

// A script that writes both kinds of file and reads the names back, so
// each of save, svg and load opens descriptor 0 when it is free.
const std::string kWriteAndRead =
    "append Hallo\nappend Berok\nsave names.txt\nsvg tree.svg\ndestroyTree\nload names.txt\ncard\n";

INSTANTIATE_TEST_SUITE_P(
    Files, PosixSession,
    ::testing::Values(
        // /proc/self/mem is a regular file of size 0 whose first read, at
        // address 0, fails with EIO.
        SessionCase{"LoadOfAFileWhoseReadFailsGivesTheReason",
                    nullptr,
                    "append Keep\nload /proc/self/mem\nappend Lost\n",
                    "",
                    "treeshell: s.tree:2: load: cannot read '/proc/self/mem': Input/output error\n",
                    1,
                    {}},
        SessionCase{
            "SaveSvgAndLoadWithDescriptorZeroOpen", nullptr, kWriteAndRead, "2\n", "", 0, {"names.txt", "tree.svg"}},
        SessionCase{"SaveSvgAndLoadWithDescriptorZeroClosed",
                    &closeStandardInput,
                    kWriteAndRead,
                    "2\n",
                    "",
                    0,
                    {"names.txt", "tree.svg"}},
        SessionCase{"ALoadRefusedWithDescriptorZeroClosed",
                    &makeDirectoryAndCloseStandardInput,
                    "load names.d\n",
                    "",
                    "treeshell: s.tree:1: load: cannot read 'names.d': Is a directory\n",
                    1,
                    {"names.d"}}),
    treelib_test::labelOf);

// ---- Signals ignored before a write ----------------------------------------

// An ending signal ignored as the case says, sent while the content is
// written.
struct IgnoredSignalCase {
    const char* label;
    int signal;
    int flags;  // sa_flags of the SIG_IGN disposition
};

class IgnoredSignal : public ::testing::TestWithParam<IgnoredSignalCase> {};

// A signal the process ignores stays ignored while the file is written,
// whatever flags came with SIG_IGN (the kernel ignores the signal either
// way): the replacement completes and the disposition is SIG_IGN after.
TEST_P(IgnoredSignal, StaysIgnoredWhileTheFileIsWritten) {
    const IgnoredSignalCase& c = GetParam();
    const treelib_test::ScratchDir dir("file_host_edges_test");
    const fs::path path = dir.path() / "names.txt";
    const ChildResult result = runInChild([&] {
        struct sigaction ignoring {};
        ignoring.sa_handler = SIG_IGN;  // NOLINT(cppcoreguidelines-pro-type-union-access)
        ignoring.sa_flags = c.flags;
        sigemptyset(&ignoring.sa_mask);
        if (sigaction(c.signal, &ignoring, nullptr) != 0) {
            return 125;
        }
        const std::optional<std::string> error = replaceFile(path.string(), [&](std::FILE* out) {
            std::fputs("first\n", out);
            std::fflush(out);
            kill(getpid(), c.signal);
            std::fputs("second\n", out);
        });
        if (error) {
            std::fprintf(stderr, "%s\n", error->c_str());  // NOLINT(cppcoreguidelines-pro-type-vararg)
            return 1;
        }
        struct sigaction after {};
        sigaction(c.signal, nullptr, &after);
        return after.sa_handler == SIG_IGN ? 0 : 2;  // NOLINT(cppcoreguidelines-pro-type-union-access)
    });
    EXPECT_EQ(result.signal, 0) << "ended by " << sigabbrev_np(result.signal);
    EXPECT_EQ(result.exitStatus, 0) << result.stderrText;
    EXPECT_EQ(readFile(path), "first\nsecond\n");
    EXPECT_EQ(entriesOf(dir.path()), std::set<std::string>{"names.txt"});
}

INSTANTIATE_TEST_SUITE_P(Signals, IgnoredSignal,
                         ::testing::Values(IgnoredSignalCase{"TermIgnored", SIGTERM, 0},
                                           IgnoredSignalCase{"TermIgnoredWithSiginfo", SIGTERM, SA_SIGINFO},
                                           IgnoredSignalCase{"IntIgnoredWithSiginfo", SIGINT, SA_SIGINFO},
                                           IgnoredSignalCase{"HupIgnoredWithSiginfo", SIGHUP, SA_SIGINFO},
                                           IgnoredSignalCase{"QuitIgnoredWithSiginfo", SIGQUIT, SA_SIGINFO}),
                         treelib_test::labelOf);

// ---- The end of the process after a replacement ----------------------------

// Once a replacement is over, its temporary file's name is free: a file
// made under that name afterwards (by another program, or a later
// mkstemp) is not removed when the process exits.
TEST(AfterAReplacement, TheExitLeavesAFileMadeUnderTheTemporaryName) {
    const treelib_test::ScratchDir dir("file_host_edges_test");
    const fs::path path = dir.path() / "names.txt";
    const ChildResult result = runInChild([&] {
        std::string temporary;
        const std::optional<std::string> error = replaceFile(path.string(), [&](std::FILE* out) {
            for (const std::string& name : entriesOf(dir.path())) {
                if (name.starts_with(".treeshell-")) {
                    temporary = name;
                }
            }
            std::fputs("names\n", out);
        });
        if (error || temporary.empty()) {
            return 1;
        }
        treelib_test::writeFile(dir.path() / temporary, "another file\n");
        std::exit(0);  // NOLINT(concurrency-mt-unsafe): the handlers at exit run
    });
    EXPECT_EQ(result.exitStatus, 0);
    std::set<std::string> entries = entriesOf(dir.path());
    ASSERT_EQ(entries.size(), 2U) << "the file made under the temporary name is gone";
    entries.erase("names.txt");
    EXPECT_EQ(readFile(dir.path() / *entries.begin()), "another file\n");
    EXPECT_EQ(readFile(path), "names\n");
}

}  // namespace
}  // namespace treeshell
