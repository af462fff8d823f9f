// The terminal with line editing and history, by libedit.
#include <histedit.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>

#include "treeshell/cli/prompt_interrupt.h"
#include "treeshell/cli/terminal_input.h"

namespace treeshell {
namespace {

constexpr int kHistorySize = 1000;

char* prompt(EditLine* /*editor*/) {
    static char text[] = "treeshell> ";
    return text;
}

}  // namespace

struct TerminalInput::State {
    EditLine* editor = nullptr;
    History* history = nullptr;
};

TerminalInput::TerminalInput() : state_(std::make_unique<State>()) {
    // libedit takes typed characters by the locale's encoding, so that
    // names in UTF-8 (or Latin-1) can be typed; the names stay bytes.
    std::setlocale(LC_CTYPE, "");  // NOLINT(concurrency-mt-unsafe): single-threaded
    state_->history = history_init();
    HistEvent event{};
    history(state_->history, &event, H_SETSIZE, kHistorySize);
    history(state_->history, &event, H_SETUNIQUE, 1);
    state_->editor = el_init("treeshell", stdin, stdout, stderr);
    el_set(state_->editor, EL_EDITOR, "emacs");
    el_set(state_->editor, EL_SIGNAL, 1);
    el_set(state_->editor, EL_PROMPT, &prompt);
    el_set(state_->editor, EL_HIST, history, state_->history);
}

TerminalInput::~TerminalInput() {
    el_end(state_->editor);
    history_end(state_->history);
}

bool TerminalInput::editsLines() { return true; }

LineSource::Status TerminalInput::read(std::string_view& line, std::string& error) {
    std::fflush(stdout);
    int count = 0;
    const char* text = nullptr;
    for (;;) {
        PromptInterrupt interrupt;
        text = el_gets(state_->editor, &count);
        if (!interrupt.takeInterrupt()) {
            break;
        }
        // Ctrl-C: the line typed so far is dropped, "^C" shows where, as
        // in shells (libedit echoes no control character itself), and the
        // prompt comes again on a line of its own; el_gets starts each
        // line empty.
        std::fputs("^C\n", stdout);
        std::fflush(stdout);
    }
    if (text == nullptr || count <= 0) {
        if (count < 0) {
            error = "cannot read the terminal";
            return Status::Failed;
        }
        if (isatty(STDOUT_FILENO) != 0) {
            std::fputc('\n', stdout);  // the shell's prompt on a line of its own
        }
        return Status::End;
    }
    line = withoutLineEnd(std::string_view(text, static_cast<std::size_t>(count)));
    if (line.find_first_not_of(" \t") != std::string_view::npos) {
        HistEvent event{};
        history(state_->history, &event, H_ENTER, text);
    }
    return Status::Line;
}

}  // namespace treeshell
