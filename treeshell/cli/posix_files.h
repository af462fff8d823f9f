// The terminal program's files: the POSIX file system, read with stdio
// and replaced through replaceFile (file_replace.h).
#ifndef TREESHELL_CLI_POSIX_FILES_H
#define TREESHELL_CLI_POSIX_FILES_H

#include "treeshell/core/file_host.h"

namespace treeshell {

// The one host of the POSIX file system. readFile refuses a directory
// (strerror(EISDIR)) and reads any other file to its end, paths relative
// to the current directory; replaceFile is replaceFile of file_replace.h.
[[nodiscard]] FileHost& posixFiles();

}  // namespace treeshell

#endif  // TREESHELL_CLI_POSIX_FILES_H
