// Writing a file so that it appears complete or not at all: first to a
// temporary file beside it, then renamed over it.
#ifndef TREESHELL_FILE_REPLACE_H
#define TREESHELL_FILE_REPLACE_H

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace treeshell {

// Writes the whole content of a file to `out`. A failed write shows in
// ferror(out); the writer may stop at the first one.
using FileContent = std::function<void(std::FILE* out)>;

// Makes `path` a file holding what `content` writes. The content goes to a
// new hidden file in the same directory (".NAME.XXXXXX"), which gets the
// permissions of a new file (0666 less the umask), is synced to disk and
// only then renamed over `path`: a failure leaves an earlier file at `path`
// as it was and no temporary file behind. An existing regular file is
// replaced; a symbolic link stays and the file it leads to is replaced;
// anything else is refused. Returns nothing on success, otherwise the
// reason: strerror's text of the failure, or "not a regular file".
[[nodiscard]] std::optional<std::string> replaceFile(const std::string& path, const FileContent& content);

}  // namespace treeshell

#endif  // TREESHELL_FILE_REPLACE_H
