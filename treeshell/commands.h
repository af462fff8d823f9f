// The commands of treeshell: their names, their arguments and their help.
#ifndef TREESHELL_COMMANDS_H
#define TREESHELL_COMMANDS_H

#include <cstddef>
#include <cstdio>
#include <span>
#include <string_view>

namespace treeshell {

enum class CommandId {
    Append,
    RemoveTree,
    RemovePartTree,
    SortToRight,
    SortToLeft,
    SortToBalance,
    DestroyTree,
    IsIn,
    Ord,
    Card,
    IsEmpty,
    Memcount,
    Output,
    Svg,
    Help,
    Quit,
};

// What a command is and takes.
struct Command {
    CommandId id;
    std::string_view name;       // as typed: the library's name of the operation
    std::string_view arguments;  // as in the usage line, e.g. "NAME..."; empty when it takes none
    std::size_t minArguments;    // words after the command name
    std::size_t maxArguments;    // kAnyNumber for no limit
    bool changesTree;            // drawn afterwards unless quiet
    std::string_view summary;    // one short line, for the list of commands
    std::string_view details;    // more lines for "help COMMAND" (without the last newline), or empty
};

inline constexpr std::size_t kAnyNumber = static_cast<std::size_t>(-1);

// Every command, in the order "help" lists them.
[[nodiscard]] std::span<const Command> commands();

// The command called exactly `name` (letter case counts), or null.
[[nodiscard]] const Command* findCommand(std::string_view name);

// The command whose name is nearest to `name`, ignoring letter case: the
// fewest single-byte insertions, deletions, substitutions and swaps of
// neighbours, the earlier command on a tie. Null when `name` is too long
// to be a misspelt command.
[[nodiscard]] const Command* nearestCommand(std::string_view name);

// Writes "append NAME..." (the name and its arguments) to `out`.
void writeUsageLine(const Command& command, std::FILE* out);

// Writes the list of every command with its summary to `out`.
void writeCommandList(std::FILE* out);

// Writes the help of one command: its usage line, summary and details.
void writeCommandHelp(const Command& command, std::FILE* out);

}  // namespace treeshell

#endif  // TREESHELL_COMMANDS_H
