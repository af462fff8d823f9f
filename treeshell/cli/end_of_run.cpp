/*
 * Turns a finished session into the exit status; either failed check overrides the session's own
 * status with 1.
 */
#include "treeshell/cli/end_of_run.h"

#include <cstdio>

#include "treelib/counted_memory.h"
#include "treeshell/cli/stdout_status.h"

namespace treeshell {

int endOfRunStatus(const SessionResult& session) {
    int status = session.status;
    if (treelib::memcount() != 0) {
        // Flushed first, so the session's buffered output comes out before this message.
        std::fflush(stdout);
        std::fprintf(stderr, "treeshell: memcount() is %d after the tree was released, not 0\n",  // NOLINT(*-vararg)
                     treelib::memcount());
        status = 1;
    }
    // Runs even after a nonzero count, so one failure does not hide the other.
    if (!stdoutWritten(session.outputError)) {
        status = 1;
    }
    return status;
}

}  // namespace treeshell
