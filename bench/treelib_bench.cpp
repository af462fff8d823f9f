// The library beside std::set<std::string> under the same order, at three
// sizes. Every library case has a std::set case of the nearest operation;
// both report nodes per second ("items_per_second"), and the memory cases
// report the heap bytes a name costs.
//
// Each case times only its operation: building the input and tearing down
// what is left runs outside the timed region (manual timing).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "treelib/counted_memory.h"
#include "treelib/heap_seam.h"
#include "treelib/tree.h"

namespace {

using treelib::Tree;

// The library's order for std::set: 'A'..'Z' folded, unsigned bytes, no
// allocation.
struct FoldedLess {
    static unsigned char fold(char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte | 0x20U) : byte;
    }
    bool operator()(const std::string& a, const std::string& b) const {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](char x, char y) { return fold(x) < fold(y); });
    }
};
using NameSet = std::set<std::string, FoldedLess>;

// n distinct names (ignoring case) of 8 mixed-case letters, in random
// order. The same seed every run, so every run measures the same trees.
const std::vector<std::string>& names(std::size_t n) {
    static std::map<std::size_t, std::vector<std::string>> cache;
    std::vector<std::string>& list = cache[n];
    if (list.empty()) {
        std::mt19937 random(20261222U + static_cast<unsigned>(n));
        std::uniform_int_distribution<int> letter(0, 51);
        std::unordered_set<std::string> seen;
        while (list.size() < n) {
            std::string name(8, ' ');
            for (char& c : name) {
                const int pick = letter(random);
                c = static_cast<char>(pick < 26 ? 'a' + pick : 'A' + pick - 26);
            }
            std::string folded = name;
            std::transform(folded.begin(), folded.end(), folded.begin(),
                           [](char c) { return static_cast<char>(FoldedLess::fold(c)); });
            if (seen.insert(folded).second) {
                list.push_back(name);
            }
        }
    }
    return list;
}

// The same names in another random order, for lookups and removals.
std::vector<std::string> shuffled(std::size_t n) {
    std::vector<std::string> list = names(n);
    std::shuffle(list.begin(), list.end(),
                 std::mt19937(7U));  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same order every run
    return list;
}

Tree buildTree(std::size_t n) {
    Tree tree = treelib::mkEmpty();
    for (const std::string& name : names(n)) {
        tree = treelib::append(name.c_str(), tree);
    }
    return tree;
}

NameSet buildSet(std::size_t n) {
    const std::vector<std::string>& list = names(n);
    return {list.begin(), list.end()};
}

using Clock = std::chrono::steady_clock;

// Times `timed` once per iteration, after `setup` and before `teardown`,
// and counts n nodes per iteration.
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
// iterations, timed as usual.
template <typename Subject, typename Timed>
void measureShared(benchmark::State& state, Subject& subject, Timed timed) {
    for (auto _ : state) {
        timed(subject);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

Tree emptyTree(std::size_t /*n*/) { return treelib::mkEmpty(); }
void destroy(Tree& tree) { tree = treelib::destroyTree(tree); }
NameSet emptySet(std::size_t /*n*/) { return {}; }
void dropSet(NameSet& /*set*/) {}

// --- library cases ---------------------------------------------------------

void treeAppend(benchmark::State& state) {
    measure(
        state, emptyTree,
        [&state](Tree& tree) {
            for (const std::string& name : names(static_cast<std::size_t>(state.range(0)))) {
                tree = treelib::append(name.c_str(), tree);
            }
        },
        destroy);
}

template <int (*query)(const char*, Tree)>
void treeLookup(benchmark::State& state) {
    const std::vector<std::string> order = shuffled(static_cast<std::size_t>(state.range(0)));
    Tree tree = buildTree(static_cast<std::size_t>(state.range(0)));
    measureShared(state, tree, [&order](Tree& subject) {
        for (const std::string& name : order) {
            benchmark::DoNotOptimize(query(name.c_str(), subject));
        }
    });
    destroy(tree);
}

void treeCard(benchmark::State& state) {
    Tree tree = buildTree(static_cast<std::size_t>(state.range(0)));
    measureShared(state, tree, [](Tree& subject) { benchmark::DoNotOptimize(treelib::card(nullptr, subject)); });
    destroy(tree);
}

template <Tree (*remove)(const char*, Tree)>
void treeRemove(benchmark::State& state) {
    const std::vector<std::string> order = shuffled(static_cast<std::size_t>(state.range(0)));
    measure(
        state, buildTree,
        [&order](Tree& tree) {
            for (const std::string& name : order) {
                tree = remove(name.c_str(), tree);
            }
        },
        destroy);
}

template <Tree (*reorder)(Tree)>
void treeReorder(benchmark::State& state) {
    measure(
        state, buildTree, [](Tree& tree) { tree = reorder(tree); }, destroy);
}

void treeDestroy(benchmark::State& state) { measure(state, buildTree, destroy, destroy); }

// Standard output goes to /dev/null while `action` runs.
template <typename Action>
void withDiscardedStdout(Action action) {
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);  // NOLINT(cppcoreguidelines-pro-type-vararg)
    dup2(null, STDOUT_FILENO);
    close(null);
    action();
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
}

void treeOutput(benchmark::State& state) {
    withDiscardedStdout([&state] {
        Tree tree = buildTree(static_cast<std::size_t>(state.range(0)));
        measureShared(state, tree, [](Tree& subject) { treelib::output(subject); });
        destroy(tree);
    });
}

// --- std::set cases --------------------------------------------------------

void setInsert(benchmark::State& state) {
    measure(
        state, emptySet,
        [&state](NameSet& set) {
            for (const std::string& name : names(static_cast<std::size_t>(state.range(0)))) {
                set.insert(name);
            }
        },
        dropSet);
}

void setFind(benchmark::State& state) {
    const std::vector<std::string> order = shuffled(static_cast<std::size_t>(state.range(0)));
    NameSet set = buildSet(static_cast<std::size_t>(state.range(0)));
    measureShared(state, set, [&order](const NameSet& subject) {
        for (const std::string& name : order) {
            benchmark::DoNotOptimize(subject.find(name));
        }
    });
}

void setSize(benchmark::State& state) {
    NameSet set = buildSet(static_cast<std::size_t>(state.range(0)));
    measureShared(state, set, [](const NameSet& subject) { benchmark::DoNotOptimize(subject.size()); });
}

void setErase(benchmark::State& state) {
    const std::vector<std::string> order = shuffled(static_cast<std::size_t>(state.range(0)));
    measure(
        state, buildSet,
        [&order](NameSet& set) {
            for (const std::string& name : order) {
                set.erase(name);
            }
        },
        dropSet);
}

void setCopy(benchmark::State& state) {
    measure(
        state, buildSet,
        [](NameSet& set) {
            NameSet copy(set);
            benchmark::DoNotOptimize(copy);
            // The copy replaces the original, as a reordering replaces its
            // tree; the old nodes go back to the heap within the timing.
            set.swap(copy);
        },
        dropSet);
}

void setClear(benchmark::State& state) {
    measure(
        state, buildSet, [](NameSet& set) { set.clear(); }, dropSet);
}

void setPrint(benchmark::State& state) {
    withDiscardedStdout([&state] {
        NameSet set = buildSet(static_cast<std::size_t>(state.range(0)));
        measureShared(state, set, [](const NameSet& subject) {
            for (const std::string& name : subject) {
                std::fputs("|--", stdout);
                std::fwrite(name.data(), 1, name.size(), stdout);
                std::fputc('\n', stdout);
            }
        });
    });
}

// --- memory per name -------------------------------------------------------

std::size_t requestedBytes = 0;

void* countingAllocator(std::size_t size) noexcept {
    requestedBytes += size;
    return std::malloc(size);  // NOLINT(cppcoreguidelines-no-malloc): the library frees with std::free
}

std::size_t heapInUse() { return mallinfo2().uordblks; }

void treeMemory(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    double blocks = 0;
    double requested = 0;
    double heap = 0;
    for (auto _ : state) {
        const std::size_t heapBefore = heapInUse();
        const int countBefore = treelib::memcount();
        requestedBytes = 0;
        const treelib::testing::HeapAllocator previous = treelib::testing::setHeapAllocator(&countingAllocator);
        Tree tree = buildTree(n);
        treelib::testing::setHeapAllocator(previous);
        blocks = static_cast<double>(treelib::memcount() - countBefore);
        requested = static_cast<double>(requestedBytes);
        heap = static_cast<double>(heapInUse() - heapBefore);
        destroy(tree);
    }
    const auto perName = static_cast<double>(n);
    state.counters["blocks_per_name"] = blocks / perName;
    state.counters["requested_bytes_per_name"] = requested / perName;
    state.counters["heap_bytes_per_name"] = heap / perName;
}

void setMemory(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    double heap = 0;
    for (auto _ : state) {
        const std::vector<std::string>& list = names(n);
        const std::size_t heapBefore = heapInUse();
        NameSet set(list.begin(), list.end());
        heap = static_cast<double>(heapInUse() - heapBefore);
        benchmark::DoNotOptimize(set);
    }
    state.counters["heap_bytes_per_name"] = heap / static_cast<double>(n);
}

// --- registration ----------------------------------------------------------

struct Case {
    const char* name;
    void (*function)(benchmark::State&);
    bool manualTime;  // times only part of each iteration
};

const Case kCases[] = {
    {"tree/append", treeAppend, true},
    {"set/insert", setInsert, true},
    {"tree/isIn", treeLookup<treelib::isIn>, false},
    {"tree/ord", treeLookup<treelib::ord>, false},
    {"set/find", setFind, false},
    {"tree/card", treeCard, false},
    {"set/size", setSize, false},
    {"tree/removeTree", treeRemove<treelib::removeTree>, true},
    {"tree/removePartTree", treeRemove<treelib::removePartTree>, true},
    {"set/erase", setErase, true},
    {"tree/sortToRight", treeReorder<treelib::sortToRight>, true},
    {"tree/sortToLeft", treeReorder<treelib::sortToLeft>, true},
    {"tree/sortToBalance", treeReorder<treelib::sortToBalance>, true},
    {"set/copy", setCopy, true},
    {"tree/destroyTree", treeDestroy, true},
    {"set/clear", setClear, true},
    {"tree/output", treeOutput, false},
    {"set/print", setPrint, false},
};

}  // namespace

int main(int argc, char** argv) {
    for (const Case& entry : kCases) {
        benchmark::internal::Benchmark* bench = benchmark::RegisterBenchmark(entry.name, entry.function);
        bench->Arg(10)->Arg(1000)->Arg(100000);
        if (entry.manualTime) {
            bench->UseManualTime();
        }
    }
    benchmark::RegisterBenchmark("tree/memory", treeMemory)->Arg(1000)->Arg(100000)->Iterations(1);
    benchmark::RegisterBenchmark("set/memory", setMemory)->Arg(1000)->Arg(100000)->Iterations(1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
