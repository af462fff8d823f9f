#include "treeshell/file_replace.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace treeshell {
namespace {

// Bytes handed to the file per write.
constexpr std::size_t kWriteBuffer = std::size_t{1} << 16U;

// The permissions a newly created file gets: 0666 less the umask.
[[nodiscard]] mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666U & ~mask);
}

// A name for the temporary file in the directory of `target`: hidden, and
// ending in the XXXXXX that mkstemp replaces.
[[nodiscard]] std::string temporaryTemplate(const std::string& target) {
    const std::size_t slash = target.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    return target.substr(0, nameStart) + '.' + target.substr(nameStart) + ".XXXXXX";
}

// Writes `content` to the new file `fd` and closes it. Returns 0, or the
// errno of what failed.
[[nodiscard]] int writeAndClose(int fd, const FileContent& content) {
    std::FILE* const file = ::fdopen(fd, "w");
    if (file == nullptr) {
        const int error = errno;
        ::close(fd);
        return error;
    }
    int error = 0;
    if (std::setvbuf(file, nullptr, _IOFBF, kWriteBuffer) != 0) {
        error = errno != 0 ? errno : ENOMEM;
    }
    if (error == 0) {
        errno = 0;
        content(file);
        if (std::fflush(file) != 0 || std::ferror(file) != 0) {
            error = errno != 0 ? errno : EIO;
        }
    }
    if (error == 0 && ::fchmod(fd, newFileMode()) != 0) {
        error = errno;
    }
    // Renamed before its data reached the disk, the file could be found
    // empty after a crash.
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    if (std::fclose(file) != 0 && error == 0) {
        error = errno;
    }
    return error;
}

}  // namespace

std::optional<std::string> replaceFile(const std::string& path, const FileContent& content) {
    if (path.empty()) {
        return std::strerror(ENOENT);
    }
    // An existing file is replaced; a symbolic link to one stays, and the
    // file it leads to is replaced. Anything else (a directory, a device, a
    // pipe) would be destroyed by the rename, so it is refused.
    std::string target = path;
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode)) {
            return std::strerror(EISDIR);
        }
        if (!S_ISREG(existing.st_mode)) {
            return "not a regular file";
        }
        std::error_code error;
        if (std::filesystem::is_symlink(path, error)) {
            target = std::filesystem::canonical(path, error).string();
            if (error) {
                return std::strerror(error.value());
            }
        }
    }

    std::string temporary = temporaryTemplate(target);
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return std::strerror(errno);
    }
    int error = writeAndClose(fd, content);
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        return std::strerror(error);
    }
    return std::nullopt;
}

}  // namespace treeshell
