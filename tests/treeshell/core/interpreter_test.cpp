// The interpreter in this process: each command against the library
// called directly, what is printed (into a memory stream; to standard
// output only where that default is tested), and that a line with an
// error changes and prints nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "counted_memory_test.h"
#include "file_text.h"
#include "memory_stream.h"
#include "process_capture.h"
#include "test_names.h"
#include "tree_checker.h"
#include "treelib/counted_memory.h"
#include "treelib/tree.h"
#include "treeshell/core/commands.h"
#include "treeshell/core/interpreter.h"
#include "treeshell/core/tree_drawing.h"

namespace treeshell {
namespace {

using treelib::Tree;
using treelib_test::captureStdout;
using treelib_test::shapeOf;

// The names every case starts from, appended in this order.
const std::vector<const char*> kStartNames{"Hallo", "Berok", "Lotrix", "bemla", "Zora", "Karl", "Anna"};

// Builds one line that appends the start names in their order: "append Hallo Berok Lotrix bemla
// Zora Karl Anna". None of the names holds a blank or a quote, so joining them with single blanks
// is enough for the interpreter to split them again.
std::string startLine() {
    std::string line = "append";
    for (const char* name : kStartNames) {
        line += ' ';
        line += name;
    }
    return line;
}

// An interpreter that writes to a memory stream of its own.
struct Console {
    // Must stay declared before `interpreter`: members are initialised in declaration order and
    // the constructor passes stream.file() on. Destruction runs the other way round, so the
    // interpreter is gone before its stream is.
    treelib_test::MemoryStream stream;  // what the interpreter writes to
    Interpreter interpreter;            // writes to `stream`

    // Whatever `out` the caller's options hold is replaced by this console's own stream; the other
    // options are kept as given.
    explicit Console(const InterpreterOptions& options = {}) : interpreter(writingTo(options, stream.file())) {}

    // `options` with `out` as their stream.
    static InterpreterOptions writingTo(InterpreterOptions options, std::FILE* out) {
        options.out = out;
        return options;
    }
};

// Interprets `line` on `console` and returns what it printed.
std::string printed(Console& console, const std::string& line, LineOutcome* outcome = nullptr) {
    // The stream keeps the text of earlier lines too, so its length before the line marks where
    // the new output starts. If the line prints nothing, `before` equals the size afterwards and
    // substr gives an empty string.
    const std::size_t before = console.stream.text().size();
    const LineOutcome result = console.interpreter.interpretLine(line);
    // The outcome goes to the caller only on request; with the default null pointer it is dropped,
    // as for the lines that merely set up a tree.
    if (outcome != nullptr) {
        *outcome = result;
    }
    return console.stream.text().substr(before);
}

// Fixture for the cases that count memory blocks. They compare treelib::memcount() with baseline()
// and reckon two blocks for each name in a live tree, so a tree built directly in a test has to be
// destroyed by that test.
class InterpreterTest : public treelib_test::CountedMemoryTest {
protected:
    // The start tree, built by the library directly.
    static Tree startTree() {
        // append returns the tree to go on with, so its result replaces `tree` at each step. The
        // caller owns the finished tree and has to pass it to destroyTree, or to a function that
        // takes it over.
        Tree tree = treelib::mkEmpty();
        for (const char* name : kStartNames) {
            tree = treelib::append(name, tree);
        }
        return tree;
    }
};

// A command that changes the tree, and what the library does directly.
struct ChangeCase {
    // `direct` is handed a start tree and returns the tree that stands for it afterwards; the
    // caller goes on with the returned one alone. `line` has to describe the same change in the
    // interpreter's words.
    const char* label;
    std::string line;
    std::function<Tree(Tree)> direct;
};

using treelib_test::PrintTo;

class TreeCommands : public InterpreterTest, public ::testing::WithParamInterface<ChangeCase> {};

// Runs the same change twice, once as a command line on a console and once by library calls on a
// separate tree, then compares shape, drawing and block count. A console filled with startLine()
// and a tree from startTree() have to begin alike for this to mean anything.
TEST_P(TreeCommands, DoWhatTheLibraryDoesAndDrawTheResult) {
    const ChangeCase& c = GetParam();
    Console console;
    (void)printed(console, startLine());
    // `expected` stays alive up to the end of the test, next to the console's own tree, which the
    // block count below has to allow for.
    Tree expected = c.direct(startTree());
    treelib_test::MemoryStream expectedStream;
    // The expected drawing goes to a stream of its own, so it cannot mix with what the console
    // writes.
    treelib::outputTo(expectedStream.file(), expected);
    const std::string expectedDrawing = expectedStream.text();

    LineOutcome outcome;
    const std::string drawing = printed(console, c.line, &outcome);
    EXPECT_EQ(outcome.kind, LineOutcome::Kind::Done) << outcome.message;
    EXPECT_EQ(shapeOf(console.interpreter.tree()), shapeOf(expected));
    // This holds for a command that changes nothing as well: "append HALLO" finds the name
    // present, and the unchanged tree is still drawn.
    EXPECT_EQ(drawing, expectedDrawing);
    // The count passed in covers the blocks of `expected`, two for each name. For "append carl
    // CARL Dora \"\"" that is 7 + 3 = 10 names and so baseline() + 20; destroying `expected`
    // before this check would make the number wrong.
    EXPECT_TRUE(
        treelib_test::verifyTree(console.interpreter.tree(), baseline() + 2 * treelib::card(nullptr, expected)));
    expected = treelib::destroyTree(expected);
}

// In each nested call the innermost one is the first name of the line, since the command handles
// its names from left to right. Names that have no effect are left out of the direct side: CARL
// equals carl because case does not count, and nobody is not in the start tree.
INSTANTIATE_TEST_SUITE_P(
    Commands, TreeCommands,
    ::testing::Values(
        ChangeCase{
            "AppendEachInTurn", "append carl CARL Dora \"\"",
            [](Tree start) { return treelib::append("", treelib::append("Dora", treelib::append("carl", start))); }},
        ChangeCase{"AppendPresentName", "append HALLO", [](Tree start) { return start; }},
        ChangeCase{"RemoveTreeEachInTurn", "removeTree Hallo nobody berok",
                   [](Tree start) { return treelib::removeTree("berok", treelib::removeTree("Hallo", start)); }},
        ChangeCase{"RemovePartTreeEachInTurn", "removePartTree Zora BEROK",
                   [](Tree start) { return treelib::removePartTree("BEROK", treelib::removePartTree("Zora", start)); }},
        ChangeCase{"RemovePartTreeOfTheRoot", "removePartTree hallo",
                   [](Tree start) { return treelib::removePartTree("hallo", start); }},
        ChangeCase{"SortToRight", "sortToRight", [](Tree start) { return treelib::sortToRight(start); }},
        ChangeCase{"SortToLeft", "sortToLeft", [](Tree start) { return treelib::sortToLeft(start); }},
        ChangeCase{"SortToBalance", "sortToBalance", [](Tree start) { return treelib::sortToBalance(start); }},
        ChangeCase{"DestroyTree", "destroyTree", [](Tree start) { return treelib::destroyTree(start); }}),
    treelib_test::labelOf);

// A query, and its result from the library directly.
struct QueryCase {
    // Unlike the function of a ChangeCase, `direct` here leaves the tree with the caller, who
    // still has to destroy it. Its int is what the command is expected to print, so yes and no
    // appear as 1 and 0.
    const char* label;
    std::string line;
    std::function<int(Tree)> direct;
};

// The largest level that ord gives any of the start names in `tree`.
int largestOrd(Tree tree) {
    // Starting from 0 gives an empty tree the height 0, and ord gives 0 for an absent name, which
    // cannot raise the maximum. The result is the height only if the tree holds no names but start
    // names. In the start tree Anna lies below bemla, Berok and Hallo, so the result is 4.
    int largest = 0;
    for (const char* name : kStartNames) {
        largest = std::max(largest, treelib::ord(name, tree));
    }
    return largest;
}

class QueryCommands : public InterpreterTest, public ::testing::WithParamInterface<QueryCase> {};

// Checks two things about a query: it prints the library's number and a newline with nothing
// around it, and it leaves the console's tree in the shape it had.
TEST_P(QueryCommands, PrintTheLibrarysResultAloneOnALine) {
    const QueryCase& c = GetParam();
    Console console;
    (void)printed(console, startLine());
    const std::string shapeBefore = shapeOf(console.interpreter.tree());
    // Built before the expected value is worked out and kept until after the command has run,
    // because memcount has to see the same live blocks both times: 14 for the console's seven
    // names and 14 for these, above the baseline. Moving the creation or the destroyTree between
    // the two readings would make them differ by 14.
    Tree direct = startTree();
    const std::string expected = std::to_string(c.direct(direct)) + "\n";
    // The direct tree counts 2 blocks per name too; memcount sees both.
    EXPECT_EQ(printed(console, c.line), expected);
    EXPECT_EQ(shapeOf(console.interpreter.tree()), shapeBefore);
    direct = treelib::destroyTree(direct);
}

// With the start tree the expected numbers are 1 for lotrix, as case does not count, and 0 for
// Lotrixx, which is one letter too long. ord gives 4 for ANNA, 1 for the root and 0 for the absent
// empty name. card gives 7, height 4 and isEmpty 0.
INSTANTIATE_TEST_SUITE_P(
    Commands, QueryCommands,
    ::testing::Values(
        QueryCase{"IsInPresent", "isIn lotrix", [](Tree start) { return treelib::isIn("lotrix", start); }},
        QueryCase{"IsInAbsent", "isIn Lotrixx", [](Tree start) { return treelib::isIn("Lotrixx", start); }},
        QueryCase{"OrdDeep", "ord ANNA", [](Tree start) { return treelib::ord("ANNA", start); }},
        QueryCase{"OrdRoot", "ord hallo", [](Tree start) { return treelib::ord("hallo", start); }},
        QueryCase{"OrdAbsent", "ord \"\"", [](Tree start) { return treelib::ord("", start); }},
        QueryCase{"Card", "card", [](Tree start) { return treelib::card(nullptr, start); }},
        QueryCase{"Height", "height", [](Tree start) { return largestOrd(start); }},
        QueryCase{"IsEmpty", "isEmpty", [](Tree start) { return treelib::isEmpty(nullptr, start); }},
        QueryCase{"Memcount", "memcount", [](Tree /*start*/) { return treelib::memcount(); }}),
    treelib_test::labelOf);

// A new interpreter begins with an empty tree, so no setup line is needed. ord answers 0 for an
// absent name instead of failing, and the drawing of an empty tree is a single NULL line, not an
// empty text.
TEST_F(InterpreterTest, QueriesOnTheEmptyTree) {
    Console console;
    EXPECT_EQ(printed(console, "isEmpty"), "1\n");
    EXPECT_EQ(printed(console, "card"), "0\n");
    EXPECT_EQ(printed(console, "height"), "0\n");
    EXPECT_EQ(printed(console, "ord x"), "0\n");
    EXPECT_EQ(printed(console, "output"), "|--NULL\n");
}

TEST_F(InterpreterTest, QuietDrawsOnlyWhenAsked) {
    // The first option, false, turns off the drawing after changes; the second is the picture
    // writer, of which there is none.
    Console console(InterpreterOptions{false, nullptr});
    EXPECT_EQ(printed(console, "append b a"), "");
    EXPECT_EQ(printed(console, "sortToLeft"), "");
    // The output command draws even though drawings after changes are off. a sorts before b and so
    // hangs on its left; the left side is drawn first, so the two empty children of a come before
    // the empty right side of b.
    EXPECT_EQ(printed(console, "output"), "|--b\n    |--a\n        |--NULL\n        |--NULL\n    |--NULL\n");
}

// Turned off and on between lines, drawings and notes follow at once; the
// tree and the undo history are the same either way.
TEST_F(InterpreterTest, ShowChangesTurnsDrawingsAndNotesOffAndOnBetweenLines) {
    InterpreterOptions options;
    options.notes = true;
    Console console(options);
    EXPECT_EQ(printed(console, "append b"), "|--b\n    |--NULL\n    |--NULL\n");
    console.interpreter.showChanges(false, false);
    // With changes shown, this line would give a note for B, which is present as b, and a drawing.
    // Both are left out, but a is still added, as the card of 2 on the next line shows.
    EXPECT_EQ(printed(console, "append a B"), "");
    EXPECT_EQ(printed(console, "card"), "2\n");
    console.interpreter.showChanges(true, true);
    EXPECT_EQ(printed(console, "append a"),
              "note: 'a' is already in the tree\n|--b\n    |--a\n        |--NULL\n        |--NULL\n    |--NULL\n");
    // The line "append a" just before changed nothing and so left no step to take back. undo
    // therefore reverts "append a B", which ran while changes were hidden, and only b remains.
    EXPECT_EQ(printed(console, "undo"), "|--b\n    |--NULL\n    |--NULL\n");
}

// Switched between lines, the language of notes, messages and help
// follows from the next line on; the tree and what undo takes back stay.
TEST_F(InterpreterTest, SetLanguageSwitchesNotesMessagesAndHelpBetweenLines) {
    InterpreterOptions options;
    options.notes = true;
    // Without drawings the expected texts hold the notes alone, which keeps the comparison to the
    // words that depend on the language.
    options.drawAfterChanges = false;
    Console console(options);
    LineOutcome outcome;
    EXPECT_EQ(printed(console, "append Mila Lina"), "");
    EXPECT_EQ(printed(console, "removeTree Xaver"), "note: 'Xaver' is not in the tree\n");
    (void)printed(console, "bogus", &outcome);
    EXPECT_EQ(outcome.message, "unknown command 'bogus' (help lists the commands)");
    (void)printed(console, "append \"Mila", &outcome);
    // Columns count from 1: "append" fills 1 to 6, the blank is 7 and the opening quote is 8. The
    // German message below names the same column.
    EXPECT_EQ(outcome.message, "unterminated quote: the word that starts at column 8 has no closing quote");
    (void)printed(console, "load names.txt", &outcome);
    // The console is given no access to files, so load fails with a message that also comes in
    // both languages; no file names.txt has to exist.
    EXPECT_EQ(outcome.message, "load: cannot read 'names.txt': no files here");
    // Takes effect with the next line. The same three errors and the note are then asked for
    // again, in German.
    console.interpreter.setLanguage(treeshell::Language::kGerman);
    (void)printed(console, "append \"Mila", &outcome);
    EXPECT_EQ(outcome.message,
              "nicht geschlossenes Anf\u00fchrungszeichen: dem Wort, das in Spalte 8 beginnt, fehlt das "
              "schlie\u00dfende Anf\u00fchrungszeichen");
    (void)printed(console, "load names.txt", &outcome);
    EXPECT_EQ(outcome.message, "load: 'names.txt' kann nicht gelesen werden: hier gibt es keine Dateien");
    EXPECT_EQ(printed(console, "removeTree Xaver"), "Hinweis: 'Xaver' ist nicht im Baum.\n");
    (void)printed(console, "bogus", &outcome);
    EXPECT_EQ(outcome.message, "unbekannter Befehl 'bogus' (help listet die Befehle auf)");
    // The first 37 characters are the heading, 35 characters and a newline, and the first letter
    // of the text below it. That is enough to show that both heading and description are German
    // without fixing the whole text here.
    EXPECT_EQ(printed(console, "help card").substr(0, 37), "card: die Anzahl der Namen ausgeben\nG");
    EXPECT_EQ(printed(console, "card"), "2\n");
    console.interpreter.setLanguage(treeshell::Language::kEnglish);
    // Nothing is printed because drawings are off, so the next line has to show the effect. The
    // failed lines and the removal of the absent Xaver left no step, so this takes back "append
    // Mila Lina", and Mila is then reported as absent.
    EXPECT_EQ(printed(console, "undo"), "");
    EXPECT_EQ(printed(console, "removeTree Mila"), "note: 'Mila' is not in the tree\n");
}

// The words of each line stay readable after it, as it split them; a
// line it could not split leaves none.
TEST_F(InterpreterTest, LastWordsAreTheWordsOfTheLastLine) {
    Console console(InterpreterOptions{false, nullptr});
    (void)printed(console, "append \"two words\" x");
    // Read before the next line is interpreted, since lastWords() describes the latest line only;
    // the checks further down ask for it anew.
    const LineParser& words = console.interpreter.lastWords();
    // The quoted part counts as one word without its quotes, which gives append, two words and x.
    // ASSERT ends the test here if there are fewer, so that view(0) and view(1) are not asked for
    // words that do not exist.
    ASSERT_EQ(words.size(), 3U);
    EXPECT_EQ(words.view(0), "append");
    EXPECT_EQ(words.view(1), "two words");
    (void)printed(console, "isIn \"open");
    // The three words of the line before must not remain visible when splitting fails at the open
    // quote.
    EXPECT_EQ(console.interpreter.lastWords().size(), 0U);
    (void)printed(console, "  # a comment");
    EXPECT_EQ(console.interpreter.lastWords().size(), 0U);
}

// The command of each line stays readable after it, whether the line ran
// or failed in its arguments; a line with no command, one that could not
// be split and an unknown word leave none, also after a line that had one.
TEST_F(InterpreterTest, LastCommandIsTheCommandOfTheLastLine) {
    struct Case {
        const char* line;
        const char* command;  // null: none
    };
    // The order matters: each line without a command follows one that had a command, so a pointer
    // left over from the earlier line would be noticed. "removeTree" lacks its name and fails, yet
    // its command was recognised and has to be reported.
    const std::vector<Case> cases{
        {"append Mila Theo", "append"},
        {"isIn Mila", "isIn"},
        {"", nullptr},
        {"card", "card"},
        {"  # a comment", nullptr},
        {"removeTree", "removeTree"},
        {"isIn \"open", nullptr},
        {"ord Theo", "ord"},
        {"bogus Mila", nullptr},
        {"undo", "undo"},
        {"   ", nullptr},
        {"quit", "quit"},
    };
    // One interpreter for the whole table, because what is tested is that each line replaces what
    // the line before it left.
    Console console(InterpreterOptions{false, nullptr});
    for (const Case& c : cases) {
        (void)printed(console, c.line);
        const Command* command = console.interpreter.lastCommand();
        if (c.command == nullptr) {
            EXPECT_EQ(command, nullptr) << c.line;
        } else {
            // ASSERT and not EXPECT, as the next check reads through the pointer.
            ASSERT_NE(command, nullptr) << c.line;
            EXPECT_EQ(command->name, c.command) << c.line;
            // Compares addresses: lastCommand() has to give the same entry that findCommand()
            // gives, not a copy with the same name.
            EXPECT_EQ(command, findCommand(c.command)) << c.line;
        }
    }
}

TEST_F(InterpreterTest, QuitEndsWithoutReleasingTheTreeItself) {
    Console console;
    (void)printed(console, "append a");
    LineOutcome outcome;
    EXPECT_EQ(printed(console, "quit", &outcome), "");
    EXPECT_EQ(outcome.kind, LineOutcome::Kind::Quit);
    // The two blocks of the name a are still there after quit. Whoever runs the interpreter
    // decides when they go, by releaseTree() or by destroying it.
    EXPECT_EQ(treelib::memcount(), baseline() + 2);
    console.interpreter.releaseTree();
    EXPECT_EQ(treelib::memcount(), baseline());
}

TEST_F(InterpreterTest, TheDestructorReleasesTheTree) {
    {
        // The inner block ends the console's life before the last check. While it lives, the seven
        // names account for 14 blocks above the baseline.
        Console console;
        (void)printed(console, startLine());
        EXPECT_EQ(treelib::memcount(), baseline() + 2 * static_cast<int>(kStartNames.size()));
    }
    EXPECT_EQ(treelib::memcount(), baseline());
}

// Runs the same lines through an interpreter with default options, whose standard output is
// captured, and through one that has a stream. The texts have to be equal, and nothing may reach
// standard output in the second run.
TEST_F(InterpreterTest, WritesEverythingToTheStreamItIsGiven) {
    const std::vector<std::string> lines{startLine(), "removeTree Zora", "card", "isIn karl",   "ord Anna",
                                         "output",    "sortToRight",     "help", "help append", "memcount"};
    std::string expected;
    {
        // Lives in a block of its own so that its tree is gone before the second run. The last
        // line is memcount: without Zora six names remain, 12 blocks above the baseline, and a
        // first tree still alive would make the second run print 12 more.
        Interpreter onStdout;
        for (const std::string& line : lines) {
            expected += captureStdout([&] { (void)onStdout.interpretLine(line); });
        }
    }
    treelib_test::MemoryStream stream;
    Interpreter onStream(InterpreterOptions{true, nullptr, stream.file()});
    std::string onStdout;
    for (const std::string& line : lines) {
        // Captures standard output although the interpreter has a stream, in order to catch any
        // command that writes past it.
        onStdout += captureStdout([&] { (void)onStream.interpretLine(line); });
    }
    EXPECT_EQ(onStdout, "");
    EXPECT_EQ(stream.text(), expected);
    // Two empty texts would be equal too; finding the drawn root Hallo shows that there was output
    // to compare.
    EXPECT_NE(expected.find("|--Hallo\n"), std::string::npos);
}

// What the picture writer was called with, by the stand-in below.
struct SvgCall {
    // The shape is kept as text taken during the call, so it can still be compared after the tree
    // has changed or gone.
    std::string shape;
    std::string path;
    treeshell::Arrangement layout = treeshell::Arrangement::kInOrder;
    treeshell::Language language = treeshell::Language::kEnglish;
    int calls = 0;
};
// Kept outside the tests because recordSvg is passed by its address and has no object of its own
// to write to. A test that uses it has to reset this and svgAnswer first, or it would see the
// values of an earlier one.
SvgCall lastSvgCall;
// What recordSvg returns to the interpreter: no value means the picture was written, a text is the
// error that the svg command then fails with.
std::optional<std::string> svgAnswer;

// Takes the place of the real picture writer and writes no file. It notes its arguments, counts
// the call and returns the answer the test has set.
std::optional<std::string> recordSvg(FileHost& /*files*/, Tree tree, const std::string& path,
                                     treeshell::Arrangement layout, treeshell::Language language) {
    lastSvgCall.shape = shapeOf(tree);
    lastSvgCall.language = language;
    lastSvgCall.path = path;
    lastSvgCall.layout = layout;
    ++lastSvgCall.calls;
    return svgAnswer;
}

TEST_F(InterpreterTest, SvgHandsTheTreeAndThePathToThePictureWriter) {
    lastSvgCall = {};
    svgAnswer.reset();
    Console console(InterpreterOptions{true, &recordSvg});
    (void)printed(console, startLine());
    LineOutcome outcome;
    // The quotes make a path with a blank one word, and the writer gets it without them. Success
    // prints nothing, as the picture goes to the file and not to the stream.
    EXPECT_EQ(printed(console, "svg \"my tree.svg\"", &outcome), "");
    EXPECT_EQ(outcome.kind, LineOutcome::Kind::Done);
    EXPECT_EQ(lastSvgCall.calls, 1);
    EXPECT_EQ(lastSvgCall.path, "my tree.svg");
    EXPECT_EQ(lastSvgCall.layout, treeshell::Arrangement::kInOrder);
    EXPECT_EQ(lastSvgCall.shape, shapeOf(console.interpreter.tree()));

    // --tidy before the file asks for the tidy layout; after it, it is a
    // second file.
    EXPECT_EQ(printed(console, "svg --tidy t.svg", &outcome), "");
    EXPECT_EQ(outcome.kind, LineOutcome::Kind::Done);
    EXPECT_EQ(lastSvgCall.calls, 2);
    EXPECT_EQ(lastSvgCall.path, "t.svg");
    EXPECT_EQ(lastSvgCall.layout, treeshell::Arrangement::kTidy);
    EXPECT_EQ(printed(console, "svg t.svg --tidy", &outcome), "");
    EXPECT_EQ(outcome.kind, LineOutcome::Kind::Failed);
    // Still 2: the word count is checked before the writer is called, so the refused line writes
    // no picture.
    EXPECT_EQ(lastSvgCall.calls, 2);

    svgAnswer = "cannot write picture 'x.svg': No space left on device";
    EXPECT_EQ(printed(console, "svg x.svg", &outcome), "");
    EXPECT_EQ(outcome.kind, LineOutcome::Kind::Failed);
    // The writer's text becomes the message as it is, with no command name put before it.
    EXPECT_EQ(outcome.message, *svgAnswer);

    // The picture's words follow the interpreter's language, also once it
    // is switched between lines.
    svgAnswer.reset();
    // This is the language recorded by the call for x.svg, made before the switch; the recorder
    // notes it even when it answers with an error.
    EXPECT_EQ(lastSvgCall.language, treeshell::Language::kEnglish);
    console.interpreter.setLanguage(treeshell::Language::kGerman);
    EXPECT_EQ(printed(console, "svg y.svg", &outcome), "");
    EXPECT_EQ(lastSvgCall.language, treeshell::Language::kGerman);
}

// A line that is wrong, and what the interpreter says.
struct ErrorCase {
    // `message` is compared in full, so a change to the wording of an error has to be made here as
    // well. `line` is a std::string because one case holds a zero byte.
    const char* label;
    std::string line;
    std::string message;
};

class CommandLineErrors : public InterpreterTest, public ::testing::WithParamInterface<ErrorCase> {};

// An error is reported through the outcome alone: the stream gets nothing, and the tree keeps its
// shape and its blocks, 14 for the seven start names. Keeping the message out of the stream leaves
// it to the caller where to show it.
TEST_P(CommandLineErrors, RunNothingAndPrintNothing) {
    const ErrorCase& c = GetParam();
    Console console;
    (void)printed(console, startLine());
    const std::string shapeBefore = shapeOf(console.interpreter.tree());
    LineOutcome outcome;
    EXPECT_EQ(printed(console, c.line, &outcome), "");
    EXPECT_EQ(outcome.kind, LineOutcome::Kind::Failed);
    EXPECT_EQ(outcome.message, c.message);
    EXPECT_EQ(shapeOf(console.interpreter.tree()), shapeBefore);
    EXPECT_EQ(treelib::memcount(), baseline() + 2 * static_cast<int>(kStartNames.size()));
}

// Columns count bytes from 1. In append Neu "\q" the quote is at 12 and the backslash at 13, and
// Neu must not be added although it comes before the bad word. The zero byte case gives its
// length, 13, since a string built from the bare literal would end before that byte. A command
// name of 100 letters is cut to 40 in the message. The literals with \xBC are split before "dy"
// because d is a hex digit and would be read as part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineErrors,
    ::testing::Values(
        ErrorCase{"Misspelt", "apend x", "unknown command 'apend'; did you mean 'append'?"},
        ErrorCase{"WrongCase", "DestroyTree", "unknown command 'DestroyTree'; did you mean 'destroyTree'?"},
        ErrorCase{"Swapped", "outptu", "unknown command 'outptu'; did you mean 'output'?"},
        ErrorCase{"Exit", "exit", "unknown command 'exit'; did you mean 'quit'?"},
        ErrorCase{"UnprintableCommand", "\x01\xFF x", "unknown command '\\x01\\xFF' (help lists the commands)"},
        ErrorCase{"LongCommand", std::string(100, 'a'),
                  "unknown command '" + std::string(40, 'a') + "...' (help lists the commands)"},
        ErrorCase{"QuotedCommandName", "\"append\"x",
                  "the closing quote at column 8 must end its word: put a blank after it"},
        ErrorCase{"AppendWithoutName", "append",
                  "wrong number of words: 'append' needs at least one NAME, got 0 (usage: append NAME...)"},
        ErrorCase{"RemoveTreeWithoutName", "removeTree",
                  "wrong number of words: 'removeTree' needs at least one NAME, got 0 (usage: removeTree NAME...)"},
        ErrorCase{"IsInWithTwoNames", "isIn a b",
                  "wrong number of words: 'isIn' takes exactly one NAME, got 2 (usage: isIn NAME)"},
        ErrorCase{"OrdWithoutName", "ord",
                  "wrong number of words: 'ord' takes exactly one NAME, got 0 (usage: ord NAME)"},
        ErrorCase{"SvgWithoutFile", "svg",
                  "wrong number of words: 'svg' takes exactly one FILE, got 0 (usage: svg [--tidy] FILE)"},
        ErrorCase{"SvgTidyWithoutFile", "svg --tidy",
                  "wrong number of words: 'svg' takes exactly one FILE, got 0 (usage: svg [--tidy] FILE)"},
        ErrorCase{"SvgTidyWithTwoFiles", "svg --tidy a.svg b.svg",
                  "wrong number of words: 'svg' takes exactly one FILE, got 2 (usage: svg [--tidy] FILE)"},
        ErrorCase{"SvgUnknownOption", "svg --foo x.svg", "svg: unknown option '--foo' (svg takes --tidy)"},
        ErrorCase{"SvgUnknownOptionAlone", "svg --foo", "svg: unknown option '--foo' (svg takes --tidy)"},
        ErrorCase{"SvgUnknownOptionAfterTheOption", "svg --tidy --TIDY x.svg",
                  "svg: unknown option '--TIDY' (svg takes --tidy)"},
        ErrorCase{"SvgUnknownOptionAfterTheFile",
                  "svg x.svg --t\xC3\xBC"
                  "dy",
                  "svg: unknown option '--t\xC3\xBC"
                  "dy' (svg takes --tidy)"},
        ErrorCase{"SvgTheOptionAfterTheFileIsASecondFile", "svg x.svg --tidy",
                  "wrong number of words: 'svg' takes exactly one FILE, got 2 (usage: svg [--tidy] FILE)"},
        ErrorCase{"CardWithName", "card x", "wrong number of words: 'card' takes no arguments, got 1 (usage: card)"},
        ErrorCase{"DestroyTreeWithName", "destroyTree Hallo",
                  "wrong number of words: 'destroyTree' takes no arguments, got 1 (usage: destroyTree)"},
        ErrorCase{"QuitWithWord", "quit now", "wrong number of words: 'quit' takes no arguments, got 1 (usage: quit)"},
        ErrorCase{"HelpWithTwo", "help a b",
                  "wrong number of words: 'help' takes at most one COMMAND, got 2 (usage: help [COMMAND])"},
        // explain takes on and off as they are spelt, nothing else.
        ErrorCase{"ExplainYes", "explain yes", "explain: on, lines or off, not 'yes'"},
        ErrorCase{"ExplainInCapitals", "explain ON", "explain: on, lines or off, not 'ON'"},
        ErrorCase{"ExplainCut", "explain o", "explain: on, lines or off, not 'o'"},
        ErrorCase{"ExplainEmpty", "explain \"\"", "explain: on, lines or off, not ''"},
        ErrorCase{"HelpOnUnknown", "help sortToMiddle",
                  "help: unknown command 'sortToMiddle' (help lists the commands)"},
        ErrorCase{"BadWordStopsTheWholeLine", "append Neu \"\\q\"",
                  "bad escape '\\q' at column 13: inside quotes only \\\", \\\\ and \\xHH are escapes"},
        ErrorCase{"ZeroByteStopsTheWholeLine", std::string("append Neu a\0", 13),
                  "byte 0 at column 13: a name cannot hold the byte 0"}),
    treelib_test::labelOf);

// Goes through commands() instead of a list of names, so a command added there is covered without
// a change here.
TEST_F(InterpreterTest, HelpListsEveryCommandAndDescribesEach) {
    Console console;
    const std::string list = printed(console, "help");
    for (const Command& command : commands()) {
        // The newline and two blanks before the name and the blank after it make this match a
        // whole name at the start of a row, not a mention within a summary or a longer name.
        EXPECT_NE(list.find("\n  " + std::string(command.name) + " "), std::string::npos) << command.name;
        const std::string help = printed(console, "help " + std::string(command.name));
        // rfind with position 0 can match only at the start, so this tests what the text begins
        // with. A command without arguments has its colon right after the name, as in "card:",
        // while others have a blank and their arguments first.
        EXPECT_EQ(help.rfind(std::string(command.name) + (command.arguments == Arguments::kNone ? ":" : " "), 0), 0U)
            << help;
        EXPECT_NE(help.find(text(command.summary, Language::kEnglish)), std::string::npos) << help;
    }
}

// The svg row's option shows where the commands are listed and described,
// but not in the usage of its argument errors (see the error cases).
TEST_F(InterpreterTest, HelpShowsTheTidyOptionOfSvg) {
    Console console;
    // Compares the row with its padding, so a change to the width of the name column in the list
    // shows up here.
    EXPECT_NE(printed(console, "help").find("\n  svg [--tidy] FILE       write a picture of the tree to FILE (SVG)\n"),
              std::string::npos);
    const std::string help = printed(console, "help svg");
    EXPECT_EQ(help.rfind("svg [--tidy] FILE: write a picture of the tree to FILE (SVG)\n", 0), 0U) << help;
    // The newline inside the text is where the help breaks its lines; rewording the paragraph can
    // move it.
    EXPECT_NE(help.find("With\n--tidy before FILE (svg --tidy FILE), subtrees are packed"), std::string::npos) << help;
}

// ---- Notes, echo and big drawings -----------------------------------------

// Everything an interpreter with `options` writes for `lines`, in turn.
std::string transcript(InterpreterOptions options, const std::vector<std::string>& lines) {
    treelib_test::MemoryStream stream;
    options.out = stream.file();
    Interpreter interpreter(options);
    for (const std::string& line : lines) {
        (void)interpreter.interpretLine(line);
    }
    return stream.text();
}

// Otto in the second line is spelt as stored and gets the short note, while anna and ANNA also
// name the stored Anna. In the third line otto removes Otto without a note, Bert does not match
// Berta, and Anna is removed, so removePartTree finds her absent. isIn answers 0 and adds no note.
// Bytes that cannot be printed appear as \xHH, whether they were typed as an escape or raw.
TEST_F(InterpreterTest, NotesNameEachNameACommandDidNothingForInOrder) {
    InterpreterOptions options{false, nullptr};
    options.notes = true;
    EXPECT_EQ(transcript(options, {"append Anna Otto", "append anna Berta ANNA Otto", "removeTree otto Bert Anna",
                                   "removePartTree Anna", "isIn x", "append \"\\x01\x7F\"", "append \"\\x01\x7F\""}),
              "note: 'anna' is already in the tree as 'Anna'\n"
              "note: 'ANNA' is already in the tree as 'Anna'\n"
              "note: 'Otto' is already in the tree\n"
              "note: 'Bert' is not in the tree\n"
              "note: 'Anna' is not in the tree\n"
              "0\n"
              "note: '\\x01\\x7F' is already in the tree\n");
    options.notes = false;
    // Without notes the two lines that do nothing leave no trace, and the one number comes from
    // card.
    EXPECT_EQ(transcript(options, {"append Anna", "append anna", "removeTree otto", "card"}), "1\n");
}

TEST_F(InterpreterTest, NotesComeBeforeTheDrawing) {
    InterpreterOptions options;
    options.notes = true;
    EXPECT_EQ(transcript(options, {"append a", "append A"}),
              "|--a\n    |--NULL\n    |--NULL\n"
              "note: 'A' is already in the tree as 'a'\n|--a\n    |--NULL\n    |--NULL\n");
}

// The comment and the blank lines are not echoed, as they hold no command. Lines that fail are,
// even the one that cannot be split, but their messages are not in the stream since they go into
// the outcome. quit is echoed too.
TEST_F(InterpreterTest, EchoWritesEachCommandLineBeforeItsOutput) {
    InterpreterOptions options;
    options.echo = true;
    EXPECT_EQ(transcript(options, {"append b", "# a comment", "", "   ", "ord B", "bogus", "append \"a", "quit"}),
              "> append b\n|--b\n    |--NULL\n    |--NULL\n"
              "> ord B\n1\n"
              "> bogus\n"
              "> append \"a\n"
              "> quit\n");
}

TEST_F(InterpreterTest, EchoShowsTheLineAsTypedOnOneLine) {
    InterpreterOptions options{false, nullptr};
    options.echo = true;
    // A tab inside quotes, UTF-8, a control byte and a Latin-1 byte.
    EXPECT_EQ(transcript(options, {"append \"a\tb\" M\xC3\xBCller \x01\xFC\r"}),
              "> append \"a\\x09b\" M\xC3\xBCller \\x01\\xFC\\x0D\n");
}

TEST_F(InterpreterTest, ADrawingOverAMebibyteIsAnnouncedAndOutputDrawsIt) {
    // One name of L bytes draws as L + 4 bytes and two empty children of
    // 12 bytes each: L + 28 in all.
    const std::string fits(kMaxDrawingAfterChange - 28, 'x');
    const std::string tooLong(kMaxDrawingAfterChange - 27, 'y');
    Console console;
    const std::string drawn = printed(console, "append " + fits);
    EXPECT_EQ(drawn.size(), kMaxDrawingAfterChange);
    // Empties the tree between the two cases, so that the second drawing again holds a single
    // name.
    console.interpreter.releaseTree();
    EXPECT_EQ(printed(console, "append " + tooLong),
              "(the drawing of 1 name, depth 1, would be 1048577 bytes: not shown; \"output\" draws it)\n");
    EXPECT_EQ(printed(console, "output").size(), kMaxDrawingAfterChange + 1);
    EXPECT_EQ(printed(console, "append a b"),
              "(the drawing of 3 names, depth 3, would be 1048643 bytes: not shown; \"output\" draws it)\n");
    // The long name's line takes 1048553 bytes and its empty right side 12. a is on its left with
    // 9 bytes and an empty left side of 16; b is below a with 13 bytes and two empty children of
    // 20 each. Together that is 1048643, the size announced above without drawing it.
    EXPECT_EQ(printed(console, "output").size(), 1048643U);
}

TEST_F(InterpreterTest, ASmallerDrawingLimitAnnouncesAtItsSizeAndSaysSo) {
    // "append abc" draws as 7 + 24 = 31 bytes; "append abcd" as 32.
    Console console(InterpreterOptions{.largestDrawing = 31});
    EXPECT_EQ(printed(console, "append abc"), "|--abc\n    |--NULL\n    |--NULL\n");
    EXPECT_FALSE(console.interpreter.drawingAnnounced());
    console.interpreter.releaseTree();
    EXPECT_EQ(printed(console, "append abcd"),
              "(the drawing of 1 name, depth 1, would be 32 bytes: not shown; \"output\" draws it)\n");
    EXPECT_TRUE(console.interpreter.drawingAnnounced());
    // A line that draws nothing after it, failed or a query, announces nothing.
    for (const char* line : {"card", "nosuchcommand", "append \"open"}) {
        (void)printed(console, line);
        EXPECT_FALSE(console.interpreter.drawingAnnounced()) << line;
    }
    // The limit holds for drawings after a change; output draws all 32 bytes although 31 is the
    // largest allowed there.
    EXPECT_EQ(printed(console, "output").size(), 32U);
}

// A wrong word for explain leaves explaining as it was, on or off.
TEST_F(InterpreterTest, AWrongWordForExplainKeepsItsState) {
    // Both states are tried, since a wrong word that always turned explaining off, or always on,
    // would pass with one of them. Each round has a new console, so the second does not inherit
    // the state of the first.
    for (const bool on : {true, false}) {
        Console console;
        (void)printed(console, on ? "explain on" : "explain off");
        LineOutcome outcome;
        EXPECT_EQ(printed(console, "explain yes", &outcome), "");
        EXPECT_EQ(outcome.kind, LineOutcome::Kind::Failed);
        // Explaining writes the steps before the drawing, each line
        // beginning "  = ".
        EXPECT_EQ(printed(console, "append Mila").find("  = ") == 0, on) << on;
    }
}

// ---- Every command's word count and help ------------------------------------

// A line with the wrong number of words for a command, and its error.
struct WordCountCase {
    // `command` ties the row to an entry of commands() for the check that none is left out.
    // `message` leaves out the words "wrong number of words: ", which the test puts before each.
    std::string command;
    std::string line;
    std::string message;
};

// Commands that take exactly one word have a row for none and a row for too many; where one or
// more names are allowed, only none is wrong, and for help only more than one. A new command needs
// a row here, or the test below fails.
const std::vector<WordCountCase> kWordCountCases{
    {"append", "append", "'append' needs at least one NAME, got 0 (usage: append NAME...)"},
    {"removeTree", "removeTree", "'removeTree' needs at least one NAME, got 0 (usage: removeTree NAME...)"},
    {"removePartTree", "removePartTree",
     "'removePartTree' needs at least one NAME, got 0 (usage: removePartTree NAME...)"},
    {"sortToRight", "sortToRight x", "'sortToRight' takes no arguments, got 1 (usage: sortToRight)"},
    {"sortToLeft", "sortToLeft x y", "'sortToLeft' takes no arguments, got 2 (usage: sortToLeft)"},
    {"sortToBalance", "sortToBalance x", "'sortToBalance' takes no arguments, got 1 (usage: sortToBalance)"},
    {"destroyTree", "destroyTree Hallo", "'destroyTree' takes no arguments, got 1 (usage: destroyTree)"},
    {"isIn", "isIn", "'isIn' takes exactly one NAME, got 0 (usage: isIn NAME)"},
    {"isIn", "isIn a b", "'isIn' takes exactly one NAME, got 2 (usage: isIn NAME)"},
    {"ord", "ord", "'ord' takes exactly one NAME, got 0 (usage: ord NAME)"},
    {"ord", "ord a b c", "'ord' takes exactly one NAME, got 3 (usage: ord NAME)"},
    {"card", "card x", "'card' takes no arguments, got 1 (usage: card)"},
    {"height", "height Hallo", "'height' takes no arguments, got 1 (usage: height)"},
    {"isEmpty", "isEmpty x", "'isEmpty' takes no arguments, got 1 (usage: isEmpty)"},
    {"memcount", "memcount x", "'memcount' takes no arguments, got 1 (usage: memcount)"},
    {"output", "output x", "'output' takes no arguments, got 1 (usage: output)"},
    {"svg", "svg", "'svg' takes exactly one FILE, got 0 (usage: svg [--tidy] FILE)"},
    {"svg", "svg a.svg b.svg", "'svg' takes exactly one FILE, got 2 (usage: svg [--tidy] FILE)"},
    {"load", "load", "'load' takes exactly one FILE, got 0 (usage: load FILE)"},
    {"load", "load a b", "'load' takes exactly one FILE, got 2 (usage: load FILE)"},
    {"save", "save", "'save' takes exactly one FILE, got 0 (usage: save FILE)"},
    {"save", "save a b", "'save' takes exactly one FILE, got 2 (usage: save FILE)"},
    {"undo", "undo 2", "'undo' takes no arguments, got 1 (usage: undo)"},
    {"explain", "explain", "'explain' takes on, lines or off, got 0 (usage: explain on|lines|off)"},
    {"explain", "explain on off", "'explain' takes on, lines or off, got 2 (usage: explain on|lines|off)"},
    {"walk", "walk", "'walk' takes one ORDER: inorder, preorder, postorder or levelorder, got 0 (usage: walk ORDER)"},
    {"walk", "walk inorder preorder",
     "'walk' takes one ORDER: inorder, preorder, postorder or levelorder, got 2 (usage: walk ORDER)"},
    {"help", "help a b", "'help' takes at most one COMMAND, got 2 (usage: help [COMMAND])"},
    {"quit", "quit now", "'quit' takes no arguments, got 1 (usage: quit)"},
};

TEST_F(InterpreterTest, EveryCommandRefusesAWrongNumberOfWords) {
    for (const Command& command : commands()) {
        // Looks for at least one row for each command before any line is run, and names the
        // command that has none.
        EXPECT_TRUE(std::any_of(kWordCountCases.begin(), kWordCountCases.end(),
                                [&command](const WordCountCase& c) { return c.command == command.name; }))
            << "no case for " << command.name;
    }
    Console console;
    (void)printed(console, startLine());
    const std::string shapeBefore = shapeOf(console.interpreter.tree());
    for (const WordCountCase& c : kWordCountCases) {
        LineOutcome outcome;
        EXPECT_EQ(printed(console, c.line, &outcome), "") << c.line;
        EXPECT_EQ(outcome.kind, LineOutcome::Kind::Failed) << c.line;
        EXPECT_EQ(outcome.message, "wrong number of words: " + c.message);
    }
    // Checked once after the whole table, as none of the refused lines may have changed the tree.
    EXPECT_EQ(shapeOf(console.interpreter.tree()), shapeBefore);
}

// TREESHELL_DATA_DIR has to be defined when this is compiled, as the directory that holds the
// expected help texts.
std::string dataFile(const std::string& name) {
    return treelib_test::readFile(std::filesystem::path(TREESHELL_DATA_DIR) / name);
}

TEST_F(InterpreterTest, HelpIsTheTextOfTheGoldenFiles) {
    Console console;
    EXPECT_EQ(printed(console, "help"), dataFile("help.out"));
    std::string eachCommand;
    for (const Command& command : commands()) {
        eachCommand += printed(console, "help " + std::string(command.name));
    }
    // The help texts are joined in the order of commands(), so adding or moving an entry, as well
    // as rewording one, calls for the same change in help_commands.out.
    EXPECT_EQ(eachCommand, dataFile("help_commands.out"));
}

}  // namespace
}  // namespace treeshell
