// The page's files, as the interpreter's FileHost: "load" reads only the
// file the learner gave the page, and what "save" and "svg" write goes to
// the page as a download.
#ifndef WEB_BINDINGS_PAGE_FILES_H
#define WEB_BINDINGS_PAGE_FILES_H

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "treeshell/core/file_host.h"

namespace page {

// The largest file the page hands to "load": 16 MiB. A larger one is
// refused before its bytes are read.
constexpr std::size_t kMaxGivenFile = std::size_t{16} << 20U;

// A file that "save" or "svg" wrote, for the page to download: named after
// the last part of the path it was given, with the bytes a terminal's file
// would hold.
struct WrittenFile {
    std::string name;   // the path's last part, as written in the command
    std::string bytes;  // the whole content
};

// The page's files. "load" reads only the file the learner gave for that
// line (chosen, dropped or pasted: see treeshell_give_file), whatever the
// path; with none given it fails. What "save" and "svg" replace is kept as
// a written file for the page to download (see treeshell_written_count),
// never read back. A path whose last part is empty, "." or ".." names a
// folder: strerror(EISDIR).
class PageFiles final : public treeshell::FileHost {
public:
    std::optional<std::string> readFile(const std::string& path, std::string& text) override;

    std::optional<std::string> replaceFile(const std::string& path, const treeshell::FileContent& content) override;

    // Makes `bytes` the file the next "load" reads; with `oversized` the
    // file is refused as too large instead (its bytes are not given).
    void give(std::string bytes, bool oversized);

    // The file given, if any (null when none or too large).
    [[nodiscard]] const std::string* given() const { return given_ && !oversized_ ? &*given_ : nullptr; }

    void forgetGiven();

    // The files written since the page last took them, oldest first.
    std::vector<WrittenFile>& written() { return written_; }

private:
    std::optional<std::string> given_;  // the file for the next "load"
    bool oversized_ = false;            // it was too large and is refused
    std::vector<WrittenFile> written_;
};

}  // namespace page

#endif  // WEB_BINDINGS_PAGE_FILES_H
