// Whether what the program wrote to standard output got through.
#ifndef TREESHELL_STDOUT_STATUS_H
#define TREESHELL_STDOUT_STATUS_H

#include <cstdio>

namespace treeshell {

// Flushes standard output and tells whether everything written to it got
// through; if not, writes "treeshell: write error: <reason>" on standard
// error. The reason is errno from the flush, or else `earlierError`: errno
// as it was right after an earlier write failed (the stream drops what it
// could not write, so a flush after that may fail without a reason).
[[nodiscard]] bool stdoutWritten(int earlierError = 0);

}  // namespace treeshell

#endif  // TREESHELL_STDOUT_STATUS_H
