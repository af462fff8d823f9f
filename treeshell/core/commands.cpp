#include "treeshell/core/commands.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "treelib/counted_memory.h"
#include "treeshell/core/message_text.h"
#include "treeshell/core/string_line_source.h"
#include "treeshell/core/suggestions.h"

namespace treeshell {
namespace {

// How a line is split into words: in the list of commands and in "help help".
constexpr std::string_view kWordRules =
    "Words are separated by blanks. A word in double quotes may hold blanks; inside\n"
    "the quotes \\\" is a quote, \\\\ a backslash and \\xHH the byte HH (01 to FF), and\n"
    "\"\" is the empty name. Other words are taken byte for byte and hold no quote.\n"
    "Lines whose first non-blank character is # are comments.";

void writeText(std::string_view text, std::FILE* out) { std::fwrite(text.data(), 1, text.size(), out); }

void printResult(std::FILE* out, int value) { std::fprintf(out, "%d\n", value); }  // NOLINT(*-vararg)

LineOutcome printMemcount(const CommandCall& call) {
    printResult(call.out, treelib::memcount());
    return {};
}

LineOutcome outputTree(const CommandCall& call) {
    treelib::outputTo(call.out, call.tree);
    return {};
}

// svg [--tidy] FILE: the option picks the tidy layout.
LineOutcome writePicture(const CommandCall& call) {
    const Arrangement arrangement = call.optionGiven ? Arrangement::kTidy : Arrangement::kInOrder;
    if (std::optional<std::string> error =
            call.svgWriter(call.files, call.tree, std::string(call.words.view(call.firstArgument())), arrangement)) {
        return {LineOutcome::Kind::Failed, std::move(*error)};
    }
    return {};
}

// The note for `name` after a command on it changed nothing: the name is
// there already, or it is not there.
void writeNote(const CommandCall& call, const char* name) {
    std::string note = "note: '" + showOnOneLine(name, kShownBytes) + "' ";
    if (const char* stored = treelib::storedName(name, call.tree)) {
        note += "is already in the tree";
        if (std::strcmp(stored, name) != 0) {
            note += " as '" + showOnOneLine(stored, kShownBytes) + "'";
        }
    } else {
        note += "is not in the tree";
    }
    note += '\n';
    writeText(note, call.out);
}

// A line that load skips: empty, or only blanks.
bool isBlank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

// load FILE: checks the whole file first, so that a bad line changes
// nothing, then appends the names of its lines in order, a UTF-8
// byte-order mark at the start of the file skipped.
LineOutcome loadNames(const CommandCall& call) {
    const std::string path(call.words.view(call.firstArgument()));
    std::string text;
    if (std::optional<std::string> reason = call.files.readFile(path, text)) {
        return {LineOutcome::Kind::Failed, "load: cannot read '" + showOnOneLine(path) + "': " + *reason};
    }
    if (const std::size_t zero = text.find('\0'); zero != std::string::npos) {
        const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(zero), '\n');
        return {LineOutcome::Kind::Failed,
                "load: " + showOnOneLine(path) + ":" + std::to_string(line) + ": a name cannot hold the byte 0"};
    }
    call.history.recordWholeTree(call.tree);
    StringLineSource lines(withoutByteOrderMark(text));
    std::string_view line;
    std::string unused;
    std::string name;  // the line, zero-terminated for the library
    std::size_t appended = 0;
    std::size_t there = 0;
    while (lines.read(line, unused) == LineSource::Status::Line) {
        if (isBlank(line)) {
            continue;
        }
        name.assign(line);
        if (call.steps != nullptr) {
            call.steps->tellLoadName(name.c_str(), call.tree);
        }
        const int blocks = treelib::memcount();
        call.tree = treelib::append(name.c_str(), call.tree);
        const bool added = treelib::memcount() != blocks;
        ++(added ? appended : there);
        if (call.steps != nullptr) {
            call.steps->endGroup(call.tree);
        }
        if (call.notes && !added) {
            writeNote(call, name.c_str());
        }
    }
    if (call.steps != nullptr) {
        call.steps->tellLoadEnd(path, appended, there);
        call.steps->endGroup(call.tree);
    }
    return {};
}

// save FILE: refuses a name that load would not read back as itself, then
// has the file replaced by the names, one a line.
LineOutcome saveNames(const CommandCall& call) {
    std::string names = preorderNames(call.tree);
    for (std::size_t start = 0; start < names.size();) {
        const std::string_view name(names.c_str() + start);
        start += name.size() + 1;
        const char* problem = name.find_first_of("\n\r") != std::string_view::npos ? "holds a line break"
                              : isBlank(name)                                      ? "is blank"
                                                                                   : nullptr;
        if (problem != nullptr) {
            return {LineOutcome::Kind::Failed, "save: the name '" + showOnOneLine(name, kShownBytes) + "' " + problem +
                                                   " and cannot be saved as a line; nothing was written"};
        }
    }
    std::replace(names.begin(), names.end(), '\0', '\n');
    const std::string path(call.words.view(call.firstArgument()));
    if (std::optional<std::string> reason = call.files.replaceFile(
            path, [&names](std::FILE* out) { std::fwrite(names.data(), 1, names.size(), out); })) {
        return {LineOutcome::Kind::Failed, "save: cannot write '" + showOnOneLine(path) + "': " + *reason};
    }
    return {};
}

LineOutcome undoLastChange(const CommandCall& call) {
    const std::string line(call.history.newestLine());
    if (!call.history.undo(call.tree)) {
        return {LineOutcome::Kind::Failed, call.history.droppedSteps()
                                               ? "nothing more to undo: older changes were not kept (see help undo)"
                                               : "nothing to undo"};
    }
    if (call.steps != nullptr) {
        call.steps->tellUndo(line);
        call.steps->endGroup(call.tree);
    }
    return {};
}

// explain on|off: whether the interpreter tells each command's steps.
LineOutcome setExplain(const CommandCall& call) {
    const std::string_view word = call.words.view(call.firstArgument());
    if (word != "on" && word != "off") {
        return {LineOutcome::Kind::Failed, "explain: on or off, not '" + showOnOneLine(word, kShownBytes) + "'"};
    }
    if (call.explain != nullptr) {
        *call.explain = word == "on";
    }
    return {};
}

LineOutcome showHelp(const CommandCall& call) {
    if (call.words.size() == 1) {
        writeCommandList(call.out);
    } else if (const Command* topic = findCommand(call.words.view(1))) {
        writeCommandHelp(*topic, call.out, call.language);
    } else {
        return {LineOutcome::Kind::Failed, "help: " + unknownCommandMessage(call.words.view(1))};
    }
    return {};
}

LineOutcome quit(const CommandCall& /*call*/) { return {LineOutcome::Kind::Quit, {}}; }

constexpr std::array kCommands{
    Command{.name = "append",
            .arguments = Arguments::kNames,
            .changesTree = true,
            .summary = "insert each NAME, unless an equal name is there",
            .details = "Names are equal when they differ only in the case of ASCII letters; the tree\n"
                       "keeps a name in the letter case it was first inserted with.",
            .action = &treelib::append,
            .steps = StepShape::kAppend,
            .guide = "append",
            .meanings = "insert add put"},
    Command{.name = "removeTree",
            .arguments = Arguments::kNames,
            .changesTree = true,
            .summary = "remove the node of each NAME",
            .details = "A node with two children takes over the name of its in-order predecessor,\n"
                       "whose node goes instead. An absent name changes nothing.",
            .action = &treelib::removeTree,
            .removesByName = true,
            .steps = StepShape::kRemoveTree,
            .guide = "removeTree",
            .meanings = "delete remove erase del"},
    Command{.name = "removePartTree",
            .arguments = Arguments::kNames,
            .changesTree = true,
            .summary = "remove the subtree rooted at each NAME",
            .details = "The node of NAME goes, and every node below it. An absent name changes\n"
                       "nothing.",
            .action = &treelib::removePartTree,
            .removesByName = true,
            .steps = StepShape::kRemovePartTree,
            .guide = "removePartTree"},
    Command{.name = "sortToRight",
            .arguments = Arguments::kNone,
            .changesTree = true,
            .summary = "rebuild as a chain along the right links, ascending",
            .details = "",
            .action = &treelib::sortToRight,
            .steps = StepShape::kRightChain,
            .guide = "sortToRight"},
    Command{.name = "sortToLeft",
            .arguments = Arguments::kNone,
            .changesTree = true,
            .summary = "rebuild as a chain along the left links, descending",
            .details = "",
            .action = &treelib::sortToLeft,
            .steps = StepShape::kLeftChain,
            .guide = "sortToLeft"},
    Command{.name = "sortToBalance",
            .arguments = Arguments::kNone,
            .changesTree = true,
            .summary = "rebuild with minimal height",
            .details = "Each range of names is rooted at its upper middle.",
            .action = &treelib::sortToBalance,
            .steps = StepShape::kBalanced,
            .guide = "sortToBalance",
            .meanings = "balance"},
    Command{.name = "destroyTree",
            .arguments = Arguments::kNone,
            .changesTree = true,
            .summary = "release every name: the tree is empty",
            .details = "",
            .action = &treelib::destroyTree,
            .steps = StepShape::kDestroy,
            .guide = "destroyTree",
            .meanings = "clear reset"},
    Command{.name = "isIn",
            .arguments = Arguments::kName,
            .changesTree = false,
            .summary = "print 1 if NAME is in the tree, else 0",
            .details = "Letter case is ignored, as everywhere.",
            .action = &treelib::isIn,
            .searchesForName = true,
            .steps = StepShape::kIsIn,
            .guide = "isIn",
            .meanings = "find contains search has"},
    Command{.name = "ord",
            .arguments = Arguments::kName,
            .changesTree = false,
            .summary = "print the level of NAME (the root's is 1)",
            .details = "0 when NAME is absent.",
            .action = &treelib::ord,
            .searchesForName = true,
            .steps = StepShape::kOrd,
            .guide = "ord",
            .meanings = "level depth"},
    Command{.name = "card",
            .arguments = Arguments::kNone,
            .changesTree = false,
            .summary = "print the number of names",
            .details = "",
            .action = &treelib::card,
            .guide = "card",
            .meanings = "size count len"},
    Command{.name = "isEmpty",
            .arguments = Arguments::kNone,
            .changesTree = false,
            .summary = "print 1 if the tree is empty, else 0",
            .details = "",
            .action = &treelib::isEmpty,
            .guide = "isEmpty"},
    Command{.name = "memcount",
            .arguments = Arguments::kNone,
            .changesTree = false,
            .summary = "print the library's count of heap blocks in use",
            .details = "Two blocks per name: its node and its copy of the name.",
            .action = &printMemcount,
            .guide = "memcount"},
    Command{.name = "output",
            .arguments = Arguments::kNone,
            .changesTree = false,
            .summary = "draw the tree",
            .details = "One line per node, in pre-order: \"|--\" and the name, indented by 4 blanks\n"
                       "per level, the left subtree first, each missing child as \"|--NULL\".",
            .action = &outputTree,
            .guide = "output",
            .meanings = "print show draw display"},
    Command{.name = "svg",
            .arguments = Arguments::kFile,
            .changesTree = false,
            .summary = "write a picture of the tree to FILE (SVG)",
            .details = "Each name is a box on the row of its depth, in a column of its own. With\n"
                       "--tidy before FILE (svg --tidy FILE), subtrees are packed as close as their\n"
                       "outlines allow, each parent centred over its children: far narrower for big\n"
                       "trees. A name that is valid UTF-8 shows as its characters, any other name\n"
                       "as Latin-1; control characters show as \\xHH and a backslash as \\\\.\n"
                       "An earlier FILE is replaced only once the new picture is complete.",
            .action = &writePicture,
            .option = "--tidy",
            .guide = "svg"},
    Command{.name = "load",
            .arguments = Arguments::kFile,
            .changesTree = true,
            .summary = "append each line of FILE as one name, in order",
            .details = "Lines end in LF or CR LF; blank lines are skipped, and blanks inside a line\n"
                       "are part of its name. A UTF-8 byte-order mark at the start of FILE is\n"
                       "skipped. A file that saved a tree, loaded into the empty tree, builds that\n"
                       "tree again. Nothing is appended when FILE cannot be read or a line holds\n"
                       "the byte 0. FILE is relative to the current directory. Only a regular file\n"
                       "of at most 1 GiB is read: not a pipe, a device or a directory.",
            .action = &loadNames,
            .guide = "load"},
    Command{.name = "save",
            .arguments = Arguments::kFile,
            .changesTree = false,
            .summary = "write the names to FILE, one a line, in pre-order",
            .details = "Pre-order (each name before its left, then its right subtree) is the order\n"
                       "that rebuilds this very tree, shape included, when loaded into the empty\n"
                       "tree. A name holding a line break (LF or CR) or only blanks cannot be a\n"
                       "line: then nothing is written. An earlier FILE is replaced only once the\n"
                       "new one is complete.",
            .action = &saveNames,
            .guide = "save"},
    Command{.name = "undo",
            .arguments = Arguments::kNone,
            .changesTree = true,
            .summary = "put back the tree as it was before the last change",
            .details = "Repeated, it goes back one command at a time, to the start of the session.\n"
                       "Commands that left the tree as it was are passed over: an append of names\n"
                       "that are there, a removal of absent ones, a reordering that keeps the shape.\n"
                       "undo itself is none of the steps. Kept are the last 1000 changes, as long\n"
                       "as they take at most 64 MiB of memory; the oldest go first.",
            .action = &undoLastChange,
            .guide = "undo"},
    Command{.name = "explain",
            .arguments = Arguments::kOnOff,
            .changesTree = false,
            .summary = "tell the steps of each command (on), or stop (off)",
            .details = "Each step is a line \"  = \" and its caption, such as \"  = Mila < Theo: left\":\n"
                       "the names a search compares, where a new name hangs, which case of a removal\n"
                       "applies. Long rebuilds and loads are summarised. treeshell --explain starts\n"
                       "with it on; --lang de tells the steps in German.",
            .action = &setExplain,
            .guide = "explain"},
    Command{.name = "help",
            .arguments = Arguments::kOptionalCommand,
            .changesTree = false,
            .summary = "list the commands, or describe COMMAND",
            .details = kWordRules,
            .action = &showHelp,
            .guide = "help"},
    Command{.name = "quit",
            .arguments = Arguments::kNone,
            .changesTree = false,
            .summary = "end the session, as the end of the input does",
            .details = "",
            .action = &quit,
            .guide = "quit",
            .meanings = "exit"},
};

// What each Arguments means: how it shows in the usage line, the least and
// the most words, and the rule that argument errors state.
struct ArgumentRule {
    // cppcheck-suppress unusedStructMember ; read through ruleOf
    Arguments arguments;
    // cppcheck-suppress unusedStructMember ; read through ruleOf
    std::string_view usage;  // as in the usage line; empty when none
    std::size_t least;
    std::size_t most;       // kAnyNumber for no limit
    std::string_view rule;  // as in "'append' needs at least one NAME"
};

constexpr std::size_t kAnyNumber = static_cast<std::size_t>(-1);

constexpr std::array kArgumentRules{
    ArgumentRule{.arguments = Arguments::kNone, .usage = "", .least = 0, .most = 0, .rule = "takes no arguments"},
    ArgumentRule{
        .arguments = Arguments::kName, .usage = "NAME", .least = 1, .most = 1, .rule = "takes exactly one NAME"},
    ArgumentRule{.arguments = Arguments::kNames,
                 .usage = "NAME...",
                 .least = 1,
                 .most = kAnyNumber,
                 .rule = "needs at least one NAME"},
    ArgumentRule{
        .arguments = Arguments::kFile, .usage = "FILE", .least = 1, .most = 1, .rule = "takes exactly one FILE"},
    ArgumentRule{.arguments = Arguments::kOptionalCommand,
                 .usage = "[COMMAND]",
                 .least = 0,
                 .most = 1,
                 .rule = "takes at most one COMMAND"},
    ArgumentRule{.arguments = Arguments::kOnOff, .usage = "on|off", .least = 1, .most = 1, .rule = "takes on or off"},
};

// The rule of `arguments`; every Arguments has its row, in order.
constexpr const ArgumentRule& ruleOf(Arguments arguments) {
    return kArgumentRules.at(static_cast<std::size_t>(arguments));
}
static_assert(std::all_of(kArgumentRules.begin(), kArgumentRules.end(),
                          [](const ArgumentRule& row) { return &ruleOf(row.arguments) == &row; }),
              "kArgumentRules is not in the order of Arguments");

// After the list of commands: the drawings, and how names compare and show.
constexpr const char* kAfterTheList =
    "After each command that can change the tree, the tree is drawn (not with -q);\n"
    "a drawing larger than 1 MiB is only announced, and \"output\" draws it.\n"
    "Names are bytes. Only the ASCII letters A-Z and a-z are equal in either case;\n"
    "every other byte compares by its value, so bytes 0x80-0xFF (letters with\n"
    "accents in UTF-8 or Latin-1) sort after z and are never folded. Drawings write\n"
    "names as they are; messages show valid UTF-8 as typed and control characters\n"
    "and other bytes as \\xHH; pictures show a name that is valid UTF-8 as its\n"
    "characters, any other as Latin-1.\n";

// The width of the usage column of the command list.
constexpr int kUsageWidth = 24;

// Calls a library operation of each shape on the call's tree and words.
struct RunAction {
    const CommandCall& call;
    bool removesByName;  // the row's flag, for the history

    LineOutcome operator()(treelib::NameTreeOp operation) const {
        for (std::size_t index = call.firstArgument(); index < call.words.size(); ++index) {
            const char* name = call.words.word(index);
            if (call.steps != nullptr) {
                call.steps->tellName(call.words.view(0), name, call.tree);
            }
            const bool changed = call.history.applyNameOperation(operation, name, call.tree, removesByName);
            if (call.steps != nullptr) {
                call.steps->endGroup(call.tree);
            }
            if (!changed && call.notes) {
                writeNote(call, name);
            }
        }
        return {};
    }
    LineOutcome operator()(treelib::TreeOp operation) const {
        call.history.recordWholeTree(call.tree);
        if (call.steps != nullptr) {
            call.steps->tellBeforeWholeTree(call.words.view(0), call.tree);
        }
        call.tree = operation(call.tree);
        if (call.steps != nullptr) {
            call.steps->tellAfterWholeTree(call.words.view(0), call.tree);
            call.steps->endGroup(call.tree);
        }
        return {};
    }
    LineOutcome operator()(treelib::NameQuery query) const {
        const std::size_t first = call.firstArgument();
        const char* name = call.words.size() > first ? call.words.word(first) : nullptr;
        if (call.steps != nullptr && name != nullptr) {
            call.steps->tellName(call.words.view(0), name, call.tree);
            call.steps->endGroup(call.tree);
        }
        printResult(call.out, query(name, call.tree));
        return {};
    }
    LineOutcome operator()(CommandFunction function) const { return function(call); }
};

}  // namespace

std::span<const Command> commands() { return kCommands; }

const Command* findCommand(std::string_view name) {
    for (const Command& command : kCommands) {
        if (command.name == name) {
            return &command;
        }
    }
    return nullptr;
}

std::string unknownCommandMessage(std::string_view name) {
    std::string message = "unknown command '" + showOnOneLine(name, kShownBytes) + "'";
    if (const Command* suggestion = suggestedCommand(name)) {
        message += "; did you mean '" + std::string(suggestion->name) + "'?";
    } else {
        message += " (help lists the commands)";
    }
    return message;
}

std::optional<std::string> argumentError(const Command& command, const LineParser& words) {
    const std::size_t first = optionGiven(command, words) ? 2 : 1;
    if (!command.option.empty()) {
        for (std::size_t index = first; index < words.size(); ++index) {
            if (const std::string_view word = words.view(index); word.starts_with("--") && word != command.option) {
                std::string message(command.name);
                message += ": unknown option '";
                message += showOnOneLine(word, kShownBytes);
                message += "' (";
                message += command.name;
                message += " takes ";
                message += command.option;
                message += ')';
                return message;
            }
        }
    }
    const ArgumentRule& rule = ruleOf(command.arguments);
    if (const std::size_t count = words.size() - first; count < rule.least || count > rule.most) {
        return "wrong number of words: '" + std::string(command.name) + "' " + std::string(rule.rule) + ", got " +
               std::to_string(count) + " (usage: " + usageLine(command) + ")";
    }
    return std::nullopt;
}

bool optionGiven(const Command& command, const LineParser& words) {
    return !command.option.empty() && words.size() > 1 && words.view(1) == command.option;
}

std::string usageLine(const Command& command) {
    std::string usage(command.name);
    if (!command.option.empty()) {
        usage += " [" + std::string(command.option) + "]";
    }
    if (const std::string_view arguments = ruleOf(command.arguments).usage; !arguments.empty()) {
        usage += ' ';
        usage += arguments;
    }
    return usage;
}

LineOutcome runCommand(const Command& command, const CommandCall& call) {
    return std::visit(RunAction{.call = call, .removesByName = command.removesByName}, command.action);
}

void writeCommandList(std::FILE* out) {
    std::fputs("Commands, one a line:\n", out);
    for (const Command& command : kCommands) {
        const std::string usage = usageLine(command);
        const int padding = std::max(kUsageWidth - static_cast<int>(usage.size()), 1);
        std::fprintf(out, "  %s%*s%.*s\n", usage.c_str(), padding, "",  // NOLINT(cppcoreguidelines-pro-type-vararg)
                     static_cast<int>(command.summary.size()), command.summary.data());
    }
    std::fputs(kAfterTheList, out);
    writeText(kWordRules, out);
    std::fputc('\n', out);
}

void writeCommandHelp(const Command& command, std::FILE* out, Language language) {
    writeText(usageLine(command), out);
    std::fputs(": ", out);
    writeText(command.summary, out);
    std::fputc('\n', out);
    if (const CommandGuide* guide = findGuide(command.name)) {
        writeText(guideText(*guide, language), out);
        std::fputc('\n', out);
    }
    if (!command.details.empty()) {
        writeText(command.details, out);
        std::fputc('\n', out);
    }
    if (command.changesTree) {
        std::fputs("Afterwards the tree is drawn, unless treeshell runs with -q.\n", out);
    }
}

}  // namespace treeshell
