// Showing text typed by the user on one line of a message or an echo.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "test_names.h"
#include "treeshell/display.h"

namespace treeshell {
namespace {

// The expected text is spelled out by hand for each case, not built by a helper, so a change in
// the escaping shows up here.
struct ShowCase {
    const char* label;
    std::string text;
    std::string shown;
};

// GoogleTest finds this through argument-dependent lookup; without it a failing case would be
// printed as the raw bytes of the struct.
void PrintTo(const ShowCase& c, std::ostream* out) { *out << c.label; }

class ShowOnOneLine : public ::testing::TestWithParam<ShowCase> {};

TEST_P(ShowOnOneLine, EscapesControlsAndBytesThatAreNoUtf8) {
    EXPECT_EQ(showOnOneLine(GetParam().text), GetParam().shown);
}

// The Controls text needs its explicit length of 11, since it starts with a zero byte at which a
// plain literal would end. \xC2\x85 is well-formed UTF-8 yet a control, so both its bytes are
// escaped, while \xC2\xA0, just past that range, stays. \xF4\x8F\xBF\xBF is the last code point of
// Unicode and \xF4\x90\x80\x80 the first value beyond it. In \xE2\x82x only the cut sequence is
// escaped, not the x after it.
INSTANTIATE_TEST_SUITE_P(
    Texts, ShowOnOneLine,
    ::testing::Values(ShowCase{"Empty", "", ""}, ShowCase{"Printable", " a/b~\\\"'", " a/b~\\\"'"},
                      ShowCase{"LongIsWhole", std::string(100, 'p'), std::string(100, 'p')},
                      ShowCase{"Controls", std::string("\0\x01\x0A\x0D\x1B[31m\x1F\x7F", 11),
                               "\\x00\\x01\\x0A\\x0D\\x1B[31m\\x1F\\x7F"},
                      ShowCase{"TwoByteUtf8", "M\xC3\xBCller", "M\xC3\xBCller"},
                      ShowCase{"LowestTwoByteCharacter", "\xC2\xA0", "\xC2\xA0"},
                      ShowCase{"C1Control", "\xC2\x85\xC2\x9F", "\\xC2\\x85\\xC2\\x9F"},
                      ShowCase{"ThreeBytes", "\xE2\x82\xAC\xE4\xB8\xAD", "\xE2\x82\xAC\xE4\xB8\xAD"},
                      ShowCase{"FourBytes", "\xF0\x9F\x8C\xB3\xF4\x8F\xBF\xBF", "\xF0\x9F\x8C\xB3\xF4\x8F\xBF\xBF"},
                      ShowCase{"Latin1", "M\xFCller", "M\\xFCller"}, ShowCase{"LoneContinuation", "\x80", "\\x80"},
                      ShowCase{"Overlong", "\xC0\xAF\xE0\x80\xAF", "\\xC0\\xAF\\xE0\\x80\\xAF"},
                      ShowCase{"Surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
                      ShowCase{"BeyondU10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
                      ShowCase{"CutAtTheEnd", "\xE2\x82", "\\xE2\\x82"},
                      ShowCase{"CutBeforeASCII", "\xE2\x82x", "\\xE2\\x82x"},
                      ShowCase{"LeadF5", "\xF5\x80\x80\x80", "\\xF5\\x80\\x80\\x80"}),
    treelib_test::labelOf);

}  // namespace
}  // namespace treeshell
