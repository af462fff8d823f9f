// Each command's algorithm as pseudo-code, and the line of it that each of
// its steps (command_steps.h) is at, so that a front end can show the
// algorithm beside the steps with the current line marked. The lines come
// from the catalogs (keys algorithm.COMMAND, one line of pseudo-code a
// line of the text); which step is at which line is a table of rows, one a
// shape and kind, so that a new command's steps are a few rows more.
#ifndef TREESHELL_CORE_ALGORITHMS_H
#define TREESHELL_CORE_ALGORITHMS_H

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "treeshell/core/command_steps.h"
#include "treeshell/core/texts.h"

namespace treeshell {

// The algorithm of one step shape: the command it is written for (its
// name as typed, the page's key for it) and its text in the catalogs.
struct Algorithm {
    StepShape shape;           // the steps it explains
    std::string_view command;  // the command whose algorithm it is
    TextKey text;              // its lines, joined by '\n', in each language
};

// One row of the table of lines: a step of `kind`, told by a command of
// `shape`, is at line `line` of that shape's algorithm (counted from 1).
struct StepLine {
    StepShape shape;
    StepKind kind;
    std::size_t line;
};

// Every algorithm, one a shape that has one.
[[nodiscard]] std::span<const Algorithm> algorithms();

// Every row of the table of lines.
[[nodiscard]] std::span<const StepLine> stepLines();

// The algorithm of `shape`, or null when the shape has none (kNone).
[[nodiscard]] const Algorithm* algorithmOf(StepShape shape);

// The line, counted from 1, of the algorithm of `shape` that a step of
// `kind` is at; 0 when the shape has no algorithm or tells no such step.
[[nodiscard]] std::size_t stepLine(StepShape shape, StepKind kind);

// The lines of the algorithm of `shape` in `language`, without their line
// ends, indented by two blanks a level as the catalog writes them; empty
// when the shape has none. The views stay valid for the program's run.
[[nodiscard]] std::vector<std::string_view> algorithmLines(StepShape shape, Language language);

}  // namespace treeshell

#endif  // TREESHELL_CORE_ALGORITHMS_H
