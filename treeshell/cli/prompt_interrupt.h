// Ctrl-C while a line is being typed at the prompt.
#ifndef TREESHELL_PROMPT_INTERRUPT_H
#define TREESHELL_PROMPT_INTERRUPT_H

#include <csignal>

namespace treeshell {

// While it lives, SIGINT neither ends the program nor is ignored: it
// interrupts the read of the prompt's line (no SA_RESTART), so the reader
// can discard the line and prompt again, as shells do. This holds even
// when whoever started the program ignored SIGINT. The disposition found
// on construction is put back on destruction, so a command that runs
// after the line was read is ended by Ctrl-C as before.
class PromptInterrupt {
public:
    PromptInterrupt();
    ~PromptInterrupt();
    PromptInterrupt(const PromptInterrupt&) = delete;
    PromptInterrupt& operator=(const PromptInterrupt&) = delete;
    PromptInterrupt(PromptInterrupt&&) = delete;
    PromptInterrupt& operator=(PromptInterrupt&&) = delete;

    // Whether SIGINT arrived since construction or the last call; clears it.
    [[nodiscard]] bool takeInterrupt();

private:
    struct sigaction previous_ {};  // the disposition to put back
};

}  // namespace treeshell

#endif  // TREESHELL_PROMPT_INTERRUPT_H
