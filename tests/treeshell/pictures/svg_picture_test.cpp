// The SVG picture writer: every picture read back with an XML parser and
// checked against the tree it shows; names that could break the document;
// chains far deeper than any call stack; replacing files atomically.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <grp.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "counted_memory_test.h"
#include "process_capture.h"
#include "scratch_dir.h"
#include "small_stack.h"
#include "svg_reader.h"
#include "treeshell/svg_picture.h"

namespace {

namespace fs = std::filesystem;
using svg_test::Picture;
using treelib::Tree;
using treelib::TreeNode;
using treelib_test::onSmallStack;

// Every node's address, links, name address and name bytes in pre-order:
// equal before and after exactly when the tree was left as it was.
std::string shapeOf(Tree tree) {
    std::string shape;
    std::vector<const TreeNode*> pending{tree};
    while (!pending.empty()) {
        const TreeNode* node = pending.back();
        pending.pop_back();
        if (node == nullptr) {
            shape += "-|";
            continue;
        }
        char line[128];
        std::snprintf(line, sizeof line, "%p %p %p %p ", static_cast<const void*>(node),
                      static_cast<const void*>(node->left), static_cast<const void*>(node->right),
                      static_cast<const void*>(node->name));
        shape += line;
        shape += node->name;
        shape += '|';
        pending.push_back(node->right);
        pending.push_back(node->left);
    }
    return shape;
}

// Every byte from 0x01 to 0xFF, in order, as one name.
std::string everyByte() {
    std::string name;
    for (int byte = 1; byte <= 0xFF; ++byte) {
        name += static_cast<char>(byte);
    }
    return name;
}

// A fresh directory for each test, removed afterwards, and the checks every
// picture must pass.
class SvgPictureTest : public treelib_test::CountedMemoryTest {
protected:
    // The test's own directory.
    [[nodiscard]] const std::string& dir() const { return dir_; }

    // Writes the picture of `tree` to `path` and reads it back, checking that
    // the write succeeded without printing anything, left the tree and the
    // block count as they were, and produced a well-formed document.
    static void writeAndRead(Tree tree, const std::string& path, Picture& picture) {
        const std::string before = shapeOf(tree);
        const int blocks = treelib::memcount();
        std::optional<std::string> error;
        const std::string printed = treelib_test::captureStdout([&] { error = treeshell::writeSvgFile(tree, path); });
        ASSERT_FALSE(error) << *error;
        EXPECT_EQ(printed, "");
        EXPECT_EQ(treelib::memcount(), blocks);
        EXPECT_EQ(shapeOf(tree), before) << "the tree was changed";
        const std::optional<std::string> parseError = svg_test::readPicture(svg_test::readFile(path), picture);
        ASSERT_FALSE(parseError) << path << ": " << *parseError;
    }

private:
    treelib_test::ScratchDir scratch_{"svg_picture_test"};  // removed after the test
    std::string dir_ = scratch_.path().string();            // its path
};

// ---- What the picture shows ---------------------------------------------

// A tree to draw: names appended in order, then optionally reshaped.
struct ShapeCase {
    const char* title;               // names the case in the test's name
    std::vector<std::string> names;  // appended in this order
    treelib::TreeOp reshape;         // applied afterwards, or null
};

const std::vector<std::string> kSevenNames = {"Hallo", "Berok", "Lotrix", "bemla", "Lavunda", "pirla", "RAVO"};

std::vector<std::string> fifteenNames() {
    std::vector<std::string> names = kSevenNames;
    for (const char* name : {"jorvel", "alrum", "akvo", "kesta", "brodik", "amtur", "bulvan", "sieben"}) {
        names.emplace_back(name);
    }
    return names;
}

const ShapeCase kShapeCases[] = {
    {"Empty", {}, nullptr},
    {"OneName", {"Hallo"}, nullptr},
    {"SevenNames", kSevenNames, nullptr},
    {"FifteenNames", fifteenNames(), nullptr},
    {"FifteenBalanced", fifteenNames(), treelib::sortToBalance},
    {"FifteenAsRightChain", fifteenNames(), treelib::sortToRight},
    {"FifteenAsLeftChain", fifteenNames(), treelib::sortToLeft},
    // Markup characters, every byte, and text that closes elements or
    // sections if written raw.
    {"MarkupAndEveryByte", {"m", "<&\">", everyByte(), "'", "]]>", "</text></g></svg>", "&amp;", "<!--"}, nullptr},
    // A backslash of the name must not read as the start of \xHH.
    {"BackslashesStayDistinct", {"\\x41", "A", "\\x01", "\x01", "\\", "\\\\", "a\\b", "\\X7F", "\x7F"}, nullptr},
    {"BlanksKept", {"  two  blanks ", " lead", "trail ", " "}, nullptr},
    {"Latin1Names", {"M\xFCller", "\xC4rger", "Gro\xDF", "\xA0", "\x85nel", "\xFF\xFE"}, nullptr},
};

// Failure messages name the case by its title.
void PrintTo(const ShapeCase& shape, std::ostream* out) { *out << shape.title; }

class SvgShapeTest : public SvgPictureTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(SvgShapeTest, PictureShowsTheTree) {
    Tree tree = treelib::mkEmpty();
    for (const std::string& name : GetParam().names) {
        tree = treelib::append(name.c_str(), tree);
    }
    if (GetParam().reshape != nullptr) {
        tree = GetParam().reshape(tree);
    }
    Picture picture;
    writeAndRead(tree, dir() + "/tree.svg", picture);
    EXPECT_TRUE(svg_test::showsTree(picture, tree));
    tree = treelib::destroyTree(tree);
}

INSTANTIATE_TEST_SUITE_P(Shapes, SvgShapeTest, ::testing::ValuesIn(kShapeCases),
                         [](const ::testing::TestParamInfo<ShapeCase>& testCase) { return testCase.param.title; });

// The reader itself: a label that does not stand for a name is refused, so
// a writer that leaves bytes raw or drops the backslash doubling fails.
TEST(SvgLabelDecoding, RefusesWhatNoNameIsWrittenAs) {
    EXPECT_EQ(svg_test::decodeLabel("a\\\\b\\x01\xC3\xBC"), std::optional<std::string>("a\\b\x01\xFC"));
    for (const char* label : {"\\", "a\\b", "\\x1", "\\xG0", "\x01", "\t", "\xE2\x82\xAC", "\xC3"}) {
        EXPECT_FALSE(svg_test::decodeLabel(label)) << label;
    }
}

// ---- Chains deeper than a call stack ------------------------------------

constexpr int kChainLength = 100000;
class SvgChainTest : public SvgPictureTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SvgChainTest, LongChainIsDrawnWithoutDeepRecursion) {
    Tree tree = rightChain(kChainLength);
    if (GetParam()) {
        tree = treelib::sortToLeft(tree);
    }
    const std::string path = dir() + "/chain.svg";
    const std::string before = shapeOf(tree);
    std::optional<std::string> error;
    onSmallStack([&] { error = treeshell::writeSvgFile(tree, path); });
    ASSERT_FALSE(error) << *error;
    EXPECT_EQ(shapeOf(tree), before) << "the tree was changed";

    Picture picture;
    const std::optional<std::string> parseError = svg_test::readPicture(svg_test::readFile(path), picture);
    ASSERT_FALSE(parseError) << *parseError;
    EXPECT_TRUE(svg_test::showsTree(picture, tree));
    tree = treelib::destroyTree(tree);
}

INSTANTIATE_TEST_SUITE_P(Chains, SvgChainTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& testCase) {
                             return testCase.param ? "LeftChain" : "RightChain";
                         });

// ---- Writing the file ---------------------------------------------------

// The name and kind of everything under `root`, the bytes of every file
// and the target of every symbolic link: equal before and after exactly
// when nothing was added, removed or changed.
std::map<std::string, std::string> contentsOf(const std::string& root) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = entry.path().lexically_relative(root).string();
        if (entry.is_symlink()) {
            contents[name] = "link:" + fs::read_symlink(entry.path()).string();
        } else if (entry.is_regular_file()) {
            contents[name] = "file:" + svg_test::readFile(entry.path().string());
        } else {
            contents[name] = entry.is_directory() ? "dir" : "other";
        }
    }
    return contents;
}

void writeText(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
}

TEST_F(SvgPictureTest, ReplacesAnEarlierFileKeepingItsPermissionsAndMakesANewOneWithTheUsualOnes) {
    const std::string path = dir() + "/tree.svg";
    const std::string newPath = dir() + "/new.svg";
    writeText(path, "an earlier picture\n");
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    Tree tree = build({"Hallo", "Berok", "Lotrix"});

    const mode_t oldMask = umask(027);
    Picture picture;
    writeAndRead(tree, path, picture);
    Picture newPicture;
    writeAndRead(tree, newPath, newPicture);
    umask(oldMask);
    EXPECT_TRUE(svg_test::showsTree(picture, tree));
    EXPECT_TRUE(svg_test::showsTree(newPicture, tree));

    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777U, 0600U) << "the earlier file's own";
    ASSERT_EQ(stat(newPath.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777U, 0640U) << "0666 less the umask 027";
    const auto contents = contentsOf(dir());
    EXPECT_EQ(contents.size(), 2U) << "a temporary file was left behind";
    tree = treelib::destroyTree(tree);
}

TEST_F(SvgPictureTest, WritesARelativePathInTheWorkingDirectory) {
    const fs::path oldDirectory = fs::current_path();
    fs::current_path(dir());
    Tree tree = build({"Hallo"});
    Picture picture;
    writeAndRead(tree, "tree.svg", picture);
    fs::current_path(oldDirectory);
    EXPECT_TRUE(svg_test::showsTree(picture, tree));
    EXPECT_EQ(contentsOf(dir()).size(), 1U);
    tree = treelib::destroyTree(tree);
}

TEST_F(SvgPictureTest, ReplacesTheFileASymbolicLinkLeadsTo) {
    fs::create_directory(dir() + "/pictures");
    const std::string file = dir() + "/pictures/tree.svg";
    writeText(file, "an earlier picture\n");
    fs::create_symlink("pictures/tree.svg", dir() + "/link.svg");
    Tree tree = build({"Hallo", "Berok"});
    Picture picture;
    writeAndRead(tree, dir() + "/link.svg", picture);
    EXPECT_TRUE(svg_test::showsTree(picture, tree));
    EXPECT_TRUE(fs::is_symlink(dir() + "/link.svg"));
    EXPECT_EQ(svg_test::readFile(file), svg_test::readFile(dir() + "/link.svg"));
    EXPECT_EQ(contentsOf(dir()).size(), 3U) << "a temporary file was left behind";
    tree = treelib::destroyTree(tree);
}

// How the child process that writes is held back.
enum class Restriction {
    kNone,          // as the test runs
    kUnprivileged,  // as user and group 65534 when the test runs as root, so directory permissions apply
    kFileSizeLimit  // RLIMIT_FSIZE of 4 KiB: writing fails part way
};

// A write that must fail and leave everything as it was.
struct FailureCase {
    const char* title;                               // names the case in the test's name
    std::string (*arrange)(const std::string& dir);  // prepares `dir`, returns the path to write
    Restriction restriction;                         // how the writing child is held back
    std::string reason;                              // what the message must give as the cause
};

const char* const kEarlier = "an earlier picture\n";

const FailureCase kFailureCases[] = {
    {"PathIsADirectory",
     [](const std::string& dir) {
         fs::create_directory(dir + "/picture.svg");
         writeText(dir + "/picture.svg/inside", kEarlier);
         return dir + "/picture.svg";
     },
     Restriction::kNone, std::strerror(EISDIR)},
    {"DirectoryIsMissing", [](const std::string& dir) { return dir + "/missing/picture.svg"; }, Restriction::kNone,
     std::strerror(ENOENT)},
    {"DirectoryIsAFile",
     [](const std::string& dir) {
         writeText(dir + "/file", kEarlier);
         return dir + "/file/picture.svg";
     },
     Restriction::kNone, std::strerror(ENOTDIR)},
    {"PathIsAPipe",
     [](const std::string& dir) {
         std::string path = dir + "/picture.svg";
         if (mkfifo(path.c_str(), 0600) != 0) {
             ADD_FAILURE() << "mkfifo: " << std::strerror(errno);
         }
         return path;
     },
     Restriction::kNone, "not a regular file"},
    {"DirectoryIsReadOnly",
     [](const std::string& dir) {
         fs::create_directory(dir + "/readonly");
         writeText(dir + "/readonly/picture.svg", kEarlier);
         fs::permissions(dir + "/readonly", fs::perms(0555));
         return dir + "/readonly/picture.svg";
     },
     Restriction::kUnprivileged, std::strerror(EACCES)},
    {"WriteFailsPartWay",
     [](const std::string& dir) {
         writeText(dir + "/picture.svg", kEarlier);
         return dir + "/picture.svg";
     },
     Restriction::kFileSizeLimit, std::strerror(EFBIG)},
};

// Failure messages name the case by its title.
void PrintTo(const FailureCase& failure, std::ostream* out) { *out << failure.title; }

class SvgWriteFailureTest : public SvgPictureTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SvgWriteFailureTest, KeepsTheEarlierFileAndLeavesNoTemporaryFile) {
    const FailureCase& failure = GetParam();
    // Large enough that the picture is far beyond the file size limit.
    Tree tree = treelib::sortToBalance(rightChain(500));
    const std::string path = failure.arrange(dir());
    // The unprivileged child must be able to reach the test's directory.
    ASSERT_EQ(chmod(dir().c_str(), 0755), 0);
    const auto before = contentsOf(dir());

    const treelib_test::ChildResult result = treelib_test::runInChild([&] {
        if (failure.restriction == Restriction::kUnprivileged && geteuid() == 0) {
            if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) {
                return 2;
            }
        }
        if (failure.restriction == Restriction::kFileSizeLimit) {
            const rlimit limit{4096, 4096};
            if (signal(SIGXFSZ, SIG_IGN) == SIG_ERR || setrlimit(RLIMIT_FSIZE, &limit) != 0) {
                return 2;
            }
        }
        const std::optional<std::string> error = treeshell::writeSvgFile(tree, path);
        if (!error) {
            return 1;
        }
        std::fputs(error->c_str(), stderr);
        return 0;
    });

    ASSERT_EQ(result.exitStatus, 0) << (result.exitStatus == 1 ? "the write succeeded" : "the child failed");
    EXPECT_NE(result.stderrText.find(path), std::string::npos) << result.stderrText;
    EXPECT_NE(result.stderrText.find(failure.reason), std::string::npos) << result.stderrText;
    EXPECT_EQ(result.stderrText.find('\n'), std::string::npos) << result.stderrText;
    EXPECT_EQ(result.stdoutText, "");
    EXPECT_EQ(contentsOf(dir()), before) << "files were added, removed or changed";
    tree = treelib::destroyTree(tree);
}

INSTANTIATE_TEST_SUITE_P(Failures, SvgWriteFailureTest, ::testing::ValuesIn(kFailureCases),
                         [](const ::testing::TestParamInfo<FailureCase>& testCase) { return testCase.param.title; });

}  // namespace
