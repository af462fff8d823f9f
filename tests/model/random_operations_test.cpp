// Long seeded random runs of every operation beside a std::set, checked
// after every step. A failure names its seed and step, so it can be
// replayed by running that seed alone.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "counted_memory_test.h"
#include "tree_model.h"

namespace treelib_test {
namespace {

constexpr int kStepsPerSeed = 5000;

// A small alphabet, so that names repeat in other letter cases: ASCII
// letters in both cases, bytes above 127, and the empty name.
constexpr std::array<char, 9> kLetters{'a', 'A', 'b', 'B', 'c', 'C', '\xFC', '\x80', '\xFF'};

// Each operation with its share of the steps: more insertions than
// removals, so the trees grow large enough to have depth.
struct WeightedStep {
    Step step;
    int weight;
};
constexpr std::array<WeightedStep, kStepKinds> kSteps{{{Step::Append, 40},
                                                       {Step::RemoveTree, 20},
                                                       {Step::RemovePartTree, 3},
                                                       {Step::SortToRight, 2},
                                                       {Step::SortToLeft, 2},
                                                       {Step::SortToBalance, 3},
                                                       {Step::IsIn, 10},
                                                       {Step::Ord, 10},
                                                       {Step::Card, 4}}};

class RandomRun {
public:
    explicit RandomRun(std::uint64_t seed) : random_(seed) {}

    Step nextStep() {
        int total = 0;
        for (const WeightedStep& entry : kSteps) {
            total += entry.weight;
        }
        int pick = std::uniform_int_distribution<int>(0, total - 1)(random_);
        for (const WeightedStep& entry : kSteps) {
            if (pick < entry.weight) {
                return entry.step;
            }
            pick -= entry.weight;
        }
        return Step::Card;
    }

    // A name of 0 to 3 letters, or (rarely) no name at all.
    std::optional<std::string> nextName() {
        if (std::uniform_int_distribution<int>(0, 49)(random_) == 0) {
            return std::nullopt;
        }
        std::string name(std::uniform_int_distribution<std::size_t>(0, 3)(random_), ' ');
        for (char& letter : name) {
            letter = kLetters.at(std::uniform_int_distribution<std::size_t>(0, kLetters.size() - 1)(random_));
        }
        return name;
    }

private:
    std::mt19937_64 random_;
};

std::string printable(const std::optional<std::string>& name) {
    if (!name) {
        return "null";
    }
    std::string text = "\"";
    for (const char letter : *name) {
        const auto byte = static_cast<unsigned char>(letter);
        if (byte < 128) {
            text += letter;
        } else {
            constexpr const char* kHex = "0123456789ABCDEF";
            text += std::string("\\x") + kHex[byte >> 4U] + kHex[byte & 15U];
        }
    }
    return text + "\"";
}

class RandomOperations : public CountedMemoryTest, public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(RandomOperations, AgreeWithTheModelAfterEveryStep) {
    const std::uint64_t seed = GetParam();
    RandomRun run(seed);
    ModelledTree tree;
    std::size_t largest = 0;
    for (int index = 0; index < kStepsPerSeed; ++index) {
        const Step step = run.nextStep();
        const std::optional<std::string> name = run.nextName();
        const ::testing::AssertionResult result = tree.apply(step, name ? name->c_str() : nullptr);
        ASSERT_TRUE(result) << "seed " << seed << ", step " << index << ": " << stepName(step) << "(" << printable(name)
                            << ")";
        largest = std::max(largest, tree.model().size());
    }
    // The run must have built trees with depth, or it proved little.
    EXPECT_GE(largest, 40U) << "seed " << seed;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomOperations, ::testing::Range<std::uint64_t>(1, 21),
                         [](const ::testing::TestParamInfo<std::uint64_t>& testCase) {
                             return "Seed" + std::to_string(testCase.param);
                         });

}  // namespace
}  // namespace treelib_test
