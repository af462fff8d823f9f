// The files of the front end the core runs in: what "load" reads and what
// "save" and "svg" replace. The core makes no file-system call of its own;
// the terminal program gives it the POSIX files (cli/posix_files.h), the
// page a set of files in memory (web/bindings/page_files.h).
#ifndef TREESHELL_CORE_FILE_HOST_H
#define TREESHELL_CORE_FILE_HOST_H

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace treeshell {

// The languages of the texts a learner reads (texts.h).
enum class Language;

// Writes the whole content of a file to `out`. A failed write shows in
// ferror(out); the writer may stop at the first one. Called once the host
// is ready to take the content, so whatever may fail before any byte is
// written (a layout, say) is best done before replaceFile.
using FileContent = std::function<void(std::FILE* out)>;

// Reading and replacing whole files, by the paths the commands were given.
class FileHost {
public:
    FileHost() = default;
    virtual ~FileHost() = default;
    FileHost(const FileHost&) = delete;
    FileHost& operator=(const FileHost&) = delete;
    FileHost(FileHost&&) = delete;
    FileHost& operator=(FileHost&&) = delete;

    // Appends the whole content of the file `path` to `text`, or at least
    // all of it up to its first byte 0 (load refuses a file that holds
    // one). Returns nothing on success, otherwise the reason only, such as
    // strerror's text (the caller names the file).
    [[nodiscard]] virtual std::optional<std::string> readFile(const std::string& path, std::string& text) = 0;

    // Makes `path` a file holding what `content` writes, or changes nothing
    // and returns the reason only. Any earlier file at `path` is replaced
    // only once the new content is complete.
    [[nodiscard]] virtual std::optional<std::string> replaceFile(const std::string& path,
                                                                 const FileContent& content) = 0;

    // After a replaceFile that failed because the directory the target is
    // in would not take a new file (the new content is written beside the
    // target and renamed over it, so the directory must be writable even
    // where the target is): that directory as given, "." for the working
    // one. Nothing after any other outcome, and for a host without them.
    [[nodiscard]] virtual std::optional<std::string> refusingDirectory() const { return std::nullopt; }
};

// A host without files, for an interpreter given none: every read and
// every replacement fails with "no files here" in `language`.
[[nodiscard]] FileHost& noFiles(Language language);

}  // namespace treeshell

#endif  // TREESHELL_CORE_FILE_HOST_H
