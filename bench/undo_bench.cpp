// treeshell's undo: its time against the number of names, for the step
// that takes back a reordering of a random tree (the whole tree destroyed
// and rebuilt from its names in pre-order), at 10^4, 10^5 and 10^6 names;
// beside it, for scale, the library's sortToRight of the same tree, which
// also releases every node and makes a new one for each name. And the step
// that takes back removePartTree of the root's larger subtree: the names
// hung back into one empty place of the rest of the tree.
//
// With --peak-rss=tree or --peak-rss=session it times nothing and writes
// the process's peak resident set and heap in use at the end: for "tree",
// of a tree of 2,000,000 names of 8 letters made by the library alone; for
// "session", of an interpreter that appends the same names, 10,000 a line
// (200 steps), then reorders the tree 4 times, so that the history goes
// beyond its budget and keeps what the budget allows.
//
//   treelib_undo_bench [benchmark options]
//   treelib_undo_bench --peak-rss=tree|session
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <random>
#include <string>
#include <string_view>

#include "bench_support.h"
#include "treelib/tree.h"
#include "treeshell/core/interpreter.h"

namespace {

// "append" and n random names, as one line.
std::string appendLine(std::size_t n) {
    std::string line = "append";
    for (const std::string& name : treelib_bench::names(n)) {
        line += ' ';
        line += name;
    }
    return line;
}

// "undo" after "sortToRight" of n random names; the reordering is not
// timed.
void undoReordering(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    std::FILE* devNull = std::fopen("/dev/null", "w");
    if (devNull == nullptr) {
        state.SkipWithError("cannot open /dev/null");
        return;
    }
    {
        treeshell::Interpreter interpreter(treeshell::InterpreterOptions{false, nullptr, devNull});
        (void)interpreter.interpretLine(appendLine(n));
        for (auto _ : state) {
            state.PauseTiming();
            (void)interpreter.interpretLine("sortToRight");
            state.ResumeTiming();
            if (interpreter.interpretLine("undo").kind != treeshell::LineOutcome::Kind::Done) {
                state.SkipWithError("undo failed");
                break;
            }
        }
        state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
    }
    std::fclose(devNull);
}

// "undo" after "removePartTree" of the root's larger child in a tree of n
// random names; the removal is not timed.
void undoPartRemoval(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    std::FILE* devNull = std::fopen("/dev/null", "w");
    if (devNull == nullptr) {
        state.SkipWithError("cannot open /dev/null");
        return;
    }
    {
        treeshell::Interpreter interpreter(treeshell::InterpreterOptions{false, nullptr, devNull});
        (void)interpreter.interpretLine(appendLine(n));
        const treelib::Tree root = interpreter.tree();
        const bool leftIsLarger = treelib::card(nullptr, root->left) > treelib::card(nullptr, root->right);
        const std::string removal = std::string("removePartTree ") + (leftIsLarger ? root->left : root->right)->name;
        std::int64_t removed = 0;
        for (auto _ : state) {
            state.PauseTiming();
            const int before = treelib::card(nullptr, interpreter.tree());
            (void)interpreter.interpretLine(removal);
            removed = before - treelib::card(nullptr, interpreter.tree());
            state.ResumeTiming();
            if (interpreter.interpretLine("undo").kind != treeshell::LineOutcome::Kind::Done) {
                state.SkipWithError("undo failed");
                break;
            }
        }
        state.counters["names"] = static_cast<double>(removed);
        state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * removed);
    }
    std::fclose(devNull);
}

// The library's sortToRight of the same random trees.
void sortToRightForScale(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    treelib::Tree tree = treelib::mkEmpty();
    for (const std::string& name : treelib_bench::names(n)) {
        tree = treelib::append(name.c_str(), tree);
    }
    for (auto _ : state) {
        tree = treelib::sortToRight(tree);
        state.PauseTiming();
        tree = treelib::sortToBalance(tree);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
    if (treelib::destroyTree(tree) != nullptr) {
        state.SkipWithError("the tree was not released");
    }
}

BENCHMARK(sortToRightForScale)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(undoReordering)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(undoPartRemoval)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The names of the peak-RSS runs: 2,000,000 of 8 letters, the same every
// run, made a line at a time so that no list of them is held.
constexpr int kRssLines = 200;
constexpr int kRssNamesPerLine = 10000;

// Calls `take` with each of the next line of names of the peak-RSS runs.
template <typename Take>
void rssNames(std::mt19937& random, Take take) {
    constexpr int kLetters = 8;
    constexpr unsigned kAlphabet = 26;
    constexpr unsigned kChoices = 2 * kAlphabet;  // each letter in either case
    std::string name(kLetters, 'a');
    for (int i = 0; i < kRssNamesPerLine; ++i) {
        for (char& letter : name) {
            const auto pick = static_cast<unsigned>(random() % kChoices);
            letter = static_cast<char>(pick < kAlphabet ? 'a' + pick : 'A' + (pick - kAlphabet));
        }
        take(name);
    }
}

// Bytes of the heap in use, with the blocks malloc maps on their own (the
// history's large blocks are).
std::size_t heapAndMappedInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The peak-RSS run `what` ("tree" or "session"); see the top of the file.
int peakRss(std::string_view what) {
    std::mt19937 random(2026U);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same names every run
    treelib::Tree tree = treelib::mkEmpty();
    std::FILE* devNull = std::fopen("/dev/null", "w");
    if (devNull == nullptr || (what != "tree" && what != "session")) {
        std::fputs("usage: treelib_undo_bench --peak-rss=tree|session\n", stderr);
        return 2;
    }
    treeshell::Interpreter interpreter(treeshell::InterpreterOptions{false, nullptr, devNull});
    std::size_t heap = 0;
    if (what == "tree") {
        for (int line = 0; line < kRssLines; ++line) {
            rssNames(random, [&tree](const std::string& name) { tree = treelib::append(name.c_str(), tree); });
        }
        heap = heapAndMappedInUse();
    } else {
        for (int line = 0; line < kRssLines; ++line) {
            std::string text = "append";
            rssNames(random, [&text](const std::string& name) {
                text += ' ';
                text += name;
            });
            (void)interpreter.interpretLine(text);
        }
        for (int i = 0; i < 4; ++i) {
            (void)interpreter.interpretLine(i % 2 == 0 ? "sortToRight" : "sortToLeft");
        }
        heap = heapAndMappedInUse();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%s: peak RSS %ld KiB, heap in use at the end %zu KiB\n", std::string(what).c_str(), usage.ru_maxrss,
                heap / 1024);
    tree = treelib::destroyTree(tree);
    std::fclose(devNull);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    constexpr std::string_view kPeakRss = "--peak-rss=";
    if (argc == 2 && std::string_view(argv[1]).starts_with(kPeakRss)) {
        return peakRss(std::string_view(argv[1]).substr(kPeakRss.size()));
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
