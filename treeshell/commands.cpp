/*
 * Keeps one table of commands and derives the rest from it: lookup by name, the guess for a
 * misspelt word, the argument check, the run and the help texts. A line's words have the command
 * at index 0 and its option, if given, at index 1. runCommand does not check the number of
 * arguments, so argumentCountError has to be asked first. The action in a row is a variant, and
 * RunAction picks the call by the type it holds; changes to the tree go back through call.tree.
 */
#include "treeshell/commands.h"

#include <algorithm>
#include <array>

#include "treelib/counted_memory.h"
#include "treeshell/display.h"
#include "treeshell/nearest_name.h"
#include "treeshell/tree_drawing.h"

namespace treeshell {
namespace {

// How a line is split into words: in the list of commands and in "help help".
constexpr std::string_view kWordRules =
    "Words are separated by blanks. A word in double quotes may hold blanks; inside\n"
    "the quotes \\\" is a quote, \\\\ a backslash and \\xHH the byte HH (01 to FF), and\n"
    "\"\" is the empty name. Other words are taken byte for byte and hold no quote.\n"
    "Lines whose first non-blank character is # are comments.";

void printResult(std::FILE* out, int value) { std::fprintf(out, "%d\n", value); }  // NOLINT(*-vararg)

LineOutcome printMemcount(const CommandCall& call) {
    printResult(call.out, treelib::memcount());
    return {};
}

LineOutcome outputTree(const CommandCall& call) {
    drawTree(call.out, call.tree);
    return {};
}

// svg [--tidy] FILE: the option picks the tidy layout.
LineOutcome writePicture(const CommandCall& call) {
    const PictureLayout arrangement = call.optionGiven ? PictureLayout::kTidy : PictureLayout::kInOrder;
    // The writer returns a reason on failure and nothing on success, so a value here means that
    // the picture was not written; the reason becomes the message of the outcome.
    if (std::optional<std::string> error =
            call.svgWriter(call.tree, std::string(call.words.view(call.firstArgument())), arrangement)) {
        return {LineOutcome::Kind::Failed, std::move(*error)};
    }
    return {};
}

// One word means a bare "help". A topic must match a command name exactly; otherwise the command
// fails with the message for an unknown command, its guess included, behind "help: ".
LineOutcome showHelp(const CommandCall& call) {
    if (call.words.size() == 1) {
        writeCommandList(call.out);
    } else if (const Command* topic = findCommand(call.words.view(1))) {
        writeCommandHelp(*topic, call.out);
    } else {
        return {LineOutcome::Kind::Failed, "help: " + unknownCommandMessage(call.words.view(1))};
    }
    return {};
}

// Stops nothing itself: the kind of the outcome tells the caller to end the session.
LineOutcome quit(const CommandCall& /*call*/) { return {LineOutcome::Kind::Quit, {}}; }

// A row gives the name, the arguments as shown in the usage, the noun for messages, the least and
// greatest argument count, whether the tree is drawn afterwards, the summary, the details, the
// action and, for svg, the option. The order of rows counts: the list prints them in it, and of
// two equally near guesses the earlier row wins.
constexpr std::array kCommands{
    Command{"append", "NAME...", "NAME", 1, kAnyNumber, true, "insert each NAME, unless an equal name is there",
            "Names are equal when they differ only in the case of ASCII letters; the tree\n"
            "keeps a name in the letter case it was first inserted with.",
            &treelib::append},
    Command{"removeTree", "NAME...", "NAME", 1, kAnyNumber, true, "remove the node of each NAME",
            "A node with two children takes over the name of its in-order predecessor,\n"
            "whose node goes instead. An absent name changes nothing.",
            &treelib::removeTree},
    Command{"removePartTree", "NAME...", "NAME", 1, kAnyNumber, true, "remove the subtree rooted at each NAME",
            "The node of NAME goes, and every node below it. An absent name changes\n"
            "nothing.",
            &treelib::removePartTree},
    Command{"sortToRight", "", "", 0, 0, true, "rebuild as a chain along the right links, ascending", "",
            &treelib::sortToRight},
    Command{"sortToLeft", "", "", 0, 0, true, "rebuild as a chain along the left links, descending", "",
            &treelib::sortToLeft},
    Command{"sortToBalance", "", "", 0, 0, true, "rebuild with minimal height",
            "Each range of names is rooted at its upper middle.", &treelib::sortToBalance},
    Command{"destroyTree", "", "", 0, 0, true, "release every name: the tree is empty", "", &treelib::destroyTree},
    Command{"isIn", "NAME", "NAME", 1, 1, false, "print 1 if NAME is in the tree, else 0",
            "Letter case is ignored, as everywhere.", &treelib::isIn},
    Command{"ord", "NAME", "NAME", 1, 1, false, "print the level of NAME (the root's is 1)", "0 when NAME is absent.",
            &treelib::ord},
    Command{"card", "", "", 0, 0, false, "print the number of names", "", &treelib::card},
    Command{"isEmpty", "", "", 0, 0, false, "print 1 if the tree is empty, else 0", "", &treelib::isEmpty},
    Command{"memcount", "", "", 0, 0, false, "print the library's count of heap blocks in use",
            "Two blocks per name: its node and its copy of the name.", &printMemcount},
    Command{"output", "", "", 0, 0, false, "draw the tree",
            "One line per node, in pre-order: \"|--\" and the name, indented by 4 blanks\n"
            "per level, the left subtree first, each missing child as \"|--NULL\".",
            &outputTree},
    Command{"svg", "FILE", "FILE", 1, 1, false, "write a picture of the tree to FILE (SVG)",
            "Each name is a box on the row of its depth, in a column of its own. With\n"
            "--tidy before FILE (svg --tidy FILE), subtrees are packed as close as their\n"
            "outlines allow, each parent centred over its children: far narrower for big\n"
            "trees. A name that is valid UTF-8 shows as its characters, any other name\n"
            "as Latin-1; control characters show as \\xHH and a backslash as \\\\.\n"
            "An earlier FILE is replaced only once the new picture is complete.",
            &writePicture, "--tidy"},
    Command{"help", "[COMMAND]", "COMMAND", 0, 1, false, "list the commands, or describe COMMAND", kWordRules,
            &showHelp},
    Command{"quit", "", "", 0, 0, false, "end the session, as the end of the input does", "", &quit},
};

// The argument counts that argumentCountError can put in words: none, at
// most one, exactly one, or one or more, each named by its noun. A row
// with other counts needs that function extended first.
constexpr bool argumentsCanBeDescribed(const Command& command) {
    const bool hasNoun = !command.noun.empty();
    if (command.maxArguments == 0) {
        return command.minArguments == 0 && !hasNoun;
    }
    if (command.maxArguments == kAnyNumber) {
        return command.minArguments == 1 && hasNoun;
    }
    // Covers both "at most one" (help, 0 to 1) and "exactly one" (isIn, 1 to 1).
    return command.maxArguments == 1 && hasNoun;
}
// Checked at compile time: a row taking exactly two arguments, for example, stops the build
// instead of getting a message with the wrong rule.
static_assert(std::ranges::all_of(kCommands, argumentsCanBeDescribed), "a command's argument count has no wording");

// Longer words are not taken for misspelt commands: the longest command
// name is 14 bytes, and the distance would cost time for nothing.
constexpr std::size_t kLongestGuess = 24;

// The width of the usage column of the command list.
constexpr int kUsageWidth = 24;

// Written by length, since a string_view need not end in a zero byte, which fputs would require.
void writeText(std::string_view text, std::FILE* out) { std::fwrite(text.data(), 1, text.size(), out); }

// "svg [--tidy] FILE": the usage line with the row's option, for help.
std::string usageWithOption(const Command& command) {
    std::string usage = usageLine(command);
    if (!command.option.empty()) {
        // Inserted right after the name: "svg FILE" becomes "svg [--tidy] FILE".
        usage.insert(command.name.size(), " [" + std::string(command.option) + "]");
    }
    return usage;
}

// Calls a library operation of each shape on the call's tree and words.
struct RunAction {
    const CommandCall& call;

    LineOutcome operator()(treelib::NameTreeOp operation) const {
        for (std::size_t index = call.firstArgument(); index < call.words.size(); ++index) {
            // An operation may return another root, so each word works on the tree the previous
            // one returned: "append a b" amounts to append(b, append(a, tree)).
            call.tree = operation(call.words.word(index), call.tree);
        }
        return {};
    }
    LineOutcome operator()(treelib::TreeOp operation) const {
        call.tree = operation(call.tree);
        return {};
    }
    LineOutcome operator()(treelib::NameQuery query) const {
        const std::size_t first = call.firstArgument();
        // Queries share one signature, with or without a name. "ord anna" passes its argument,
        // while "card" has no word after its name and passes a null pointer.
        printResult(call.out, query(call.words.size() > first ? call.words.word(first) : nullptr, call.tree));
        return {};
    }
    // Only this form can report a failure or a quit; the other three return the default outcome.
    LineOutcome operator()(CommandFunction function) const { return function(call); }
};

}  // namespace

// The table has static storage, so this span and the pointers from findCommand and nearestCommand
// stay valid for the whole run.
std::span<const Command> commands() { return kCommands; }

// Compares exactly, letter case included: "APPEND" is not found, though nearestCommand, which
// ignores case, then suggests "append".
const Command* findCommand(std::string_view name) {
    for (const Command& command : kCommands) {
        if (command.name == name) {
            return &command;
        }
    }
    return nullptr;
}

// Null comes only for a word over the length limit. Any shorter word gets a guess, however
// distant, because the first row is taken unconditionally.
const Command* nearestCommand(std::string_view name) {
    if (name.size() > kLongestGuess) {
        return nullptr;
    }
    const Command* nearest = nullptr;
    std::size_t nearestDistance = 0;
    for (const Command& command : kCommands) {
        // The distance is at least the difference in length.
        const std::size_t lengthGap =
            name.size() > command.name.size() ? name.size() - command.name.size() : command.name.size() - name.size();
        // Skips rows that cannot be strictly nearer, which saves computing their distance. For
        // "crd", ord is reached first with distance 1; card is one letter longer, so its distance
        // is at least 1 and it is passed over.
        if (nearest != nullptr && lengthGap >= nearestDistance) {
            continue;
        }
        const std::size_t distance = editDistanceIgnoreCase(name, command.name);
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = &command;
            nearestDistance = distance;
        }
    }
    return nearest;
}

std::string unknownCommandMessage(std::string_view name) {
    std::string message = "unknown command '" + showBytes(name) + "'";
    if (const Command* nearest = nearestCommand(name)) {
        message += "; did you mean '" + std::string(nearest->name) + "'?";
    } else {
        message += " (\"help\" lists the commands)";
    }
    return message;
}

std::optional<std::string> argumentCountError(const Command& command, std::size_t count) {
    if (count >= command.minArguments && count <= command.maxArguments) {
        return std::nullopt;
    }
    std::string rule;
    // Has to come before the test for equal counts: a command with 0 to 0 arguments would pass
    // that one too and be told "takes exactly one".
    if (command.maxArguments == 0) {
        rule = "takes no arguments";
    } else if (command.maxArguments == kAnyNumber) {
        rule = "needs at least one " + std::string(command.noun);
    } else if (command.minArguments == command.maxArguments) {
        // "isIn a b" gives: wrong number of words: 'isIn' takes exactly one NAME, got 2 (usage:
        // isIn NAME).
        rule = "takes exactly one " + std::string(command.noun);
    } else {
        rule = "takes at most one " + std::string(command.noun);
    }
    return "wrong number of words: '" + std::string(command.name) + "' " + rule + ", got " + std::to_string(count) +
           " (usage: " + usageLine(command) + ")";
}

bool optionGiven(const Command& command, const LineParser& words) {
    // The test for an empty option matters: without it, the empty name in append "" would equal
    // the missing option and be taken for one. The size test keeps view(1) within the words. The
    // option counts only directly after the command name.
    return !command.option.empty() && words.size() > 1 && words.view(1) == command.option;
}

// Leaves the option out; usageWithOption adds it for the help texts, while argumentCountError
// shows this shorter form.
std::string usageLine(const Command& command) {
    std::string usage(command.name);
    if (!command.arguments.empty()) {
        usage += ' ';
        usage += command.arguments;
    }
    return usage;
}

LineOutcome runCommand(const Command& command, const CommandCall& call) {
    return std::visit(RunAction{call}, command.action);
}

void writeCommandList(std::FILE* out) {
    std::fputs("Commands, one a line:\n", out);
    for (const Command& command : kCommands) {
        const std::string usage = usageWithOption(command);
        // The size is cast to int before subtracting, as an unsigned difference would wrap for a
        // long usage. "svg [--tidy] FILE" has 17 characters and gets 7 blanks; a usage of 24 or
        // more still gets one, so it never runs into the summary.
        const int padding = std::max(kUsageWidth - static_cast<int>(usage.size()), 1);
        std::fprintf(out, "  %s%*s%.*s\n", usage.c_str(), padding, "",  // NOLINT(cppcoreguidelines-pro-type-vararg)
                     static_cast<int>(command.summary.size()), command.summary.data());
    }
    std::fputs("After each command that can change the tree, the tree is drawn (not with -q).\n", out);
    writeText(kWordRules, out);
    // The word rules, like the details of a command, carry no final newline.
    std::fputc('\n', out);
}

void writeCommandHelp(const Command& command, std::FILE* out) {
    writeText(usageWithOption(command), out);
    std::fputs(": ", out);
    writeText(command.summary, out);
    std::fputc('\n', out);
    // Rows such as card and quit have no details; without this test their help would end in an
    // empty line.
    if (!command.details.empty()) {
        writeText(command.details, out);
        std::fputc('\n', out);
    }
    if (command.changesTree) {
        std::fputs("Afterwards the tree is drawn, unless treeshell runs with -q.\n", out);
    }
}

}  // namespace treeshell
