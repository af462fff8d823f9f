// Splitting lines into words: what each kind of word becomes, and every
// error with the column it names.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "test_names.h"
#include "treeshell/line_parser.h"

namespace treeshell {
namespace {

// Copies each word into its own string, so the result does not depend on what the parser does with
// its buffer in a later parse.
std::vector<std::string> wordsOf(const LineParser& parser) {
    std::vector<std::string> words;
    for (std::size_t i = 0; i < parser.size(); ++i) {
        words.emplace_back(parser.view(i));
    }
    return words;
}

struct SplitCase {
    const char* label;
    std::string line;
    std::vector<std::string> words;
};

void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.label; }

class LineSplitting : public ::testing::TestWithParam<SplitCase> {};

TEST_P(LineSplitting, GivesTheWords) {
    const SplitCase& c = GetParam();
    LineParser parser;
    // An empty optional means success, even when the line holds no words at all; otherwise it
    // carries the message for the user.
    const std::optional<std::string> error = parser.parse(c.line);
    ASSERT_FALSE(error) << *error;
    EXPECT_EQ(wordsOf(parser), c.words);
    // Each word is also there zero-terminated, for the library.
    for (std::size_t i = 0; i < parser.size(); ++i) {
        // Building a string from the pointer stops at the first zero byte, so this holds only if
        // the terminator comes right after the word's last byte. Words hold no zero bytes
        // themselves, as the parser refuses them.
        EXPECT_EQ(std::string(parser.word(i)), c.words[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineSplitting,
    ::testing::Values(SplitCase{"Empty", "", {}}, SplitCase{"OnlyBlanks", " \t  \t", {}},
                      SplitCase{"Comment", "# append x", {}},
                      SplitCase{"IndentedComment", " \t# \"unterminated \\q", {}},
                      SplitCase{"HashLaterIsAWord", "append #x a#b", {"append", "#x", "a#b"}},
                      SplitCase{"BlanksAndTabs", "\tappend  a\t\tb   ", {"append", "a", "b"}},
                      SplitCase{"QuotedBlanks", "append \"two words\" \" \"", {"append", "two words", " "}},
                      SplitCase{"EmptyName", "append \"\"", {"append", ""}},
                      SplitCase{"TwoEmptyNames", "\"\" \"\"", {"", ""}},
                      SplitCase{"EscapedQuoteAndBackslash", "x \"a\\\"b\\\\c\"", {"x", "a\"b\\c"}},
                      SplitCase{"HexEscapes", "x \"\\x41\\x7a\\xfF\\x01\"", {"x", "Az\xFF\x01"}},
                      SplitCase{"HexEscapeThenDigit", "x \"\\x414\"", {"x", "A4"}},
                      SplitCase{"BareBackslashIsData", "x a\\x41\\", {"x", "a\\x41\\"}},
                      SplitCase{"HighBytesBare", "x \xFC\x80\xFF", {"x", "\xFC\x80\xFF"}},
                      SplitCase{"ControlBytesBare", "x \x01\x1B[A\r", {"x", "\x01\x1B[A\r"}},
                      SplitCase{"QuotedWordNextToBlank", "\"a\"\tb", {"a", "b"}}),
    treelib_test::labelOf);

struct ErrorCase {
    const char* label;
    std::string line;
    std::string message;
};

void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.label; }

class LineSyntaxErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(LineSyntaxErrors, NameWhatIsWrongAndLeaveNoWords) {
    const ErrorCase& c = GetParam();
    LineParser parser;
    // Fills the parser with three words first, so that the size of 0 below proves that a failed
    // parse drops them, not just that a new parser is empty.
    ASSERT_FALSE(parser.parse("append left over"));
    const std::optional<std::string> error = parser.parse(c.line);
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, c.message);
    EXPECT_EQ(parser.size(), 0U);
}

// Columns count from 1. An unterminated quote is reported at its opening quote: in append "abc
// that is column 8, after six letters and a blank. A bad escape is reported at its backslash, and
// a \x cut short by the line's end counts as a bad escape, whereas a lone backslash there counts
// as an unterminated quote. A control byte is itself shown escaped in the message. Lines with a
// zero byte need an explicit length, or the string would end before it.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineSyntaxErrors,
    ::testing::Values(
        ErrorCase{"Unterminated", "append \"abc",
                  "unterminated quote: the word that starts at column 8 has no closing quote"},
        ErrorCase{"UnterminatedByEscapedQuote", "a \"b\\\"",
                  "unterminated quote: the word that starts at column 3 has no closing quote"},
        ErrorCase{"BackslashAtTheEnd", "a \"b\\",
                  "unterminated quote: the word that starts at column 3 has no closing quote"},
        ErrorCase{"UnknownEscape", "a \"b\\n\"",
                  "bad escape '\\n' at column 5: inside quotes only \\\", \\\\ and \\xHH are escapes"},
        ErrorCase{"UnknownEscapeOfAControlByte", "a \"\\\x01\"",
                  "bad escape '\\\\x01' at column 4: inside quotes only \\\", \\\\ and \\xHH are escapes"},
        ErrorCase{"HexEscapeWithOneDigit", "a \"\\x4\"", "bad escape '\\x4\"' at column 4: \\x needs two hex digits"},
        ErrorCase{"HexEscapeCutByTheLineEnd", "a \"\\x4", "bad escape '\\x4' at column 4: \\x needs two hex digits"},
        ErrorCase{"HexEscapeNotHex", "a \"\\xg0\"", "bad escape '\\xg0' at column 4: \\x needs two hex digits"},
        ErrorCase{"HexEscapeOfZero", "a \"x\\x00\"", "bad escape '\\x00' at column 5: a name cannot hold the byte 0"},
        ErrorCase{"ZeroByteBare", std::string("append a\0b", 10), "byte 0 at column 9: a name cannot hold the byte 0"},
        ErrorCase{"ZeroByteQuoted", std::string("a \"\0\"", 5), "byte 0 at column 4: a name cannot hold the byte 0"},
        ErrorCase{"ZeroByteAlone", std::string("\0", 1), "byte 0 at column 1: a name cannot hold the byte 0"},
        ErrorCase{"QuoteInsideABareWord", "append ab\"c d\"",
                  "a quote inside a word at column 10: only a whole word can be quoted (write \\\" inside quotes)"},
        ErrorCase{"WordAfterClosingQuote", "append \"ab\"c",
                  "the closing quote at column 11 must end its word: put a blank after it"},
        ErrorCase{"QuoteAfterClosingQuote", "append \"a\"\"b\"",
                  "the closing quote at column 10 must end its word: put a blank after it"}),
    treelib_test::labelOf);

TEST(LineParser, KeepsNoWordsOfTheLineBefore) {
    LineParser parser;
    ASSERT_FALSE(parser.parse("append a b c"));
    // Fewer words than the line before, so any word left over from it would show.
    ASSERT_FALSE(parser.parse("card"));
    EXPECT_EQ(wordsOf(parser), std::vector<std::string>{"card"});
    // A blank line is no error, yet it must clear the words too.
    ASSERT_FALSE(parser.parse("   "));
    EXPECT_EQ(parser.size(), 0U);
}

TEST(LineParser, TakesAWordOfAMebibyte) {
    const std::string name(1U << 20U, 'n');
    LineParser parser;
    // One bare and one quoted word of 1,048,576 bytes and one more byte make a line of over two
    // mebibytes. The x at the end of the second tells the two apart and shows that its tail is not
    // cut off.
    ASSERT_FALSE(parser.parse("append " + name + " \"" + name + "x\""));
    ASSERT_EQ(parser.size(), 3U);
    EXPECT_EQ(parser.view(1), name);
    EXPECT_EQ(std::string(parser.word(2)), name + "x");
}

}  // namespace
}  // namespace treeshell
