// The program's checks at the end of a run, once its session is over.
#ifndef TREESHELL_END_OF_RUN_H
#define TREESHELL_END_OF_RUN_H

#include "treeshell/core/session.h"

namespace treeshell {

// Checks, after `session` ran on the process's standard output and its
// tree was released, that memcount() is 0 and that everything written to
// standard output got through (see stdoutWritten). Each failed check is
// reported on standard error. Returns the program's exit status: the
// session's, or 1 when a check failed.
[[nodiscard]] int endOfRunStatus(const SessionResult& session);

}  // namespace treeshell

#endif  // TREESHELL_END_OF_RUN_H
