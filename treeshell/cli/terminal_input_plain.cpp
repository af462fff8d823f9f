// The terminal without line editing: a prompt and the terminal's own line
// input, for builds without libedit.
#include <termios.h>
#include <unistd.h>

#include <cstdio>

#include "treeshell/cli/file_line_source.h"
#include "treeshell/cli/prompt_interrupt.h"
#include "treeshell/cli/terminal_input.h"

namespace treeshell {
namespace {

// Whether the terminal on standard input echoes control characters such
// as Ctrl-C as "^C" itself (ECHO and ECHOCTL set).
bool terminalEchoesControls() {
    termios settings{};
    return tcgetattr(STDIN_FILENO, &settings) == 0 && (settings.c_lflag & ECHO) != 0 &&
           (settings.c_lflag & ECHOCTL) != 0;
}

}  // namespace

struct TerminalInput::State {
    FileLineSource lines{stdin};
};

TerminalInput::TerminalInput() : state_(std::make_unique<State>()) {}

TerminalInput::~TerminalInput() = default;

bool TerminalInput::editsLines() { return false; }

LineSource::Status TerminalInput::read(std::string_view& line, std::string& error) {
    Status status = Status::End;
    for (;;) {
        std::fputs("treeshell> ", stdout);
        std::fflush(stdout);
        PromptInterrupt interrupt;
        status = state_->lines.read(line, error);
        if (!interrupt.takeInterrupt()) {
            break;
        }
        // Ctrl-C: the terminal has dropped the line typed so far; the read
        // failed with EINTR, which is no error of the input. "^C" shows
        // where, as in shells, unless the terminal echoed it already.
        std::clearerr(stdin);
        std::fputs(terminalEchoesControls() ? "\n" : "^C\n", stdout);
    }
    if (status == Status::End && isatty(STDOUT_FILENO) != 0) {
        std::fputc('\n', stdout);  // the shell's prompt on a line of its own
    }
    return status;
}

}  // namespace treeshell
