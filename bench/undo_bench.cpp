// treeshell's undo: its time against the number of names, for the step
// that takes back a reordering of a random tree (the whole tree destroyed
// and rebuilt from its names in pre-order), at 10^4, 10^5 and 10^6 names;
// beside it, for scale, the library's sortToRight of the same tree, which
// also releases every node and makes a new one for each name. And the step
// that takes back removePartTree of the root's larger subtree: the names
// hung back into one empty place of the rest of the tree.
//
//   treelib_undo_bench [benchmark options]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench_support.h"
#include "treelib/tree.h"
#include "treeshell/core/interpreter.h"

namespace {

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
        std::string line = "append";
        for (const std::string& name : treelib_bench::names(n)) {
            line += ' ';
            line += name;
        }
        (void)interpreter.interpretLine(line);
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
        std::string line = "append";
        for (const std::string& name : treelib_bench::names(n)) {
            line += ' ';
            line += name;
        }
        (void)interpreter.interpretLine(line);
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

}  // namespace

BENCHMARK_MAIN();
