// The steps of treeshell's commands: what keeping them costs beside the
// command itself, at 1,000 and 1,000,000 random names. Each iteration runs
// two interpreter lines that leave the tree as it was, with the steps kept
// (as the page keeps them) or not asked for (explain off):
//   appendPair:     "append NEW", then "removeTree NEW" (a leaf)
//   removeTreePair: "removeTree NAME" of a name of the tree, then
//                   "append NAME" (the name hung back as a leaf)
// The second argument is 0 without steps, 1 with them.
//
//   treelib_steps_bench [benchmark options]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench_support.h"
#include "treeshell/core/interpreter.h"

namespace {

// The interpreter with a tree of n random names, its output thrown away.
struct Session {
    explicit Session(std::size_t n, bool steps) : devNull(std::fopen("/dev/null", "w")) {
        if (devNull == nullptr) {
            return;
        }
        interpreter = std::make_unique<treeshell::Interpreter>(
            treeshell::InterpreterOptions{.drawAfterChanges = false, .out = devNull, .keepSteps = steps});
        std::string line = "append";
        for (const std::string& name : treelib_bench::names(n)) {
            line += ' ';
            line += name;
        }
        (void)interpreter->interpretLine(line);
    }
    ~Session() {
        interpreter.reset();
        if (devNull != nullptr) {
            std::fclose(devNull);
        }
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    Session(Session&&) = delete;
    Session& operator=(Session&&) = delete;

    std::FILE* devNull;
    std::unique_ptr<treeshell::Interpreter> interpreter;
};

// Runs `first` then `second` for each of `names` in turn, as lines.
void runPairs(benchmark::State& state, const char* first, const char* second, const std::vector<std::string>& names) {
    Session session(static_cast<std::size_t>(state.range(0)), state.range(1) != 0);
    if (session.interpreter == nullptr) {
        state.SkipWithError("cannot open /dev/null");
        return;
    }
    std::vector<std::string> firstLines;
    std::vector<std::string> secondLines;
    for (const std::string& name : names) {
        firstLines.push_back(std::string(first) + " " + name);
        secondLines.push_back(std::string(second) + " " + name);
    }
    std::size_t at = 0;
    for (auto _ : state) {
        (void)session.interpreter->interpretLine(firstLines[at]);
        (void)session.interpreter->interpretLine(secondLines[at]);
        at = at + 1 == names.size() ? 0 : at + 1;
    }
}

// Names that are in no tree of treelib_bench::names, whose names have 8
// letters: 9 random letters each, so that they fall all over the tree.
std::vector<std::string> newNames() {
    std::vector<std::string> names;
    std::uint64_t state = 88172645463325252U;
    for (int at = 0; at < 4096; ++at) {
        std::string name;
        for (int letter = 0; letter < 9; ++letter) {
            state ^= state << 13U;
            state ^= state >> 7U;
            state ^= state << 17U;
            name += static_cast<char>('a' + state % 26U);
        }
        names.push_back(std::move(name));
    }
    return names;
}

void appendPair(benchmark::State& state) { runPairs(state, "append", "removeTree", newNames()); }

void removeTreePair(benchmark::State& state) {
    std::vector<std::string> names = treelib_bench::shuffled(static_cast<std::size_t>(state.range(0)));
    names.resize(std::min<std::size_t>(names.size(), 4096));
    runPairs(state, "removeTree", "append", names);
}

BENCHMARK(appendPair)->ArgsProduct({{1000, 1000000}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(removeTreePair)->ArgsProduct({{1000, 1000000}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
