// Names a careless implementation mishandles: printf conversions, very
// long names, and every byte a name can hold, each driven through every
// operation beside the model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "counted_memory_test.h"
#include "process_capture.h"
#include "test_names.h"
#include "tree_model.h"

namespace treelib_test {
namespace {

std::string everyByte() {
    std::string name;
    for (int byte = 1; byte <= 255; ++byte) {
        name += static_cast<char>(byte);
    }
    return name;
}

struct OddName {
    const char* label;
    std::string name;
    std::string sameInOtherCase;  // compares equal to `name`; empty when there is none
};

using treelib_test::PrintTo;

const std::vector<OddName>& oddNames() {
    static const std::vector<OddName> names{
        {"PrintfConversions", "%s%n%d%%", "%S%N%D%%"},
        {"OneMebibyte", std::string(1U << 20U, 'q') + "End", std::string(1U << 20U, 'Q') + "eND"},
        {"EveryByte", everyByte(), ""},
        {"HighBytesOnly", "\xFC\xE4\xF6\x80\xFF", ""},
    };
    return names;
}

class OddNames : public CountedMemoryTest, public ::testing::WithParamInterface<OddName> {};

TEST_P(OddNames, GoThroughEveryOperation) {
    const OddName& odd = GetParam();
    const char* name = odd.name.c_str();
    ModelledTree tree;
    for (const char* neighbour : {"m", "B", "zz", "", "\x7F"}) {
        ASSERT_TRUE(tree.apply(Step::Append, neighbour));
    }
    ASSERT_TRUE(tree.apply(Step::Append, name));
    if (!odd.sameInOtherCase.empty()) {
        ASSERT_TRUE(tree.apply(Step::Append, odd.sameInOtherCase.c_str()));  // kept once, first case
        ASSERT_TRUE(tree.apply(Step::Ord, odd.sameInOtherCase.c_str()));
    }
    for (const Step step : {Step::IsIn, Step::Ord, Step::Card, Step::SortToRight, Step::Ord, Step::SortToLeft,
                            Step::Ord, Step::SortToBalance, Step::IsIn, Step::RemoveTree, Step::IsIn}) {
        ASSERT_TRUE(tree.apply(step, name)) << stepName(step);
    }
    ASSERT_TRUE(tree.apply(Step::Append, name));
    ASSERT_TRUE(tree.apply(Step::RemovePartTree, name));
    ASSERT_TRUE(tree.apply(Step::Append, name));

    // The drawing shows the name as stored, byte for byte, with no
    // conversion expanded.
    const std::string drawing = captureStdout([&tree] { treelib::output(tree.tree()); });
    EXPECT_NE(drawing.find("|--" + odd.name + "\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Names, OddNames, ::testing::ValuesIn(oddNames()), treelib_test::labelOf);

using SingleByteNames = CountedMemoryTest;

// Every byte from 1 to 255 as a name of its own: the capitals fold onto
// the small letters, nothing else folds.
TEST_F(SingleByteNames, EveryByteIsANameAndOnlyCapitalsFold) {
    ModelledTree tree;
    for (int byte = 1; byte <= 255; ++byte) {
        const char name[] = {static_cast<char>(byte), '\0'};
        ASSERT_TRUE(tree.apply(Step::Append, name)) << "byte " << byte;
    }
    EXPECT_EQ(tree.model().size(), 255U - 26U);
    for (const Step step : {Step::SortToBalance, Step::SortToLeft, Step::SortToRight, Step::SortToBalance}) {
        ASSERT_TRUE(tree.apply(step, nullptr)) << stepName(step);
    }
    for (int byte = 255; byte >= 1; --byte) {
        const char name[] = {static_cast<char>(byte), '\0'};
        ASSERT_TRUE(tree.apply(Step::Ord, name)) << "byte " << byte;
        ASSERT_TRUE(tree.apply(Step::RemoveTree, name)) << "byte " << byte;
    }
    EXPECT_EQ(tree.tree(), nullptr);
}

}  // namespace
}  // namespace treelib_test
