// Lines typed on a terminal, after a prompt.
#ifndef TREESHELL_TERMINAL_INPUT_H
#define TREESHELL_TERMINAL_INPUT_H

#include <memory>

#include "treeshell/core/line_source.h"

namespace treeshell {

// Reads standard input, which is a terminal, a line at a time after the
// prompt "treeshell> ". With libedit, lines can be edited, and earlier
// ones recalled with the arrow keys; without it the terminal's own line
// input is all there is. Standard output is flushed before each prompt.
class TerminalInput final : public LineSource {
public:
    TerminalInput();
    ~TerminalInput() override;
    TerminalInput(const TerminalInput&) = delete;
    TerminalInput& operator=(const TerminalInput&) = delete;
    TerminalInput(TerminalInput&&) = delete;
    TerminalInput& operator=(TerminalInput&&) = delete;

    Status read(std::string_view& line, std::string& error) override;

    // Whether lines can be edited (libedit was there at build time).
    static bool editsLines();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace treeshell

#endif  // TREESHELL_TERMINAL_INPUT_H
