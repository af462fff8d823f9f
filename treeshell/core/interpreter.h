// Interpreting command lines: words to library calls and their output.
//
// Everything the commands print (results, drawings, help) goes to the
// stream the caller names, standard output unless told otherwise, so a
// caller can collect a command's output without touching the process's
// standard output. Errors are returned, never printed.
#ifndef TREESHELL_INTERPRETER_H
#define TREESHELL_INTERPRETER_H

#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

#include "treelib/tree.h"
#include "treeshell/core/command_steps.h"
#include "treeshell/core/commands.h"
#include "treeshell/core/line_parser.h"
#include "treeshell/core/tree_history.h"

namespace treeshell {

// The largest drawing written after a change: 1 MiB. A larger one is only
// announced, by a line with its size; "output" draws it whatever its size.
inline constexpr std::uint64_t kMaxDrawingAfterChange = std::uint64_t{1} << 20U;

// How an Interpreter draws and writes pictures.
struct InterpreterOptions {
    bool drawAfterChanges = true;   // draw the tree after each command that can change it
    SvgWriter svgWriter = nullptr;  // what "svg" calls; null: writeSvgFile
    std::FILE* out = nullptr;       // where results, drawings and help go (not owned); null: stdout
    bool notes = false;             // a note for each name a command did nothing for
    bool echo = false;              // write each line that is no comment or blank as "> LINE" first
    FileHost* files = nullptr;      // what "load" reads, "save" and "svg" replace (not owned); null: noFiles(language)
    bool explain = false;           // write each command's steps, "  = " and the caption a line, before its result
    bool explainLines = false;      // with explain: each caption after its step's line of the algorithm, "  = [3] ..."
    Language language = Language::kEnglish;     // of the steps' captions, help, messages and notes
    bool keepSteps = false;                     // keep the last line's steps for lastSteps()
    StepGroupListener* stepListener = nullptr;  // told at the end of each group of steps (not owned); may be null
    std::uint64_t largestDrawing = kMaxDrawingAfterChange;  // a larger drawing after a change is announced
};

// One tree and the commands on it. Starts with the empty tree.
class Interpreter {
public:
    explicit Interpreter(const InterpreterOptions& options = {});
    ~Interpreter();  // releases the tree
    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;
    Interpreter(Interpreter&&) = delete;
    Interpreter& operator=(Interpreter&&) = delete;

    // Splits `line` (without its line end) into words and runs the command
    // they make. A line with an error runs nothing and prints nothing but
    // its echo. After a command that can change the tree, the tree is drawn
    // (when the options say so), or announced when its drawing would be
    // larger than the options' largestDrawing (kMaxDrawingAfterChange
    // unless set).
    LineOutcome interpretLine(std::string_view line);

    // The steps of the last line, group by group (a group for each name of
    // a command on names, one for any other command that has steps), when
    // the options keep them; empty otherwise.
    [[nodiscard]] const std::vector<StepGroup>& lastSteps() const { return steps_.groups(); }

    // Whether groups of the last line's steps were left out, past
    // kMostStepsKept steps.
    [[nodiscard]] bool lastStepsCut() const { return steps_.cut(); }

    // From the next line on, keeps the steps of each line (or not) and
    // tells `listener` (may be null) of each group's end, as the options
    // keepSteps and stepListener say.
    void keepSteps(bool keep, StepGroupListener* listener);

    // Whether the last line's drawing after its change was larger than the
    // options' largestDrawing, and so announced, not drawn.
    [[nodiscard]] bool drawingAnnounced() const { return drawingAnnounced_; }

    // From the next line on, draws the tree after each command that can
    // change it and writes a note for each name a command did nothing for
    // (or not), as the options drawAfterChanges and notes say.
    void showChanges(bool drawAfterChanges, bool notes);

    // From the next line on, writes help, messages, notes, the steps'
    // captions and the titles of "svg" pictures in `language`; the tree and
    // what undo takes back stay as they are.
    void setLanguage(Language language) { options_.language = language; }

    // The words of the last line as interpretLine split them (none when it
    // could not split them); valid until the next line. Callers that ask
    // what a line was need not split it again.
    [[nodiscard]] const LineParser& lastWords() const { return parser_; }

    // The command that interpretLine found for the last line's first word,
    // or null when it found none (a blank line, a comment, a line it could
    // not split, an unknown command); valid until the next line. Callers
    // that ask what the line ran need not look its word up again.
    [[nodiscard]] const Command* lastCommand() const { return command_; }

    // Whether each command's steps are written, as "explain on" and "off" set it.
    [[nodiscard]] bool explaining() const { return options_.explain; }

    // Whether the steps written name their lines of the algorithm, as
    // "explain lines" sets it ("explain on" and "explain off" clear it).
    [[nodiscard]] bool explainingLines() const { return options_.explainLines; }

    // The tree as the commands left it.
    [[nodiscard]] treelib::Tree tree() const { return tree_; }

    // Whether the last line ran a command that changed the tree: its names,
    // their spelling or its shape (a command that can change it may leave
    // it as it was, as the tree's history sees).
    [[nodiscard]] bool lastLineChangedTree() const { return changedTree_; }

    // Releases every name of the tree; the tree is empty again.
    void releaseTree();

    // Releases the tree and takes `tree` (built by the caller, its blocks
    // counted as every tree's) as its own, as if the commands had built
    // it; undo's history is forgotten, so that undo cannot reach past it.
    void adoptTree(treelib::Tree tree);

private:
    // Draws the tree after a change, or announces a drawing too large.
    void drawAfterChange();

    LineParser parser_;
    treelib::Tree tree_;
    InterpreterOptions options_;
    TreeHistory history_;               // what undo takes back
    StepRecorder steps_;                // the steps of the line running or last run
    bool drawingAnnounced_ = false;     // the last line's drawing was announced
    bool changedTree_ = false;          // the last line changed the tree
    const Command* command_ = nullptr;  // the last line's command, if it had one
};

}  // namespace treeshell

#endif  // TREESHELL_INTERPRETER_H
