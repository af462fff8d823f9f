// The commands of treeshell, one table row each: name, arguments, help,
// what runs, the shape of its steps, its guide and the words people type
// for it. Everything that knows about commands (running them, argument
// errors, usage lines, help, guides, steps, "did you mean", the page's
// operation buttons) reads the same rows, so a new command is one more row
// and the function it runs; given a `button`, the page treeshell.html
// shows it among its operation buttons too (web/bindings/commands.cpp).
#ifndef TREESHELL_COMMANDS_H
#define TREESHELL_COMMANDS_H

#include <cstddef>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "treelib/tree.h"
#include "treeshell/core/command_guide.h"
#include "treeshell/core/command_steps.h"
#include "treeshell/core/file_host.h"
#include "treeshell/core/line_parser.h"
#include "treeshell/core/texts.h"
#include "treeshell/core/tree_history.h"
#include "treeshell/picture/tree_layout.h"

namespace treeshell {

// Writes a picture of `tree` to `path` among `files`, arranged as
// `arrangement` says, its words in `language`; returns nothing on success,
// otherwise what went wrong. writeSvgFile has this shape.
using SvgWriter = std::optional<std::string> (*)(FileHost& files, treelib::Tree tree, const std::string& path,
                                                 Arrangement arrangement, Language language);

// How one line or one command went.
struct LineOutcome {
    enum class Kind {
        Done,    // the line was empty, a comment or a command that ran
        Quit,    // "quit": read no further
        Failed,  // nothing was run; `message` says why
    };
    Kind kind = Kind::Done;
    std::string message;  // when Failed: what is wrong, a short phrase without newline
};

// What a command runs on. Its arguments have been checked against its row.
struct CommandCall {
    treelib::Tree& tree;            // the interpreter's tree; a command that changes it stores the new root here
    const LineParser& words;        // word 0 is the command's name, then the row's option if given, then the arguments
    bool optionGiven;               // word 1 is the row's option
    std::FILE* out;                 // where results, drawings and help go
    SvgWriter svgWriter;            // what "svg" calls
    FileHost& files;                // what "load" reads and "save" and "svg" replace
    TreeHistory& history;           // what "undo" takes back; a command records its changes here (see CommandFunction)
    bool notes;                     // write a note for each name a command did nothing for
    StepRecorder* steps = nullptr;  // where a command tells its steps; null: not asked for
    bool* explain = nullptr;        // what "explain on", "lines" and "off" set; null: they change nothing
    bool* explainLines = nullptr;   // what "explain lines" sets and "on" and "off" clear; null: unchanged
    Language language = Language::kEnglish;  // the language of help, messages and notes

    // The index in `words` of the first argument.
    [[nodiscard]] std::size_t firstArgument() const { return optionGiven ? 2 : 1; }
};

// A command's own code, for commands that no operation shape of the
// library fits. Returns how the command went; on Failed it has changed
// and written nothing. One that changes the tree records the change in
// call.history before (for undo), and its row says changesTree.
using CommandFunction = LineOutcome (*)(const CommandCall& call);

// What a row runs. A NameTreeOp is applied with each argument in turn, a
// TreeOp once, both recorded for undo; a NameTreeOp must change nothing
// but the subtree at its name's place (see TreeHistory), and when it
// changes nothing for a name, that name gets a note (if call.notes). A
// NameQuery gets the argument (null when the command takes none) and its
// result is printed alone on a line.
using CommandAction = std::variant<treelib::NameTreeOp, treelib::TreeOp, treelib::NameQuery, CommandFunction>;

// The words a command takes after its name (and its option, if given).
enum class Arguments {
    kNone,             // none
    kName,             // exactly one NAME
    kNames,            // one NAME or more
    kFile,             // exactly one FILE
    kOptionalCommand,  // at most one COMMAND
    kOnOff,            // exactly one word, "on" or "off"
    kOrder,            // exactly one word, the order of a walk (walks.h)
};

// Everything about one command.
struct Command {
    std::string_view name;             // as typed: the library's name of the operation
    Arguments arguments;               // the words after the name and the option
    bool changesTree;                  // drawn afterwards unless quiet
    TextKey summary;                   // one short line, for the list of commands
    std::optional<TextKey> details{};  // more lines for "help COMMAND" (without the last newline), or none
    CommandAction action;              // what runs
    std::string_view option{};         // a word that may come before the arguments and is none of them; empty when none
    bool removesByName = false;        // a NameTreeOp that may take names away; false: one that only adds them
    bool searchesForName = false;      // a NameQuery that searches the tree for its NAME as isIn does
    StepShape steps = StepShape::kNone;  // how the steps of explain are told (command_steps.h)
    TextKey guide{};                     // its learner's paragraph (command_guide.h)
    std::string_view meanings{};         // the words people type for it, in lower case, blank-separated
    // Its place among the page's operation buttons, 1 the first; 0: none.
    // A command with a button takes no words (a button of its own) or a
    // NAME (a button beside the page's name field, run with the name typed
    // there); the buttons' numbers are 1, 2, ... with none twice.
    unsigned button = 0;
    // For a command with a button that takes one word of a fixed few (an
    // ORDER): those words, blank-separated; the page shows a button for
    // each, in this order, running the command with that word. Empty: the
    // one button above.
    std::string_view buttonWords{};
};

// Every command, in the order "help" lists them.
[[nodiscard]] std::span<const Command> commands();

// The command called exactly `name` (letter case counts), or null.
[[nodiscard]] const Command* findCommand(std::string_view name);

// "unknown command 'NAME'" and either the command suggestedCommand gives
// (suggestions.h) or a pointer to "help", in `language`; NAME is shown by
// showOnOneLine with kShownBytes.
[[nodiscard]] std::string unknownCommandMessage(std::string_view name, Language language = Language::kEnglish);

// What is wrong with the words of `words` after the name of `command`
// (and its option, if given), if anything. For a command with an option,
// a word starting with "--" that is not the option: "NAME: unknown option
// 'WORD' (NAME takes OPTION)". Then a count outside the rule of its
// Arguments: "wrong number of words: ..." with the rule and the usage line.
// In `language`; the usage line and the words typed stay as they are.
[[nodiscard]] std::optional<std::string> argumentError(const Command& command, const LineParser& words,
                                                       Language language = Language::kEnglish);

// True when the words of `words` after the command's name begin with the
// option of `command`.
[[nodiscard]] bool optionGiven(const Command& command, const LineParser& words);

// "svg [--tidy] FILE": the name, the row's option if any, and its
// arguments, as help and argument errors show it.
[[nodiscard]] std::string usageLine(const Command& command);

// Runs `command` on `call`, whose arguments suit it. Does not draw the
// tree afterwards; that is the caller's choice.
[[nodiscard]] LineOutcome runCommand(const Command& command, const CommandCall& call);

// Writes the list of every command with its summary to `out`, with the
// texts after it, in `language`.
void writeCommandList(std::FILE* out, Language language = Language::kEnglish);

// Writes the help of one command in `language`: its usage line and
// summary, its guide paragraph (command_guide.h), its details, and for a
// command that changes the tree that the tree is drawn afterwards.
void writeCommandHelp(const Command& command, std::FILE* out, Language language = Language::kEnglish);

}  // namespace treeshell

#endif  // TREESHELL_COMMANDS_H
