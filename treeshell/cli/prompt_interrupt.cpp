#include "treeshell/cli/prompt_interrupt.h"

namespace treeshell {
namespace {

// Set by the handler, read and cleared by takeInterrupt.
volatile std::sig_atomic_t interrupted = 0;

extern "C" void noteInterrupt(int /*signal*/) { interrupted = 1; }

}  // namespace

PromptInterrupt::PromptInterrupt() {
    interrupted = 0;
    struct sigaction action {};
    action.sa_handler = &noteInterrupt;  // NOLINT(cppcoreguidelines-pro-type-union-access)
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: the read returns with EINTR
    sigaction(SIGINT, &action, &previous_);
}

PromptInterrupt::~PromptInterrupt() { sigaction(SIGINT, &previous_, nullptr); }

bool PromptInterrupt::takeInterrupt() {
    const bool arrived = interrupted != 0;
    interrupted = 0;
    return arrived;
}

}  // namespace treeshell
