#include "treeshell/commands.h"

#include <algorithm>
#include <array>

#include "treeshell/nearest_name.h"

namespace treeshell {
namespace {

constexpr std::array kCommands{
    Command{CommandId::Append, "append", "NAME...", 1, kAnyNumber, true,
            "insert each NAME, unless an equal name is there",
            "Names are equal when they differ only in the case of ASCII letters; the tree\n"
            "keeps a name in the letter case it was first inserted with."},
    Command{CommandId::RemoveTree, "removeTree", "NAME...", 1, kAnyNumber, true, "remove the node of each NAME",
            "A node with two children takes over the name of its in-order predecessor,\n"
            "whose node goes instead. An absent name changes nothing."},
    Command{CommandId::RemovePartTree, "removePartTree", "NAME...", 1, kAnyNumber, true,
            "remove the subtree rooted at each NAME",
            "The node of NAME goes, and every node below it. An absent name changes\n"
            "nothing."},
    Command{CommandId::SortToRight, "sortToRight", "", 0, 0, true,
            "rebuild as a chain along the right links, ascending", ""},
    Command{CommandId::SortToLeft, "sortToLeft", "", 0, 0, true, "rebuild as a chain along the left links, descending",
            ""},
    Command{CommandId::SortToBalance, "sortToBalance", "", 0, 0, true, "rebuild with minimal height",
            "Each range of names is rooted at its upper middle."},
    Command{CommandId::DestroyTree, "destroyTree", "", 0, 0, true, "release every name: the tree is empty", ""},
    Command{CommandId::IsIn, "isIn", "NAME", 1, 1, false, "print 1 if NAME is in the tree, else 0",
            "Letter case is ignored, as everywhere."},
    Command{CommandId::Ord, "ord", "NAME", 1, 1, false, "print the level of NAME (the root's is 1)",
            "0 when NAME is absent."},
    Command{CommandId::Card, "card", "", 0, 0, false, "print the number of names", ""},
    Command{CommandId::IsEmpty, "isEmpty", "", 0, 0, false, "print 1 if the tree is empty, else 0", ""},
    Command{CommandId::Memcount, "memcount", "", 0, 0, false, "print the library's count of heap blocks in use",
            "Two blocks per name: its node and its copy of the name."},
    Command{CommandId::Output, "output", "", 0, 0, false, "draw the tree",
            "One line per node, in pre-order: \"|--\" and the name, indented by 4 blanks\n"
            "per level, the left subtree first, each missing child as \"|--NULL\"."},
    Command{CommandId::Svg, "svg", "FILE", 1, 1, false, "write a picture of the tree to FILE (SVG)",
            "Each name is a box on the row of its depth, in a column of its own. With\n"
            "--tidy before FILE (svg --tidy FILE), subtrees are packed as close as their\n"
            "outlines allow, each parent centred over its children: far narrower for big\n"
            "trees. A name that is valid UTF-8 shows as its characters, any other name\n"
            "as Latin-1; control characters show as \\xHH and a backslash as \\\\.\n"
            "An earlier FILE is replaced only once the new picture is complete."},
    Command{CommandId::Help, "help", "[COMMAND]", 0, 1, false, "list the commands, or describe COMMAND", ""},
    Command{CommandId::Quit, "quit", "", 0, 0, false, "end the session, as the end of the input does", ""},
};

// Longer words are not taken for misspelt commands: the longest command
// name is 14 bytes, and the distance would cost time for nothing.
constexpr std::size_t kLongestGuess = 24;

// The width of the usage column of the command list.
constexpr int kUsageWidth = 24;

// How a line is split into words.
void writeWordRules(std::FILE* out) {
    std::fputs(
        "Words are separated by blanks. A word in double quotes may hold blanks; inside\n"
        "the quotes \\\" is a quote, \\\\ a backslash and \\xHH the byte HH (01 to FF), and\n"
        "\"\" is the empty name. Other words are taken byte for byte and hold no quote.\n"
        "Lines whose first non-blank character is # are comments.\n",
        out);
}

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

void writeUsageLine(const Command& command, std::FILE* out) {
    std::fwrite(command.name.data(), 1, command.name.size(), out);
    if (!command.arguments.empty()) {
        std::fputc(' ', out);
        std::fwrite(command.arguments.data(), 1, command.arguments.size(), out);
    }
}

void writeCommandList(std::FILE* out) {
    std::fputs("Commands, one a line:\n", out);
    for (const Command& command : kCommands) {
        const std::size_t used = command.name.size() + (command.arguments.empty() ? 0 : 1 + command.arguments.size());
        const int padding = std::max(kUsageWidth - static_cast<int>(used), 1);
        std::fputs("  ", out);
        writeUsageLine(command, out);
        std::fprintf(out, "%*s%.*s\n", padding, "",  // NOLINT(cppcoreguidelines-pro-type-vararg)
                     static_cast<int>(command.summary.size()), command.summary.data());
    }
    std::fputs("After each command that can change the tree, the tree is drawn (not with -q).\n", out);
    writeWordRules(out);
}

void writeCommandHelp(const Command& command, std::FILE* out) {
    writeUsageLine(command, out);
    std::fputs(": ", out);
    std::fwrite(command.summary.data(), 1, command.summary.size(), out);
    std::fputc('\n', out);
    if (!command.details.empty()) {
        std::fwrite(command.details.data(), 1, command.details.size(), out);
        std::fputc('\n', out);
    }
    if (command.changesTree) {
        std::fputs("Afterwards the tree is drawn, unless treeshell runs with -q.\n", out);
    }
    if (command.id == CommandId::Help) {
        writeWordRules(out);
    }
}

}  // namespace treeshell
