// Capturing what code writes to standard output, in this process or in a
// child process.
#ifndef TESTS_SUPPORT_PROCESS_CAPTURE_H
#define TESTS_SUPPORT_PROCESS_CAPTURE_H

#include <functional>
#include <string>
#include <vector>

namespace treelib_test {

// Everything `action` writes to standard output (file descriptor 1, and
// the stdio stream on it), byte for byte.
std::string captureStdout(const std::function<void()>& action);

// Runs `action` with everything it writes to standard output thrown away.
void discardStdout(const std::function<void()>& action);

// How a child process ended and what it wrote.
struct ChildResult {
    int exitStatus = -1;     // exit status, or -1 when it did not exit normally
    int signal = 0;          // the signal that ended it, or 0
    std::string stdoutText;  // everything written to standard output
    std::string stderrText;  // everything written to standard error
};

// Runs `action` in a forked child whose exit status is what `action`
// returns (unless it ends the process itself), and collects its output.
ChildResult runInChild(const std::function<int()>& action);

// A program to start, and where its standard output goes.
struct ProgramRun {
    std::string path;                      // the executable
    std::vector<std::string> arguments;    // not counting argv[0]
    std::vector<std::string> environment;  // "NAME=value", the whole environment (sanitizer settings are kept)
    std::string stdoutFile;                // when not empty, standard output goes to this file
    bool closeStdout = false;              // start with standard output closed
};

// Runs the program and collects what it writes to the pipes it has.
ChildResult runProgram(const ProgramRun& run);

}  // namespace treelib_test

#endif  // TESTS_SUPPORT_PROCESS_CAPTURE_H
