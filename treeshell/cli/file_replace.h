// Replacing a file with new content, as careful Unix tools do.
//
// The content goes to a temporary file `.treeshell-XXXXXX` in the target's
// directory, reaches the disk, and is renamed over the target, so the
// target is at every moment either the old file or the complete new one.
// The target is the file open() would open: a symbolic link stays and the
// file it leads to is replaced, or created when the link dangles. Other hard
// links to an existing target keep the old content. Refused, with nothing
// changed: the program's own standard output or standard error, anything
// but a regular file, and an existing file that access(W_OK) says may not be
// written. An existing target keeps its permission bits, and its owner and
// group where the process may set them; a new one gets 0666 less the umask.
// While the temporary file exists SIGXFSZ is ignored, so a size limit is a
// write error, and every other signal whose default action ends the
// program (SIGINT, SIGTERM, SIGPIPE, SIGXCPU, SIGUSR1, the real-time ones,
// ...) removes the file before ending the program as the signal would
// have, unless it was not at its default action: an ignored signal stays
// ignored, a handler of the program's own stays. SIGKILL cannot be caught:
// after it the temporary file stays.
#ifndef TREESHELL_FILE_REPLACE_H
#define TREESHELL_FILE_REPLACE_H

#include <optional>
#include <string>

#include "treeshell/core/file_host.h"

namespace treeshell {

// Makes `path` a file holding what `content` writes. Returns nothing on
// success, otherwise the reason only: strerror's text, or a phrase such as
// "not a regular file". On failure nothing was changed,
// unless only the last step failed: bringing the rename in the directory
// to the disk. An exception from `content` leaves nothing behind and goes
// on to the caller. When the target's directory refuses the temporary file
// (EACCES or EPERM), `refusingDirectory`, if not null, is set to that
// directory ("." for the working one); otherwise it is left as it is.
[[nodiscard]] std::optional<std::string> replaceFile(const std::string& path, const FileContent& content,
                                                     std::string* refusingDirectory = nullptr);

}  // namespace treeshell

#endif  // TREESHELL_FILE_REPLACE_H
