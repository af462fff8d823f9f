/*
 * Holds the table of shell commands and the code that checks their words, runs them and writes
 * their help. A caller finds a row with findCommand, checks the typed words with argumentError and
 * then hands row and CommandCall to runCommand, which visits the row's action with RunAction.
 * RunAction's overloads wrap library operations in history, steps and notes; the shell's own
 * commands get the CommandCall and do as much of that as they need themselves. The state they
 * share, such as tree, history, output and explain flags, is reached through the CommandCall,
 * while the tables are constants checked by static_assert during the build.
 */
#include "treeshell/core/commands.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>

#include "treelib/counted_memory.h"
#include "treeshell/core/message_text.h"
#include "treeshell/core/string_line_source.h"
#include "treeshell/core/suggestions.h"
#include "treeshell/core/tree_levels.h"
#include "treeshell/core/walks.h"

namespace treeshell {
namespace {

// Writes by length, so a view that is not zero-terminated can be passed as it is. No newline is
// added; callers that want one write it themselves.
void writeText(std::string_view text, std::FILE* out) { std::fwrite(text.data(), 1, text.size(), out); }

// The text of `key` in the call's language, its placeholders filled by `arguments`.
std::string say(const CommandCall& call, TextKey key, std::initializer_list<std::string> arguments) {
    // The span only borrows the list's strings, which live until the caller's full expression
    // ends. That is long enough, because the formatted text is returned as a string of its own.
    return formatText(key, call.language, std::span<const std::string>(arguments.begin(), arguments.size()));
}

// A failed outcome with the text of `key`, as say gives it.
LineOutcome failure(const CommandCall& call, TextKey key, std::initializer_list<std::string> arguments) {
    return {LineOutcome::Kind::Failed, say(call, key, arguments)};
}

void printResult(std::FILE* out, int value) { std::fprintf(out, "%d\n", value); }  // NOLINT(*-vararg)

// The library's counter takes no tree, so the number is not tied to call.tree. loadNames compares
// the same counter before and after each append.
LineOutcome printMemcount(const CommandCall& call) {
    printResult(call.out, treelib::memcount());
    return {};
}

// height: the largest level of a name, as ord counts levels (treeLevels).
LineOutcome printHeight(const CommandCall& call) {
    printResult(call.out, treeLevels(call.tree).height);
    return {};
}

LineOutcome outputTree(const CommandCall& call) {
    treelib::outputTo(call.out, call.tree);
    return {};
}

// svg [--tidy] FILE: the option picks the tidy layout.
LineOutcome writePicture(const CommandCall& call) {
    const Arrangement arrangement = call.optionGiven ? Arrangement::kTidy : Arrangement::kInOrder;
    // firstArgument steps over the option: in "svg --tidy a.svg" the file is word 2, in "svg
    // a.svg" it is word 1. The writer returns a value only when something went wrong, and that
    // text becomes the failure message unchanged.
    if (std::optional<std::string> error = call.svgWriter(
            call.files, call.tree, std::string(call.words.view(call.firstArgument())), arrangement, call.language)) {
        return {LineOutcome::Kind::Failed, std::move(*error)};
    }
    return {};
}

// The note for `name` after a command on it changed nothing: the name is
// there already, or it is not there.
void writeNote(const CommandCall& call, const char* name) {
    std::string note;
    // One lookup after the command tells both cases apart: an append that changed nothing finds
    // the name, a removal that changed nothing does not. storedName gives the spelling held in the
    // tree, which may differ from the one typed; the strcmp detects that, and the note then shows
    // both.
    if (const char* stored = treelib::storedName(name, call.tree)) {
        if (std::strcmp(stored, name) != 0) {
            note = say(call, TextKey::note_already_in_tree_as,
                       {showOnOneLine(name, kShownBytes), showOnOneLine(stored, kShownBytes)});
        } else {
            note = say(call, TextKey::note_already_in_tree, {showOnOneLine(name, kShownBytes)});
        }
    } else {
        note = say(call, TextKey::note_not_in_tree, {showOnOneLine(name, kShownBytes)});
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
    std::string contents;
    // readFile returns a reason only on failure; otherwise it has filled `contents`.
    if (std::optional<std::string> reason = call.files.readFile(path, contents)) {
        return failure(call, TextKey::message_load_cannot_read, {showOnOneLine(path), *reason});
    }
    if (const std::size_t zero = contents.find('\0'); zero != std::string::npos) {
        const auto line = 1 + std::count(contents.begin(), contents.begin() + static_cast<std::ptrdiff_t>(zero), '\n');
        return failure(call, TextKey::message_load_byte_zero, {showOnOneLine(path), std::to_string(line)});
    }
    // Recorded once for the whole load, not for each name, and before the first append, while the
    // old tree is still there to record. It stands after the last failure return, so a refused
    // file leaves the history as it was.
    call.history.recordWholeTree(call.tree);
    StringLineSource lines(withoutByteOrderMark(contents));
    std::string_view line;
    std::string unused;
    std::string name;  // the line, zero-terminated for the library
    std::size_t appended = 0;
    std::size_t there = 0;
    while (lines.read(line, unused) == LineSource::Status::Line) {
        // Only wholly blank lines are dropped. A line such as "  a b" is taken whole, leading and
        // inner blanks included, as one name.
        if (isBlank(line)) {
            continue;
        }
        name.assign(line);
        // Told before the append, since the recorder is given the tree as it is without the new
        // name; endGroup below gets the tree after it.
        if (call.steps != nullptr) {
            call.steps->tellLoadName(name.c_str(), call.tree);
        }
        // append returns a tree whether or not it added the name, so its result does not tell
        // which happened. The library's block count does: it changes only if a node was made.
        // Nothing that allocates or frees library blocks may come between the two readings.
        const int blocks = treelib::memcount();
        call.tree = treelib::append(name.c_str(), call.tree);
        const bool added = treelib::memcount() != blocks;
        // The conditional chooses which counter to raise. Lines a, b, a loaded into an empty tree
        // leave `appended` at 2 and `there` at 1; skipped blank lines count in neither.
        ++(added ? appended : there);
        if (call.steps != nullptr) {
            call.steps->endGroup(call.tree);
        }
        if (call.notes && !added) {
            writeNote(call, name.c_str());
        }
    }
    // The closing totals form a step group of their own, told even when the file held no names.
    if (call.steps != nullptr) {
        call.steps->tellLoadEnd(path, appended, there);
        call.steps->endGroup(call.tree);
    }
    return {};
}

// save FILE: refuses a name that load would not read back as itself, then
// has the file replaced by the names, one a line. load skips a byte-order
// mark at the start of the file, so only the first line, the root's name in
// pre-order, must not start with one; further down those bytes stay.
LineOutcome saveNames(const CommandCall& call) {
    // The names arrive in one string, each ended by a zero byte. Pre-order puts a parent before
    // its descendants, and load later appends the names in that same order.
    std::string names = preorderNames(call.tree);
    // A shorter result means a mark was taken off, so the root's name begins with one. The c_str()
    // in the message stops at the first zero byte and thus shows that name alone.
    if (withoutByteOrderMark(names).size() != names.size()) {
        return failure(call, TextKey::message_save_byte_order_mark,
                       {showOnOneLine(std::string_view(names.c_str()), kShownBytes)});
    }
    // Each view ends at the next zero byte and `start` then steps over it. For "ab\0c\0" it takes
    // the values 0 and 3, and at 5, the size, the loop ends. All names are checked before the file
    // is touched, so a refusal leaves the old file in place.
    for (std::size_t start = 0; start < names.size();) {
        const std::string_view name(names.c_str() + start);
        start += name.size() + 1;
        // A line feed inside a name would make load read two names where there was one; a carriage
        // return is refused as well.
        if (name.find_first_of("\n\r") != std::string_view::npos) {
            return failure(call, TextKey::message_save_line_break, {showOnOneLine(name, kShownBytes)});
        }
        // Uses the same test by which load skips lines, so what is refused here is what load would
        // drop, the empty name included. The two must go on sharing isBlank.
        if (isBlank(name)) {
            return failure(call, TextKey::message_save_blank, {showOnOneLine(name, kShownBytes)});
        }
    }
    // Done only after the loop, which needs the zero bytes to find where names end. Every name has
    // its own terminator, so the last line ends in a newline too: "b\0a\0" becomes "b\na\n".
    std::replace(names.begin(), names.end(), '\0', '\n');
    const std::string path(call.words.view(call.firstArgument()));
    if (std::optional<std::string> reason = call.files.replaceFile(
            path, [&names](std::FILE* out) { std::fwrite(names.data(), 1, names.size(), out); })) {
        // Asked only once replaceFile has failed. If a directory is to blame, the message names it
        // beside the path; otherwise the general message is used.
        if (const std::optional<std::string> directory = call.files.refusingDirectory()) {
            return failure(call, TextKey::message_save_directory_not_writable,
                           {showOnOneLine(path), showOnOneLine(*directory), *reason});
        }
        return failure(call, TextKey::message_save_cannot_write, {showOnOneLine(path), *reason});
    }
    return {};
}

LineOutcome undoLastChange(const CommandCall& call) {
    // Taken before undo, because afterwards the newest entry is no longer the one being taken
    // back. The copy keeps the text for tellUndo below.
    const std::string line(call.history.newestLine());
    // undo puts the earlier tree into call.tree and returns false when it has nothing to take
    // back. droppedSteps then tells a history that has let go of older steps from one with nothing
    // to undo, and the message says which it is.
    if (!call.history.undo(call.tree)) {
        return failure(
            call, call.history.droppedSteps() ? TextKey::message_undo_dropped : TextKey::message_nothing_to_undo, {});
    }
    if (call.steps != nullptr) {
        call.steps->tellUndo(line);
        call.steps->endGroup(call.tree);
    }
    return {};
}

// explain on|lines|off: whether the interpreter tells each command's
// steps, and with lines whether each caption names its line of the
// command's algorithm.
LineOutcome setExplain(const CommandCall& call) {
    // The row's argument rule has only made sure that there is exactly one word; which words are
    // accepted is decided here.
    const std::string_view word = call.words.view(call.firstArgument());
    if (word != "on" && word != "off" && word != "lines") {
        return failure(call, TextKey::message_explain_on_off, {showOnOneLine(word, kShownBytes)});
    }
    // "lines" implies "on": the two flags become true and false for "on", true and true for
    // "lines", false and false for "off". Each pointer is tested by itself, since either may be
    // null.
    if (call.explain != nullptr) {
        *call.explain = word != "off";
    }
    if (call.explainLines != nullptr) {
        *call.explainLines = word == "lines";
    }
    return {};
}

// walk ORDER: the names in that order, one a line, as the library's visitor
// gives them; with steps, each visit. An order not known is refused with
// the nearest one, if any is near.
LineOutcome walkTree(const CommandCall& call) {
    const std::string_view word = call.words.view(call.firstArgument());
    const std::optional<WalkOrder> order = walkOrderOf(word);
    if (!order) {
        // The nearest order only goes into the message; it is never walked in place of the word
        // typed.
        if (const std::optional<WalkOrder> nearest = nearestWalkOrder(word)) {
            return failure(call, TextKey::message_walk_order_did_you_mean,
                           {showOnOneLine(word, kShownBytes), std::string(walkWord(*nearest))});
        }
        return failure(call, TextKey::message_walk_order, {showOnOneLine(word, kShownBytes)});
    }
    // The visits are collected first because they are used twice: the steps are told from the
    // whole list, then the same list gives the printed lines, so both show the same order.
    const std::vector<WalkVisit> visits = walkOf(*order, call.tree);
    if (call.steps != nullptr) {
        call.steps->tellWalk(*order, visits);
        call.steps->endGroup(call.tree);
    }
    std::string lines;
    for (const WalkVisit& visit : visits) {
        lines += visit.name;
        lines += '\n';
    }
    writeText(lines, call.out);
    return {};
}

// The row allows at most one word, so there are one or two words here. The topic is looked up
// through findCommand because kCommands is defined further down and itself holds the address of
// this function. An unknown topic gets the usual unknown-command text with "help: " in front.
LineOutcome showHelp(const CommandCall& call) {
    if (call.words.size() == 1) {
        writeCommandList(call.out, call.language);
    } else if (const Command* topic = findCommand(call.words.view(1))) {
        writeCommandHelp(*topic, call.out, call.language);
    } else {
        return {LineOutcome::Kind::Failed, "help: " + unknownCommandMessage(call.words.view(1), call.language)};
    }
    return {};
}

// Only reports the wish to stop; ending the reading is left to whoever receives the outcome.
LineOutcome quit(const CommandCall& /*call*/) { return {LineOutcome::Kind::Quit, {}}; }

// The type of `action` decides how a row runs, so `arguments` must suit it: a NameTreeOp goes with
// kNames, a TreeOp with kNone, and a NameQuery with kName, or with kNone if it can take a null
// name, as card and isEmpty do. An operation that takes names away needs removesByName, which
// RunAction passes on to the history. Row order is the order of the help list; button numbers are
// independent of it, so sortToRight can be 8 and stand before sortToLeft with 7.
constexpr std::array kCommands{
    Command{.name = "append",
            .arguments = Arguments::kNames,
            .changesTree = true,
            .summary = TextKey::help_append_summary,
            .details = TextKey::help_append_details,
            .action = &treelib::append,
            .steps = StepShape::kAppend,
            .guide = TextKey::guide_append,
            .meanings = "insert add put",
            .button = 1},
    Command{.name = "removeTree",
            .arguments = Arguments::kNames,
            .changesTree = true,
            .summary = TextKey::help_removeTree_summary,
            .details = TextKey::help_removeTree_details,
            .action = &treelib::removeTree,
            .removesByName = true,
            .steps = StepShape::kRemoveTree,
            .guide = TextKey::guide_removeTree,
            .meanings = "delete remove erase del",
            .button = 2},
    Command{.name = "removePartTree",
            .arguments = Arguments::kNames,
            .changesTree = true,
            .summary = TextKey::help_removePartTree_summary,
            .details = TextKey::help_removePartTree_details,
            .action = &treelib::removePartTree,
            .removesByName = true,
            .steps = StepShape::kRemovePartTree,
            .guide = TextKey::guide_removePartTree,
            .button = 3},
    Command{.name = "sortToRight",
            .arguments = Arguments::kNone,
            .changesTree = true,
            .summary = TextKey::help_sortToRight_summary,
            .action = &treelib::sortToRight,
            .steps = StepShape::kRightChain,
            .guide = TextKey::guide_sortToRight,
            .button = 8},
    Command{.name = "sortToLeft",
            .arguments = Arguments::kNone,
            .changesTree = true,
            .summary = TextKey::help_sortToLeft_summary,
            .action = &treelib::sortToLeft,
            .steps = StepShape::kLeftChain,
            .guide = TextKey::guide_sortToLeft,
            .button = 7},
    Command{.name = "sortToBalance",
            .arguments = Arguments::kNone,
            .changesTree = true,
            .summary = TextKey::help_sortToBalance_summary,
            .details = TextKey::help_sortToBalance_details,
            .action = &treelib::sortToBalance,
            .steps = StepShape::kBalanced,
            .guide = TextKey::guide_sortToBalance,
            .meanings = "balance",
            .button = 6},
    Command{.name = "destroyTree",
            .arguments = Arguments::kNone,
            .changesTree = true,
            .summary = TextKey::help_destroyTree_summary,
            .action = &treelib::destroyTree,
            .steps = StepShape::kDestroy,
            .guide = TextKey::guide_destroyTree,
            .meanings = "clear reset",
            .button = 9},
    Command{.name = "isIn",
            .arguments = Arguments::kName,
            .changesTree = false,
            .summary = TextKey::help_isIn_summary,
            .details = TextKey::help_isIn_details,
            .action = &treelib::isIn,
            .searchesForName = true,
            .steps = StepShape::kIsIn,
            .guide = TextKey::guide_isIn,
            .meanings = "find contains search has",
            .button = 4},
    Command{.name = "ord",
            .arguments = Arguments::kName,
            .changesTree = false,
            .summary = TextKey::help_ord_summary,
            .details = TextKey::help_ord_details,
            .action = &treelib::ord,
            .searchesForName = true,
            .steps = StepShape::kOrd,
            .guide = TextKey::guide_ord,
            .meanings = "level depth",
            .button = 5},
    Command{.name = "walk",
            .arguments = Arguments::kOrder,
            .changesTree = false,
            .summary = TextKey::help_walk_summary,
            .details = TextKey::help_walk_details,
            .action = &walkTree,
            .steps = StepShape::kWalk,
            .guide = TextKey::guide_walk,
            .meanings = "traverse traversal visit inorder preorder postorder levelorder",
            .button = 10,
            .buttonWords = "inorder preorder postorder levelorder"},
    Command{.name = "card",
            .arguments = Arguments::kNone,
            .changesTree = false,
            .summary = TextKey::help_card_summary,
            .action = &treelib::card,
            .guide = TextKey::guide_card,
            .meanings = "size count len"},
    Command{.name = "height",
            .arguments = Arguments::kNone,
            .changesTree = false,
            .summary = TextKey::help_height_summary,
            .details = TextKey::help_height_details,
            .action = &printHeight,
            .guide = TextKey::guide_height,
            .meanings = "tall levels"},
    Command{.name = "isEmpty",
            .arguments = Arguments::kNone,
            .changesTree = false,
            .summary = TextKey::help_isEmpty_summary,
            .action = &treelib::isEmpty,
            .guide = TextKey::guide_isEmpty},
    Command{.name = "memcount",
            .arguments = Arguments::kNone,
            .changesTree = false,
            .summary = TextKey::help_memcount_summary,
            .details = TextKey::help_memcount_details,
            .action = &printMemcount,
            .guide = TextKey::guide_memcount},
    Command{.name = "output",
            .arguments = Arguments::kNone,
            .changesTree = false,
            .summary = TextKey::help_output_summary,
            .details = TextKey::help_output_details,
            .action = &outputTree,
            .guide = TextKey::guide_output,
            .meanings = "print show draw display"},
    Command{.name = "svg",
            .arguments = Arguments::kFile,
            .changesTree = false,
            .summary = TextKey::help_svg_summary,
            .details = TextKey::help_svg_details,
            .action = &writePicture,
            .option = "--tidy",
            .guide = TextKey::guide_svg},
    Command{.name = "load",
            .arguments = Arguments::kFile,
            .changesTree = true,
            .summary = TextKey::help_load_summary,
            .details = TextKey::help_load_details,
            .action = &loadNames,
            .guide = TextKey::guide_load},
    Command{.name = "save",
            .arguments = Arguments::kFile,
            .changesTree = false,
            .summary = TextKey::help_save_summary,
            .details = TextKey::help_save_details,
            .action = &saveNames,
            .guide = TextKey::guide_save},
    Command{.name = "undo",
            .arguments = Arguments::kNone,
            .changesTree = true,
            .summary = TextKey::help_undo_summary,
            .details = TextKey::help_undo_details,
            .action = &undoLastChange,
            .guide = TextKey::guide_undo},
    Command{.name = "explain",
            .arguments = Arguments::kOnOff,
            .changesTree = false,
            .summary = TextKey::help_explain_summary,
            .details = TextKey::help_explain_details,
            .action = &setExplain,
            .guide = TextKey::guide_explain},
    Command{.name = "help",
            .arguments = Arguments::kOptionalCommand,
            .changesTree = false,
            .summary = TextKey::help_help_summary,
            .details = TextKey::help_word_rules,
            .action = &showHelp,
            .guide = TextKey::guide_help},
    Command{.name = "quit",
            .arguments = Arguments::kNone,
            .changesTree = false,
            .summary = TextKey::help_quit_summary,
            .action = &quit,
            .guide = TextKey::guide_quit,
            .meanings = "exit"},
};

// True when the rows' buttons are numbered 1, 2, ... with none twice, and
// each command with one takes no words, a NAME or NAMEs, or an ORDER with
// its buttonWords (Command::button).
constexpr bool buttonsInOrder() {
    // With n buttons in use, each of 1 to n must occur exactly once, which leaves no row for a
    // number above n. Buttons 1, 2 and 4 give n = 3, and place 3 is found zero times, so the check
    // fails. The table here uses 1 to 10.
    const auto buttons = static_cast<unsigned>(
        std::count_if(kCommands.begin(), kCommands.end(), [](const Command& row) { return row.button != 0; }));
    for (unsigned place = 1; place <= buttons; ++place) {
        if (std::count_if(kCommands.begin(), kCommands.end(),
                          [place](const Command& row) { return row.button == place; }) != 1) {
            return false;
        }
    }
    // Rows without a button pass whatever they take. With one, a kOrder row must list its
    // buttonWords, and other rows must leave them empty and take nothing or names; a button on a
    // kFile row such as load would stop the build.
    return std::all_of(kCommands.begin(), kCommands.end(), [](const Command& row) {
        if (row.arguments == Arguments::kOrder) {
            return row.button == 0 || !row.buttonWords.empty();
        }
        return row.button == 0 ||
               (row.buttonWords.empty() && (row.arguments == Arguments::kNone || row.arguments == Arguments::kName ||
                                            row.arguments == Arguments::kNames));
    });
}
static_assert(buttonsInOrder(), "the commands' buttons are not numbered 1, 2, ... or take other words than names");

// What each Arguments means: how it shows in the usage line, the least and
// the most words, and the rule that argument errors state.
struct ArgumentRule {
    // cppcheck-suppress unusedStructMember ; read through ruleOf
    Arguments arguments;
    // cppcheck-suppress unusedStructMember ; read through ruleOf
    std::string_view usage;  // as in the usage line; empty when none
    // Both limits are inclusive and count only the words after the command's name and its option,
    // as argumentError does.
    std::size_t least;
    std::size_t most;  // kAnyNumber for no limit
    TextKey rule;      // as in "'append' needs at least one NAME"
};

// Converting -1 gives the largest std::size_t, so the test `count > rule.most` can never be true
// for it and no special case is needed.
constexpr std::size_t kAnyNumber = static_cast<std::size_t>(-1);

constexpr std::array kArgumentRules{
    ArgumentRule{.arguments = Arguments::kNone, .usage = "", .least = 0, .most = 0, .rule = TextKey::arguments_none},
    ArgumentRule{
        .arguments = Arguments::kName, .usage = "NAME", .least = 1, .most = 1, .rule = TextKey::arguments_name},
    ArgumentRule{.arguments = Arguments::kNames,
                 .usage = "NAME...",
                 .least = 1,
                 .most = kAnyNumber,
                 .rule = TextKey::arguments_names},
    ArgumentRule{
        .arguments = Arguments::kFile, .usage = "FILE", .least = 1, .most = 1, .rule = TextKey::arguments_file},
    ArgumentRule{.arguments = Arguments::kOptionalCommand,
                 .usage = "[COMMAND]",
                 .least = 0,
                 .most = 1,
                 .rule = TextKey::arguments_optional_command},
    ArgumentRule{.arguments = Arguments::kOnOff,
                 .usage = "on|lines|off",
                 .least = 1,
                 .most = 1,
                 .rule = TextKey::arguments_on_off},
    ArgumentRule{
        .arguments = Arguments::kOrder, .usage = "ORDER", .least = 1, .most = 1, .rule = TextKey::arguments_order},
};

// The rule of `arguments`; every Arguments has its row, in order.
constexpr const ArgumentRule& ruleOf(Arguments arguments) {
    // The enumerator's value is the row's index: kFile is 3 and has the fourth row. at() throws
    // for a value without a row instead of reading past the table.
    return kArgumentRules.at(static_cast<std::size_t>(arguments));
}
// Compares addresses, not contents: a row passes only if looking up its own enumerator leads back
// to that very row, so two swapped rows stop the build. ruleOf has to stay constexpr for this.
static_assert(std::all_of(kArgumentRules.begin(), kArgumentRules.end(),
                          [](const ArgumentRule& row) { return &ruleOf(row.arguments) == &row; }),
              "kArgumentRules is not in the order of Arguments");

// The width of the usage column of the command list.
constexpr int kUsageWidth = 24;

// Calls a library operation of each shape on the call's tree and words.
struct RunAction {
    // Only borrowed, so a RunAction must not outlive the call; runCommand makes one for a single
    // visit.
    const CommandCall& call;
    bool removesByName;  // the row's flag, for the history

    // Applies the names from left to right, each to the tree the one before left behind. The
    // operation is not called here but handed to the history, which runs it, records it and says
    // whether anything changed. With "append b a b" on an empty tree the third name changes
    // nothing and gets a note, if notes are on.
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
    // The order matters: the operation may rearrange or free the nodes of the tree it is given, as
    // destroyTree does, so the history and the "before" step must see the tree first. Its result
    // has to be stored, as the old root may no longer be valid. Both steps belong to one group,
    // closed by the single endGroup.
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
    // A command without words, such as card, passes null as the name and tells no steps. The size
    // test keeps word() from being asked for a word that was not typed. Nothing is recorded in the
    // history, because a query leaves the tree as it is.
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
    // The function gets the whole call and sees to history, steps and notes itself, as loadNames
    // does; nothing is recorded for it here.
    LineOutcome operator()(CommandFunction function) const { return function(call); }
};

}  // namespace

std::span<const Command> commands() { return kCommands; }

// Compares exactly, so "Append" finds nothing. The pointer leads into the constant table: it stays
// valid for the whole run and is not the caller's to free.
const Command* findCommand(std::string_view name) {
    for (const Command& command : kCommands) {
        if (command.name == name) {
            return &command;
        }
    }
    return nullptr;
}

// Without a suggestion the plain message is used. The suggested name is only shown, never run.
std::string unknownCommandMessage(std::string_view name, Language language) {
    if (const Command* suggestion = suggestedCommand(name)) {
        const std::array<std::string, 2> arguments{showOnOneLine(name, kShownBytes), std::string(suggestion->name)};
        return formatText(TextKey::message_unknown_command_did_you_mean, language, arguments);
    }
    const std::array<std::string, 1> arguments{showOnOneLine(name, kShownBytes)};
    return formatText(TextKey::message_unknown_command, language, arguments);
}

std::optional<std::string> argumentError(const Command& command, const LineParser& words, Language language) {
    const std::size_t first = optionGiven(command, words) ? 2 : 1;
    // Checked before the count, so that "svg --tdy a.svg" is reported as an unknown option and not
    // as too many words. Commands without an option skip this, so "append --x" takes --x as a
    // name. The option itself in a later place passes here and is counted as an argument: "svg
    // a.svg --tidy" fails below with 2 words where 1 is allowed.
    if (!command.option.empty()) {
        for (std::size_t index = first; index < words.size(); ++index) {
            if (const std::string_view word = words.view(index); word.starts_with("--") && word != command.option) {
                const std::array<std::string, 3> arguments{std::string(command.name), showOnOneLine(word, kShownBytes),
                                                           std::string(command.option)};
                return formatText(TextKey::message_unknown_option, language, arguments);
            }
        }
    }
    const ArgumentRule& rule = ruleOf(command.arguments);
    // `words` must hold at least the command's name, or the unsigned subtraction would wrap
    // around. "svg --tidy" gives 2 - 2 = 0 words, below the least of 1; "append a b" gives 3 - 1 =
    // 2, which is allowed.
    if (const std::size_t count = words.size() - first; count < rule.least || count > rule.most) {
        const std::array<std::string, 4> arguments{std::string(command.name), std::string(text(rule.rule, language)),
                                                   std::to_string(count), usageLine(command)};
        return formatText(TextKey::message_wrong_number, language, arguments);
    }
    return std::nullopt;
}

// Only word 1 counts, and the size is tested before it is read. CommandCall::optionGiven must
// agree with this answer, or firstArgument would point at the wrong word.
bool optionGiven(const Command& command, const LineParser& words) {
    return !command.option.empty() && words.size() > 1 && words.view(1) == command.option;
}

std::string usageLine(const Command& command) {
    std::string usage(command.name);
    if (!command.option.empty()) {
        usage += " [" + std::string(command.option) + "]";
    }
    // The blank is added only when arguments follow, so "quit" comes out without one at its end.
    if (const std::string_view arguments = ruleOf(command.arguments).usage; !arguments.empty()) {
        usage += ' ';
        usage += arguments;
    }
    return usage;
}

// std::visit picks the RunAction overload for the type the row's action holds. The words are not
// checked again here, so argumentError must have accepted them first.
LineOutcome runCommand(const Command& command, const CommandCall& call) {
    return std::visit(RunAction{.call = call, .removesByName = command.removesByName}, command.action);
}

void writeCommandList(std::FILE* out, Language language) {
    writeText(text(TextKey::help_list_heading, language), out);
    std::fputc('\n', out);
    for (const Command& command : kCommands) {
        const std::string usage = usageLine(command);
        // Pads the usage to the column width but leaves at least one blank, so a long usage never
        // runs into its summary. "append NAME..." has 14 characters and gets 10 blanks. The size
        // is cast to int before subtracting, so a usage wider than the column gives a negative
        // number for std::max to raise, not a huge unsigned one.
        const int padding = std::max(kUsageWidth - static_cast<int>(usage.size()), 1);
        const std::string_view summary = text(command.summary, language);
        // "%*s" with an empty string prints just the padding, and "%.*s" bounds the summary by its
        // length, since a string_view need not end in a zero byte.
        std::fprintf(out, "  %s%*s%.*s\n", usage.c_str(), padding, "",  // NOLINT(cppcoreguidelines-pro-type-vararg)
                     static_cast<int>(summary.size()), summary.data());
    }
    writeText(text(TextKey::help_list_after, language), out);
    std::fputc('\n', out);
    // The row of "help" uses this same text as its details, so "help help" shows it too.
    writeText(text(TextKey::help_word_rules, language), out);
    std::fputc('\n', out);
}

void writeCommandHelp(const Command& command, std::FILE* out, Language language) {
    writeText(usageLine(command), out);
    std::fputs(": ", out);
    writeText(text(command.summary, language), out);
    std::fputc('\n', out);
    writeText(text(command.guide, language), out);
    std::fputc('\n', out);
    // Rows such as quit and card leave their details unset, and their help goes straight from the
    // guide to the next part.
    if (command.details) {
        writeText(text(*command.details, language), out);
        std::fputc('\n', out);
    }
    // Follows the row's flag alone, so load and undo get this line while save and walk do not.
    if (command.changesTree) {
        writeText(text(TextKey::help_drawn_afterwards, language), out);
        std::fputc('\n', out);
    }
}

}  // namespace treeshell
