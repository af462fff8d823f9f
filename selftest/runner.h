// Runs test procedures in order and reports on each and on the heap.
#ifndef SELFTEST_RUNNER_H
#define SELFTEST_RUNNER_H

#include <span>

namespace selftest {

// A test procedure: prints what it does, returns non-zero when it passed.
using TestProcedure = int (*)();

// Writes "\n---> Test %2d erfolgreich!\n" for test number `number`.
void reportSuccess(int number);

// Writes "\n---> Test %2d FEHLER!\n" for test number `number` and ends the
// process with exit status 1.
[[noreturn]] void reportFailure(int number);

// Runs `tests` as tests 1, 2, ... in order, reporting each; the first that
// fails ends the process (see reportFailure). After the last, writes the
// heap balance and the overall verdict. Returns the exit status: 0 when the
// balance is 0 and every line reached standard output, otherwise 1 (a write
// failure is also named on standard error).
[[nodiscard]] int runTestSequence(std::span<const TestProcedure> tests);

// Runs the fifteen tests of the library; returns the exit status as above.
[[nodiscard]] int runAllTests();

}  // namespace selftest

#endif  // SELFTEST_RUNNER_H
