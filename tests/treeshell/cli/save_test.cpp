// What "save" writes, "load" reads back as it was: the built program saves
// a tree, loads the file into the empty tree and saves again, or refuses
// the one name the file's first line could not carry. And where save
// cannot make its new file: the directory is named, with why it matters,
// by the program and by the module that replaces files.
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "file_text.h"
#include "process_capture.h"
#include "scratch_dir.h"
#include "test_names.h"
#include "treeshell/cli/file_replace.h"
#include "treeshell/cli/file_replace_calls.h"

namespace treeshell_test {
namespace {

namespace fs = std::filesystem;
using treelib_test::ChildResult;
using treelib_test::readFile;
using treelib_test::writeFile;

// The user and group an unprivileged run has, when the tests run as root.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

// Runs treeshell -q on `script`, a file in `dir`, with `dir` as its working
// directory, as the user `uid` (when not the test's own) and with the
// language `language`.
ChildResult runScript(const fs::path& dir, const std::string& script, uid_t uid = geteuid(),
                      const std::string& language = "en") {
    writeFile(dir / "s.tree", script);
    return treelib_test::runInChild([&] {
        if (chdir(dir.c_str()) != 0) {
            return 125;
        }
        if (uid != geteuid() && (setgroups(0, nullptr) != 0 || setgid(kNogroup) != 0 || setuid(uid) != 0)) {
            return 125;
        }
        execl(TREESHELL_PATH, "treeshell", "-q", "--lang", language.c_str(), "s.tree", static_cast<char*>(nullptr));
        return 126;
    });
}

// ---- save, then load into the empty tree ------------------------------------

// Names whose tree is saved; `refused` when save must refuse it because of
// its first name, the root's, and then with this message after "save: ".
struct RoundTripCase {
    const char* label;
    std::string names;    // the words of one append line
    std::string refused;  // empty: saved and loaded back as it was
};

using treelib_test::PrintTo;

class SaveThenLoad : public ::testing::TestWithParam<RoundTripCase> {};

// The drawing of the tree loaded from the file must be the drawing of the
// tree saved; a refused tree leaves no file.
TEST_P(SaveThenLoad, GivesBackTheTreeOrRefusesBeforeWriting) {
    const RoundTripCase& c = GetParam();
    const treelib_test::ScratchDir dir("save_round_trip_test");
    const ChildResult result =
        runScript(dir.path(), "append " + c.names + "\noutput\nsave a.txt\ndestroyTree\nload a.txt\noutput\n");
    if (c.refused.empty()) {
        EXPECT_EQ(result.exitStatus, 0) << result.stderrText;
        EXPECT_EQ(result.stderrText, "");
        const std::size_t half = result.stdoutText.size() / 2;
        EXPECT_EQ(result.stdoutText.substr(0, half), result.stdoutText.substr(half)) << "saved, then loaded";
        EXPECT_TRUE(fs::exists(dir.path() / "a.txt"));
    } else {
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(result.stderrText, "treeshell: s.tree:3: save: " + c.refused + "\n");
        EXPECT_FALSE(fs::exists(dir.path() / "a.txt")) << "nothing is written";
    }
}

// What save says of a root that starts with a byte-order mark.
std::string byteOrderMarkRefusal(const std::string& shown) {
    return "the name '" + shown +
           "' starts with a UTF-8 byte-order mark, which load skips at the start of a file, so it cannot be saved "
           "as the first line; nothing was written";
}

INSTANTIATE_TEST_SUITE_P(
    Names, SaveThenLoad,
    ::testing::Values(RoundTripCase{"ByteOrderMarkAloneAsTheRoot", "\"\\xEF\\xBB\\xBF\" zz",
                                    byteOrderMarkRefusal("\\xEF\\xBB\\xBF")},
                      RoundTripCase{"RootStartingWithAByteOrderMark", "\"\\xEF\\xBB\\xBFbom\"",
                                    byteOrderMarkRefusal("\\xEF\\xBB\\xBFbom")},
                      RoundTripCase{"RootStartingWithTwoByteOrderMarks", "\"\\xEF\\xBB\\xBF\\xEF\\xBB\\xBF\" a",
                                    byteOrderMarkRefusal("\\xEF\\xBB\\xBF\\xEF\\xBB\\xBF")},
                      // Only the first line loses a mark: below the root, and inside or
                      // after the root's name, the bytes are part of the name.
                      RoundTripCase{"ByteOrderMarkAloneBelowTheRoot", "m \"\\xEF\\xBB\\xBF\" a", ""},
                      RoundTripCase{"NameStartingWithAByteOrderMarkBelowTheRoot",
                                    "m \"\\xEF\\xBB\\xBFbom\" \"\\xEF\\xBB\\xBFx\"", ""},
                      RoundTripCase{"ByteOrderMarkAfterTheRootsFirstByte", "\"b\\xEF\\xBB\\xBF\" a", ""},
                      RoundTripCase{"PartOfAByteOrderMarkAtTheRoot", "\"\\xEF\\xBB\" \"\\xEF\"", ""},
                      RoundTripCase{"BlanksAroundNames", "\" m \" \"\\x09a\"", ""}),
    treelib_test::labelOf);

TEST(SaveThenLoad, RefusesARootWithAByteOrderMarkInGerman) {
    const treelib_test::ScratchDir dir("save_round_trip_test");
    const ChildResult result = runScript(dir.path(), "append \"\\xEF\\xBB\\xBFbom\"\nsave a.txt\n", geteuid(), "de");
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(
        result.stderrText,
        "treeshell: s.tree:2: save: der Name '\\xEF\\xBB\\xBFbom' beginnt mit einer UTF-8-Byte-Order-Mark "
        "(BOM), die load am Anfang einer Datei \u00fcberspringt, deshalb kann er nicht als erste Zeile gespeichert "
        "werden; nichts wurde geschrieben\n");
    EXPECT_FALSE(fs::exists(dir.path() / "a.txt"));
}

// ---- A directory that takes no new file ---------------------------------------

// A writable file in a directory its user may not write: as nobody when
// the tests run as root (root may write anywhere). The message names the
// directory and why save needs it; the file stays as it was.
TEST(SaveIntoAReadOnlyDirectory, NamesTheDirectoryAndWhyItMustBeWritable) {
    const treelib_test::ScratchDir scratch("save_directory_test");
    const uid_t user = geteuid() == 0 ? kNobody : geteuid();
    const fs::path dir = scratch.path() / "class";
    fs::create_directory(dir);
    writeFile(dir / "s.tree", "");
    writeFile(dir / "monday.txt", "old\n");
    ASSERT_EQ(chown((dir / "monday.txt").c_str(), user, geteuid() == 0 ? kNogroup : getegid()), 0);
    ASSERT_EQ(chmod((dir / "monday.txt").c_str(), 0644), 0);
    ASSERT_EQ(chmod((dir / "s.tree").c_str(), 0644), 0);
    ASSERT_EQ(chmod(scratch.path().c_str(), 0755), 0);
    ASSERT_EQ(chmod(dir.c_str(), 0555), 0);

    const std::vector<std::pair<std::string, std::string>> languages{
        {"en",
         "save: cannot write 'monday.txt': the directory '.' does not let a new file be made in it (Permission "
         "denied); save writes the new file beside the old one and renames it over it, so the directory must be "
         "writable, not only the file; nothing was written"},
        {"de",
         "save: 'monday.txt' kann nicht geschrieben werden: im Ordner '.' darf keine neue Datei angelegt werden "
         "(Permission denied); save schreibt die neue Datei neben die alte und benennt sie dann in deren Namen um, "
         "deshalb muss der Ordner beschreibbar sein, nicht nur die Datei; nichts wurde geschrieben"}};
    for (const auto& [language, message] : languages) {
        ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
        const ChildResult result = runScript(dir, "append Mila\nsave monday.txt\n", user, language);
        ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
        ASSERT_NE(result.exitStatus, 125) << "cannot become the user " << user;
        EXPECT_EQ(result.exitStatus, 1) << language;
        EXPECT_EQ(result.stderrText, "treeshell: s.tree:2: " + message + "\n") << language;
        EXPECT_EQ(readFile(dir / "monday.txt"), "old\n") << language;
    }
}

// ---- The module: which failure names the directory ----------------------------

// mkstemp fails with `error` while the object lives; every other call is
// the system's.
class FailingTemporaryFile {
public:
    explicit FailingTemporaryFile(int error) {
        error_ = error;
        treeshell::testing::FileReplaceCalls calls = treeshell::testing::systemFileReplaceCalls();
        calls.makeTemporary = [](char* /*pattern*/) {
            errno = error_;
            return -1;
        };
        previous_ = treeshell::testing::setFileReplaceCalls(calls);
    }
    ~FailingTemporaryFile() { treeshell::testing::setFileReplaceCalls(previous_); }
    FailingTemporaryFile(const FailingTemporaryFile&) = delete;
    FailingTemporaryFile& operator=(const FailingTemporaryFile&) = delete;

private:
    static inline int error_ = 0;                    // what mkstemp fails with
    treeshell::testing::FileReplaceCalls previous_;  // the calls to put back
};

// A refusal of the temporary file for want of permission names the
// target's directory as a message shows it; any other failure names none.
struct RefusingDirectoryCase {
    const char* label;
    std::string target;     // relative to the scratch directory, or absolute
    int error;              // what mkstemp fails with
    std::string directory;  // what refusingDirectory becomes; empty: left as it was
};

class RefusingDirectory : public ::testing::TestWithParam<RefusingDirectoryCase> {};

TEST_P(RefusingDirectory, IsNamedOnlyWhenTheDirectoryRefusesTheNewFile) {
    const RefusingDirectoryCase& c = GetParam();
    const treelib_test::ScratchDir scratch("save_directory_test");
    fs::create_directory(scratch.path() / "sub");
    const fs::path before = fs::current_path();
    fs::current_path(scratch.path());
    std::string directory;
    std::optional<std::string> reason;
    {
        const FailingTemporaryFile failing(c.error);
        reason = treeshell::replaceFile(
            c.target, [](std::FILE* out) { std::fputs("new\n", out); }, &directory);
    }
    fs::current_path(before);
    EXPECT_EQ(reason, std::string(std::strerror(c.error)));
    EXPECT_EQ(directory, c.directory);
    EXPECT_FALSE(fs::exists(scratch.path() / c.target));
}

INSTANTIATE_TEST_SUITE_P(Failures, RefusingDirectory,
                         ::testing::Values(RefusingDirectoryCase{"WorkingDirectory", "a.txt", EACCES, "."},
                                           RefusingDirectoryCase{"Subdirectory", "sub/a.txt", EACCES, "sub"},
                                           RefusingDirectoryCase{"NotPermitted", "sub/a.txt", EPERM, "sub"},
                                           RefusingDirectoryCase{"RootDirectory", "/treeshell-save-test-none.txt",
                                                                 EACCES, "/"},
                                           RefusingDirectoryCase{"ReadOnlyFileSystem", "sub/a.txt", EROFS, ""},
                                           RefusingDirectoryCase{"NoSpace", "sub/a.txt", ENOSPC, ""}),
                         treelib_test::labelOf);

}  // namespace
}  // namespace treeshell_test
