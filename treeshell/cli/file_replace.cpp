// Replacing files: find the file open() would open and the name it has,
// refuse what must not be replaced, then write a temporary file beside it
// and rename that over the name, with the signals that would end the
// program mid-way made to remove the temporary file first.
#include "treeshell/cli/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "treeshell/cli/file_replace_calls.h"

namespace treeshell {

namespace {

// The system calls on the temporary file and its directory, as the system
// makes them.
ssize_t systemWrite(int fd, const void* bytes, std::size_t size) { return ::write(fd, bytes, size); }
int systemOpenDirectory(const char* path, int flags) { return ::open(path, flags); }  // NOLINT(*-vararg)
int systemMakeTemporary(char* pattern) { return ::mkstemp(pattern); }

constexpr testing::FileReplaceCalls kSystemCalls{
    .write = &systemWrite,
    .fchown = &::fchown,
    .fchmod = &::fchmod,
    .fsync = &::fsync,
    .close = &::close,
    .rename = &::rename,
    .openDirectory = &systemOpenDirectory,
    .makeTemporary = &systemMakeTemporary,
};

#ifdef TREESHELL_FILE_REPLACE_SEAM
// The calls replaceFile makes; tests may swap them. Only the tests' build
// of this module has this indirection.
testing::FileReplaceCalls calls = kSystemCalls;
#else
constexpr const testing::FileReplaceCalls& calls = kSystemCalls;
#endif

// The most symbolic links followed from the name given, as the kernel's
// limit before ELOOP.
constexpr int kMaxLinks = 40;

// The temporary file's name in the target's directory; mkstemp replaces
// the Xs.
constexpr std::string_view kTemporaryName = ".treeshell-XXXXXX";

// The signals whose default action ends the program and that can be
// caught, besides the real-time ones (SIGRTMIN to SIGRTMAX) and SIGXFSZ,
// which is ignored while the temporary file exists instead. Each that is
// at its default action is caught while the temporary file exists, so
// that the file does not stay behind.
constexpr std::array kEndingSignals{
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1,
    SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGVTALRM, SIGPROF, SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGIO
    SIGIO,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

// The number of signals there are room for: 1 to kSignalSlots - 1.
constexpr int kSignalSlots = NSIG;

// Calls `act` with each signal caught while the temporary file exists, as
// above.
template <typename Act>
void forEachEndingSignal(Act act) {
    for (const int signal : kEndingSignals) {
        act(signal);
    }
    for (int signal = SIGRTMIN; signal <= SIGRTMAX && signal < kSignalSlots; ++signal) {
        act(signal);
    }
}

// The temporary file's path while it exists, for the signal handler, which
// may not allocate; and whether it exists.
std::array<char, PATH_MAX> temporaryPath{};
volatile std::sig_atomic_t temporaryExists = 0;

// Removes the temporary file and ends the program by the same signal with
// its default action, so the exit status is the signal's. Only calls that
// are async-signal-safe.
void removeTemporaryAndEnd(int signal) {
    if (temporaryExists != 0) {
        ::unlink(temporaryPath.data());
    }
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    ::sigaction(signal, &byDefault, nullptr);
    // Blocked while this handler runs, so delivered as it returns.
    ::raise(signal);
}

// Removes the temporary file when the program exits while writing it (the
// writer may end the program, as on a refused allocation).
void removeTemporaryAtExit() {
    if (temporaryExists != 0) {
        ::unlink(temporaryPath.data());
    }
}

// The ending signals as a set, to block them.
[[nodiscard]] sigset_t endingSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    forEachEndingSignal([&set](int signal) { sigaddset(&set, signal); });
    return set;
}

// The signal dispositions while a temporary file may exist, from
// construction to destruction. Made with the ending signals blocked; they
// stay blocked until unblock(). An ending signal is caught only when it is
// at its default action: one the program was started to ignore stays
// ignored, and a handler of the program's own (a sanitizer's, say) stays
// in place. The destructor blocks them, forgets the temporary file, puts
// back the earlier dispositions and then the earlier mask, so a signal
// that came meanwhile acts as it would have before.
class TemporaryFileSignals {
public:
    TemporaryFileSignals() {
        static const bool atExit = std::atexit(&removeTemporaryAtExit) == 0;
        (void)atExit;
        const sigset_t ending = endingSignalSet();
        ::sigprocmask(SIG_BLOCK, &ending, &earlierMask_);
        sigemptyset(&caught_);
        struct sigaction removing {};
        removing.sa_handler = &removeTemporaryAndEnd;
        removing.sa_mask = ending;
        forEachEndingSignal([&](int signal) {
            struct sigaction earlier {};
            // Only a signal at its default action is taken over: one the
            // program was started to ignore stays ignored, and a handler of
            // its own stays in place. SIG_IGN and SIG_DFL are told apart
            // whatever the flags: with SA_SIGINFO the same field holds
            // them, as sa_sigaction.
            if (::sigaction(signal, nullptr, &earlier) == 0 && earlier.sa_handler == SIG_DFL &&
                ::sigaction(signal, &removing, nullptr) == 0) {
                sigaddset(&caught_, signal);
            }
        });
        struct sigaction ignoring {};
        ignoring.sa_handler = SIG_IGN;
        sigemptyset(&ignoring.sa_mask);
        ::sigaction(SIGXFSZ, &ignoring, &earlierFileSize_);
    }

    ~TemporaryFileSignals() {
        block();
        temporaryExists = 0;
        struct sigaction byDefault {};
        byDefault.sa_handler = SIG_DFL;
        sigemptyset(&byDefault.sa_mask);
        forEachEndingSignal([&](int signal) {
            if (sigismember(&caught_, signal) == 1) {
                ::sigaction(signal, &byDefault, nullptr);
            }
        });
        ::sigaction(SIGXFSZ, &earlierFileSize_, nullptr);
        ::sigprocmask(SIG_SETMASK, &earlierMask_, nullptr);
    }

    TemporaryFileSignals(const TemporaryFileSignals&) = delete;
    TemporaryFileSignals& operator=(const TemporaryFileSignals&) = delete;
    TemporaryFileSignals(TemporaryFileSignals&&) = delete;
    TemporaryFileSignals& operator=(TemporaryFileSignals&&) = delete;

    // Lets the ending signals in (unless they were blocked before).
    void unblock() { ::sigprocmask(SIG_SETMASK, &earlierMask_, nullptr); }

    // Holds the ending signals back again.
    void block() {
        const sigset_t ending = endingSignalSet();
        ::sigprocmask(SIG_BLOCK, &ending, nullptr);
    }

private:
    sigset_t earlierMask_{};               // the mask before
    sigset_t caught_{};                    // the signals caught here, each at its default action before
    struct sigaction earlierFileSize_ {};  // SIGXFSZ's disposition before
};

// The text of `error`, as a reason.
[[nodiscard]] std::string reason(int error) {
    return std::strerror(error);  // NOLINT(concurrency-mt-unsafe): single-threaded
}

// The directory part of `name`, up to and with its last slash; empty for
// a name in the working directory.
[[nodiscard]] std::string directoryOf(const std::string& name) {
    const std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

// The directory that directoryOf gives, as a message names it: without
// its last slash unless it is the root, "." for the working directory.
[[nodiscard]] std::string shownDirectory(const std::string& directory) {
    if (directory.empty()) {
        return ".";
    }
    return directory.size() == 1 ? directory : directory.substr(0, directory.size() - 1);
}

// The text of the symbolic link `link`. Returns 0, or the errno of what
// failed.
[[nodiscard]] int readLink(const std::string& link, std::string& text) {
    // Links of /proc report size 0, so the buffer grows until the text fits.
    std::vector<char> buffer(PATH_MAX);
    for (;;) {
        const ssize_t length = ::readlink(link.c_str(), buffer.data(), buffer.size());
        if (length < 0) {
            return errno;
        }
        if (static_cast<std::size_t>(length) < buffer.size()) {
            text.assign(buffer.data(), static_cast<std::size_t>(length));
            return text.empty() ? ENOENT : 0;
        }
        buffer.resize(buffer.size() * 2);
    }
}

// Follows the symbolic links that `path` names, one after the other, to
// the name of the file open() would open, or create when the last link
// dangles. The directories on the way are the kernel's to resolve.
// Returns 0, or the errno of what failed.
[[nodiscard]] int resolveName(const std::string& path, std::string& name) {
    name = path;
    for (int followed = 0;; ++followed) {
        struct stat status {};
        if (::lstat(name.c_str(), &status) != 0) {
            return errno == ENOENT ? 0 : errno;
        }
        if (!S_ISLNK(status.st_mode)) {
            return 0;
        }
        if (followed == kMaxLinks) {
            return ELOOP;
        }
        std::string text;
        if (const int error = readLink(name, text); error != 0) {
            return error;
        }
        if (text.front() != '/') {
            text.insert(0, directoryOf(name));
        }
        name = std::move(text);
    }
}

[[nodiscard]] bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the open file `fd` is the file `status` describes.
[[nodiscard]] bool isOpenAs(int fd, const struct stat& status) {
    struct stat open {};
    return ::fstat(fd, &open) == 0 && sameFile(open, status);
}

// The permissions a newly created file gets: 0666 less the umask.
[[nodiscard]] mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666U & ~mask);
}

// Gives the new file `fd` the attributes it is to have: those of the file
// `existing` describes, or, for none, those of a newly created file.
// Returns 0, or the errno of what failed.
[[nodiscard]] int setAttributes(int fd, const struct stat* existing) {
    if (existing == nullptr) {
        return calls.fchmod(fd, newFileMode()) == 0 ? 0 : errno;
    }
    // Owner and group first, as a change of owner clears set-user-ID. Only
    // the owner's own set-ID bits are kept: the file may become ours.
    mode_t mode = existing->st_mode & 07777U;
    if (calls.fchown(fd, existing->st_uid, existing->st_gid) != 0) {
        if (errno != EPERM) {
            return errno;
        }
        if (calls.fchown(fd, static_cast<uid_t>(-1), existing->st_gid) != 0 && errno != EPERM) {
            return errno;
        }
        mode &= ~static_cast<mode_t>(S_ISUID | S_ISGID);
    }
    return calls.fchmod(fd, mode) == 0 ? 0 : errno;
}

// Bytes the stream to the temporary file holds before it writes.
constexpr std::size_t kWriteBuffer = std::size_t{1} << 16U;

#ifdef TREESHELL_FILE_REPLACE_SEAM
// The descriptor under the one stream on a temporary file, for the
// stream's functions below.
int streamFd = -1;

// Writes all `size` bytes with the write call in place; -1 when one fails.
ssize_t streamWrite(void* /*cookie*/, const char* bytes, std::size_t size) {
    std::size_t written = 0;
    while (written < size) {
        const ssize_t count = calls.write(streamFd, bytes + written, size - written);
        if (count < 0 && errno != EINTR) {
            return -1;
        }
        written += count > 0 ? static_cast<std::size_t>(count) : 0;
    }
    return static_cast<ssize_t>(size);
}

int streamClose(void* /*cookie*/) { return calls.close(streamFd); }
#endif

// A stream writing to the new file `fd`, or null with errno set. In the
// tests' build its writes and its close go through the calls in place.
[[nodiscard]] std::FILE* openStream(int fd) {
#ifdef TREESHELL_FILE_REPLACE_SEAM
    streamFd = fd;
    return ::fopencookie(
        &streamFd, "w",
        cookie_io_functions_t{.read = nullptr, .write = &streamWrite, .seek = nullptr, .close = &streamClose});
#else
    return ::fdopen(fd, "w");
#endif
}

// Closes a stream on the temporary file when it is left by an exception.
struct StreamCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Has `content` write to the new file `fd`, gives the file its attributes,
// brings it to the disk and closes it. Returns 0, or the errno of what
// failed: a write (seen by ferror or the flush), fsync or close.
[[nodiscard]] int fillAndClose(int fd, const FileContent& content, const struct stat* existing) {
    std::unique_ptr<std::FILE, StreamCloser> file(openStream(fd));
    if (!file) {
        const int error = errno;
        ::close(fd);
        return error;
    }
    int error = 0;
    if (std::setvbuf(file.get(), nullptr, _IOFBF, kWriteBuffer) != 0) {
        error = errno != 0 ? errno : ENOMEM;
    }
    if (error == 0) {
        // The writer stops at the first failed write, so errno still holds
        // its reason.
        errno = 0;
        content(file.get());
        if (std::fflush(file.get()) != 0 || std::ferror(file.get()) != 0) {
            error = errno != 0 ? errno : EIO;
        }
    }
    if (error == 0) {
        error = setAttributes(fd, existing);
    }
    // Renamed before its data reached the disk, the file could be found
    // empty after a crash.
    if (error == 0 && calls.fsync(fd) != 0) {
        error = errno;
    }
    if (std::fclose(file.release()) != 0 && error == 0) {
        error = errno;
    }
    return error;
}

// Brings the rename in `directory` (empty: the working directory) to the
// disk. A directory the process may not read (EACCES), or a file system
// that cannot sync directories (EINVAL), is left as it is. Returns 0, or
// the errno of what failed.
[[nodiscard]] int syncDirectory(const std::string& directory) {
    const int fd = calls.openDirectory(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return errno == EACCES ? 0 : errno;
    }
    const int error = calls.fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return error;
}

}  // namespace

std::optional<std::string> replaceFile(const std::string& path, const FileContent& content,
                                       std::string* refusingDirectory) {
    if (path.empty()) {
        return reason(ENOENT);
    }
    // The system would see a shorter name, another file.
    if (path.find('\0') != std::string::npos) {
        return reason(EINVAL);
    }

    // The file open() would open, if there is one.
    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (!exists && errno != ENOENT) {
        return reason(errno);
    }
    if (exists) {
        if (isOpenAs(STDOUT_FILENO, existing)) {
            return "it is the program's standard output";
        }
        if (isOpenAs(STDERR_FILENO, existing)) {
            return "it is the program's standard error";
        }
        if (S_ISDIR(existing.st_mode)) {
            return reason(EISDIR);
        }
        // A rename would destroy a pipe or a device, not write to it.
        if (!S_ISREG(existing.st_mode)) {
            return "not a regular file";
        }
        if (::access(path.c_str(), W_OK) != 0) {
            return reason(errno);
        }
    }

    // The name to rename over: `path`, or where its links lead.
    std::string name;
    if (const int error = resolveName(path, name); error != 0) {
        return reason(error);
    }
    if (exists) {
        // A link of /proc may lead to a file that has no name, or a name
        // elsewhere.
        struct stat named {};
        if (::lstat(name.c_str(), &named) != 0 || !sameFile(named, existing)) {
            return "the file it leads to cannot be found by name";
        }
    }

    const std::string directory = directoryOf(name);
    if (directory.size() + kTemporaryName.size() >= temporaryPath.size()) {
        return reason(ENAMETOOLONG);
    }
    int error = 0;
    {
        TemporaryFileSignals signals;
        directory.copy(temporaryPath.data(), directory.size());
        kTemporaryName.copy(temporaryPath.data() + directory.size(), kTemporaryName.size());
        temporaryPath[directory.size() + kTemporaryName.size()] = '\0';
        const int fd = calls.makeTemporary(temporaryPath.data());
        if (fd < 0) {
            const int refusal = errno;
            if ((refusal == EACCES || refusal == EPERM) && refusingDirectory != nullptr) {
                *refusingDirectory = shownDirectory(directory);
            }
            return reason(refusal);
        }
        temporaryExists = 1;
        signals.unblock();

        try {
            error = fillAndClose(fd, content, exists ? &existing : nullptr);
        } catch (...) {
            signals.block();
            ::unlink(temporaryPath.data());
            throw;
        }

        signals.block();
        if (error == 0 && calls.rename(temporaryPath.data(), name.c_str()) != 0) {
            error = errno;
        }
        if (error != 0) {
            ::unlink(temporaryPath.data());
        }
    }
    if (error == 0) {
        error = syncDirectory(directory);
    }
    if (error != 0) {
        return reason(error);
    }
    return std::nullopt;
}

#ifdef TREESHELL_FILE_REPLACE_SEAM
namespace testing {

FileReplaceCalls systemFileReplaceCalls() noexcept { return kSystemCalls; }

FileReplaceCalls setFileReplaceCalls(const FileReplaceCalls& replacement) noexcept {
    const FileReplaceCalls previous = calls;
    calls = replacement;
    return previous;
}

}  // namespace testing
#endif

}  // namespace treeshell
