// The SVG picture writer: every picture, in both layouts, read back with an
// XML parser and checked against the tree it shows; names that could break
// the document or that are UTF-8, Latin-1 or neither; chains far deeper
// than any call stack; replacing files atomically.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <grp.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "counted_memory_test.h"
#include "file_text.h"
#include "process_capture.h"
#include "scratch_dir.h"
#include "small_stack.h"
#include "svg_reader.h"
#include "test_names.h"
#include "tree_shapes.h"
#include "treeshell/cli/file_replace.h"
#include "treeshell/cli/posix_files.h"
#include "treeshell/core/svg_picture.h"
#include "treeshell/picture/name_text.h"

namespace {

namespace fs = std::filesystem;
using svg_test::Picture;
using treelib::Tree;
using treelib::TreeNode;
using treelib_test::onSmallStack;
using treelib_test::rightChain;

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
    static void writeAndRead(Tree tree, const std::string& path, Picture& picture,
                             treeshell::Arrangement layout = treeshell::Arrangement::kInOrder,
                             treeshell::Language language = treeshell::Language::kEnglish) {
        const std::string before = shapeOf(tree);
        const int blocks = treelib::memcount();
        std::optional<std::string> error;
        const std::string printed = treelib_test::captureStdout(
            [&] { error = treeshell::writeSvgFile(treeshell::posixFiles(), tree, path, layout, language); });
        ASSERT_FALSE(error) << *error;
        EXPECT_EQ(printed, "");
        EXPECT_EQ(treelib::memcount(), blocks);
        EXPECT_EQ(shapeOf(tree), before) << "the tree was changed";
        const std::optional<std::string> parseError = svg_test::readPicture(treelib_test::readFile(path), picture);
        ASSERT_FALSE(parseError) << path << ": " << *parseError;
    }

private:
    treelib_test::ScratchDir scratch_{"svg_picture_test"};  // removed after the test
    std::string dir_ = scratch_.path().string();            // its path
};

// ---- What the picture shows ---------------------------------------------

// A tree to draw: names appended in order, then optionally reshaped.
struct ShapeCase {
    const char* label;               // names the case in the test's name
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
    // UTF-8: umlauts, a 4-byte character, wide characters.
    {"Utf8Names",
     {"M\xC3\xBCller", "Zo\xC3\xAB", "\xC3\x96zdemir", "\xC3\xA4rger", "Gro\xC3\x9F", "a\xF0\x9D\x84\x9E",
      "\xF0\x9F\x8C\xB3", "\xE6\x9D\xB1\xE4\xBA\xAC\xE6\x9D\xB1\xE4\xBA\xAC", "\xED\x95\x9C\xEA\xB8\x80"},
     nullptr},
    // The same letters both ways; a UTF-8 name and its Latin-1 reading
    // even show alike.
    {"MixedUtf8AndLatin1",
     {"M\xC3\xBCller", "M\xFCller", "Einf\xFCgen", "Einf\xC3\xBCgen", "\xC3\x84rger", "x\xE2\x82\xAC", "x\x80"},
     nullptr},
    {"InvalidSequences",
     {"\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82", "ok\xC3", "\xFF"},
     nullptr},
    {"C1Controls", {"a\xC2\x85", "a\x85", "\xC2\x9F\xC2\x80", "\x9F\x80", "\xC2\xA0", "\xEF\xBF\xBE"}, nullptr},
};

// Failure messages name the case by its label.
using treelib_test::PrintTo;

// The layout a picture is written with, and how the checks read it.
const std::tuple<treeshell::Arrangement, svg_test::Arrangement> kLayouts[] = {
    {treeshell::Arrangement::kInOrder, svg_test::Arrangement::kInOrderColumns},
    {treeshell::Arrangement::kTidy, svg_test::Arrangement::kTidy}};

// "Tidy" for the tidy layout, for test names.
std::string layoutSuffix(const std::tuple<treeshell::Arrangement, svg_test::Arrangement>& layout) {
    return std::get<0>(layout) == treeshell::Arrangement::kTidy ? "Tidy" : "";
}

class SvgShapeTest : public SvgPictureTest,
                     public ::testing::WithParamInterface<
                         std::tuple<ShapeCase, std::tuple<treeshell::Arrangement, svg_test::Arrangement>>> {};

TEST_P(SvgShapeTest, PictureShowsTheTree) {
    const auto& [shape, layout] = GetParam();
    Tree tree = treelib::mkEmpty();
    for (const std::string& name : shape.names) {
        tree = treelib::append(name.c_str(), tree);
    }
    if (shape.reshape != nullptr) {
        tree = shape.reshape(tree);
    }
    Picture picture;
    writeAndRead(tree, dir() + "/tree.svg", picture, std::get<0>(layout));
    EXPECT_TRUE(svg_test::showsTree(picture, tree, std::get<1>(layout)));
    tree = treelib::destroyTree(tree);
}

INSTANTIATE_TEST_SUITE_P(Shapes, SvgShapeTest,
                         ::testing::Combine(::testing::ValuesIn(kShapeCases), ::testing::ValuesIn(kLayouts)),
                         [](const auto& testCase) {
                             return std::string(std::get<0>(testCase.param).label) +
                                    layoutSuffix(std::get<1>(testCase.param));
                         });

// The label of each name, exactly, as the XML parser reads it: UTF-8 names
// as their characters, any other name as Latin-1, controls as \xHH.
TEST_F(SvgPictureTest, EachNameShowsAsItsStatedLabel) {
    struct Label {
        std::string name;   // the name's bytes
        std::string label;  // its label as the parser reads it, in UTF-8
    };
    const Label labels[] = {
        {"M\xC3\xBCller", "M\xC3\xBCller"},                        // UTF-8 umlaut
        {"Einf\xFCgen", "Einf\xC3\xBCgen"},                        // Latin-1 umlaut
        {"a\xF0\x9D\x84\x9E", "a\xF0\x9D\x84\x9E"},                // 4-byte UTF-8
        {"\xE6\x9D\xB1\xE4\xBA\xAC", "\xE6\x9D\xB1\xE4\xBA\xAC"},  // wide
        {"\xC3", "\xC3\x83"},                                      // a lone lead byte
        {"\xC0\xAF", "\xC3\x80\xC2\xAF"},                          // overlong
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\\x80"},                 // a surrogate
        {"\xF4\x90\x80\x80", "\xC3\xB4\\x90\\x80\\x80"},           // above U+10FFFF
        {"\xE2\x82", "\xC3\xA2\\x82"},                             // cut short
        {"x\xC2\x85", "x\\xC2\\x85"},                              // C1 in UTF-8
        {"x\x85", "x\\x85"},                                       // C1 in Latin-1
        {"<&\"'>\\", "<&\"'>\\\\"},                                // markup and a backslash
    };
    // All in one picture, whose labels are then those stated, each once.
    Tree tree = treelib::mkEmpty();
    std::multiset<std::string> expectedLabels;
    for (const Label& expected : labels) {
        tree = treelib::append(expected.name.c_str(), tree);
        expectedLabels.insert(expected.label);
    }
    Picture picture;
    writeAndRead(tree, dir() + "/labels.svg", picture);
    std::multiset<std::string> shownLabels;
    for (const svg_test::DrawnNode& node : picture.nodes) {
        shownLabels.insert(node.label);
    }
    EXPECT_EQ(shownLabels, expectedLabels);
    EXPECT_TRUE(svg_test::showsTree(picture, tree));
    tree = treelib::destroyTree(tree);
}

// A box is as wide as its label's columns: a wide character takes two,
// a character of several bytes only one.
TEST_F(SvgPictureTest, BoxesAreAsWideAsTheirLabelsColumns) {
    Tree tree = build({"mmmmmmmm", "\xE6\x9D\xB1\xE4\xBA\xAC\xE6\x9D\xB1\xE4\xBA\xAC",
                       "\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC"});
    Picture picture;
    writeAndRead(tree, dir() + "/widths.svg", picture);
    ASSERT_EQ(picture.nodes.size(), 3U);
    for (const svg_test::DrawnNode& node : picture.nodes) {
        EXPECT_EQ(node.box.width, picture.nodes[0].box.width) << node.label;
    }
    tree = treelib::destroyTree(tree);
}

// The empty tree's picture is fixed text: its size, the crossed-out
// circle at the top left margin and the caption beside it, byte for byte,
// in both layouts.
TEST_F(SvgPictureTest, TheEmptyTreesPictureIsTheKeptOne) {
    const std::string expected = treelib_test::readFile(PICTURES_DATA_DIR "/empty_tree.svg");
    ASSERT_FALSE(expected.empty()) << "no kept picture";
    for (const treeshell::Arrangement layout : {treeshell::Arrangement::kInOrder, treeshell::Arrangement::kTidy}) {
        Picture picture;
        writeAndRead(treelib::mkEmpty(), dir() + "/empty.svg", picture, layout);
        EXPECT_EQ(treelib_test::readFile(dir() + "/empty.svg"), expected)
            << (layout == treeshell::Arrangement::kTidy ? "tidy" : "in-order");
    }
}

// Each box exactly as wide as its label: 9 px per column and 8 px on each
// side, at least 28 px; the tidy layout rounds up to even. The columns are
// stated here, not taken from the code that counts them.
TEST_F(SvgPictureTest, EachBoxIsExactlyAsWideAsItsLabel) {
    struct Width {
        std::string name;  // the name's bytes
        long columns;      // its label's columns
    };
    const Width widths[] = {
        {"", 0},                          // the least box
        {"m", 1},                         // still the least box
        {"ab", 2},                        // just above it: 34
        {"Hallo", 5},                     // odd: 61, tidy 62
        {std::string(40, 'w'), 40},       // long
        {"<&>", 3},                       // markup is one column each
        {"a\\b", 4},                      // the backslash doubled
        {"\x01", 4},                      // a control as \x01
        {"x\x7F\x1F", 9},                 // DEL and a C0 control
        {"M\xC3\xBCller", 6},             // UTF-8: one column per character
        {"Einf\xFCgen", 8},               // Latin-1
        {"x\xC2\x85", 9},                 // a C1 control in UTF-8: \xC2\x85
        {"\xE6\x9D\xB1\xE4\xBA\xAC", 4},  // two wide characters
        {"a\xF0\x9D\x84\x9E", 2},         // a narrow 4-byte character
        {"\xF0\x9F\x8C\xB3", 2},          // a wide 4-byte character
        {"z\xEF\xBC\xA1", 3},             // a narrow letter and a full-width one
    };
    Tree tree = treelib::mkEmpty();
    std::map<std::string, long> expected;  // the box width of each label
    for (const Width& width : widths) {
        tree = treelib::append(width.name.c_str(), tree);
        expected[treeshell::nameText(width.name).text] = std::max(28L, 9 * width.columns + 16);
    }
    ASSERT_EQ(expected.size(), std::size(widths)) << "two names share a label";
    for (const treeshell::Arrangement layout : {treeshell::Arrangement::kInOrder, treeshell::Arrangement::kTidy}) {
        Picture picture;
        writeAndRead(tree, dir() + "/widths.svg", picture, layout);
        ASSERT_EQ(picture.nodes.size(), expected.size());
        for (const svg_test::DrawnNode& node : picture.nodes) {
            const long width = expected.at(node.label);
            EXPECT_EQ(node.box.width, layout == treeshell::Arrangement::kTidy ? width + width % 2 : width)
                << node.label << (layout == treeshell::Arrangement::kTidy ? " (tidy)" : "");
        }
    }
    tree = treelib::destroyTree(tree);
}

// The title in the picture's language; the empty tree's caption too.
TEST_F(SvgPictureTest, TitleCountsTheNamesInTheSingularForOne) {
    using treeshell::Language;
    struct Title {
        std::vector<const char*> names;  // the tree's names
        Language language;               // the picture's language
        const char* title;               // its picture's title
    };
    for (const Title& expected :
         {Title{{}, Language::kEnglish, "The empty tree"}, Title{{"Hallo"}, Language::kEnglish, "A tree of 1 name"},
          Title{{"Hallo", "Berok"}, Language::kEnglish, "A tree of 2 names"},
          Title{{}, Language::kGerman, "Der leere Baum"},
          Title{{"Hallo"}, Language::kGerman, "Ein Baum mit einem Namen"},
          Title{{"Hallo", "Berok", "Mila"}, Language::kGerman, "Ein Baum mit 3 Namen"}}) {
        for (const treeshell::Arrangement layout : {treeshell::Arrangement::kInOrder, treeshell::Arrangement::kTidy}) {
            Tree tree = treelib::mkEmpty();
            for (const char* name : expected.names) {
                tree = treelib::append(name, tree);
            }
            Picture picture;
            writeAndRead(tree, dir() + "/titled.svg", picture, layout, expected.language);
            EXPECT_EQ(picture.title, expected.title);
            tree = treelib::destroyTree(tree);
        }
    }
    EXPECT_EQ(treeshell::svgWords(0, Language::kGerman).emptyCaption, "leerer Baum");
    EXPECT_EQ(treeshell::svgWords(0, Language::kEnglish).emptyCaption, "empty tree");
    // English words from the catalog are the writer's own, so that the
    // program's and the page's English pictures are the same bytes.
    for (const std::size_t names : {0U, 1U, 2U, 40U}) {
        EXPECT_EQ(treeshell::svgWords(names, Language::kEnglish).title, treeshell::englishSvgWords(names).title);
    }
}

// The reader itself: a label that does not stand for a name is refused, so
// a writer that leaves controls raw or drops the backslash doubling fails,
// and a label reads as the names it can show.
TEST(SvgLabelDecoding, ReadsLabelsAsTheNamesTheyCanShow) {
    using Names = std::vector<std::string>;
    EXPECT_EQ(svg_test::namesOfLabel("a\\\\b\\x01"), Names{"a\\b\x01"});
    EXPECT_EQ(svg_test::namesOfLabel("M\xC3\xBCller"), (Names{"M\xC3\xBCller", "M\xFCller"}));
    EXPECT_EQ(svg_test::namesOfLabel("\xE2\x82\xAC"), Names{"\xE2\x82\xAC"});
    EXPECT_EQ(svg_test::namesOfLabel("\\xC2\\x85"), Names{"\xC2\x85"});
    EXPECT_EQ(svg_test::namesOfLabel("\\x85"), Names{"\x85"});
    EXPECT_EQ(svg_test::namesOfLabel("\xC3\xA2\\x82"), Names{"\xE2\x82"});
    // A UTF-8 name shown as Latin-1, as pictures once did, reads as another name.
    EXPECT_EQ(svg_test::namesOfLabel("M\xC3\x83\xC2\xBCller"), Names{"M\xC3\x83\xC2\xBCller"});
    for (const char* label : {"\\", "a\\b", "\\x1", "\\xG0", "\x01", "\t", "\x7F", "\xC2\x85", "\xC2\x9F"}) {
        EXPECT_EQ(svg_test::namesOfLabel(label), Names{}) << label;
    }
}

// The tidy picture of random trees is far narrower than the one with a
// column per name, and still shows the tree.
TEST_F(SvgPictureTest, TidyPicturesOfRandomTreesAreNarrowAndShowTheTree) {
    std::mt19937 random(15U);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same trees every run
    std::uniform_int_distribution<int> letter(0, 25);
    for (int round = 0; round < 5; ++round) {
        Tree tree = treelib::mkEmpty();
        while (treelib::card(nullptr, tree) < 100) {
            std::string name(6, 'a');
            for (char& c : name) {
                c = static_cast<char>('a' + letter(random));
            }
            tree = treelib::append(name.c_str(), tree);
        }
        Picture columns;
        writeAndRead(tree, dir() + "/columns.svg", columns);
        Picture tidy;
        writeAndRead(tree, dir() + "/tidy.svg", tidy, treeshell::Arrangement::kTidy);
        EXPECT_TRUE(svg_test::showsTree(tidy, tree, svg_test::Arrangement::kTidy));
        EXPECT_EQ(tidy.height, columns.height);
        EXPECT_LT(tidy.width, 0.6 * columns.width) << "round " << round;
        tree = treelib::destroyTree(tree);
    }
}

// ---- Chains deeper than a call stack ------------------------------------

constexpr int kChainLength = 100000;
class SvgChainTest : public SvgPictureTest,
                     public ::testing::WithParamInterface<
                         std::tuple<bool, std::tuple<treeshell::Arrangement, svg_test::Arrangement>>> {};

TEST_P(SvgChainTest, LongChainIsDrawnWithoutDeepRecursion) {
    const auto& [leftChain, layout] = GetParam();
    Tree tree = rightChain(kChainLength);
    if (leftChain) {
        tree = treelib::sortToLeft(tree);
    }
    const std::string path = dir() + "/chain.svg";
    const std::string before = shapeOf(tree);
    const treeshell::Arrangement pictureLayout = std::get<0>(layout);
    std::optional<std::string> error;
    onSmallStack([&] { error = treeshell::writeSvgFile(treeshell::posixFiles(), tree, path, pictureLayout); });
    ASSERT_FALSE(error) << *error;
    EXPECT_EQ(shapeOf(tree), before) << "the tree was changed";

    Picture picture;
    const std::optional<std::string> parseError = svg_test::readPicture(treelib_test::readFile(path), picture);
    ASSERT_FALSE(parseError) << *parseError;
    EXPECT_TRUE(svg_test::showsTree(picture, tree, std::get<1>(layout)));
    tree = treelib::destroyTree(tree);
}

INSTANTIATE_TEST_SUITE_P(Chains, SvgChainTest,
                         ::testing::Combine(::testing::Values(false, true), ::testing::ValuesIn(kLayouts)),
                         [](const auto& testCase) {
                             return std::string(std::get<0>(testCase.param) ? "LeftChain" : "RightChain") +
                                    layoutSuffix(std::get<1>(testCase.param));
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
            contents[name] = "file:" + treelib_test::readFile(entry.path().string());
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

// The names of everything under `root`, relative to it.
std::set<std::string> namesUnder(const std::string& root) {
    std::set<std::string> names;
    for (const auto& [name, content] : contentsOf(root)) {
        names.insert(name);
    }
    return names;
}

// A target path as a user types it, from the working directory "work"
// inside the test's directory, which also holds "work/sub/deeper" and
// "elsewhere".
struct TargetCase {
    const char* label;    // names the case in the test's name
    const char* target;   // the path given, relative to "work" unless absolute
    const char* written;  // where the file must be, relative to the test's directory
};

const TargetCase kTargetCases[] = {
    {"NoExtension", "x", "work/x"},
    {"DotSlash", "./x", "work/x"},
    {"DotSlashWithExtension", "./x.svg", "work/x.svg"},
    {"Hidden", ".x", "work/.x"},
    {"InASubdirectory", "sub/x", "work/sub/x"},
    {"DotSlashInASubdirectory", "./sub/x", "work/sub/x"},
    {"TwoLevelsDown", "sub/deeper/x", "work/sub/deeper/x"},
    {"DoubledSlashes", "sub//x", "work/sub/x"},
    {"UpAndAcross", "../elsewhere/x", "elsewhere/x"},
    {"UpAndBack", "../work/x", "work/x"},
};

class SvgTargetTest : public SvgPictureTest, public ::testing::WithParamInterface<TargetCase> {
protected:
    void SetUp() override {
        fs::create_directories(dir() + "/work/sub/deeper");
        fs::create_directory(dir() + "/elsewhere");
        oldDirectory_ = fs::current_path();
        fs::current_path(dir() + "/work");
    }
    void TearDown() override { fs::current_path(oldDirectory_); }

private:
    fs::path oldDirectory_;  // the working directory before the test
};

// While the file is written, the one new file is a hidden one in the
// target's own directory, not in the working directory or its parent.
TEST_P(SvgTargetTest, TheTemporaryFileIsHiddenBesideTheTarget) {
    const std::set<std::string> before = namesUnder(dir());
    std::set<std::string> during;
    const std::optional<std::string> error = treeshell::replaceFile(GetParam().target, [&](std::FILE* out) {
        during = namesUnder(dir());
        std::fputs("content\n", out);
    });
    ASSERT_FALSE(error) << *error;
    std::vector<std::string> added;
    std::set_difference(during.begin(), during.end(), before.begin(), before.end(), std::back_inserter(added));
    ASSERT_EQ(added.size(), 1U) << "new while writing: " << ::testing::PrintToString(added);
    const fs::path temporary(added[0]);
    EXPECT_EQ(temporary.parent_path(), fs::path(GetParam().written).parent_path()) << temporary;
    EXPECT_EQ(temporary.filename().string().rfind('.', 0), 0U) << temporary << " is not hidden";
    EXPECT_EQ(treelib_test::readFile(dir() + "/" + GetParam().written), "content\n");
}

// The picture lands at the target, and nothing else is left anywhere.
TEST_P(SvgTargetTest, ThePictureIsAtTheTargetAndNothingElseIsLeft) {
    std::set<std::string> expected = namesUnder(dir());
    expected.insert(GetParam().written);
    Tree tree = build({"Hallo", "Berok", "Lotrix"});
    Picture picture;
    writeAndRead(tree, GetParam().target, picture);
    EXPECT_TRUE(svg_test::showsTree(picture, tree));
    EXPECT_EQ(namesUnder(dir()), expected);
    tree = treelib::destroyTree(tree);
}

// The same with the target given as an absolute path.
TEST_P(SvgTargetTest, AnAbsoluteTargetIsWrittenTheSameWay) {
    std::set<std::string> expected = namesUnder(dir());
    expected.insert(GetParam().written);
    const std::string target = fs::absolute(GetParam().target).string();
    Tree tree = build({"Hallo"});
    Picture picture;
    writeAndRead(tree, target, picture);
    EXPECT_TRUE(svg_test::showsTree(picture, tree));
    EXPECT_EQ(namesUnder(dir()), expected) << target;
    tree = treelib::destroyTree(tree);
}

INSTANTIATE_TEST_SUITE_P(Targets, SvgTargetTest, ::testing::ValuesIn(kTargetCases), treelib_test::labelOf);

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
    EXPECT_EQ(treelib_test::readFile(file), treelib_test::readFile(dir() + "/link.svg"));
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
    const char* label;                               // names the case in the test's name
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

// Failure messages name the case by its label.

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
        const std::optional<std::string> error = treeshell::writeSvgFile(treeshell::posixFiles(), tree, path);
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

INSTANTIATE_TEST_SUITE_P(Failures, SvgWriteFailureTest, ::testing::ValuesIn(kFailureCases), treelib_test::labelOf);

}  // namespace
