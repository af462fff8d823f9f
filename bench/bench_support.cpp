/*
 * Makes the inputs and the registrations that the benchmark cases share. Names are generated on
 * first request for a size and cached, and shuffled copies give lookups and removals another
 * order. The chosen sizes are read while a case is being registered, so takeSizesOption must run
 * before the first registration to have any effect on it.
 */
#include "bench_support.h"

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <unordered_set>

namespace treelib_bench {
namespace {

constexpr std::size_t kNameLength = 8;

// 1,000,000 is left out unless asked for: building its inputs alone takes
// seconds per case.
std::vector<std::int64_t> chosenSizes{1000, 100000};

}  // namespace

const std::vector<std::string>& names(std::size_t n) {
    static std::map<std::size_t, std::vector<std::string>> cache;
    // A map keeps its elements in place as others are added, so references handed out for one size
    // stay valid when another size is requested.
    std::vector<std::string>& list = cache[n];
    if (list.empty()) {
        // The seed depends on n, so the list for a smaller size is not simply the start of a
        // larger one.
        std::mt19937 random(20261222U + static_cast<unsigned>(n));
        std::uniform_int_distribution<int> letter(0, 51);
        // Each name folded to a number, 5 bits a letter, to tell names that
        // differ only in case apart without building strings.
        std::unordered_set<std::uint64_t> seen;
        seen.reserve(n);
        list.reserve(n);
        while (list.size() < n) {
            std::string name(kNameLength, ' ');
            std::uint64_t folded = 0;
            for (char& c : name) {
                const int pick = letter(random);
                c = static_cast<char>(pick < 26 ? 'a' + pick : 'A' + pick - 26);
                // Picks 1 ('b') and 27 ('B') both fold to 1. Eight letters fill 40 bits, so no two
                // different foldings collide.
                folded = (folded << 5U) | static_cast<std::uint64_t>(pick % 26);
            }
            if (seen.insert(folded).second) {
                list.push_back(std::move(name));
            }
        }
    }
    return list;
}

std::vector<std::string> shuffled(std::size_t n) {
    std::vector<std::string> list = names(n);
    std::shuffle(list.begin(), list.end(),
                 std::mt19937(7U));  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same order every run
    return list;
}

const std::vector<std::int64_t>& sizes() { return chosenSizes; }

bool takeSizesOption(int& argc, char** argv) {
    static constexpr char kOption[] = "--sizes=";
    int kept = 1;
    bool good = true;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (std::strncmp(argument, kOption, sizeof kOption - 1) != 0) {
            argv[kept++] = argv[i];
            continue;
        }
        std::vector<std::int64_t> parsed;
        const char* cursor = argument + sizeof kOption - 1;
        while (*cursor != '\0') {
            char* end = nullptr;
            const long long size = std::strtoll(cursor, &end, 10);
            // No digits, a size below 1, or a stray character after the number rejects the whole
            // option.
            if (end == cursor || size <= 0 || (*end != ',' && *end != '\0')) {
                std::fprintf(stderr, "treelib_bench: bad %s: want positive sizes separated by commas\n", argument);
                good = false;
                break;
            }
            parsed.push_back(size);
            // A trailing comma is accepted: in "1000," the cursor lands on the terminator and the
            // loop ends.
            cursor = *end == ',' ? end + 1 : end;
        }
        // An empty list keeps the current sizes, and a later valid option replaces an earlier one.
        if (good && !parsed.empty()) {
            chosenSizes = parsed;
        }
    }
    argc = kept;
    return good;
}

std::size_t heapInUse() { return mallinfo2().uordblks; }

void registerCase(const std::string& name, void (*function)(benchmark::State&), bool manualTime) {
    benchmark::internal::Benchmark* bench = benchmark::RegisterBenchmark(name.c_str(), function);
    for (const std::int64_t size : sizes()) {
        bench->Arg(size);
    }
    if (manualTime) {
        bench->UseManualTime();
    }
}

void registerMemoryCase(const std::string& name, void (*function)(benchmark::State&)) {
    benchmark::internal::Benchmark* bench = benchmark::RegisterBenchmark(name.c_str(), function);
    for (const std::int64_t size : sizes()) {
        bench->Arg(size);
    }
    // Each memory case keeps only its last iteration's reading, so repeating it would add nothing.
    bench->Iterations(1);
}

}  // namespace treelib_bench
