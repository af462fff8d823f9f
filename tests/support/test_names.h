// Names of the cases of parameterised tests.
#ifndef TESTS_SUPPORT_TEST_NAMES_H
#define TESTS_SUPPORT_TEST_NAMES_H

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace treelib_test {

// Names each case by the `label` of its parameter, a string literal or
// std::string that is a valid test name (letters, digits, '_'). Pass it as
// the last argument of INSTANTIATE_TEST_SUITE_P.
struct LabelOf {
    template <typename Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& testCase) const {
        return std::string(testCase.param.label);
    }
};
inline constexpr LabelOf labelOf{};

// Prints a case of a parameterised test, in failure messages, by its
// `label`. GoogleTest finds a PrintTo by the case type's namespace, so a
// test file that wants it declares `using treelib_test::PrintTo;` there.
template <typename Case>
requires requires(const Case& c, std::ostream& out) { out << c.label; }
void PrintTo(const Case& c, std::ostream* out) { *out << c.label; }

}  // namespace treelib_test

#endif  // TESTS_SUPPORT_TEST_NAMES_H
