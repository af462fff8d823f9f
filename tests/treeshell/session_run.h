// Running whole sessions in the tests: on memory streams of their own, or
// with output to a file that cannot be written.
#ifndef TESTS_TREESHELL_SESSION_RUN_H
#define TESTS_TREESHELL_SESSION_RUN_H

#include <cstdio>
#include <string>

#include "memory_stream.h"
#include "treeshell/core/line_source.h"
#include "treeshell/core/session.h"

namespace treeshell_test {

// A stream over a file that cannot be written at all: each write fails with
// ENOSPC once the stream's buffer is flushed.
class FullDisk {
public:
    FullDisk() : file_(std::fopen("/dev/full", "w")) {}
    ~FullDisk() {
        if (file_ != nullptr) {
            std::fclose(file_);
        }
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // Null where there is no /dev/full.
    [[nodiscard]] std::FILE* file() const { return file_; }

private:
    std::FILE* file_;  // fully buffered, as stdio makes it
};

// What one session wrote and how it ended.
struct SessionRun {
    treeshell::SessionResult result;
    std::string out;  // everything written to the output
    std::string err;  // everything written to the error stream
};

// Runs `source` as a quiet session named "script.tree", on streams of its own.
inline SessionRun session(treeshell::LineSource& source, bool interactive) {
    treelib_test::MemoryStream out;
    treelib_test::MemoryStream err;
    SessionRun run;
    run.result = treeshell::runSession(
        source, treeshell::SessionOptions{true, interactive, "script.tree", nullptr, out.file(), err.file()});
    run.out = out.text();
    run.err = err.text();
    return run;
}

}  // namespace treeshell_test

#endif  // TESTS_TREESHELL_SESSION_RUN_H
