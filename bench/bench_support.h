// What every benchmark case shares: the inputs, the order of names for the
// peer containers, the timing loops, the sizes, and the cases that fit
// every container with std::set's interface.
#ifndef TREELIB_BENCH_BENCH_SUPPORT_H
#define TREELIB_BENCH_BENCH_SUPPORT_H

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "treelib/internal/name_order.h"

namespace treelib_bench {

// The library's order of names (ASCII letters folded, bytes unsigned), for
// the peer containers: the very comparison the library's loops inline.
struct FoldedLess {
    bool operator()(const std::string& a, const std::string& b) const noexcept {
        return treelib::detail::compareFolded(a.c_str(), b.c_str()) < 0;
    }
};

// n distinct names (ignoring case) of 8 mixed-case letters, in random
// order. The same seed every run, so every run measures the same trees.
// The list is made once per n and kept.
const std::vector<std::string>& names(std::size_t n);

// The same names in another random order, for lookups and removals; the
// same order every run.
std::vector<std::string> shuffled(std::size_t n);

// The sizes the cases are registered for.
const std::vector<std::int64_t>& sizes();

// Takes the benchmark's own option --sizes=<n>,<n>,... out of argv; keeps
// the default sizes when it is absent. False, with a message on standard
// error, when the option is malformed.
bool takeSizesOption(int& argc, char** argv);

// Bytes of the heap in use, as malloc itself counts them.
std::size_t heapInUse();

// Registers `function` as `name` once per size, timed by the case itself
// when `manualTime` (it times only part of each iteration).
void registerCase(const std::string& name, void (*function)(benchmark::State&), bool manualTime);

// Registers `function`, which measures heap use and times nothing, as
// `name` once per size, for one iteration.
void registerMemoryCase(const std::string& name, void (*function)(benchmark::State&));

using Clock = std::chrono::steady_clock;

// Times `timed` once per iteration, after `setup` and before `teardown`,
// and counts n nodes per iteration. Register with manualTime.
template <typename Setup, typename Timed, typename Teardown>
void measure(benchmark::State& state, Setup setup, Timed timed, Teardown teardown) {
    const auto n = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        auto subject = setup(n);
        const Clock::time_point start = Clock::now();
        timed(subject);
        const Clock::time_point stop = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        teardown(subject);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

// For the cases that leave their input as it was: one input for all
// iterations, every iteration timed whole.
template <typename Subject, typename Timed>
void measureShared(benchmark::State& state, Subject& subject, Timed timed) {
    for (auto _ : state) {
        timed(subject);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

// The cases of a container with std::set's interface holding std::string
// under FoldedLess (std::set, absl::btree_set), named <family>/<operation>.
template <typename Set>
struct SetCases {
    static Set build(std::size_t n) {
        const std::vector<std::string>& list = names(n);
        return Set(list.begin(), list.end());
    }
    static Set empty(std::size_t /*n*/) { return Set(); }
    // Whatever is left is freed outside the timing, by the destructor.
    static void keep(Set& /*set*/) {}

    static void insert(benchmark::State& state) {
        measure(
            state, empty,
            [&state](Set& set) {
                for (const std::string& name : names(static_cast<std::size_t>(state.range(0)))) {
                    set.insert(name);
                }
            },
            keep);
    }

    static void find(benchmark::State& state) {
        const std::vector<std::string> order = shuffled(static_cast<std::size_t>(state.range(0)));
        Set set = build(static_cast<std::size_t>(state.range(0)));
        measureShared(state, set, [&order](const Set& subject) {
            for (const std::string& name : order) {
                benchmark::DoNotOptimize(subject.find(name));
            }
        });
    }

    static void erase(benchmark::State& state) {
        const std::vector<std::string> order = shuffled(static_cast<std::size_t>(state.range(0)));
        measure(
            state, build,
            [&order](Set& set) {
                for (const std::string& name : order) {
                    set.erase(name);
                }
            },
            keep);
    }

    static void copy(benchmark::State& state) {
        measure(
            state, build,
            [](Set& set) {
                Set fresh(set);
                benchmark::DoNotOptimize(fresh);
                // The copy replaces the original, as a reordering replaces
                // its tree; the old nodes go back to the heap within the
                // timing.
                set.swap(fresh);
            },
            keep);
    }

    static void clear(benchmark::State& state) {
        measure(
            state, build, [](Set& set) { set.clear(); }, keep);
    }

    // Heap bytes per name of a container holding n names.
    static void memory(benchmark::State& state) {
        const auto n = static_cast<std::size_t>(state.range(0));
        double bytes = 0;
        for (auto _ : state) {
            const std::vector<std::string>& list = names(n);
            const std::size_t before = heapInUse();
            Set set(list.begin(), list.end());
            bytes = static_cast<double>(heapInUse() - before);
            benchmark::DoNotOptimize(set);
        }
        state.counters["heap_bytes_per_name"] = bytes / static_cast<double>(n);
    }

    static void registerAll(const std::string& family) {
        registerCase(family + "/insert", insert, true);
        registerCase(family + "/find", find, false);
        registerCase(family + "/erase", erase, true);
        registerCase(family + "/copy", copy, true);
        registerCase(family + "/clear", clear, true);
        registerMemoryCase(family + "/memory", memory);
    }
};

// The cases of the optional peers, registered only when they were found
// at configure time.
void registerBtreeCases();
void registerBstreeCases();

}  // namespace treelib_bench

#endif  // TREELIB_BENCH_BENCH_SUPPORT_H
