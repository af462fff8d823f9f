#include "selftest/runner.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "selftest/procedures.h"
#include "treelib/counted_memory.h"

namespace selftest {
namespace {

// Flushes standard output and tells whether everything written to it got
// through; if not, says so on standard error, and why when that is known.
// Only a write that fails in this flush leaves its reason in errno. A
// write that failed earlier, as every write of an unbuffered or
// line-buffered stream happens at once, shows only in the stream's error
// flag, and whatever errno holds by now says nothing about it.
bool transcriptWritten() {
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    if (!flushed && errno != 0) {
        std::fprintf(stderr, "selftest: write error: %s\n", std::strerror(errno));  // NOLINT(concurrency-mt-unsafe)
        return false;
    }
    if (!flushed || std::ferror(stdout) != 0) {
        std::fputs("selftest: write error\n", stderr);
        return false;
    }
    return true;
}

}  // namespace

void reportSuccess(int number) { std::printf("\n---> Test %2d erfolgreich!\n", number); }

void reportFailure(int number) {
    std::printf("\n---> Test %2d FEHLER!\n", number);
    std::exit(1);  // NOLINT(concurrency-mt-unsafe): the program is single-threaded
}

int runTestSequence(std::span<const TestProcedure> tests) {
    int number = 0;
    for (const TestProcedure test : tests) {
        ++number;
        if (test() != 0) {
            reportSuccess(number);
        } else {
            reportFailure(number);
        }
    }
    std::printf("\nmemcount: %d\n", treelib::memcount());
    const bool balanced = treelib::memcount() == 0;
    std::fputs(balanced ? "\n\n--> TEST ERFOLGREICH!\n\n" : "\n\n--> !!! ACHTUNG TEST FEHLGESCHLAGEN !!! <--\n\n",
               stdout);
    // A leak or a lost transcript is a failed run, whatever the text says.
    const bool written = transcriptWritten();
    return (balanced && written) ? 0 : 1;
}

int runAllTests() { return runTestSequence(kLibraryTests); }

}  // namespace selftest
