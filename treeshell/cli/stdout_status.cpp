/*
 * Settles in one call whether earlier output arrived.
 */
#include "treeshell/cli/stdout_status.h"

#include <cerrno>
#include <cstring>

namespace treeshell {

bool stdoutWritten(int earlierError) {
    // Cleared first, so that a nonzero errno below comes from the flush and not from some older
    // call.
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    if (flushed && std::ferror(stdout) == 0) {
        return true;
    }
    const int error = errno != 0 ? errno : earlierError;
    if (error != 0) {
        std::fprintf(stderr, "treeshell: write error: %s\n", std::strerror(error));  // NOLINT(*-vararg,*-mt-unsafe)
    } else {
        std::fputs("treeshell: write error\n", stderr);
    }
    return false;
}

}  // namespace treeshell
