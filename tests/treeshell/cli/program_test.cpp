// The built treeshell program as a user runs it: scripts against their
// expected transcripts byte for byte, every kind of bad input, the command
// line, output that cannot be written and a refused allocation.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "file_text.h"
#include "process_capture.h"
#include "scratch_dir.h"
#include "test_names.h"
#include "treelib/version.h"

namespace treeshell_test {
namespace {

namespace fs = std::filesystem;
using treelib_test::ChildResult;
using treelib_test::ProgramRun;
using treelib_test::readFile;
using treelib_test::writeFile;

// Joins a bare file name onto TREESHELL_DATA_DIR, which the build has to define. Both sides of a
// comparison come through here: the script that treeshell is given and the transcript its output
// is held against.
fs::path dataFile(const std::string& name) { return fs::path(TREESHELL_DATA_DIR) / name; }

// A directory of the test's own, removed afterwards.
using WorkDir = treelib_test::ScratchDir;

// How to start treeshell.
struct Start {
    // Takes what every run must state; the other members keep their defaults until a test sets
    // them. It is not explicit, so a call such as runTreeshell({{"-q", "bad.tree"}, dir.path()})
    // can build a Start from nested braces. Marking it explicit would stop those calls from
    // compiling.
    Start(std::vector<std::string> args, fs::path dir) : arguments(std::move(args)), workDir(std::move(dir)) {}

    std::vector<std::string> arguments;    // not counting argv[0]
    fs::path workDir;                      // its working directory
    // With this default a run that is given no FILE meets the end of its input at once instead of
    // waiting on the terminal or pipe of whoever runs the tests.
    fs::path input = "/dev/null";          // its standard input
    std::string stdoutFile;                // when not empty, where standard output goes
    bool closeStdout = false;              // start with standard output closed
    bool stderrToStdout = false;           // standard error on standard output's file or pipe (2>&1)
    long memoryLimitKiB = 0;               // when not 0, the limit of its address space (ulimit -v)
    int timeLimitSeconds = 0;              // when not 0, it is killed after this long (timeout -s KILL)
    long fileLimitBlocks = 0;              // when not 0, the largest file it may write, in 512-byte blocks (ulimit -f)
    // Left empty, it keeps the LANG and LC_* variables of the person running the tests away from
    // treeshell, so the expected texts can be English unless a case asks for another language.
    std::vector<std::string> environment;  // its whole environment, "NAME=value" (none unless given)
};

// Runs treeshell through the shell, which sets the working directory and
// standard input before it becomes treeshell.
ChildResult runTreeshell(const Start& start) {
    // Collects the text that goes before the program in the shell command. With all three limits
    // set, for example 200000 KiB, 1024 blocks and 20 seconds, it ends up as "ulimit -v 200000;
    // ulimit -f 1024; exec timeout -s KILL 20 ". The limits are set in the shell itself and pass
    // on to whatever it becomes.
    std::string limit = start.memoryLimitKiB > 0 ? "ulimit -v " + std::to_string(start.memoryLimitKiB) + "; " : "";
    if (start.fileLimitBlocks > 0) {
        limit += "ulimit -f " + std::to_string(start.fileLimitBlocks) + "; ";
    }
    // This part has to come last. The ulimit parts are whole commands that end in a semicolon,
    // while timeout takes the words after it as the command to run. It brings its own exec,
    // because timeout starts programs and could not run the shell's built-in exec.
    if (start.timeLimitSeconds > 0) {
        limit += "exec timeout -s KILL " + std::to_string(start.timeLimitSeconds) + " ";
    }
    // The shell already has its standard output in place when it reads this, so standard error
    // becomes a copy of wherever that leads, be it a file or the capturing pipe.
    const std::string joined = start.stderrToStdout ? " 2>&1" : "";
    // The script text is fixed apart from the limits; paths and arguments travel as quoted
    // positional parameters, so blanks, line breaks and control bytes in them arrive unchanged.
    // "sh" fills $0, and shift 3 leaves treeshell's own arguments in "$@". A failed cd ends in
    // 125, a status that no test here expects. Because exec replaces the shell, the exit status or
    // signal seen by the caller is that of the program and not the shell's account of it.
    std::vector<std::string> arguments{"-c",
                                       "dir=$1 input=$2 program=$3; shift 3; cd \"$dir\" || exit 125; " + limit +
                                           (start.timeLimitSeconds > 0 ? "" : "exec ") +
                                           "\"$program\" \"$@\" <\"$input\"" + joined,
                                       "sh",
                                       start.workDir.string(),
                                       start.input.string(),
                                       TREESHELL_PATH};
    // These must follow the three fixed parameters, since the script takes the first three off by
    // position.
    arguments.insert(arguments.end(), start.arguments.begin(), start.arguments.end());
    // Environment, output file and closed output are applied to the shell, and treeshell inherits
    // them through exec.
    return treelib_test::runProgram(
        ProgramRun{"/bin/sh", arguments, start.environment, start.stdoutFile, start.closeStdout});
}

// Works on its own copy and hands it back, so a test can wrap a braced Start inside the call to
// runTreeshell without naming a variable.
Start withStdout(Start start, const std::string& file) {
    start.stdoutFile = file;
    return start;
}

Start withStdoutClosed(Start start) {
    start.closeStdout = true;
    return start;
}

// The error text of such a run arrives in stdoutText, in the order it was written, and stderrText
// stays empty.
Start withStderrOnStdout(Start start) {
    start.stderrToStdout = true;
    return start;
}

// What a run without -q prints after "append NAME" on the empty tree.
std::string drawingOfOne(const std::string& name) { return "|--" + name + "\n    |--NULL\n    |--NULL\n"; }

// The first line where `actual` and `expected` part, for a readable failure.
std::string firstDifference(const std::string& actual, const std::string& expected) {
    // Lines count from 1, as in an editor. `start` is where the current line begins, and one index
    // serves both texts because they are equal up to the point where the loop stops.
    std::size_t line = 1;
    std::size_t start = 0;
    for (std::size_t i = 0; i < std::min(actual.size(), expected.size()) && actual[i] == expected[i]; ++i) {
        if (actual[i] == '\n') {
            ++line;
            start = i + 1;
        }
    }
    auto lineAt = [start](const std::string& text) { return text.substr(start, text.find('\n', start) - start); };
    return "line " + std::to_string(line) + ": got \"" + lineAt(actual) + "\", expected \"" + lineAt(expected) + "\"";
}

// ---- Scripts and their transcripts ---------------------------------------

struct ScriptCase {
    const char* label;
    std::string script;                 // in tests/treeshell/data
    std::vector<std::string> options;   // before the FILE
    bool fromStdin;                     // the script on standard input: FILE absent, or "-" in `options`
    std::string expected;               // in tests/treeshell/data
    // From here on the members have initializers, so a row of the table can end after `expected`
    // and leave the rest empty. A row that needs a later member has to fill the ones between,
    // which is why some rows pass "" twice before their error.
    std::vector<std::string> inputs{};  // files of tests/treeshell/data copied to the working directory first
    std::string written{};              // a file the script writes in the working directory, if any
    std::string writtenExpected{};      // in tests/treeshell/data: what `written` must hold
    // Starts at the colon before the line number, for example ":11: nothing to undo\n", because
    // the test puts the script's name in front, and that name differs between a file and standard
    // input.
    std::string error{};                // when not empty, the run fails with "treeshell: SCRIPT" and this
};

using treelib_test::PrintTo;

class Scripts : public ::testing::TestWithParam<ScriptCase> {};

// One run per row, in a fresh directory, so files a script saves or draws cannot meet those of
// another row and the data directory is not written to.
TEST_P(Scripts, PrintTheExpectedTranscript) {
    const ScriptCase& c = GetParam();
    const WorkDir dir;
    // Options go in first and the script's path is added behind them. For standard input nothing
    // is added, and a row that wants "-" has it among its options already.
    Start start{c.options, dir.path()};
    if (c.fromStdin) {
        start.input = dataFile(c.script);
    } else {
        start.arguments.push_back(dataFile(c.script).string());
    }
    // Copied before the run, under their plain names, so that a script can load them relative to
    // where it runs.
    for (const std::string& input : c.inputs) {
        fs::copy_file(dataFile(input), dir.path() / input);
    }
    const ChildResult result = runTreeshell(start);
    const std::string expected = readFile(dataFile(c.expected));
    if (c.error.empty()) {
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(result.stderrText, "");
    } else {
        EXPECT_EQ(result.exitStatus, 1);
        // The whole text is compared, so a second line or a stray warning fails the test as well.
        // The message shows the script as it was named on the command line, here the full data
        // path, or <stdin> when there was no file name to show.
        EXPECT_EQ(result.stderrText,
                  "treeshell: " + (c.fromStdin ? std::string("<stdin>") : dataFile(c.script).string()) + c.error);
    }
    if (!c.written.empty()) {
        // Both sides are read as files, so a row that names `written` has to name
        // `writtenExpected` too. The check also runs for scripts that end in an error.
        EXPECT_EQ(readFile(dir.path() / c.written), readFile(dataFile(c.writtenExpected)));
    }
    // Size and content are checked apart, and the content through EXPECT_TRUE, so that a failure
    // prints two numbers and the first differing line. EXPECT_EQ on the strings would print both
    // transcripts in full.
    EXPECT_EQ(result.stdoutText.size(), expected.size());
    EXPECT_TRUE(result.stdoutText == expected) << firstDifference(result.stdoutText, expected);
    // Goes by the script and not by the label, so it covers the four rows that run
    // every_command.tree. The picture is tested for its opening and closing tags, which shows that
    // it was written to its end, not what it looks like.
    if (c.script == "every_command.tree") {
        // Its "svg every_command.svg" wrote a whole picture where it ran.
        const std::string picture = readFile(dir.path() / "every_command.svg");
        EXPECT_NE(picture.find("<svg"), std::string::npos);
        EXPECT_NE(picture.find("</svg>"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Transcripts, Scripts,
    ::testing::Values(
        ScriptCase{"EveryCommand", "every_command.tree", {}, false, "every_command.out"},
        ScriptCase{"EveryCommandQuiet", "every_command.tree", {"-q"}, false, "every_command.quiet.out"},
        ScriptCase{"EveryCommandOnStdin", "every_command.tree", {}, true, "every_command.out"},
        ScriptCase{
            "EveryCommandOnStdinAsDash", "every_command.tree", {"--quiet", "-"}, true, "every_command.quiet.out"},
        ScriptCase{"QuotingAndBytes", "quoting.tree", {}, false, "quoting.out"},
        ScriptCase{"CrLfLineEnds", "crlf.tree", {}, false, "crlf.out"},
        ScriptCase{"CrLfLineEndsOnStdin", "crlf.tree", {}, true, "crlf.out"},
        ScriptCase{"EchoWithNotes", "echo_notes.tree", {"--echo"}, false, "echo_notes.out"},
        ScriptCase{"EchoWithNotesQuietOnStdin", "echo_notes.tree", {"-q", "-e"}, true, "echo_notes.quiet.out"},
        ScriptCase{"Load", "load.tree", {}, false, "load.out", {"names_crlf.txt"}},
        ScriptCase{"ByteOrderMarksAndNamesInMessages",
                   "bom_names.tree",
                   {"-e"},
                   false,
                   "bom_names.out",
                   {"names_bom.txt"},
                   "",
                   "",
                   ":11: svg: unknown option '--tidi' (svg takes --tidy)\n"},
        ScriptCase{"ByteOrderMarksOnStdin",
                   "bom_names.tree",
                   {"-e"},
                   true,
                   "bom_names.out",
                   {"names_bom.txt"},
                   "",
                   "",
                   ":11: svg: unknown option '--tidi' (svg takes --tidy)\n"},
        ScriptCase{"SaveThenLoadRebuildsTheShape",
                   "save_load.tree",
                   {"-q"},
                   false,
                   "save_load.out",
                   {},
                   "kept.names",
                   "save_load.names"},
        ScriptCase{"ExplainEveryCommand",
                   "explain.tree",
                   {"-q", "-e", "--explain"},
                   false,
                   "explain.out",
                   {"explain_names.txt"}},
        ScriptCase{"ExplainEveryCommandInGerman",
                   "explain.tree",
                   {"-q", "-e", "--explain", "--lang", "de"},
                   true,
                   "explain.de.out",
                   {"explain_names.txt"}},
        ScriptCase{"ExplainWithTheAlgorithmsLines",
                   "explain_lines.tree",
                   {"-q", "-e", "--explain-lines"},
                   false,
                   "explain_lines.out",
                   {"explain_names.txt"}},
        ScriptCase{"ExplainWithTheAlgorithmsLinesInGerman",
                   "explain_lines.tree",
                   {"-q", "-e", "--explain-lines", "--lang", "de"},
                   true,
                   "explain_lines.de.out",
                   {"explain_names.txt"}},
        ScriptCase{
            "WalksInEveryOrder", "walks.tree", {"-q", "-e"}, false, "walks.out", {}, "kept.names", "walks.names"},
        ScriptCase{"WalksExplained",
                   "walks.tree",
                   {"-q", "-e", "--explain"},
                   false,
                   "walks.explain.out",
                   {},
                   "kept.names",
                   "walks.names"},
        ScriptCase{"WalksExplainedInGerman",
                   "walks.tree",
                   {"-q", "-e", "--explain", "--lang", "de"},
                   false,
                   "walks.explain.de.out",
                   {},
                   "kept.names",
                   "walks.names"},
        ScriptCase{"UndoBackToTheEmptyTreeAndOneTooFar",
                   "undo.tree",
                   {"-e"},
                   false,
                   "undo.out",
                   {},
                   "",
                   "",
                   ":11: nothing to undo\n"}),
    treelib_test::labelOf);

// ---- Bad input --------------------------------------------------------------

struct BadInputCase {
    const char* label;
    // Usually goes on with one more command after the bad line, so that a run which failed to stop
    // would show itself by extra output.
    std::string script;  // run as bad.tree in the working directory
    bool fromStdin;      // run as standard input instead
    // What the lines before the bad one print. Rows run with -q, so changes to the tree add
    // nothing here and commands such as card add their result.
    std::string stdoutText;
    std::string stderrText;                                    // the whole of it, one line
    std::vector<std::pair<std::string, std::string>> files{};  // name and content, written beside bad.tree first
};

class BadInput : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(BadInput, StopsWithOneLineNamingTheLine) {
    const BadInputCase& c = GetParam();
    const WorkDir dir;
    writeFile(dir.path() / "bad.tree", c.script);
    // Made for each row although LoadDirectory is the one that loads it; the others do not notice
    // it.
    fs::create_directory(dir.path() / "a directory");
    for (const auto& [name, content] : c.files) {
        writeFile(dir.path() / name, content);
    }
    Start start{{"-q"}, dir.path()};
    if (c.fromStdin) {
        start.input = dir.path() / "bad.tree";
    } else {
        start.arguments.emplace_back("bad.tree");
    }
    const ChildResult result = runTreeshell(start);
    // A script that fails while running gives 1. Status 2 belongs to a bad command line, which
    // UsageErrors checks.
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.stdoutText, c.stdoutText);
    EXPECT_EQ(result.stderrText, c.stderrText);
}

// 1048576 letters. The round brackets matter: with braces the two values would be taken as a list
// of characters.
const std::string kMebibyte(1U << 20U, 'x');

// Columns count bytes from 1. In 'append "a b' the quote is the eighth byte, hence column 8; in
// 'append "a\\tb"' the backslash is the tenth. Texts that hold a zero byte are built with their
// length, 22 and 13, since a plain literal would be cut at that byte, and the length must be
// changed along with the text. Doubled backslashes put an escape into the script for treeshell to
// decode, not the byte itself.
INSTANTIATE_TEST_SUITE_P(
    Scripts, BadInput,
    ::testing::Values(
        BadInputCase{"UnknownCommand", "append a\n# comment\n\ncard\nApend b\ncard\n", false, "1\n",
                     "treeshell: bad.tree:5: unknown command 'Apend'; did you mean 'append'?\n"},
        BadInputCase{"UnknownCommandOnStdin", "card\nsortToBalanse\ncard\n", true, "0\n",
                     "treeshell: <stdin>:2: unknown command 'sortToBalanse'; did you mean 'sortToBalance'?\n"},
        BadInputCase{
            "UnknownCommandOfAMebibyte", "card\n" + kMebibyte + "\ncard\n", false, "0\n",
            "treeshell: bad.tree:2: unknown command '" + kMebibyte.substr(0, 40) + "...' (help lists the commands)\n"},
        BadInputCase{"TooManyWords", "append a\nord a b\ncard\n", false, "",
                     "treeshell: bad.tree:2: wrong number of words: 'ord' takes exactly one NAME, got 2 (usage: ord "
                     "NAME)\n"},
        BadInputCase{"TooFewWords", "removePartTree\n", false, "",
                     "treeshell: bad.tree:1: wrong number of words: 'removePartTree' needs at least one NAME, got 0 "
                     "(usage: removePartTree NAME...)\n"},
        BadInputCase{"UnterminatedQuote", "card\nappend \"a b\ncard\n", false, "0\n",
                     "treeshell: bad.tree:2: unterminated quote: the word that starts at column 8 has no closing "
                     "quote\n"},
        BadInputCase{"BadEscape", "append \"a\\tb\"\ncard\n", false, "",
                     "treeshell: bad.tree:1: bad escape '\\t' at column 10: inside quotes only \\\", \\\\ and \\xHH "
                     "are escapes\n"},
        BadInputCase{"EscapedZero", "append \"\\x00\"\ncard\n", false, "",
                     "treeshell: bad.tree:1: bad escape '\\x00' at column 9: a name cannot hold the byte 0\n"},
        BadInputCase{"ZeroByte", std::string("card\nappend ab\0c\ncard\n", 22), false, "0\n",
                     "treeshell: bad.tree:2: byte 0 at column 10: a name cannot hold the byte 0\n"},
        BadInputCase{"QuoteInAWord", "append it\"s\n", false, "",
                     "treeshell: bad.tree:1: a quote inside a word at column 10: only a whole word can be quoted "
                     "(write \\\" inside quotes)\n"},
        BadInputCase{"CrLfLinesCount", "append a\r\n\r\ncard\r\nsvg\r\ncard\r\n", false, "1\n",
                     "treeshell: bad.tree:4: wrong number of words: 'svg' takes exactly one FILE, got 0 (usage: svg "
                     "[--tidy] FILE)\n"},
        BadInputCase{"SvgTidyWithoutFile", "append a\nsvg --tidy\n", false, "",
                     "treeshell: bad.tree:2: wrong number of words: 'svg' takes exactly one FILE, got 0 (usage: svg "
                     "[--tidy] FILE)\n"},
        BadInputCase{"SvgUnknownOption", "append a\nsvg --foo x.svg\n", false, "",
                     "treeshell: bad.tree:2: svg: unknown option '--foo' (svg takes --tidy)\n"},
        BadInputCase{"LastLineWithoutLineEnd", "card\nquit now", false, "0\n",
                     "treeshell: bad.tree:2: wrong number of words: 'quit' takes no arguments, got 1 (usage: "
                     "quit)\n"},
        BadInputCase{"LoadMissingFile", "append a\nload names.txt\ncard\n", false, "",
                     "treeshell: bad.tree:2: load: cannot read 'names.txt': No such file or directory\n"},
        BadInputCase{"LoadDirectory", "load \"a directory\"\n", false, "",
                     "treeshell: bad.tree:1: load: cannot read 'a directory': Is a directory\n"},
        BadInputCase{"LoadByteZeroChangesNothing",
                     "append x\nload names.txt\ncard\n",
                     false,
                     "",
                     "treeshell: bad.tree:2: load: names.txt:3: a name cannot hold the byte 0\n",
                     {{"names.txt", std::string("a\r\nb\r\nc\0d\r\ne\n", 13)}}},
        BadInputCase{"LoadPathWithControlBytes", "load \"no\\x0Asuch\\x1B[31m\"\n", false, "",
                     "treeshell: bad.tree:1: load: cannot read 'no\\x0Asuch\\x1B[31m': No such file or directory\n"},
        BadInputCase{"SaveANameWithALineBreak", "append a \"b\\x0Dc\" d\nsave kept.names\ncard\n", false, "",
                     "treeshell: bad.tree:2: save: the name 'b\\x0Dc' holds a line break and cannot be saved as a "
                     "line; nothing was written\n"},
        BadInputCase{"SaveTheEmptyName", "append a \"\"\nsave kept.names\n", false, "",
                     "treeshell: bad.tree:2: save: the name '' is blank and cannot be saved as a line; nothing was "
                     "written\n"},
        BadInputCase{"SaveIntoAMissingDirectory", "append a\nsave no/such/dir\n", false, "",
                     "treeshell: bad.tree:2: save: cannot write 'no/such/dir': No such file or directory\n"},
        BadInputCase{"UndoAtTheStart", "card\nundo\n", false, "0\n", "treeshell: bad.tree:2: nothing to undo\n"},
        BadInputCase{"WalkWithoutOrder", "append b a\nwalk inorder\nwalk\ncard\n", false, "a\nb\n",
                     "treeshell: bad.tree:3: wrong number of words: 'walk' takes one ORDER: inorder, preorder, "
                     "postorder or levelorder, got 0 (usage: walk ORDER)\n"},
        BadInputCase{"WalkOfTwoOrders", "walk inorder preorder\n", false, "",
                     "treeshell: bad.tree:1: wrong number of words: 'walk' takes one ORDER: inorder, preorder, "
                     "postorder or levelorder, got 2 (usage: walk ORDER)\n"},
        BadInputCase{"WalkOrderMisspelt", "append a\nwalk PostOrdr\n", false, "",
                     "treeshell: bad.tree:2: walk: inorder, preorder, postorder or levelorder, not 'PostOrdr'; did "
                     "you mean 'postorder'?\n"},
        BadInputCase{"WalkOrderUnknown", "append a\nwalk sideways\n", false, "",
                     "treeshell: bad.tree:2: walk: inorder, preorder, postorder or levelorder, not 'sideways'\n"},
        BadInputCase{"WalkOrderWithControlBytes", "walk \"in\\x1B[31m\"\n", false, "",
                     "treeshell: bad.tree:1: walk: inorder, preorder, postorder or levelorder, not "
                     "'in\\x1B[31m'\n"},
        BadInputCase{"AnOrderAloneIsNoCommand", "levelorder\n", false, "",
                     "treeshell: bad.tree:1: unknown command 'levelorder'; did you mean 'walk'?\n"}),
    treelib_test::labelOf);

// A directory can be opened as standard input, and the failure comes with the first read. So it is
// reported like an error in a script, with a line number and status 1, while a directory named as
// FILE is refused as a bad command line with status 2.
TEST(BadInput, AStandardInputThatIsADirectoryIsAReadErrorOfItsFirstLine) {
    const WorkDir dir;
    // No FILE and "-" must behave alike. The number of arguments, 0 or 1, tells in a failure which
    // of the two it was.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, std::vector<std::string>{"-"}}) {
        Start start{arguments, dir.path()};
        start.input = dir.path();
        const ChildResult result = runTreeshell(start);
        EXPECT_EQ(result.exitStatus, 1) << arguments.size();
        EXPECT_EQ(result.stdoutText, "") << arguments.size();
        EXPECT_EQ(result.stderrText, "treeshell: <stdin>:1: read error: Is a directory\n") << arguments.size();
    }
}

// ---- load reads regular files only ------------------------------------------

// What load is given, made in the working directory (or a path of the
// system), and how it is refused.
struct NoRegularFileCase {
    const char* label;
    // Goes into the script without quotes, so it must be a single word. A system path is absolute;
    // the others are relative to the working directory.
    std::string path;                    // given to load
    // A plain function pointer; the lambdas in the table capture nothing and so convert to it.
    void (*make)(const fs::path& path);  // makes `path` in the working directory; null for a path of the system
    std::string reason;  // after "cannot read 'PATH': ", or the whole message after "load: " when it starts with PATH
};

// GoogleTest finds this through the namespace of the type and uses it to show the parameter.
// Without it a struct like this would be printed as its raw bytes.
void PrintTo(const NoRegularFileCase& c, std::ostream* out) { *out << c.label; }

class LoadRefuses : public ::testing::TestWithParam<NoRegularFileCase> {};

// Each is refused within a few seconds, before the tree changes: nothing
// blocks on a FIFO without a writer, no device is read without end, and a
// sparse file of a gibibyte is neither read whole nor held in memory (the
// program runs within 200 MB of address space, unless sanitized).
TEST_P(LoadRefuses, AnythingButARegularFileQuicklyWithTheTreeKept) {
    const NoRegularFileCase& c = GetParam();
    const WorkDir dir;
    // A row with null names something the system already has, so there is nothing to create.
    if (c.make != nullptr) {
        c.make(dir.path() / c.path);
    }
    writeFile(dir.path() / "bad.tree", "append Keep\nload " + c.path + "\nappend Lost\n");
    Start start{{"bad.tree"}, dir.path()};
    // A safety net, well above the 5 seconds asserted below: a program stuck on a FIFO is killed
    // and the test fails, instead of holding up the whole suite.
    start.timeLimitSeconds = 20;
    // 1024 blocks of 512 bytes are 512 KiB, so a mistaken copy of the input into a file would be
    // stopped early.
    start.fileLimitBlocks = 1024;  // it writes no file
#ifndef TREESHELL_SANITIZED
    // The sparse files have about 1048576 KiB, more than five times this limit, so reading or
    // mapping one whole could not succeed. Sanitized builds go without the limit because their
    // runtime reserves far more address space than this.
    start.memoryLimitKiB = 200000;  // far less than the sparse files' size
#endif
    // The steady clock does not jump when the system time is set. The span includes starting the
    // shell, timeout and treeshell.
    const auto began = std::chrono::steady_clock::now();
    const ChildResult result = runTreeshell(start);
    const auto took = std::chrono::steady_clock::now() - began;
    EXPECT_EQ(result.exitStatus, 1) << "signal " << result.signal;
    // Run without -q, so the drawing after the first append is the whole output. Any drawing after
    // the failed load would show up here.
    EXPECT_EQ(result.stdoutText, drawingOfOne("Keep"));
    // Two forms of message. For names.fifo the reason follows "cannot read 'names.fifo': ". The
    // reason "big.names:1: a name cannot hold the byte 0" already starts with the path, because
    // the file was opened and the fault lies in its first line, so it is used as it stands.
    const std::string message = c.reason.starts_with(c.path) ? c.reason : "cannot read '" + c.path + "': " + c.reason;
    EXPECT_EQ(result.stderrText, "treeshell: bad.tree:2: load: " + message + "\n");
    EXPECT_LT(took, std::chrono::seconds(5));
}

// ASSERT_EQ needs a function that returns void, which suits `make`. When it fails it leaves this
// helper and not the test that called it. The mode gives the owner read and write access, so
// permissions are not what load trips over.
void makeFifo(const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << std::strerror(errno); }

// A sparse file of `size` bytes: one hole, no block written.
void makeSparse(const fs::path& path, off_t size) {
    // truncate needs a file that exists, so an empty one is made first. Growing it then adds a
    // hole that reads as zero bytes.
    writeFile(path, "");
    ASSERT_EQ(truncate(path.c_str(), size), 0) << std::strerror(errno);
}

// 1073741824 bytes. One is shifted as an off_t, so sizes computed from it keep the type that
// truncate takes.
constexpr off_t kGibibyte = off_t{1} << 30;

INSTANTIATE_TEST_SUITE_P(
    Files, LoadRefuses,
    ::testing::Values(NoRegularFileCase{"FifoWithoutWriter", "names.fifo", &makeFifo,
                                        "a pipe (FIFO), not a regular file"},
                      NoRegularFileCase{"DevZero", "/dev/zero", nullptr, "a device, not a regular file"},
                      NoRegularFileCase{"DevUrandom", "/dev/urandom", nullptr, "a device, not a regular file"},
                      NoRegularFileCase{"Directory", "names.d",
                                        [](const fs::path& path) { fs::create_directory(path); }, "Is a directory"},
                      NoRegularFileCase{"SparseOverTheLimit", "big.names",
                                        [](const fs::path& path) { makeSparse(path, kGibibyte + 1); },
                                        "1073741825 bytes, more than load reads (1 GiB)"},
                      NoRegularFileCase{"SparseAtTheLimitByItsFirstZero", "big.names",
                                        [](const fs::path& path) { makeSparse(path, kGibibyte); },
                                        "big.names:1: a name cannot hold the byte 0"}),
    treelib_test::labelOf);

TEST(BadInput, AnUnwritablePictureStopsTheRunWithThePicturesWritersMessage) {
    const WorkDir dir;
    writeFile(dir.path() / "bad.tree", "append a\nsvg no/such/dir/a.svg\ncard\n");
    const ChildResult result = runTreeshell({{"-q", "bad.tree"}, dir.path()});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.stdoutText, "");
    // rfind from position 0 can match at the very start or not at all, which makes it a test for a
    // prefix.
    EXPECT_EQ(result.stderrText.rfind("treeshell: bad.tree:2: ", 0), 0U) << result.stderrText;
    EXPECT_NE(result.stderrText.find("'no/such/dir/a.svg'"), std::string::npos) << result.stderrText;
    // The first line end is also the last byte, so the text is a single line. Empty text would
    // pass this comparison as well, npos against 0 - 1, so it relies on the checks above that
    // demand some text.
    EXPECT_EQ(result.stderrText.find('\n'), result.stderrText.size() - 1) << result.stderrText;
}

TEST(BadInput, APicturePathWithControlBytesIsShownOnOneLine) {
    const WorkDir dir;
    // The script holds the escapes as text. Treeshell decodes them into a real line break and a
    // real escape byte for the path and has to encode them again in the message.
    writeFile(dir.path() / "bad.tree", "svg \"/nonexistent/a\\x0Ab\\x1B[31mRED\"\n");
    const ChildResult result = runTreeshell({{"bad.tree"}, dir.path()});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_NE(result.stderrText.find("'/nonexistent/a\\x0Ab\\x1B[31mRED'"), std::string::npos) << result.stderrText;
    EXPECT_EQ(result.stderrText.find('\n'), result.stderrText.size() - 1) << result.stderrText;
    // A raw escape byte in the message could change colours or move the cursor in the terminal
    // that shows it.
    EXPECT_EQ(result.stderrText.find('\x1B'), std::string::npos) << result.stderrText;
}

// Here the bytes are real, in the file name and in the argument, and the expected message shows
// them as \x1B and \x0A. With the line break left raw, the message would fall into two lines.
TEST(BadInput, AScriptNameWithControlBytesIsShownOnOneLine) {
    const WorkDir dir;
    writeFile(dir.path() / "bad\x1B[1m\n.tree", "bogus\n");
    const ChildResult result = runTreeshell({{"bad\x1B[1m\n.tree"}, dir.path()});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.stderrText,
              "treeshell: bad\\x1B[1m\\x0A.tree:1: unknown command 'bogus' (help lists the commands)\n");
}

// The second name holds a line break, which save refuses because it stores one name to a line. The
// file from before must keep its content.
TEST(BadInput, AFailedSaveLeavesTheEarlierFileAsItWas) {
    const WorkDir dir;
    writeFile(dir.path() / "kept.names", "earlier\n");
    writeFile(dir.path() / "bad.tree", "append a \"b\\x0Ac\"\nsave kept.names\n");
    const ChildResult result = runTreeshell({{"-q", "bad.tree"}, dir.path()});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(readFile(dir.path() / "kept.names"), "earlier\n");
    // Two entries, kept.names and bad.tree: a failed save may not leave a partly written or
    // temporary file beside them.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

TEST(BadInput, AnErrorLeavesNoTreeDrawnAfterIt) {
    const WorkDir dir;
    writeFile(dir.path() / "bad.tree", "append b\nappend \"c\nappend a\n");
    const ChildResult result = runTreeshell({{"bad.tree"}, dir.path()});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.stdoutText, "|--b\n    |--NULL\n    |--NULL\n");
    EXPECT_EQ(result.stderrText,
              "treeshell: bad.tree:2: unterminated quote: the word that starts at column 8 has no closing quote\n");
}

// The two names differ in one added byte at the far end. isIn asks with a capital Y for the name
// stored with a small one and gets 1, so case is ignored as far as the last byte, and card counts
// 2 names.
TEST(BadInput, ANameOfAMebibyteIsANameLikeAnyOther) {
    const WorkDir dir;
    writeFile(dir.path() / "long.tree", "append " + kMebibyte + "\nappend \"" + kMebibyte + "y\"\nisIn " + kMebibyte +
                                            "Y\nord " + kMebibyte + "\ncard\n");
    const ChildResult result = runTreeshell({{"-q", "long.tree"}, dir.path()});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.stdoutText, "1\n1\n2\n");
    EXPECT_EQ(result.stderrText, "");

    // Its drawing, over a mebibyte, is announced after each change, and
    // "output" draws it.
    const ChildResult announced = runTreeshell({{"long.tree"}, dir.path()});
    EXPECT_EQ(announced.exitStatus, 0);
    // The size is the name's 1048576 bytes plus 28: "|--" and a line end make 4, and the two NULL
    // lines have 12 each. The text is cut at its first line end because the script's later
    // commands print more.
    EXPECT_EQ(announced.stdoutText.substr(0, announced.stdoutText.find('\n') + 1),
              "(the drawing of 1 name, depth 1, would be 1048604 bytes: not shown; \"output\" draws it)\n");
    writeFile(dir.path() / "drawn.tree", "append " + kMebibyte + "\noutput\n");
    // -q silences the drawing after a change and not the output command, so the full drawing is
    // all that appears.
    const ChildResult drawn = runTreeshell({{"-q", "drawn.tree"}, dir.path()});
    EXPECT_EQ(drawn.exitStatus, 0);
    EXPECT_EQ(drawn.stdoutText, "|--" + kMebibyte + "\n    |--NULL\n    |--NULL\n");
}

// Random bytes, with a command name here and there so that some lines run.
std::string garbage(unsigned seed) {
    // mt19937 gives the same numbers for the same seed with any standard library, so a seed named
    // in a failure brings back the same script. Plain remainders are used, since the results of
    // the standard distributions may differ between libraries.
    std::mt19937 random(seed);
    const std::vector<std::string> words{"append ", "removeTree ", "ord ", "sortToBalance\n", "output\n", "\"", "\\x"};
    std::string text;
    // Looks at the length before adding, so the text can pass 4096 by a part of the last piece;
    // the longest piece has 14 bytes.
    while (text.size() < 4096) {
        // Of 16 values, 0 to 6 pick one of the seven words, 7 to 9 a line end and 10 to 15 a
        // random byte, which may be zero. Adding a word takes its share from the line ends, and
        // with more than ten words no line end would be picked here any more.
        const unsigned pick = random() % 16;
        if (pick < words.size()) {
            text += words[pick];
        } else if (pick < 10) {
            text += '\n';
        } else {
            text += static_cast<char>(random() % 256);
        }
    }
    return text;
}

TEST(BadInput, BinaryGarbageEndsInAResultOrOneErrorLine) {
    const WorkDir dir;
    for (unsigned seed = 1; seed <= 24; ++seed) {
        writeFile(dir.path() / "garbage", garbage(seed));
        // Even seeds run quietly and odd ones draw after each change. "--" stands in as an option
        // that alters nothing here, so both forms have the same number of arguments.
        const ChildResult result = runTreeshell({{seed % 2 == 0 ? "-q" : "--", "garbage"}, dir.path()});
        // A crash would arrive as a signal. The exit status alone is then held to 0 or 1, and
        // standard error must fit it: empty for success, one line naming the script for failure.
        EXPECT_EQ(result.signal, 0) << "seed " << seed;
        EXPECT_TRUE(result.exitStatus == 0 || result.exitStatus == 1) << "seed " << seed;
        if (result.exitStatus == 0) {
            EXPECT_EQ(result.stderrText, "") << "seed " << seed;
        } else {
            EXPECT_EQ(result.stderrText.rfind("treeshell: garbage:", 0), 0U) << "seed " << seed;
            EXPECT_EQ(result.stderrText.find('\n'), result.stderrText.size() - 1) << "seed " << seed;
        }
    }
}

// ---- The command line -------------------------------------------------------

// The language of the captions, help and messages: from the environment
// (the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty),
// and --lang above it.
struct LanguageCase {
    const char* label;
    // The whole environment of the run; a variable not named here is unset.
    std::vector<std::string> environment;
    std::vector<std::string> options;
    bool german;
};

void PrintTo(const LanguageCase& c, std::ostream* out) { *out << c.label; }

class Languages : public ::testing::TestWithParam<LanguageCase> {};

// Starts the program directly and not through runTreeshell. No working directory is set that way,
// so the script is given by its full path.
TEST_P(Languages, ChooseTheCaptionsAndTheParagraphs) {
    const LanguageCase& c = GetParam();
    const WorkDir dir;
    writeFile(dir.path() / "a.tree", "append Mila Lina\nhelp card\nbogus\n");
    std::vector<std::string> arguments = c.options;
    // The row's options come first. -q keeps drawings out, so the output begins with the
    // explanations of the first append.
    arguments.insert(arguments.end(), {"-q", "--explain", (dir.path() / "a.tree").string()});
    const ChildResult result =
        treelib_test::runProgram(ProgramRun{TREESHELL_PATH, arguments, c.environment, {}, false});
    // Three lines from --explain while the two names go in, then the start of what help card
    // prints. That covers the captions and the paragraphs in one run.
    const std::string english =
        "  = Mila becomes the root of the empty tree\n"
        "  = Lina < Mila: left\n"
        "  = Lina becomes the left child of Mila\n"
        "card: print the number of names\n"
        "Prints the number of names in the tree";
    const std::string german =
        "  = Mila wird die Wurzel des leeren Baums.\n"
        "  = Lina < Mila: Es geht links weiter.\n"
        "  = Lina wird das linke Kind von Mila.\n"
        "card: die Anzahl der Namen ausgeben\n"
        "Gibt die Anzahl der Namen im Baum aus";
    // Compares as many bytes as the expected text has, because the help paragraph goes on after
    // it.
    EXPECT_EQ(result.stdoutText.substr(0, (c.german ? german : english).size()), c.german ? german : english);
    // Messages in the same language; the program's own prefix stays.
    const std::string_view message = c.german ? ": unbekannter Befehl 'bogus'" : ": unknown command 'bogus'";
    // Searches inside the message, as it begins with the path of the scratch directory, which the
    // test does not spell out.
    EXPECT_NE(result.stderrText.find(message), std::string::npos) << result.stderrText;
}

// In LcAllBeforeTheOthers LC_ALL=C is looked at first and is not empty, so English wins over two
// German settings. In EmptyLcAllIsPassedOver LC_ALL is empty and LC_MESSAGES unset, so LANG
// decides for German. The country and the encoding do not matter: de_AT and de_CH.UTF-8 count as
// German.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, Languages,
    ::testing::Values(LanguageCase{"NoEnvironment", {}, {}, false},
                      LanguageCase{"Lang", {"LANG=de_DE.UTF-8"}, {}, true},
                      LanguageCase{"LangEnglish", {"LANG=en_GB.UTF-8"}, {}, false},
                      LanguageCase{"LcMessagesBeforeLang", {"LANG=en_US", "LC_MESSAGES=de_AT"}, {}, true},
                      LanguageCase{"LcAllBeforeTheOthers", {"LANG=de_DE", "LC_MESSAGES=de_DE", "LC_ALL=C"}, {}, false},
                      LanguageCase{"EmptyLcAllIsPassedOver", {"LANG=de_DE", "LC_ALL="}, {}, true},
                      LanguageCase{
                          "LcAllGermanOverEnglish", {"LANG=C", "LC_MESSAGES=en_US", "LC_ALL=de_CH.UTF-8"}, {}, true},
                      LanguageCase{"LcMessagesCOverGermanLang", {"LANG=de_DE.UTF-8", "LC_MESSAGES=C"}, {}, false},
                      LanguageCase{"PosixIsEnglish", {"LANG=POSIX"}, {}, false},
                      LanguageCase{"OptionOverLcAll", {"LC_ALL=C"}, {"--lang", "de"}, true},
                      LanguageCase{"OptionGerman", {}, {"--lang", "de"}, true},
                      LanguageCase{"OptionOverTheEnvironment", {"LANG=de_DE.UTF-8"}, {"--lang", "en"}, false}),
    treelib_test::labelOf);

// A script's notes, help, picture and error message, pinned in each
// language: the language comes from --lang or the environment, LC_ALL=C
// above LANG keeps English, and what the picture's title says follows.
struct MessagesCase {
    const char* label;
    std::vector<std::string> environment;
    std::vector<std::string> options;
    std::string expected;  // in tests/treeshell/data: standard output and error as one
    std::string title;     // of the picture the script writes
};

void PrintTo(const MessagesCase& c, std::ostream* out) { *out << c.label; }

class Messages : public ::testing::TestWithParam<MessagesCase> {};

// The script is copied and run by its bare name, so its messages hold no directory and the
// transcript can be a fixed file. Joining the two streams also pins where the error stands among
// the output.
TEST_P(Messages, FollowTheLanguageInTheirTranscript) {
    const MessagesCase& c = GetParam();
    const WorkDir dir;
    fs::copy_file(dataFile("messages.tree"), dir.path() / "messages.tree");
    Start start{c.options, dir.path()};
    start.arguments.insert(start.arguments.end(), {"-e", "messages.tree"});
    start.environment = c.environment;
    start.stderrToStdout = true;
    const ChildResult result = runTreeshell(start);
    // The script ends in its error on purpose, and the status is the same in each language.
    EXPECT_EQ(result.exitStatus, 1);
    const std::string expected = readFile(dataFile(c.expected));
    EXPECT_TRUE(result.stdoutText == expected) << firstDifference(result.stdoutText, expected);
    // The picture is read although the run failed: it was written before the error, and a later
    // error does not take it back.
    EXPECT_NE(readFile(dir.path() / "messages.svg").find("<title>" + c.title + "</title>"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, Messages,
    ::testing::Values(
        MessagesCase{"English", {"LC_ALL=C"}, {}, "messages.out", "A tree of 2 names"},
        MessagesCase{"OptionGerman", {"LC_ALL=C"}, {"--lang", "de"}, "messages.de.out", "Ein Baum mit 2 Namen"},
        MessagesCase{"LangGerman", {"LANG=de_DE.UTF-8"}, {}, "messages.de.out", "Ein Baum mit 2 Namen"},
        MessagesCase{
            "LcAllCOverGermanLang", {"LC_ALL=C", "LANG=de_DE.UTF-8"}, {}, "messages.out", "A tree of 2 names"}),
    treelib_test::labelOf);

struct UsageCase {
    const char* label;
    std::vector<std::string> arguments;
    // Without its line end; the test adds that along with the usage, which is the same for each
    // row.
    std::string firstLine;  // of standard error; the usage follows
};

class UsageErrors : public ::testing::TestWithParam<UsageCase> {};

// The whole of standard error is compared, so a new option means changing the usage text here too.
// The file a.tree is a good script: if a bad option were let through, its card would print a
// result and both the status and the empty output would fail.
TEST_P(UsageErrors, ExitTwoWithTheUsageOnStandardError) {
    const UsageCase& c = GetParam();
    const WorkDir dir;
    fs::create_directory(dir.path() / "a directory");
    writeFile(dir.path() / "a.tree", "card\n");
    const ChildResult result = runTreeshell({c.arguments, dir.path()});
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.stdoutText, "");
    EXPECT_EQ(result.stderrText, c.firstLine +
                                     "\nusage: treeshell [-q|--quiet] [-e|--echo] [--explain] [--explain-lines]\n"
                                     "                 [--lang de|en] [FILE]\n"
                                     "       treeshell --help | --version\n");
}

// A FILE that cannot be read is a mistake on the command line and gives 2 with the usage, unlike a
// file that load cannot read inside a script. LanguageMissing has --lang as the last word, so
// there is no value to take although a FILE is present. Control bytes in arguments are shown as
// \xHH here too.
INSTANTIATE_TEST_SUITE_P(
    Arguments, UsageErrors,
    ::testing::Values(
        UsageCase{"UnknownOption", {"-x", "a.tree"}, "treeshell: unknown option '-x'"},
        UsageCase{"UnknownLongOption", {"--quiet", "--verbose"}, "treeshell: unknown option '--verbose'"},
        UsageCase{"TwoFiles", {"a.tree", "a.tree"}, "treeshell: one FILE at most, but got 'a.tree' and 'a.tree'"},
        UsageCase{"MissingFile", {"no.tree"}, "treeshell: cannot read 'no.tree': No such file or directory"},
        UsageCase{"Directory", {"-q", "a directory"}, "treeshell: cannot read 'a directory': Is a directory"},
        UsageCase{"MissingFileWithControlBytes",
                  {"no\n\x1B[31m.tree"},
                  "treeshell: cannot read 'no\\x0A\\x1B[31m.tree': No such file or directory"},
        UsageCase{"UnknownOptionWithControlBytes", {"--\x1B[2J"}, "treeshell: unknown option '--\\x1B[2J'"},
        UsageCase{"LanguageMissing", {"a.tree", "--lang"}, "treeshell: --lang needs de or en"},
        UsageCase{"LanguageUnknown", {"--lang", "fr", "a.tree"}, "treeshell: --lang takes de or en, not 'fr'"},
        UsageCase{"LanguageAsLocale", {"--lang", "de_DE", "a.tree"}, "treeshell: --lang takes de or en, not 'de_DE'"},
        // A word that a language's name begins with, or that begins with it,
        // or spells it in capitals, names none.
        UsageCase{"LanguageCut", {"--lang", "d", "a.tree"}, "treeshell: --lang takes de or en, not 'd'"},
        UsageCase{"LanguageCutEnglish", {"--lang", "e", "a.tree"}, "treeshell: --lang takes de or en, not 'e'"},
        UsageCase{"LanguageLonger", {"--lang", "dee", "a.tree"}, "treeshell: --lang takes de or en, not 'dee'"},
        UsageCase{"LanguageInCapitals", {"--lang", "DE", "a.tree"}, "treeshell: --lang takes de or en, not 'DE'"},
        UsageCase{"LanguageEmpty", {"--lang", "", "a.tree"}, "treeshell: --lang takes de or en, not ''"},
        // Opens, but its first read fails.
        UsageCase{
            "UnreadableContent", {"/proc/self/mem"}, "treeshell: cannot read '/proc/self/mem': Input/output error"}),
    treelib_test::labelOf);

// Arguments a byte away from the known options, or sorting before them.
INSTANTIATE_TEST_SUITE_P(
    NearTheKnownOptions, UsageErrors,
    ::testing::Values(UsageCase{"DashDashA", {"--a"}, "treeshell: unknown option '--a'"},
                      UsageCase{"DashCapitalA", {"-A"}, "treeshell: unknown option '-A'"},
                      UsageCase{"HelpCut", {"--hel"}, "treeshell: unknown option '--hel'"},
                      UsageCase{"HelpLonger", {"--helpx"}, "treeshell: unknown option '--helpx'"},
                      UsageCase{"HelpCapital", {"--Help"}, "treeshell: unknown option '--Help'"},
                      UsageCase{"HelpThreeDashes", {"---help"}, "treeshell: unknown option '---help'"},
                      UsageCase{"VersionCut", {"--versio"}, "treeshell: unknown option '--versio'"},
                      UsageCase{"VersionLonger", {"--version1"}, "treeshell: unknown option '--version1'"},
                      UsageCase{"QuietCapital", {"-Q", "a.tree"}, "treeshell: unknown option '-Q'"},
                      UsageCase{"QuietTwice", {"-qq", "a.tree"}, "treeshell: unknown option '-qq'"},
                      UsageCase{"QuietCut", {"--quie", "a.tree"}, "treeshell: unknown option '--quie'"},
                      UsageCase{"EchoCapital", {"-E", "a.tree"}, "treeshell: unknown option '-E'"},
                      UsageCase{"EchoCut", {"--ech", "a.tree"}, "treeshell: unknown option '--ech'"},
                      UsageCase{"UnknownBeforeHelp", {"--a", "--help"}, "treeshell: unknown option '--a'"},
                      UsageCase{"DashTwice", {"-", "-"}, "treeshell: one FILE at most, but got '-' and '-'"},
                      UsageCase{
                          "DashThenFile", {"-", "a.tree"}, "treeshell: one FILE at most, but got '-' and 'a.tree'"},
                      UsageCase{"EmptyName", {""}, "treeshell: cannot read '': No such file or directory"}),
    treelib_test::labelOf);

// Which script runs: FILE names that sort at or before "-", and names
// after "--". Each file appends its own name; standard input appends
// "stdin".
struct FileNameCase {
    const char* label;
    std::vector<std::string> arguments;
    // The drawing holds the one name that was appended and so tells which script ran. It is empty
    // where -q applies, and those rows rest on the exit status and the empty standard error.
    std::string stdoutText;
};

class FileNames : public ::testing::TestWithParam<FileNameCase> {};

TEST_P(FileNames, RunTheScriptTheyName) {
    const FileNameCase& c = GetParam();
    const WorkDir dir;
    // All the files exist in each row, even those named "-" and "--". A program that opened the
    // wrong one would not fail to find it but would draw that file's word, and the comparison
    // would show which it was.
    for (const auto& [file, name] : std::vector<std::pair<std::string, std::string>>{{"+", "plus"},
                                                                                     {",", "comma"},
                                                                                     {"+a", "plusa"},
                                                                                     {",a", "commaa"},
                                                                                     {"-", "dash"},
                                                                                     {"-x", "dashx"},
                                                                                     {"--", "dashdash"},
                                                                                     {"-q", "dashq"}}) {
        writeFile(dir.path() / file, "append " + name + "\n");
    }
    writeFile(dir.path() / "stdin.tree", "append stdin\n");
    Start start{c.arguments, dir.path()};
    // Supplied even when a FILE is given, so a run that ignored its FILE would draw "stdin".
    start.input = dir.path() / "stdin.tree";
    const ChildResult result = runTreeshell(start);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.stderrText, "");
    EXPECT_EQ(result.stdoutText, c.stdoutText);
}

// "-" means standard input even after "--", and the file of that name is not read. After the first
// "--" a second one is a file name. Options may follow the FILE, as in QuietAfterTheFile, where -q
// silences the drawing.
INSTANTIATE_TEST_SUITE_P(Arguments, FileNames,
                         ::testing::Values(FileNameCase{"Plus", {"+"}, drawingOfOne("plus")},
                                           FileNameCase{"Comma", {","}, drawingOfOne("comma")},
                                           FileNameCase{"PlusWord", {"+a"}, drawingOfOne("plusa")},
                                           FileNameCase{"CommaWord", {",a"}, drawingOfOne("commaa")},
                                           FileNameCase{"DashIsStandardInput", {"-"}, drawingOfOne("stdin")},
                                           FileNameCase{"NoFileIsStandardInput", {}, drawingOfOne("stdin")},
                                           FileNameCase{"DashAfterDoubleDash", {"--", "-"}, drawingOfOne("stdin")},
                                           FileNameCase{"DashXAfterDoubleDash", {"--", "-x"}, drawingOfOne("dashx")},
                                           FileNameCase{"DoubleDashTwice", {"--", "--"}, drawingOfOne("dashdash")},
                                           FileNameCase{"QuietAfterTheFile", {"+", "-q"}, ""},
                                           FileNameCase{"QuietFileAfterQuiet", {"-q", "--", "-q"}, ""}),
                         treelib_test::labelOf);

TEST(CommandLine, HelpPrintsTheUsageAndEveryCommand) {
    const WorkDir dir;
    const ChildResult result = runTreeshell({{"--help"}, dir.path()});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.stderrText, "");
    EXPECT_EQ(result.stdoutText.rfind("usage: treeshell [-q|--quiet] [-e|--echo] [--explain] [--explain-lines]\n", 0),
              0U);
    // Each entry is searched with the line end and two blanks before it and a blank behind it.
    // That ties it to the start of a line and to its whole usage: "card" inside a sentence, or as
    // the beginning of a longer word, does not count.
    for (const char* command :
         {"append NAME...", "removeTree NAME...", "removePartTree NAME...", "sortToRight", "sortToLeft",
          "sortToBalance", "destroyTree", "isIn NAME", "ord NAME", "card", "isEmpty", "memcount", "output",
          "svg [--tidy] FILE", "load FILE", "save FILE", "undo", "help [COMMAND]", "quit"}) {
        EXPECT_NE(result.stdoutText.find(std::string("\n  ") + command + " "), std::string::npos) << command;
    }
}

TEST(CommandLine, VersionPrintsTheLibrarysVersion) {
    const WorkDir dir;
    const ChildResult result = runTreeshell({{"--version"}, dir.path()});
    EXPECT_EQ(result.exitStatus, 0);
    // The macro stands between two literals and is joined with them at compile time, so it must
    // itself be a string literal.
    EXPECT_EQ(result.stdoutText, "treeshell " TREELIB_VERSION_STRING "\n");
    EXPECT_EQ(result.stderrText, "");
}

// A script of no bytes is read to its end at once: nothing runs, nothing is
// written, and the run has succeeded, from a file as from standard input.
TEST(CommandLine, AnEmptyScriptRunsNothingAndSucceeds) {
    const WorkDir dir;
    writeFile(dir.path() / "empty.tree", "");
    // In the second round no FILE is given and the same empty file is put on standard input.
    for (const bool fromStdin : {false, true}) {
        Start start{fromStdin ? std::vector<std::string>{} : std::vector<std::string>{"empty.tree"}, dir.path()};
        if (fromStdin) {
            start.input = dir.path() / "empty.tree";
        }
        const ChildResult result = runTreeshell(start);
        EXPECT_EQ(result.exitStatus, 0) << fromStdin;
        EXPECT_EQ(result.stdoutText, "") << fromStdin;
        EXPECT_EQ(result.stderrText, "") << fromStdin;
    }
}

// --version and --help on a full disk name the reason whatever the
// buffering of standard output: fully buffered the flush at the end fails,
// line-buffered or unbuffered the write of the text itself.
TEST(CommandLine, VersionAndHelpOnAFullDiskGiveTheReason) {
#ifdef TREESHELL_SANITIZED
    GTEST_SKIP() << "stdbuf's preloaded library cannot come before the sanitizers' runtime";
#endif
    // Writing to /dev/full fails with "No space left on device", which gives a full disk without
    // filling one. Where it or stdbuf is missing the test is skipped, not failed.
    if (!fs::exists("/dev/full") || !fs::exists("/usr/bin/stdbuf")) {
        GTEST_SKIP() << "no /dev/full or stdbuf here";
    }
    for (const std::string buffering : {"-oL", "-o0", "-o4096"}) {
        for (const char* option : {"--version", "--help"}) {
            // Builds its own command because stdbuf has to stand between the shell and treeshell.
            // $1 is the buffering, $2 the program and $3 the option, and the shell opens /dev/full
            // before it becomes stdbuf.
            const ChildResult result = treelib_test::runProgram(ProgramRun{
                "/bin/sh",
                {"-c", "exec /usr/bin/stdbuf \"$1\" \"$2\" \"$3\" >/dev/full", "sh", buffering, TREESHELL_PATH, option},
                {},
                "",
                false});
            EXPECT_EQ(result.exitStatus, 1) << buffering << " " << option;
            EXPECT_EQ(result.stderrText, "treeshell: write error: No space left on device\n")
                << buffering << " " << option;
        }
    }
}

// The file is really called -q. That a drawing appears shows that the word was taken as the FILE
// and not as the option, which would have silenced it.
TEST(CommandLine, DoubleDashEndsTheOptions) {
    const WorkDir dir;
    writeFile(dir.path() / "-q", "append a\n");
    const ChildResult result = runTreeshell({{"--", "-q"}, dir.path()});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.stdoutText, "|--a\n    |--NULL\n    |--NULL\n");
}

// ---- Output that cannot be written ------------------------------------------

TEST(Output, AFullDiskIsReportedAndFailsTheRun) {
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full here";
    }
    const WorkDir dir;
    // A short transcript fails when it is flushed at the end, a long one
    // on the way, and then the run stops there.
    std::string longScript;
    // Each of the 2000 appends draws the whole tree so far, so the output grows far past what a
    // stream buffers.
    for (int i = 0; i < 2000; ++i) {
        longScript += "append n" + std::to_string(i) + "\n";
    }
    // A marker that must not be reached: a run that went on after the failed write would add an
    // unknown command message, and the exact comparison of standard error would fail.
    longScript += "bogus\n";
    writeFile(dir.path() / "short.tree", "append a\ncard\n");
    writeFile(dir.path() / "long.tree", longScript);
    for (const char* script : {"short.tree", "long.tree"}) {
        const ChildResult result = runTreeshell(withStdout({{script}, dir.path()}, "/dev/full"));
        EXPECT_EQ(result.exitStatus, 1) << script;
        EXPECT_EQ(result.stderrText, "treeshell: write error: No space left on device\n") << script;
    }
}

// Output held in the stream's buffer fails only when it is flushed: at
// the end, or before the error line that stops a script. Either way the
// reason is given.
struct FullDiskCase {
    const char* label;
    std::vector<std::string> arguments;
    std::string script;  // run as run.tree
    // Not always 1: a run that has nothing to write succeeds even when its standard output is
    // full.
    int exitStatus;
    std::string stderrText;  // the whole of it
};

class OnAFullDisk : public ::testing::TestWithParam<FullDiskCase> {};

// Standard output is always /dev/full here, so rows differ in whether anything is written and in
// whether the script also fails.
TEST_P(OnAFullDisk, TheWriteErrorGivesItsReason) {
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full here";
    }
    const FullDiskCase& c = GetParam();
    const WorkDir dir;
    writeFile(dir.path() / "run.tree", c.script);
    const ChildResult result = runTreeshell(withStdout({c.arguments, dir.path()}, "/dev/full"));
    EXPECT_EQ(result.exitStatus, c.exitStatus);
    EXPECT_EQ(result.stderrText, c.stderrText);
}

const std::string kFull = "treeshell: write error: No space left on device\n";
// Fits scripts named run.tree whose third line is the bogus one. A row with another layout has to
// spell out its own message.
const std::string kBogus = "treeshell: run.tree:3: unknown command 'bogus' (help lists the commands)\n";

// When both go wrong, the script's error comes first and the write error second. Under -q append
// prints nothing, so ErrorWithNothingWritten reports the unknown command alone and NothingWritten
// ends with 0; a single card before the error is enough to bring the write error back.
INSTANTIATE_TEST_SUITE_P(
    Output, OnAFullDisk,
    ::testing::Values(
        FullDiskCase{"ErrorAfterADrawing", {"run.tree"}, "append a\ncard\nbogus\ncard\n", 1, kBogus + kFull},
        FullDiskCase{"ErrorAfterAResultQuiet", {"-q", "run.tree"}, "append a\ncard\nbogus\n", 1, kBogus + kFull},
        FullDiskCase{"ErrorWithNothingWritten", {"-q", "run.tree"}, "append a\nappend b\nbogus\n", 1, kBogus},
        FullDiskCase{"NormalEnd", {"run.tree"}, "append a\ncard\n", 1, kFull},
        FullDiskCase{"NormalEndQuiet", {"-q", "run.tree"}, "append a\ncard\n", 1, kFull},
        FullDiskCase{"NothingWritten", {"-q", "run.tree"}, "append a\n", 0, ""},
        FullDiskCase{"Help", {"--help"}, "", 1, kFull}, FullDiskCase{"Version", {"--version"}, "", 1, kFull},
        FullDiskCase{"VersionAfterQuiet", {"-q", "--version"}, "", 1, kFull}),
    treelib_test::labelOf);

// Unlike the full disk, there is no descriptor to write to, so the result of card meets another
// error. The program must report that reason in the same form.
TEST(Output, AClosedStandardOutputIsReportedAndFailsTheRun) {
    const WorkDir dir;
    writeFile(dir.path() / "a.tree", "card\n");
    const ChildResult result = runTreeshell(withStdoutClosed({{"a.tree"}, dir.path()}));
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.stderrText, "treeshell: write error: Bad file descriptor\n");
}

// ---- Standard output and standard error in one place ------------------------

// With both on one pipe (2>&1), the error line comes after all the output
// before it, however much of it the stream held back.
TEST(OneStreamForBoth, AnErrorLineComesAfterTheOutputBeforeIt) {
    const WorkDir dir;
    // Built in step with the script: one "0" for each card on the empty tree, 6000 bytes in all.
    std::string manyResults;
    std::string manyCards;
    for (int i = 0; i < 3000; ++i) {
        manyCards += "card\n";
        manyResults += "0\n";
    }
    struct Case {
        std::vector<std::string> arguments;
        std::string script;
        std::string both;  // the whole of what the pipe receives
    };
    for (const Case& c :
         {Case{{"run.tree"}, "append a\ncard\nbogus\ncard\n", drawingOfOne("a") + "1\n" + kBogus},
          Case{{"-q", "run.tree"},
               manyCards + "bogus\n",
               manyResults + "treeshell: run.tree:3001: unknown command 'bogus' (help lists the commands)\n"}}) {
        writeFile(dir.path() / "run.tree", c.script);
        const ChildResult result = runTreeshell(withStderrOnStdout({c.arguments, dir.path()}));
        EXPECT_EQ(result.exitStatus, 1);
        // Confirms that the streams were joined; otherwise the order seen in stdoutText would
        // prove nothing.
        EXPECT_EQ(result.stderrText, "");
        EXPECT_EQ(result.stdoutText.size(), c.both.size());
        EXPECT_TRUE(result.stdoutText == c.both) << firstDifference(result.stdoutText, c.both);
    }
}

// ---- A refused allocation ------------------------------------------------

TEST(OutOfMemory, ALineTooLongForTheMemoryLimitEndsTheRunWithAMessage) {
#ifdef TREESHELL_SANITIZED
    GTEST_SKIP() << "the sanitizers' runtime needs more address space than any limit here leaves";
#endif
    const WorkDir dir;
    // The name alone has 50331648 bytes, or 49152 KiB, which must be set against the limits below.
    // The card in front gives output to be kept, and the one behind must not run.
    writeFile(dir.path() / "huge.tree", "card\nappend " + std::string(48U << 20U, 'x') + "\ncard\n");
    // The program itself takes about 7 MiB. Under the lower limit the
    // buffer for the line cannot grow to hold it; under the higher one it
    // can, and the copy of the name may be what is refused.
    for (const long limitKiB : {60000L, 150000L}) {
        Start start({"-q", "huge.tree"}, dir.path());
        start.memoryLimitKiB = limitKiB;
        const ChildResult result = runTreeshell(start);
        EXPECT_EQ(result.exitStatus, 1) << limitKiB;
        // The result printed before memory ran out still has to reach standard output, though the
        // run ends in failure.
        EXPECT_EQ(result.stdoutText, "0\n") << limitKiB;
        // A plain message and status 1, not an abort from an uncaught exception, and without the
        // script's name and line that other errors carry.
        EXPECT_EQ(result.stderrText, "treeshell: out of memory\n") << limitKiB;
    }
}

}  // namespace
}  // namespace treeshell_test
