/*
 * Captures or discards output by switching file descriptors. Within the process, withStdoutOn
 * points descriptor 1 at a temporary file or /dev/null for one call and then puts it back. For
 * child processes, runInChild and runProgram each hand runForked a function that wires the pipes
 * onto the child's descriptors; the parent reads both pipes to their end and then collects the
 * exit status.
 */
#include "process_capture.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace treelib_test {
namespace {

// Reads both pipes until each reaches its end, so that a child writing much
// to one of them cannot block on the other.
void drain(int outFd, int errFd, std::string& outText, std::string& errText) {
    std::array<pollfd, 2> fds{pollfd{outFd, POLLIN, 0}, pollfd{errFd, POLLIN, 0}};
    std::array<std::string*, 2> sinks{&outText, &errText};
    int open = 0;
    for (const pollfd& fd : fds) {
        open += fd.fd >= 0 ? 1 : 0;
    }
    std::array<char, 65536> buffer{};
    while (open > 0) {
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::runtime_error("poll failed");
        }
        for (std::size_t i = 0; i < fds.size(); ++i) {
            // Events other than POLLIN count too: a hang-up with no data left gives a read of 0,
            // which ends that pipe.
            if (fds[i].fd < 0 || fds[i].revents == 0) {
                continue;
            }
            const ssize_t got = read(fds[i].fd, buffer.data(), buffer.size());
            if (got > 0) {
                sinks[i]->append(buffer.data(), static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                close(fds[i].fd);
                // poll ignores entries with a negative descriptor, so a finished pipe can stay in
                // the array without waking the loop.
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

void finish(pid_t child, ChildResult& result) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            throw std::runtime_error("waitpid failed");
        }
    }
    // A child that exits with 3 gives exitStatus 3 and signal 0; one killed by a signal keeps
    // exitStatus -1.
    if (WIFEXITED(status)) {
        result.exitStatus = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
}

struct Pipes {
    std::array<int, 2> out{-1, -1};
    std::array<int, 2> err{-1, -1};
    Pipes() {
        if (pipe(out.data()) != 0 || pipe(err.data()) != 0) {
            throw std::runtime_error("pipe failed");
        }
    }
    // In the child, once its descriptors are in place.
    void closeAll() const {
        for (const int fd : {out[0], out[1], err[0], err[1]}) {
            close(fd);
        }
    }
};

// Forks; the child runs `inChild` with the pipes, which must end the child
// process itself. The parent collects both pipes and the exit status.
ChildResult runForked(const std::function<void(const Pipes&)>& inChild) {
    // Text still buffered here would be copied into the child by fork and could come out again in
    // the captured output.
    std::fflush(stdout);
    std::fflush(stderr);
    const Pipes pipes;
    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("fork failed");
    }
    if (child == 0) {
        inChild(pipes);
        // Reached when inChild returns, as after a failed execve. _exit skips the exit handlers
        // and stdio buffers inherited from the parent.
        _exit(127);
    }
    // A pipe ends once its last write end is closed, so the parent must give up its own copies or
    // drain would wait forever.
    close(pipes.out[1]);
    close(pipes.err[1]);
    ChildResult result;
    // Reading comes before waiting: a child blocked on a full pipe would not exit, and waitpid
    // would not return.
    drain(pipes.out[0], pipes.err[0], result.stdoutText, result.stderrText);
    finish(child, result);
    return result;
}

// Runs `action` with standard output (the descriptor and the stdio stream)
// going to `fd`.
void withStdoutOn(int fd, const std::function<void()>& action) {
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    dup2(fd, STDOUT_FILENO);
    action();
    // Flushed while descriptor 1 still points at fd; later, the buffered tail would go to the
    // restored standard output.
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
}

}  // namespace

std::string captureStdout(const std::function<void()>& action) {
    FILE* sink = std::tmpfile();
    if (sink == nullptr) {
        throw std::runtime_error("tmpfile failed");
    }
    withStdoutOn(fileno(sink), action);
    std::string text;
    // The duplicated descriptor shares its file offset with sink, which therefore stands after the
    // written text.
    std::rewind(sink);
    std::array<char, 65536> buffer{};
    for (std::size_t got = 0; (got = std::fread(buffer.data(), 1, buffer.size(), sink)) > 0;) {
        text.append(buffer.data(), got);
    }
    std::fclose(sink);
    return text;
}

void discardStdout(const std::function<void()>& action) {
    const int null = open("/dev/null", O_WRONLY);  // NOLINT(cppcoreguidelines-pro-type-vararg)
    if (null < 0) {
        throw std::runtime_error("cannot open /dev/null");
    }
    withStdoutOn(null, action);
    close(null);
}

ChildResult runInChild(const std::function<int()>& action) {
    return runForked([&action](const Pipes& pipes) {
        dup2(pipes.out[1], STDOUT_FILENO);
        dup2(pipes.err[1], STDERR_FILENO);
        pipes.closeAll();
        const int status = action();
        std::fflush(stdout);
        std::fflush(stderr);
        _exit(status);
    });
}

ChildResult runProgram(const ProgramRun& run) {
    std::vector<std::string> argvStrings{run.path};
    argvStrings.insert(argvStrings.end(), run.arguments.begin(), run.arguments.end());
    std::vector<char*> argv;
    argv.reserve(argvStrings.size() + 1);
    for (std::string& argument : argvStrings) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> envStrings = run.environment;
    // A sanitizer build keeps its settings (exit codes above all) in the
    // child, so that a report there is never read as the program's own
    // exit status.
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
        if (const char* value = std::getenv(name)) {  // NOLINT(concurrency-mt-unsafe)
            envStrings.push_back(std::string(name) + "=" + value);
        }
    }
    // Pointers are taken once envStrings has its final size, since a reallocation would leave them
    // dangling.
    std::vector<char*> envp;
    envp.reserve(envStrings.size() + 1);
    for (std::string& entry : envStrings) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);

    return runForked([&run, &argv, &envp](const Pipes& pipes) {
        // closeStdout takes precedence over stdoutFile. With either, the child keeps no write end
        // of the output pipe, so stdoutText stays empty.
        if (run.closeStdout) {
            close(STDOUT_FILENO);
        } else if (run.stdoutFile.empty()) {
            dup2(pipes.out[1], STDOUT_FILENO);
        } else {
            // Without O_CREAT the file must already exist. Status 126 tells a failed open from the
            // 127 that follows a failed execve.
            const int fd = open(run.stdoutFile.c_str(), O_WRONLY);  // NOLINT(cppcoreguidelines-pro-type-vararg)
            if (fd < 0) {
                _exit(126);
            }
            dup2(fd, STDOUT_FILENO);
            close(fd);
        }
        dup2(pipes.err[1], STDERR_FILENO);
        pipes.closeAll();
        execve(run.path.c_str(), argv.data(), envp.data());
    });
}

}  // namespace treelib_test
