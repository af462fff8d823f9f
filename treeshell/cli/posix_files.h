// The terminal program's files: the POSIX file system, read with stdio
// and replaced through replaceFile (file_replace.h).
#ifndef TREESHELL_CLI_POSIX_FILES_H
#define TREESHELL_CLI_POSIX_FILES_H

#include "treeshell/core/file_host.h"

namespace treeshell {

// The one host of the POSIX file system, paths relative to the current
// directory. readFile reads regular files only, as replaceFile writes
// only them: it refuses a directory (strerror(EISDIR)), a FIFO (without
// waiting for a writer), a device or a socket, and a file larger than
// 1 GiB before reading it; it stops after the first 64 KiB chunk that
// holds a byte 0, since load refuses such a file by its first 0.
// replaceFile is replaceFile of file_replace.h.
[[nodiscard]] FileHost& posixFiles();

}  // namespace treeshell

#endif  // TREESHELL_CLI_POSIX_FILES_H
