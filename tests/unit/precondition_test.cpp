// The preconditions the headers state are checked in debug builds: a
// broken one stops the program with an assertion naming it. Release builds
// (NDEBUG) do not check, and these tests skip themselves there.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "test_names.h"
#include "treelib/counted_memory.h"
#include "treelib/tree.h"

namespace treelib_test {
namespace {

using namespace treelib;

struct Precondition {
    const char* label;
    std::function<void()> breakIt;  // calls a function with the argument it must not get
    const char* checked;            // what the assertion message names
};

using treelib_test::PrintTo;

class PreconditionTest : public ::testing::TestWithParam<Precondition> {};

TEST_P(PreconditionTest, BrokenOneStopsADebugBuild) {
#ifdef NDEBUG
    GTEST_SKIP() << "a release build: preconditions are not checked";
#else
    const Precondition& precondition = GetParam();
    EXPECT_DEATH(precondition.breakIt(), precondition.checked);
#endif
}

// Drops a result the header marks [[nodiscard]].
template <typename T>
void discard(T value) {
    static_cast<void>(value);
}

INSTANTIATE_TEST_SUITE_P(
    Functions, PreconditionTest,
    ::testing::Values(
        Precondition{"ApplyTreeOp", [] { discard(applyTreeOp(nullptr, mkEmpty())); }, "op != nullptr"},
        Precondition{"ApplyNameTreeOp", [] { discard(applyNameTreeOp(nullptr, "a", mkEmpty())); }, "op != nullptr"},
        Precondition{"ApplyNameQuery", [] { discard(applyNameQuery(nullptr, "a", mkEmpty())); }, "op != nullptr"},
        Precondition{"CompareIgnoreCaseLeft", [] { discard(compareIgnoreCase(nullptr, "a")); }, "nullptr"},
        Precondition{"CompareIgnoreCaseRight", [] { discard(compareIgnoreCase("a", nullptr)); }, "nullptr"},
        Precondition{"EqualIgnoreCase", [] { discard(equalIgnoreCase("a", nullptr)); }, "nullptr"},
        Precondition{"ToLowerInPlace", [] { toLowerInPlace(nullptr); }, "s != nullptr"},
        Precondition{"CountedFree", [] { countedFree(nullptr); }, "block != nullptr"},
        Precondition{"OutputTo", [] { outputTo(nullptr, mkEmpty()); }, "stream != nullptr"},
        Precondition{"ForEachInOrder", [] { forEachInOrder(mkEmpty(), nullptr, nullptr); }, "visit != nullptr"},
        Precondition{"ForEachOnSearchPath", [] { forEachOnSearchPath("a", mkEmpty(), nullptr, nullptr); },
                     "visit != nullptr"},
        Precondition{"ForEachPreorder", [] { forEachPreorder(mkEmpty(), nullptr, nullptr); }, "visit != nullptr"},
        Precondition{"ForEachPreorderOfPart", [] { forEachPreorderOfPart("a", mkEmpty(), nullptr, nullptr); },
                     "visit != nullptr"},
        Precondition{"ForEachRemovalStep", [] { forEachRemovalStep("a", mkEmpty(), nullptr, nullptr); },
                     "visit != nullptr"},
        Precondition{"AppendNamesUnended", [] { discard(appendNames("ab", 2, mkEmpty())); }, "names != nullptr"}),
    treelib_test::labelOf);

}  // namespace
}  // namespace treelib_test
