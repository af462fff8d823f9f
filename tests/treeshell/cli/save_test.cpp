// What "save" writes, "load" reads back as it was: the built program saves
// a tree and loads the file into the empty tree, or refuses the one name
// the file's first line could not carry.
#include <grp.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "file_text.h"
#include "process_capture.h"
#include "scratch_dir.h"
#include "test_names.h"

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
    ::testing::Values(
        RoundTripCase{"ByteOrderMarkAloneAsTheRoot", "\"\\xEF\\xBB\\xBF\" zz", byteOrderMarkRefusal("\\xEF\\xBB\\xBF")},
        RoundTripCase{"RootStartingWithAByteOrderMark", "\"\\xEF\\xBB\\xBFbom\"",
                      byteOrderMarkRefusal("\\xEF\\xBB\\xBFbom")},
        RoundTripCase{"RootStartingWithTwoByteOrderMarks", "\"\\xEF\\xBB\\xBF\\xEF\\xBB\\xBF\" a",
                      byteOrderMarkRefusal("\\xEF\\xBB\\xBF\\xEF\\xBB\\xBF")},
        // Only the first line loses a mark: below the root, and inside or
        // after the root's name, the bytes are part of the name.
        RoundTripCase{"ByteOrderMarkAloneBelowTheRoot", "m \"\\xEF\\xBB\\xBF\" a", ""},
        RoundTripCase{"NameStartingWithAByteOrderMarkBelowTheRoot", "m \"\\xEF\\xBB\\xBFbom\" \"\\xEF\\xBB\\xBFx\"", ""},
        RoundTripCase{"ByteOrderMarkAfterTheRootsFirstByte", "\"b\\xEF\\xBB\\xBF\" a", ""},
        RoundTripCase{"PartOfAByteOrderMarkAtTheRoot", "\"\\xEF\\xBB\" \"\\xEF\"", ""},
        RoundTripCase{"BlanksAroundNames", "\" m \" \"\\x09a\"", ""}),
    treelib_test::labelOf);

TEST(SaveThenLoad, RefusesARootWithAByteOrderMarkInGerman) {
    const treelib_test::ScratchDir dir("save_round_trip_test");
    const ChildResult result = runScript(dir.path(), "append \"\\xEF\\xBB\\xBFbom\"\nsave a.txt\n", geteuid(), "de");
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.stderrText,
              "treeshell: s.tree:2: save: der Name '\\xEF\\xBB\\xBFbom' beginnt mit einer UTF-8-Byte-Order-Mark "
              "(BOM), die load am Anfang einer Datei überspringt, deshalb kann er nicht als erste Zeile gespeichert "
              "werden; nichts wurde geschrieben\n");
    EXPECT_FALSE(fs::exists(dir.path() / "a.txt"));
}

}  // namespace
}  // namespace treeshell_test
