// An unbalanced boost::intrusive::bstree under the library's order, built
// like the library's trees: one heap block per node and one for its own
// copy of the name, the same insertion order and so the same shapes.
#include <boost/intrusive/bstree.hpp>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench_support.h"

namespace treelib_bench {
namespace {

namespace bi = boost::intrusive;

// A node of the tree: the links, and the name it owns.
struct NameNode : bi::bs_set_base_hook<bi::link_mode<bi::normal_link>> {
    char* name = nullptr;
};

struct NodeLess {
    bool operator()(const NameNode& a, const NameNode& b) const noexcept {
        return treelib::detail::compareFolded(a.name, b.name) < 0;
    }
};

// Compares a bare name with the nodes, so that searches need no node.
struct NameLess {
    bool operator()(const char* name, const NameNode& node) const noexcept {
        return treelib::detail::compareFolded(name, node.name) < 0;
    }
    bool operator()(const NameNode& node, const char* name) const noexcept {
        return treelib::detail::compareFolded(node.name, name) < 0;
    }
};

// No size kept, as the library keeps none.
using NameTree = bi::bstree<NameNode, bi::compare<NodeLess>, bi::constant_time_size<false>>;

NameNode* makeNode(const char* name) {
    auto* node = new NameNode;
    const std::size_t size = std::strlen(name) + 1;
    node->name = static_cast<char*>(std::malloc(size));  // NOLINT(cppcoreguidelines-no-malloc): as the library does
    std::memcpy(node->name, name, size);
    return node;
}

struct Dispose {
    void operator()(NameNode* node) const noexcept {
        std::free(node->name);  // NOLINT(cppcoreguidelines-no-malloc)
        delete node;
    }
};

struct Clone {
    NameNode* operator()(const NameNode& node) const { return makeNode(node.name); }
};

void insertName(NameTree& tree, const char* name) {
    NameTree::insert_commit_data position;
    if (tree.insert_unique_check(name, NameLess(), position).second) {
        tree.insert_unique_commit(*makeNode(name), position);
    }
}

NameTree build(std::size_t n) {
    NameTree tree;
    for (const std::string& name : names(n)) {
        insertName(tree, name.c_str());
    }
    return tree;
}

NameTree empty(std::size_t /*n*/) { return {}; }
void dispose(NameTree& tree) { tree.clear_and_dispose(Dispose()); }

void insert(benchmark::State& state) {
    measure(
        state, empty,
        [&state](NameTree& tree) {
            for (const std::string& name : names(static_cast<std::size_t>(state.range(0)))) {
                insertName(tree, name.c_str());
            }
        },
        dispose);
}

void find(benchmark::State& state) {
    const std::vector<std::string> order = shuffled(static_cast<std::size_t>(state.range(0)));
    NameTree tree = build(static_cast<std::size_t>(state.range(0)));
    measureShared(state, tree, [&order](const NameTree& subject) {
        for (const std::string& name : order) {
            benchmark::DoNotOptimize(subject.find(name.c_str(), NameLess()));
        }
    });
    dispose(tree);
}

void erase(benchmark::State& state) {
    const std::vector<std::string> order = shuffled(static_cast<std::size_t>(state.range(0)));
    measure(
        state, build,
        [&order](NameTree& tree) {
            for (const std::string& name : order) {
                const auto found = tree.find(name.c_str(), NameLess());
                if (found != tree.end()) {
                    tree.erase_and_dispose(found, Dispose());
                }
            }
        },
        dispose);
}

void copy(benchmark::State& state) {
    measure(
        state, build,
        [](NameTree& tree) {
            NameTree fresh;
            fresh.clone_from(tree, Clone(), Dispose());
            // The copy replaces the original, as a reordering replaces its
            // tree; the old nodes go back to the heap within the timing.
            tree.clear_and_dispose(Dispose());
            tree.swap(fresh);
        },
        dispose);
}

void clear(benchmark::State& state) { measure(state, build, dispose, dispose); }

void memory(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    double bytes = 0;
    for (auto _ : state) {
        names(n);  // made before the count starts
        const std::size_t before = heapInUse();
        NameTree tree = build(n);
        bytes = static_cast<double>(heapInUse() - before);
        dispose(tree);
    }
    state.counters["heap_bytes_per_name"] = bytes / static_cast<double>(n);
}

}  // namespace

void registerBstreeCases() {
    registerCase("bstree/insert", insert, true);
    registerCase("bstree/find", find, false);
    registerCase("bstree/erase", erase, true);
    registerCase("bstree/copy", copy, true);
    registerCase("bstree/clear", clear, true);
    registerMemoryCase("bstree/memory", memory);
}

}  // namespace treelib_bench
