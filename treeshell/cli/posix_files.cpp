#include "treeshell/cli/posix_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "treeshell/cli/file_replace.h"

namespace treeshell {
namespace {

// Closes a file when the read is over.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The reason of the last failed call, as strerror gives it.
std::string lastError() {
    return std::strerror(errno != 0 ? errno : EIO);  // NOLINT(concurrency-mt-unsafe): single-threaded
}

class PosixFiles final : public FileHost {
public:
    std::optional<std::string> readFile(const std::string& path, std::string& text) override {
        errno = 0;
        const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
        if (!file) {
            return lastError();
        }
        struct stat status {};
        if (fstat(fileno(file.get()), &status) == 0 && S_ISDIR(status.st_mode)) {
            return std::strerror(EISDIR);  // NOLINT(concurrency-mt-unsafe): single-threaded
        }
        constexpr std::size_t kChunk = 1U << 16U;
        for (;;) {
            const std::size_t start = text.size();
            text.resize(start + kChunk);
            errno = 0;
            const std::size_t got = std::fread(text.data() + start, 1, kChunk, file.get());
            text.resize(start + got);
            if (got < kChunk) {
                break;
            }
        }
        if (std::ferror(file.get()) != 0) {
            return lastError();
        }
        return std::nullopt;
    }

    std::optional<std::string> replaceFile(const std::string& path, const FileContent& content) override {
        return treeshell::replaceFile(path, content);
    }
};

}  // namespace

FileHost& posixFiles() {
    static PosixFiles host;
    return host;
}

}  // namespace treeshell
