#include "treeshell/cli/posix_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "treeshell/cli/file_replace.h"

namespace treeshell {
namespace {

// The largest file readFile reads: 1 GiB.
constexpr off_t kLargestFile = off_t{1} << 30;

// How a file that is no regular file is refused, by the test of its mode.
struct Refusal {
    bool (*is)(mode_t mode);
    std::string_view reason;  // "" for strerror(EISDIR)
};

constexpr std::array kRefusals{
    Refusal{.is = [](mode_t mode) { return S_ISDIR(mode); }, .reason = ""},
    Refusal{.is = [](mode_t mode) { return S_ISFIFO(mode); }, .reason = "a pipe (FIFO), not a regular file"},
    Refusal{.is = [](mode_t mode) { return S_ISCHR(mode) || S_ISBLK(mode); }, .reason = "a device, not a regular file"},
    Refusal{.is = [](mode_t mode) { return S_ISSOCK(mode); }, .reason = "a socket, not a regular file"},
    Refusal{.is = [](mode_t mode) { return !S_ISREG(mode); }, .reason = "not a regular file"},
};

// The reason `error` names, as strerror gives it.
std::string reasonOf(int error) {
    return std::strerror(error != 0 ? error : EIO);  // NOLINT(concurrency-mt-unsafe): single-threaded
}

// "1073741825 bytes, more than load reads (1 GiB)".
std::string tooLarge(off_t size) { return std::to_string(size) + " bytes, more than load reads (1 GiB)"; }

// Closes a descriptor when the read is over.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&&) = delete;
    Descriptor& operator=(Descriptor&&) = delete;

    [[nodiscard]] int get() const { return fd_; }

private:
    int fd_;
};

// Appends what is left of the regular file `fd` to `text`, up to its end,
// or up to the end of the first chunk holding a byte 0 (the caller refuses
// such a file by its first 0, so the rest need not be read), or nothing
// more than kLargestFile bytes in all. Returns the reason of a failure.
std::optional<std::string> readRegularFile(int fd, off_t size, std::string& text) {
    const std::size_t start = text.size();
    constexpr std::size_t kChunk = std::size_t{1} << 16U;
    std::array<char, kChunk> chunk{};
    for (;;) {
        const ssize_t got = ::read(fd, chunk.data(), chunk.size());
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return reasonOf(errno);
        }
        if (got == 0) {
            return std::nullopt;
        }
        const std::string_view part(chunk.data(), static_cast<std::size_t>(got));
        if (text.size() - start + part.size() > static_cast<std::size_t>(kLargestFile)) {
            return tooLarge(static_cast<off_t>(text.size() - start + part.size()));  // it grew while read
        }
        const bool holdsZero = part.find('\0') != std::string_view::npos;
        if (text.size() == start && !holdsZero) {
            // Room for the whole file at once, not grown by doubling; not
            // before the first chunk, which ends the read of a file that
            // starts with a hole.
            text.reserve(start + static_cast<std::size_t>(size));
        }
        text += part;
        if (holdsZero) {
            return std::nullopt;
        }
    }
}

class PosixFiles final : public FileHost {
public:
    std::optional<std::string> readFile(const std::string& path, std::string& text) override {
        // O_NONBLOCK: a FIFO without a writer opens at once, to be refused
        // below; O_NOCTTY: a terminal does not become the controlling one.
        const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (file.get() < 0) {
            return reasonOf(errno);
        }
        struct stat status {};
        if (::fstat(file.get(), &status) != 0) {
            return reasonOf(errno);
        }
        for (const Refusal& refusal : kRefusals) {
            if (refusal.is(status.st_mode)) {
                return refusal.reason.empty() ? reasonOf(EISDIR) : std::string(refusal.reason);
            }
        }
        if (status.st_size > kLargestFile) {
            return tooLarge(status.st_size);
        }
        return readRegularFile(file.get(), status.st_size, text);
    }

    std::optional<std::string> replaceFile(const std::string& path, const FileContent& content) override {
        std::string directory;
        std::optional<std::string> failure = treeshell::replaceFile(path, content, &directory);
        refusingDirectory_ = failure && !directory.empty() ? std::optional<std::string>(directory) : std::nullopt;
        return failure;
    }

    [[nodiscard]] std::optional<std::string> refusingDirectory() const override { return refusingDirectory_; }

private:
    std::optional<std::string> refusingDirectory_;  // as the last replaceFile left it
};

}  // namespace

FileHost& posixFiles() {
    static PosixFiles host;
    return host;
}

}  // namespace treeshell
