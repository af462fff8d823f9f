// Splitting lines into words: what each kind of word becomes, and every
// error with the column it names.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "test_names.h"
#include "treeshell/core/line_parser.h"

namespace treeshell {
namespace {

// The strings are copies that carry the length of each view, so the result keeps its contents
// whatever the parser does next. Comparing the whole vector checks the number of words, their
// order and every byte at once.
std::vector<std::string> wordsOf(const LineParser& parser) {
    std::vector<std::string> words;
    for (std::size_t i = 0; i < parser.size(); ++i) {
        words.emplace_back(parser.view(i));
    }
    return words;
}

// An empty word list means that the line is valid and holds no words, as for blanks and comments.
// It does not stand for an error; lines that must be refused are ErrorCases.
struct SplitCase {
    const char* label;
    std::string line;
    std::vector<std::string> words;
};

using treelib_test::PrintTo;

class LineSplitting : public ::testing::TestWithParam<SplitCase> {};

TEST_P(LineSplitting, GivesTheWords) {
    const SplitCase& c = GetParam();
    LineParser parser;
    const std::optional<std::string> error = parser.parse(c.line);
    // parse() returns an empty optional on success and the message on failure. The message is
    // streamed only when the assertion fails, so *error is read only when there is a value. The
    // assertion ends the test, so no words are compared after a refused line.
    ASSERT_FALSE(error) << *error;
    EXPECT_EQ(wordsOf(parser), c.words);
    // Each word is also there zero-terminated, for the library.
    for (std::size_t i = 0; i < parser.size(); ++i) {
        // No word can contain the byte 0, since the parser refuses it both bare and as an escape,
        // so the zero-terminated form loses nothing against the view. A terminator in the wrong
        // place would show here as a word that is too short or too long.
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

// The message is compared as a whole, so a change of wording in the parser must be made here too.
// Columns count from 1: in append "abc the word append fills columns 1 to 6, the blank is column 7
// and the quote is column 8.
struct ErrorCase {
    const char* label;
    std::string line;
    std::string message;
};

class LineSyntaxErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(LineSyntaxErrors, NameWhatIsWrongAndLeaveNoWords) {
    const ErrorCase& c = GetParam();
    LineParser parser;
    // This line must parse, so that the parser holds three words when the bad line comes. The size
    // of 0 at the end then shows that a failed parse drops the words of the earlier line as well
    // as those found before the error.
    ASSERT_FALSE(parser.parse("append left over"));
    const std::optional<std::string> error = parser.parse(c.line);
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, c.message);
    EXPECT_EQ(parser.size(), 0U);
}

// The column depends on the error. An unterminated quote names its opening quote, a bad escape its
// backslash, and a misplaced quote or zero byte names itself. In append "ab"c the opening quote is
// column 8, so the closing one is column 11. A lone backslash at the end counts as an unterminated
// quote, not as a bad escape. A bad hex escape shows up to two bytes after the x, even if one is
// the closing quote. Lines with a zero byte need an explicit length, because a string built from a
// plain literal ends at the first zero.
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

// Escapes cut by the end of the line, and \x with a digit too few.
INSTANTIATE_TEST_SUITE_P(
    CutByTheLineEnd, LineSyntaxErrors,
    ::testing::Values(
        ErrorCase{"BackslashAfterText", "a \"abc\\",
                  "unterminated quote: the word that starts at column 3 has no closing quote"},
        ErrorCase{"BackslashRightAfterTheQuote", "\"\\",
                  "unterminated quote: the word that starts at column 1 has no closing quote"},
        ErrorCase{"EscapedBackslash", "a \"\\\\",
                  "unterminated quote: the word that starts at column 3 has no closing quote"},
        ErrorCase{"WholeHexEscape", "a \"\\x41",
                  "unterminated quote: the word that starts at column 3 has no closing quote"},
        ErrorCase{"HexEscapeWithoutDigits", "a \"\\x", "bad escape '\\x' at column 4: \\x needs two hex digits"},
        ErrorCase{"HexEscapeBeforeTheClosingQuote", "a \"\\x\"",
                  "bad escape '\\x\"' at column 4: \\x needs two hex digits"},
        ErrorCase{"HexEscapeOfZeroCut", "a \"\\x0", "bad escape '\\x0' at column 4: \\x needs two hex digits"}),
    treelib_test::labelOf);

// Escapes whose word starts the line, at column 1 or 2, so that the escape
// is at column 2 or 3.
INSTANTIATE_TEST_SUITE_P(NearTheLineStart, LineSyntaxErrors,
                         ::testing::Values(ErrorCase{"HexEscapeAtColumnTwoWithOneDigit", "\"\\x4\"",
                                                     "bad escape '\\x4\"' at column 2: \\x needs two hex digits"},
                                           ErrorCase{"HexEscapeAtColumnThreeWithOneDigit", " \"\\x4\"",
                                                     "bad escape '\\x4\"' at column 3: \\x needs two hex digits"},
                                           ErrorCase{"HexEscapeAtColumnTwoCut", "\"\\x4",
                                                     "bad escape '\\x4' at column 2: \\x needs two hex digits"},
                                           ErrorCase{"HexEscapeAtColumnThreeCut", "\t\"\\x",
                                                     "bad escape '\\x' at column 3: \\x needs two hex digits"},
                                           ErrorCase{"HexEscapeOfZeroAtColumnTwo", "\"\\x00\"",
                                                     "bad escape '\\x00' at column 2: a name cannot hold the byte 0"}),
                         treelib_test::labelOf);

// Each of the parser's errors in each language: the same error, the same
// column and escape, in the words of the session's language.
struct TranslatedErrorCase {
    const char* label;
    std::string line;
    std::string english;
    std::string german;
};

class LineErrorsInEachLanguage : public ::testing::TestWithParam<TranslatedErrorCase> {};

TEST_P(LineErrorsInEachLanguage, SayTheSameInTheSessionsLanguage) {
    const TranslatedErrorCase& c = GetParam();
    LineParser parser;
    // An optional equals a string only if it holds a value and that value is the same, so a line
    // that wrongly parses fails here without an empty optional being read. Both calls use one
    // parser, so the language of the first call must not carry over to the second.
    EXPECT_EQ(parser.parse(c.line, Language::kEnglish), c.english);
    EXPECT_EQ(parser.parse(c.line, Language::kGerman), c.german);
    EXPECT_EQ(parser.size(), 0U);
}

// The column and the quoted escape must be identical in both languages; only the words around them
// differ. A whole \x00 has an error of its own, distinct from that for missing or wrong digits,
// because its digits are fine and only the resulting byte is refused.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineErrorsInEachLanguage,
    ::testing::Values(
        TranslatedErrorCase{"Unterminated", "append \"abc",
                            "unterminated quote: the word that starts at column 8 has no closing quote",
                            "nicht geschlossenes Anf\u00fchrungszeichen: dem Wort, das in Spalte 8 beginnt, fehlt das "
                            "schlie\u00dfende Anf\u00fchrungszeichen"},
        TranslatedErrorCase{
            "UnknownEscape", "a \"b\\n\"",
            "bad escape '\\n' at column 5: inside quotes only \\\", \\\\ and \\xHH are escapes",
            "ung\u00fcltige Escape-Sequenz '\\n' in Spalte 5: in Anf\u00fchrungszeichen gibt es nur die "
            "Escape-Sequenzen \\\", \\\\ und \\xHH"},
        TranslatedErrorCase{
            "HexEscapeNotHex", "a \"\\xg0\"", "bad escape '\\xg0' at column 4: \\x needs two hex digits",
            "ung\u00fcltige Escape-Sequenz '\\xg0' in Spalte 4: nach \\x m\u00fcssen zwei Hexadezimalziffern "
            "stehen"},
        TranslatedErrorCase{
            "HexEscapeOfZero", "a \"x\\x00\"", "bad escape '\\x00' at column 5: a name cannot hold the byte 0",
            "ung\u00fcltige Escape-Sequenz '\\x00' in Spalte 5: ein Name kann das Byte 0 nicht enthalten"},
        TranslatedErrorCase{"ZeroByte", std::string("append a\0b", 10),
                            "byte 0 at column 9: a name cannot hold the byte 0",
                            "Byte 0 in Spalte 9: ein Name kann das Byte 0 nicht enthalten"},
        TranslatedErrorCase{"QuoteInsideABareWord", "append ab\"c d\"",
                            "a quote inside a word at column 10: only a whole word can be quoted (write \\\" inside "
                            "quotes)",
                            "ein Anf\u00fchrungszeichen mitten in einem Wort in Spalte 10: nur ein ganzes Wort kann in "
                            "Anf\u00fchrungszeichen stehen (schreibe \\\" innerhalb der Anf\u00fchrungszeichen)"},
        TranslatedErrorCase{
            "WordAfterClosingQuote", "append \"ab\"c",
            "the closing quote at column 11 must end its word: put a blank after it",
            "das schlie\u00dfende Anf\u00fchrungszeichen in Spalte 11 muss sein Wort beenden: setze ein "
            "Leerzeichen dahinter"}),
    treelib_test::labelOf);

// Every hex digit, in both cases, as the high and as the low digit of \xHH.
TEST(HexEscapes, TakeEveryHexDigitInEitherPlace) {
    struct Digit {
        char digit;
        int value;
    };
    // Ten decimal digits and six letters in two cases make 22 entries. The size must match the
    // list: a larger one would compile and fill the rest with zero bytes, which are no hex digits.
    constexpr std::array<Digit, 22> kDigits{{{'0', 0},  {'1', 1},  {'2', 2},  {'3', 3},  {'4', 4},  {'5', 5},
                                             {'6', 6},  {'7', 7},  {'8', 8},  {'9', 9},  {'a', 10}, {'b', 11},
                                             {'c', 12}, {'d', 13}, {'e', 14}, {'f', 15}, {'A', 10}, {'B', 11},
                                             {'C', 12}, {'D', 13}, {'E', 14}, {'F', 15}}};
    LineParser parser;
    for (const Digit& d : kDigits) {
        SCOPED_TRACE(std::string("digit ") + d.digit);
        // The other place always holds a 1, so that the digit 0 can be tested too: \x01 and \x10
        // are valid bytes, while \x00 would be refused as the byte 0.
        const std::string high = std::string("x \"\\x") + d.digit + "1\"";
        ASSERT_FALSE(parser.parse(high)) << high;
        // The high digit counts sixteen times: f gives 15 * 16 + 1 = 241, the byte 0xF1. The cast
        // to char turns values above 127 into the same byte that the parser stores, also where
        // char is signed.
        EXPECT_EQ(wordsOf(parser),
                  (std::vector<std::string>{"x", std::string(1, static_cast<char>(d.value * 16 + 1))}));
        const std::string low = std::string("x \"\\x1") + d.digit + "\"";
        ASSERT_FALSE(parser.parse(low)) << low;
        EXPECT_EQ(wordsOf(parser), (std::vector<std::string>{"x", std::string(1, static_cast<char>(16 + d.value))}));
    }
}

// Bytes next to the hex digits in ASCII, and others, are no hex digits.
TEST(HexEscapes, RefuseEveryOtherByteInEitherPlace) {
    LineParser parser;
    // '/' and ':' stand just before 0 and just after 9, '@' and 'G' enclose A to F, and '`' and
    // 'g' enclose a to f, so a range check that is off by one fails here. The blank, the tab and
    // the signs are bytes that a conversion in the manner of strtol would accept before a digit.
    for (const char c : std::string_view("gG/:@`hzZ \t-+.")) {
        SCOPED_TRACE(std::string("byte '") + c + "'");
        // The byte under test is put first in one string and second in the other, with a valid 1
        // beside it, so only that byte can be the reason for the error.
        for (const std::string& digits : {std::string(1, c) + "1", "1" + std::string(1, c)}) {
            const std::optional<std::string> error = parser.parse("a \"\\x" + digits + "\"");
            ASSERT_TRUE(error);
            // The tab is the only control byte in the list, and messages show control bytes as
            // \xHH. The tab before the 1 therefore reads \x091 and after it 1\x09; comparing
            // digits[0] with c tells the two apart. The other bytes, the blank included, appear as
            // they are.
            const std::string shown = c == '\t' ? (digits[0] == c ? "\\x091" : "1\\x09") : digits;
            EXPECT_EQ(*error, "bad escape '\\x" + shown + "' at column 4: \\x needs two hex digits");
        }
    }
    // A digit with the top bit set is no digit either.
    const std::optional<std::string> error = parser.parse(
        "a \"\\x\xB1"
        "1\"");
    // The byte 0xB1 is the character 1, 0x31, with its top bit set, so code that masks that bit
    // away would accept it. The literal above is in two pieces because a C++ \x escape takes all
    // hex digits that follow it: in one piece, \xB11 would be a single escape.
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, "bad escape '\\x\\xB11' at column 4: \\x needs two hex digits");
}

// After a backslash inside quotes only ", \ and x may follow: the letters
// and signs around them in ASCII, x's neighbours above all, are refused.
TEST(Escapes, RefuseEveryOtherByteAfterTheBackslash) {
    struct Escape {
        std::string after;  // the byte after the backslash
        std::string shown;  // how the message shows it
    };
    // The uppercase X is refused although hex digits may have either case. '!' and '#' enclose the
    // quote in ASCII, '[' and ']' the backslash, and w and y the x. The familiar C escapes n, t,
    // r, a and 0 are errors as well. Control bytes, 0x7F and bytes from 0x80 on are shown as \xHH,
    // the others, the blank included, as themselves.
    const std::vector<Escape> escapes{{"y", "y"}, {"z", "z"},        {"{", "{"},        {"|", "|"},        {"}", "}"},
                                      {"~", "~"}, {"\x7F", "\\x7F"}, {"\x80", "\\x80"}, {"\xFF", "\\xFF"}, {"X", "X"},
                                      {"w", "w"}, {"n", "n"},        {"t", "t"},        {"r", "r"},        {"0", "0"},
                                      {"'", "'"}, {" ", " "},        {"!", "!"},        {"#", "#"},        {"[", "["},
                                      {"]", "]"}, {"/", "/"},        {"a", "a"},        {"\x01", "\\x01"}};
    LineParser parser;
    for (const Escape& e : escapes) {
        SCOPED_TRACE("after the backslash: " + e.shown);
        // The b behind the tested byte keeps the closing quote away from the escape, and it must
        // not turn up in the message, which quotes just the backslash and the one byte after it.
        const std::optional<std::string> error = parser.parse("a \"\\" + e.after + "b\"");
        ASSERT_TRUE(error);
        EXPECT_EQ(*error,
                  "bad escape '\\" + e.shown + "' at column 4: inside quotes only \\\", \\\\ and \\xHH are escapes");
    }
}

// Inside quotes every byte but the quote, the backslash and 0 is taken as
// it is: control bytes, blanks and the bytes 0x80 to 0xFF.
TEST(LineParser, KeepsEveryOtherByteInsideQuotes) {
    std::string bytes;
    // The counter is an int because an 8-bit one could never exceed 0xFF, and the loop would not
    // end.
    for (int byte = 1; byte <= 0xFF; ++byte) {
        if (byte != '"' && byte != '\\') {
            bytes += static_cast<char>(byte);
        }
    }
    // There are 255 values from 1 to 0xFF; without the quote and the backslash 253 remain. This
    // guards the test's own input before the parser sees it.
    ASSERT_EQ(bytes.size(), 253U);
    LineParser parser;
    ASSERT_FALSE(parser.parse("append \"" + bytes + "\" \"\x80\" \"\xFF\""));
    EXPECT_EQ(wordsOf(parser), (std::vector<std::string>{"append", bytes, "\x80", "\xFF"}));
}

// A line given as the first `length` bytes of a longer buffer, whose next
// bytes would change the outcome if the parser read them, and the words or
// the error that the first `length` bytes alone give.
struct ViewCase {
    const char* label;
    std::string buffer;
    // This must be less than the size of the buffer, so that at least one byte follows the view;
    // the test asserts it.
    std::size_t length;
    std::vector<std::string> words{};  // when the line parses
    // Exactly one of the two outcomes is given for each case. An empty error is what marks a line
    // that parses, so the words are compared only then and are ignored otherwise.
    std::string error{};               // otherwise
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ViewCase. Failures then name the case by its label instead of dumping its bytes.
void PrintTo(const ViewCase& c, std::ostream* out) { *out << c.label; }

class LineInAView : public ::testing::TestWithParam<ViewCase> {};

// Checks the outcome of parsing `line` against the case.
void expectOutcome(LineParser& parser, std::string_view line, const ViewCase& c) {
    const std::optional<std::string> error = parser.parse(line);
    // A failed ASSERT leaves only this function, not the test that calls it, so the second way of
    // passing the line is still tried after the first has failed. Such assertions also require the
    // function to return void.
    if (c.error.empty()) {
        ASSERT_FALSE(error) << *error;
        EXPECT_EQ(wordsOf(parser), c.words);
    } else {
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, c.error);
        EXPECT_EQ(parser.size(), 0U);
    }
}

// The view as a prefix of its buffer, where bytes past it differ from the
// zero that ends a string, and as a heap block of exactly its length, where
// AddressSanitizer reports any read past it.
TEST_P(LineInAView, ReadsNothingPastTheEndOfTheView) {
    const ViewCase& c = GetParam();
    ASSERT_LT(c.length, c.buffer.size());
    LineParser parser;
    {
        // The trace is bound to this block, so it is gone before the second one is set, and a
        // failure names only the way in which the line was passed.
        SCOPED_TRACE("prefix of the buffer");
        expectOutcome(parser, std::string_view(c.buffer).substr(0, c.length), c);
    }
    // The block has no room for a terminator, so even a read of one byte past the end leaves the
    // allocation. It lives until the test ends, so the words are compared while it still exists.
    const auto exact = std::make_unique<char[]>(c.length);
    std::copy_n(c.buffer.data(), c.length, exact.get());
    SCOPED_TRACE("block of its own");
    expectOutcome(parser, std::string_view(exact.get(), c.length), c);
}

// Each cut sits where the next byte would change the result. In a "\x41" the first four bytes end
// after the backslash and give an unterminated quote, five end after the x and give the bad escape
// \x, and six end after the 4 and give \x4. In a "b"c the first five bytes are a valid line, while
// the c would make it an error about the closing quote.
INSTANTIATE_TEST_SUITE_P(
    Prefixes, LineInAView,
    ::testing::Values(
        ViewCase{.label = "BareWordsBeforeAQuote", .buffer = "a b\"c", .length = 3, .words = {"a", "b"}},
        ViewCase{.label = "BareWordBeforeAZeroByte", .buffer = std::string("ab\0", 3), .length = 2, .words = {"ab"}},
        ViewCase{.label = "ClosingQuoteBeforeAByte", .buffer = "a \"b\"c", .length = 5, .words = {"a", "b"}},
        ViewCase{.label = "QuotedWordBeforeItsClosingQuote",
                 .buffer = "a \"bc\"",
                 .length = 5,
                 .error = "unterminated quote: the word that starts at column 3 has no closing quote"},
        ViewCase{.label = "BackslashBeforeAnEscapedQuote",
                 .buffer = "a \"\\\"\"",
                 .length = 4,
                 .error = "unterminated quote: the word that starts at column 3 has no closing quote"},
        ViewCase{.label = "BackslashBeforeX",
                 .buffer = "a \"\\x41\"",
                 .length = 4,
                 .error = "unterminated quote: the word that starts at column 3 has no closing quote"},
        ViewCase{.label = "HexEscapeBeforeItsDigits",
                 .buffer = "a \"\\x41\"",
                 .length = 5,
                 .error = "bad escape '\\x' at column 4: \\x needs two hex digits"},
        ViewCase{.label = "HexEscapeBeforeItsSecondDigit",
                 .buffer = "a \"\\x41\"",
                 .length = 6,
                 .error = "bad escape '\\x4' at column 4: \\x needs two hex digits"},
        ViewCase{.label = "HexEscapeAtColumnTwoBeforeItsSecondDigit",
                 .buffer = "\"\\x41\"",
                 .length = 4,
                 .error = "bad escape '\\x4' at column 2: \\x needs two hex digits"},
        ViewCase{.label = "WholeHexEscapeBeforeTheClosingQuote",
                 .buffer = "\"\\x41\"",
                 .length = 5,
                 .error = "unterminated quote: the word that starts at column 1 has no closing quote"},
        ViewCase{.label = "OpeningQuoteBeforeItsWord",
                 .buffer = "a \"b\"",
                 .length = 3,
                 .error = "unterminated quote: the word that starts at column 3 has no closing quote"}),
    treelib_test::labelOf);

TEST(LineParser, KeepsNoWordsOfTheLineBefore) {
    LineParser parser;
    // The lines get shorter, from four words to one to none, so a word left over from an earlier
    // line would show up in the next result.
    ASSERT_FALSE(parser.parse("append a b c"));
    ASSERT_FALSE(parser.parse("card"));
    EXPECT_EQ(wordsOf(parser), std::vector<std::string>{"card"});
    ASSERT_FALSE(parser.parse("   "));
    EXPECT_EQ(parser.size(), 0U);
}

TEST(LineParser, TakesAWordOfAMebibyte) {
    // 1 << 20 is 1048576 bytes. The name goes in once bare and once quoted, and the x makes the
    // quoted word one byte longer, so the two cannot be mistaken for each other.
    const std::string name(1U << 20U, 'n');
    LineParser parser;
    ASSERT_FALSE(parser.parse("append " + name + " \"" + name + "x\""));
    // The count is asserted first because the lines below index words 1 and 2. One long word is
    // read through view() and the other through word(), so both forms are checked at this size.
    ASSERT_EQ(parser.size(), 3U);
    EXPECT_EQ(parser.view(1), name);
    EXPECT_EQ(std::string(parser.word(2)), name + "x");
}

}  // namespace
}  // namespace treeshell
