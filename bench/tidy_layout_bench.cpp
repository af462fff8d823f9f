// The tidy layout of treeshell's pictures: its time against the number of
// names, and with --widths, how wide tidy pictures of random trees are
// against pictures with a column per name.
//
//   treelib_tidy_bench [benchmark options]   time tidyPlaces at 10^4, 10^5, 10^6 names
//   treelib_tidy_bench --widths              picture widths of 20 random 100-name trees
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "bench_support.h"
#include "treelib/tree.h"
#include "treeshell/cli/posix_files.h"
#include "treeshell/core/svg_picture.h"
#include "treeshell/picture/name_text.h"
#include "treeshell/picture/tidy_layout.h"

namespace {

// A tree of the first n benchmark names, in their random order.
treelib::Tree treeOf(std::size_t n) {
    treelib::Tree tree = treelib::mkEmpty();
    for (const std::string& name : treelib_bench::names(n)) {
        tree = treelib::append(name.c_str(), tree);
    }
    return tree;
}

// The box widths of the pictures: the label's columns at 9 px, 16 px of
// padding.
long boxWidth(const char* name) { return 16 + 9 * treeshell::nameText(name).columns; }

// The whole layout of a tree of n random names, the tree built beforehand.
void tidyLayout(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    treelib::Tree tree = treeOf(n);
    for (auto _ : state) {
        treeshell::TidyLayout layout = treeshell::tidyPlaces(tree, boxWidth, 10);
        benchmark::DoNotOptimize(layout.width);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
    if (treelib::destroyTree(tree) != nullptr) {
        state.SkipWithError("the tree was not released");
    }
}

BENCHMARK(tidyLayout)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The width attribute of the picture at `path`, or -1.
double pictureWidth(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const std::size_t at = text.find(" width=\"");
    return at == std::string::npos ? -1 : std::strtod(text.c_str() + at + 8, nullptr);
}

// Prints the widths of both pictures of 20 random trees of 100 names of 8
// mixed-case letters, their ratio, and the ratio's mean and maximum.
int compareWidths() {
    char directory[] = "/tmp/treelib_tidy_widths.XXXXXX";
    if (mkdtemp(directory) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string columnsPath = std::string(directory) + "/columns.svg";
    const std::string tidyPath = std::string(directory) + "/tidy.svg";
    constexpr int kTrees = 20;
    double sum = 0;
    double highest = 0;
    std::printf("tree  in-order px  tidy px  tidy/in-order\n");
    for (int seed = 1; seed <= kTrees; ++seed) {
        std::mt19937 random(static_cast<unsigned>(seed));
        std::uniform_int_distribution<int> letter(0, 51);
        treelib::Tree tree = treelib::mkEmpty();
        while (treelib::card(nullptr, tree) < 100) {
            std::string name(8, 'a');
            for (char& c : name) {
                const int k = letter(random);
                c = static_cast<char>(k < 26 ? 'a' + k : 'A' + k - 26);
            }
            tree = treelib::append(name.c_str(), tree);
        }
        const std::optional<std::string> columnsError =
            treeshell::writeSvgFile(treeshell::posixFiles(), tree, columnsPath);
        const std::optional<std::string> tidyError =
            treeshell::writeSvgFile(treeshell::posixFiles(), tree, tidyPath, treeshell::Arrangement::kTidy);
        if (treelib::destroyTree(tree) != nullptr) {
            return 1;
        }
        if (columnsError || tidyError) {
            std::fprintf(stderr, "%s\n", columnsError ? columnsError->c_str() : tidyError->c_str());
            return 1;
        }
        const double columns = pictureWidth(columnsPath);
        const double tidy = pictureWidth(tidyPath);
        const double ratio = tidy / columns;
        sum += ratio;
        highest = std::max(highest, ratio);
        std::printf("%4d  %11.0f  %7.0f  %12.1f%%\n", seed, columns, tidy, 100 * ratio);
    }
    std::printf("mean %.1f%%, max %.1f%%\n", 100 * sum / kTrees, 100 * highest);
    std::remove(columnsPath.c_str());
    std::remove(tidyPath.c_str());
    rmdir(directory);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--widths") == 0) {
        return compareWidths();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
