// The self-test of the tree library. Takes no arguments and no input.
#include <csignal>

#include "selftest/runner.h"

int main() {
    // A write past a size limit (ulimit -f) fails with EFBIG, so that it is
    // a write error the run reports, not a death by SIGXFSZ.
    std::signal(SIGXFSZ, SIG_IGN);
    return selftest::runAllTests();
}
