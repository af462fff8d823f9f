// The library beside other containers of names under the same order:
// std::set<std::string> always, absl::btree_set<std::string> and an
// unbalanced boost::intrusive::bstree when they were found at configure
// time. Every library case has a case of the nearest operation in each
// peer; all report nodes per second ("items_per_second"), and the memory
// cases report the heap a name costs. The drawing is measured against
// writing the same bytes with one fwrite, outputTo against output, and
// forEachInOrder against an in-order walk written by hand.
//
// Each case times only its operation: building the input and tearing down
// what is left runs outside the timed region (manual timing).
//
// Sizes: 1,000 and 100,000 names unless --sizes=<n>,<n>,... says otherwise
// (the full run adds 1,000,000).
#include <benchmark/benchmark.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "bench_support.h"
#include "treelib/counted_memory.h"
#include "treelib/tree.h"

namespace treelib_bench {
namespace {

using treelib::Tree;

Tree buildTree(std::size_t n) {
    Tree tree = treelib::mkEmpty();
    for (const std::string& name : names(n)) {
        tree = treelib::append(name.c_str(), tree);
    }
    return tree;
}

Tree emptyTree(std::size_t /*n*/) { return treelib::mkEmpty(); }
void destroy(Tree& tree) { tree = treelib::destroyTree(tree); }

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

void treeMemory(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    double blocks = 0;
    double heap = 0;
    for (auto _ : state) {
        names(n);  // made before the count starts
        const std::size_t heapBefore = heapInUse();
        const int countBefore = treelib::memcount();
        Tree tree = buildTree(n);
        blocks = static_cast<double>(treelib::memcount() - countBefore);
        heap = static_cast<double>(heapInUse() - heapBefore);
        destroy(tree);
    }
    state.counters["blocks_per_name"] = blocks / static_cast<double>(n);
    state.counters["heap_bytes_per_name"] = heap / static_cast<double>(n);
}

// --- the drawing against its limit -----------------------------------------

// Standard output redirected to a file in memory for as long as this
// lives; the stdio stream stays the same.
class StdoutToMemoryFile {
public:
    StdoutToMemoryFile() {
        std::fflush(stdout);
        saved_ = dup(STDOUT_FILENO);
        const int file = memfd_create("treelib_bench", MFD_CLOEXEC);
        if (saved_ < 0 || file < 0 || dup2(file, STDOUT_FILENO) < 0) {
            std::perror("treelib_bench: standard output to a file in memory");
            std::exit(1);  // NOLINT(concurrency-mt-unsafe): nothing else runs
        }
        close(file);
    }
    ~StdoutToMemoryFile() {
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
    }
    StdoutToMemoryFile(const StdoutToMemoryFile&) = delete;
    StdoutToMemoryFile& operator=(const StdoutToMemoryFile&) = delete;

    // A stream of its own on the same file (and file offset): what
    // outputTo writes to. Closed by the caller.
    static std::FILE* openStream() {
        std::FILE* stream = fdopen(dup(STDOUT_FILENO), "w");
        if (stream == nullptr) {
            std::perror("treelib_bench: a second stream on the file in memory");
            std::exit(1);  // NOLINT(concurrency-mt-unsafe): nothing else runs
        }
        return stream;
    }

    // Back to the start of the file, through `stream`; `empty` also drops
    // its pages, so that the next write allocates them as it would in a new
    // file.
    static void rewind(bool empty, std::FILE* stream = stdout) {
        std::fflush(stream);
        if (empty && ftruncate(fileno(stream), 0) != 0) {
            std::perror("treelib_bench: ftruncate");
        }
        std::fseek(stream, 0, SEEK_SET);
    }

    // Everything written to the file.
    static std::string contents() {
        std::fflush(stdout);
        const off_t size = lseek(STDOUT_FILENO, 0, SEEK_END);
        std::string text(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
        if (size > 0 && pread(STDOUT_FILENO, text.data(), text.size(), 0) != size) {
            std::perror("treelib_bench: pread");
        }
        return text;
    }

private:
    int saved_ = -1;
};

// Times `write` and the flush of `stream` after it, each iteration into the
// same file in memory, emptied first when `fresh`.
template <typename Write>
void measureWriting(benchmark::State& state, bool fresh, Write write, std::FILE* stream = stdout) {
    for (auto _ : state) {
        StdoutToMemoryFile::rewind(fresh, stream);
        const Clock::time_point start = Clock::now();
        write();
        std::fflush(stream);
        const Clock::time_point stop = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

template <bool fresh>
void treeOutput(benchmark::State& state) {
    Tree tree = buildTree(static_cast<std::size_t>(state.range(0)));
    {
        const StdoutToMemoryFile file;
        measureWriting(state, fresh, [tree] { treelib::output(tree); });
        state.counters["bytes"] = static_cast<double>(StdoutToMemoryFile::contents().size());
    }
    destroy(tree);
}

// The same drawing through a stream of its own on the same file: outputTo
// against output.
void treeOutputTo(benchmark::State& state) {
    Tree tree = buildTree(static_cast<std::size_t>(state.range(0)));
    {
        const StdoutToMemoryFile file;
        std::FILE* stream = StdoutToMemoryFile::openStream();
        measureWriting(
            state, true, [stream, tree] { treelib::outputTo(stream, tree); }, stream);
        std::fclose(stream);
        state.counters["bytes"] = static_cast<double>(StdoutToMemoryFile::contents().size());
    }
    destroy(tree);
}

// The limit of the drawing: its bytes, made beforehand, in one fwrite.
template <bool fresh>
void drawingFwrite(benchmark::State& state) {
    std::string drawing;
    Tree tree = buildTree(static_cast<std::size_t>(state.range(0)));
    {
        const StdoutToMemoryFile file;
        treelib::output(tree);
        drawing = StdoutToMemoryFile::contents();
        measureWriting(state, fresh, [&drawing] { std::fwrite(drawing.data(), 1, drawing.size(), stdout); });
    }
    destroy(tree);
    state.counters["bytes"] = static_cast<double>(drawing.size());
}

// --- visiting in order against a walk written by hand ---------------------

// What each visit does: read the name, as a visitor that copies names would,
// and sum something of it, so that nothing is optimised away.
struct VisitSum {
    std::size_t sum = 0;
    void operator()(const char* name, int level) {
        sum += static_cast<unsigned char>(name[0]) + static_cast<std::size_t>(level);
    }
};

void treeForEachInOrder(benchmark::State& state) {
    Tree tree = buildTree(static_cast<std::size_t>(state.range(0)));
    measureShared(state, tree, [](Tree& subject) {
        VisitSum visit;
        treelib::forEachInOrder(subject, visit);
        benchmark::DoNotOptimize(visit.sum);
    });
    destroy(tree);
}

// The plain recursive in-order walk over TreeNode, the visit inlined.
void walkRecursively(const treelib::TreeNode* node, int level, VisitSum& visit) {
    for (; node != nullptr; node = node->right, ++level) {
        walkRecursively(node->left, level + 1, visit);
        visit(node->name, level);
    }
}

void handWrittenInOrder(benchmark::State& state) {
    Tree tree = buildTree(static_cast<std::size_t>(state.range(0)));
    measureShared(state, tree, [](Tree& subject) {
        VisitSum visit;
        walkRecursively(subject, 1, visit);
        benchmark::DoNotOptimize(visit.sum);
    });
    destroy(tree);
}

// --- registration ----------------------------------------------------------

void registerLibraryCases() {
    registerCase("tree/append", treeAppend, true);
    registerCase("tree/isIn", treeLookup<treelib::isIn>, false);
    registerCase("tree/ord", treeLookup<treelib::ord>, false);
    registerCase("tree/card", treeCard, false);
    registerCase("tree/removeTree", treeRemove<treelib::removeTree>, true);
    registerCase("tree/removePartTree", treeRemove<treelib::removePartTree>, true);
    registerCase("tree/sortToRight", treeReorder<treelib::sortToRight>, true);
    registerCase("tree/sortToLeft", treeReorder<treelib::sortToLeft>, true);
    registerCase("tree/sortToBalance", treeReorder<treelib::sortToBalance>, true);
    registerCase("tree/destroyTree", treeDestroy, true);
    registerMemoryCase("tree/memory", treeMemory);
    // A file written anew each time, as a redirection makes one, and the
    // same file written over in place.
    registerCase("tree/output", treeOutput<true>, true);
    registerCase("fwrite/output", drawingFwrite<true>, true);
    registerCase("tree/outputOverwrite", treeOutput<false>, true);
    registerCase("fwrite/outputOverwrite", drawingFwrite<false>, true);
    registerCase("tree/outputTo", treeOutputTo, true);
    registerCase("tree/forEachInOrder", treeForEachInOrder, false);
    registerCase("walk/inOrder", handWrittenInOrder, false);
}

void setSize(benchmark::State& state) {
    using Cases = SetCases<std::set<std::string, FoldedLess>>;
    const auto set = Cases::build(static_cast<std::size_t>(state.range(0)));
    measureShared(state, set, [](const auto& subject) { benchmark::DoNotOptimize(subject.size()); });
}

}  // namespace
}  // namespace treelib_bench

int main(int argc, char** argv) {
    using namespace treelib_bench;
    if (!takeSizesOption(argc, argv)) {
        return 1;
    }
    registerLibraryCases();
    SetCases<std::set<std::string, FoldedLess>>::registerAll("set");
    registerCase("set/size", setSize, false);
#ifdef TREELIB_BENCH_WITH_BTREE
    registerBtreeCases();
#endif
#ifdef TREELIB_BENCH_WITH_BSTREE
    registerBstreeCases();
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
