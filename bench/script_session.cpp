// treeshell -q on a script, timed inside a ready process: what the page's
// interpreter is compared with (web/tests/bench.mjs), without the start
// and exit of a process around it.
//
//   treelib_script_session [--runs N] FILE...
//   treelib_script_session --serve
//
// A run is what `treeshell -q FILE` does between its start and its exit:
// the file opened, its lines read with getline (FileLineSource) and run
// by a quiet session (runSession) from the empty tree until the tree is
// released, and the file closed; timed with steady_clock, in milliseconds.
// After each run the heap's free blocks are merged (glibc's malloc_trim).
// For each FILE: one run not timed, then N runs (default 5); writes one
// line a FILE, "FILE BEST RUN1 RUN2 ...". With --serve: reads one FILE a
// line from standard input and answers each with one run's time on a line
// of its own, until the input ends, so that a caller can time the runs
// between its own in one process that stays ready. Fails (status 1, or
// "failed" for a served run) when a session fails, writes anything or
// leaves a heap block of the library behind.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "treelib/counted_memory.h"
#include "treeshell/cli/file_line_source.h"
#include "treeshell/cli/out_of_memory.h"
#include "treeshell/cli/posix_files.h"
#include "treeshell/core/session.h"

namespace {

// Closes a script file when its run is over.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// One quiet session over the script at `path`, writing to `out`, as
// treeshell -q runs it; returns its time in milliseconds, or a negative
// number when the file cannot be opened, the session fails or the library
// still holds blocks after it.
double timedSession(const char* path, std::FILE* out) {
    const auto start = std::chrono::steady_clock::now();
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "r"));
    if (!file) {
        return -1;
    }
    treeshell::SessionOptions options;
    options.quiet = true;
    options.inputName = path;
    options.files = &treeshell::posixFiles();
    options.out = out;
    treeshell::FileLineSource lines(file.get());
    const treeshell::SessionResult result = treeshell::runSession(lines, options);
    const auto end = std::chrono::steady_clock::now();
#if defined(__GLIBC__)
    // The blocks the session freed merged again (outside the time), so that
    // each run starts on a heap as a new process finds it, not on free
    // lists in the order the last run freed its nodes and names.
    malloc_trim(0);
#endif
    if (result.status != 0 || result.outputFailed || treelib::memcount() != 0) {
        return -1;
    }
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// Answers each path read from `in` with one timed run of it (see above).
int serve(std::FILE* in, std::FILE* out) {
    int status = 0;
    std::string path;
    for (int c = 0; (c = std::fgetc(in)) != EOF;) {
        if (c != '\n') {
            path += static_cast<char>(c);
            continue;
        }
        const double time = timedSession(path.c_str(), out);
        if (time < 0 || std::ftell(out) != 0) {
            std::puts("failed");
            status = 1;
        } else {
            std::printf("%.6f\n", time);  // NOLINT(*-vararg)
        }
        std::fflush(stdout);
        path.clear();
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    treeshell::endOnRefusedAllocation();
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);  // NOLINT(*-pointer-arithmetic)
    std::size_t first = 0;
    int runs = 5;
    if (arguments.size() >= 2 && arguments[0] == "--runs") {
        runs = std::atoi(argv[2]);  // NOLINT(*-pointer-arithmetic, cert-err34-c): a count typed by hand
        first = 2;
    }
    if (runs < 1 || first == arguments.size()) {
        std::fputs("usage: treelib_script_session [--runs N] FILE... | --serve\n", stderr);
        return 2;
    }
    // What the sessions write: nothing is expected, and anything is an error.
    std::FILE* out = std::tmpfile();
    if (out == nullptr) {
        std::perror("treelib_script_session");
        return 1;
    }
    if (arguments.size() == 1 && arguments[0] == "--serve") {
        const int status = serve(stdin, out);
        std::fclose(out);
        return status;
    }
    int status = 0;
    for (std::size_t at = first; at < arguments.size(); ++at) {
        const char* path = argv[at + 1];  // NOLINT(*-pointer-arithmetic)
        std::vector<double> times;
        bool failed = timedSession(path, out) < 0;
        for (int run = 0; run < runs && !failed; ++run) {
            times.push_back(timedSession(path, out));
            failed = times.back() < 0;
        }
        if (failed || std::ftell(out) != 0) {
            std::fprintf(stderr, "treelib_script_session: %s: the session failed or wrote\n",
                         path);  // NOLINT(*-vararg)
            status = 1;
            continue;
        }
        std::string line = path;
        line += ' ' + std::to_string(*std::min_element(times.begin(), times.end()));
        for (const double time : times) {
            line += ' ' + std::to_string(time);
        }
        std::puts(line.c_str());
    }
    std::fclose(out);
    return status;
}
