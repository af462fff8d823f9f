// Showing the user's bytes inside messages, UTF-8 as it is: as a name,
// every byte value, the ends of the printable range and the limit on how
// much of a name is shown; and text shown whole.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "test_names.h"
#include "treeshell/core/message_text.h"

namespace treeshell {
namespace {

// The printable characters of ASCII, space to tilde, written out.
constexpr std::string_view kPrintable =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";

// How one byte is expected to show: itself when printable, else \x and two
// upper-case hex digits.
std::string expectedShown(unsigned byte) {
    // The view ends before the literal's terminating zero, so byte 0 is not found here and takes
    // the hex path. Bytes from 0x80 up are not in the list either, whether char is signed or not,
    // because a lone one is never a whole UTF-8 character.
    if (kPrintable.find(static_cast<char>(byte)) != std::string_view::npos) {
        // Parentheses choose the constructor taking a count and a character. Braces would make a
        // string of two characters, the first with the value 1.
        return std::string(1, static_cast<char>(byte));
    }
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    // The braces list four separate characters. The quotient picks the high digit and the
    // remainder the low one: 0x9C is 156, 156 / 16 is 9 and 156 % 16 is 12, giving \x9C. Both
    // indexes stay below 16 only while the byte is at most 0xFF.
    return std::string{'\\', 'x', kDigits[byte / 16], kDigits[byte % 16]};
}

// `text` `count` times over.
std::string repeated(std::string_view text, int count) {
    // The count is of copies, not characters: the four characters \x01 taken 40 times make 160. A
    // count of zero or less gives an empty string.
    std::string all;
    for (int i = 0; i < count; ++i) {
        all += text;
    }
    return all;
}

// Takes the bytes one at a time, so each one from 0x80 up is an incomplete or impossible UTF-8
// sequence and must show as hex. The second check adds that the letter after such a byte is not
// swallowed as part of a sequence. Whole multi-byte characters are left to the case tables below.
TEST(ShowBytes, ShowsEveryByteValueAsItselfOrAsItsHexCode) {
    // Guards the hand-written list that the expectations rest on: 0x20 to 0x7E is 126 - 32 + 1 =
    // 95 characters. A dropped or doubled one would make the loop below check against a wrong
    // answer, so the test stops here.
    ASSERT_EQ(kPrintable.size(), 95U);
    // The counter is wider than a byte so that it can reach 256 and end the loop. An unsigned char
    // would wrap from 0xFF to 0 and run forever.
    for (unsigned byte = 0; byte <= 0xFF; ++byte) {
        // Built from a count and a character so that byte 0 gives a string of length one. Read as
        // a C string it would be empty.
        const std::string one(1, static_cast<char>(byte));
        EXPECT_EQ(showOnOneLine(one, kShownBytes), expectedShown(byte)) << "byte " << byte;
        // The same between printable neighbours, which stay as they are.
        EXPECT_EQ(showOnOneLine("a" + one + "Z", kShownBytes), "a" + expectedShown(byte) + "Z") << "byte " << byte;
    }
}

// One input and its expected text for the call with a limit. The using-declaration after it brings
// PrintTo into this namespace, where GoogleTest looks for it when it prints a parameter.
struct ShownCase {
    // Becomes part of a test name, so it holds only letters and digits and occurs once within its
    // table, as GoogleTest requires of parameter names.
    const char* label;
    // A plain literal is copied only up to its first zero byte. An input containing one needs its
    // length given, as in ZeroAndTheTopByte.
    std::string bytes;
    // In these literals a doubled backslash stands for the visible text of an escape, four
    // characters per byte, while a single one puts the raw byte there, as for UTF-8 that is passed
    // through.
    std::string shown;
};

using treelib_test::PrintTo;

class ShowBytesCases : public ::testing::TestWithParam<ShownCase> {};

// The limit applies to input bytes, before escaping, and the dots are added only when something
// was left out.
TEST_P(ShowBytesCases, ShowTheExpectedText) {
    const ShownCase& c = GetParam();
    // The table spells out 40 instead of using the constant, so changing kShownBytes makes the
    // boundary cases fail until they are adapted.
    EXPECT_EQ(showOnOneLine(c.bytes, kShownBytes), c.shown);
}

// A character that would cross the limit is dropped whole, so fewer than 40 bytes may show. With
// 39 letters and a two-byte character, the character takes bytes 40 and 41, leaving 39 letters and
// the dots. With 38 letters it ends exactly at byte 40 and nothing is cut. A backslash in the
// input is not doubled, so the shown text alone cannot tell a typed \x01 from the byte 0x01.
INSTANTIATE_TEST_SUITE_P(
    Bytes, ShowBytesCases,
    ::testing::Values(
        ShownCase{"Empty", "", ""}, ShownCase{"EndsOfThePrintableRange", "\x1F\x20\x7E\x7F", "\\x1F ~\\x7F"},
        ShownCase{"ZeroAndTheTopByte", std::string("\0\xFF", 2), "\\x00\\xFF"},
        ShownCase{"EveryHexDigitInEachPlace", "\x01\x23\x45\x67\x89\xAB\xCD\xEF\xFE\xDC\xBA\x98\x10\x32\x54\x76",
                  "\\x01#Eg\\x89\\xAB\\xCD\\xEF\\xFE\xDC\xBA\\x98\\x102Tv"},  // DC BA is UTF-8
        ShownCase{"EveryHexDigitInEachPlaceNoUtf8", "\x01\x23\x45\x67\x89\xAB\xCD\xEF\xFE\xBA\x98\x10\x32\x54\x76\xDC",
                  "\\x01#Eg\\x89\\xAB\\xCD\\xEF\\xFE\\xBA\\x98\\x102Tv\\xDC"},
        ShownCase{"BackslashStaysOne", "a\\x41", "a\\x41"},
        ShownCase{"ThirtyNineBytes", std::string(39, 'a'), std::string(39, 'a')},
        ShownCase{"FortyBytes", std::string(40, 'b'), std::string(40, 'b')},
        ShownCase{"FortyOneBytes", std::string(41, 'c'), std::string(40, 'c') + "..."},
        ShownCase{"FortyHexBytesAreNotCut", std::string(40, '\x01'), repeated("\\x01", 40)},
        ShownCase{"FortyOneHexBytes", std::string(41, '\x80'), repeated("\\x80", 40) + "..."},
        ShownCase{"TheLimitCountsBytesNotShownCharacters", std::string(39, 'd') + "\xFF" + "e",
                  std::string(39, 'd') + "\\xFF..."},
        ShownCase{"TheFortyFirstByteIsNotShown", std::string(40, 'f') + "\x01", std::string(40, 'f') + "..."},
        ShownCase{"AMebibyte", std::string(1U << 20U, 'g'), std::string(40, 'g') + "..."},
        ShownCase{"Utf8AsTyped", "M\xC3\xBCLLER", "M\xC3\xBCLLER"}, ShownCase{"Latin1AsHex", "M\xDCLLER", "M\\xDCLLER"},
        ShownCase{"ACharacterEndingAtTheLimit", std::string(38, 'h') + "\xC3\xBC", std::string(38, 'h') + "\xC3\xBC"},
        ShownCase{"ACharacterAcrossTheLimitIsNotSplit", std::string(39, 'i') + "\xC3\xBC",
                  std::string(39, 'i') + "..."},
        ShownCase{"FourBytesAcrossTheLimit", std::string(37, 'j') + "\xF0\x9F\x8C\xB3", std::string(37, 'j') + "..."}),
    treelib_test::labelOf);

// The same shape as ShownCase but a type of its own, for the call without a limit.
struct ShowCase {
    const char* label;
    // Zero bytes need an explicit length here too: the Controls text counts five control bytes,
    // the four characters [31m and two more bytes, 11 in all.
    std::string text;
    std::string shown;
};

// Three tables below instantiate this suite, so a further TEST_P on it would run over all of them.
// Labels need to be unique only within one table, since the table's prefix is part of the test
// name.
class ShowOnOneLine : public ::testing::TestWithParam<ShowCase> {};

// Called without a limit, the function shows text of any length whole and never adds dots;
// LongIsWhole checks this with 100 characters, well past the 40 of the other call.
TEST_P(ShowOnOneLine, EscapesControlsAndBytesThatAreNoUtf8) {
    EXPECT_EQ(showOnOneLine(GetParam().text), GetParam().shown);
}

// Being well-formed is not enough to show as typed: C2 85 is valid UTF-8 for U+0085, a control,
// and becomes hex, while C2 A0, just past that range, stays. Other cases fail on the value they
// would decode to: C0 AF is a two-byte form of 0x2F, ED A0 80 gives the surrogate 0xD800, and F4
// 90 80 80 gives 0x110000, one past the last code point. A rejected sequence is escaped byte by
// byte, and normal reading resumes at the first byte outside it, so the x after E2 82 stays an x.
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

// The ends of each range of RFC 3629 sequences: the first and last valid
// one of each lead byte's range as it is, the nearest invalid ones as bytes.
// A byte that ends an invalid sequence early is shown by its own rule.
INSTANTIATE_TEST_SUITE_P(
    Utf8Edges, ShowOnOneLine,
    ::testing::Values(ShowCase{"LeadC1", "\xC1\xBF", "\\xC1\\xBF"},
                      ShowCase{"InvertedQuestionMark", "\xC2\xBF", "\xC2\xBF"},
                      ShowCase{"FirstAndLastAfterC2", "\xC3\x80\xC3\xBF", "\xC3\x80\xC3\xBF"},
                      ShowCase{"LastTwoByteCharacter", "\xDF\xBF", "\xDF\xBF"},
                      ShowCase{"CutTwoBytes", "\xC3", "\\xC3"},
                      ShowCase{"SecondByteBelowContinuation", "\xC3\x7F", "\\xC3\\x7F"},
                      ShowCase{"SecondByteAboveContinuation", "\xDF\xC3\xBC", "\\xDF\xC3\xBC"},
                      ShowCase{"FirstThreeByteCharacter", "\xE0\xA0\x80", "\xE0\xA0\x80"},
                      ShowCase{"OverlongThreeBytes", "\xE0\x9F\xBF", "\\xE0\\x9F\\xBF"},
                      ShowCase{"FirstAfterE0", "\xE1\x80\x80", "\xE1\x80\x80"},
                      ShowCase{"GeneralPunctuationEnds", "\xE2\x80\x80\xE2\x80\xBF", "\xE2\x80\x80\xE2\x80\xBF"},
                      ShowCase{"ThirdByteBelowContinuation", "\xE2\x80\x7F", "\\xE2\\x80\\x7F"},
                      ShowCase{"ThirdByteAboveContinuation", "\xE2\x80\xC3\xBC", "\\xE2\\x80\xC3\xBC"},
                      ShowCase{"LastBeforeED", "\xEC\xBF\xBF", "\xEC\xBF\xBF"},
                      ShowCase{"LastBeforeTheSurrogates", "\xED\x9F\xBF", "\xED\x9F\xBF"},
                      ShowCase{"LastSurrogate", "\xED\xBF\xBF", "\\xED\\xBF\\xBF"},
                      ShowCase{"FirstAfterTheSurrogates", "\xEE\x80\x80", "\xEE\x80\x80"},
                      ShowCase{"ReplacementCharacter", "\xEF\xBF\xBD", "\xEF\xBF\xBD"},
                      ShowCase{"NonCharactersAreNoControls", "\xEF\xBF\xBE\xEF\xBF\xBF", "\xEF\xBF\xBE\xEF\xBF\xBF"},
                      ShowCase{"FirstFourByteCharacter", "\xF0\x90\x80\x80", "\xF0\x90\x80\x80"},
                      ShowCase{"OverlongFourBytesOfZero", "\xF0\x80\x80\x80", "\\xF0\\x80\\x80\\x80"},
                      ShowCase{"OverlongFormOfUFFFF", "\xF0\x8F\xBF\xBF", "\\xF0\\x8F\\xBF\\xBF"},
                      ShowCase{"FirstAfterF0", "\xF1\x80\x80\x80", "\xF1\x80\x80\x80"},
                      ShowCase{"LastBeforeF4", "\xF3\xBF\xBF\xBF", "\xF3\xBF\xBF\xBF"},
                      ShowCase{"FirstWithF4", "\xF4\x80\x80\x80", "\xF4\x80\x80\x80"},
                      ShowCase{"ThirdOfFourNoContinuation", "\xF0\x90\xC3\xBC", "\\xF0\\x90\xC3\xBC"},
                      ShowCase{"FourthByteBelowContinuation", "\xF4\x8F\xBF\x7F", "\\xF4\\x8F\\xBF\\x7F"},
                      ShowCase{"FourthByteAboveContinuation", "\xF4\x8F\xBF\xC0", "\\xF4\\x8F\\xBF\\xC0"},
                      ShowCase{"CutFourBytes", "\xF0\x90\x80", "\\xF0\\x90\\x80"},
                      // A sequence cut by an ASCII byte, a continuation byte after it:
                      // the ASCII byte as it is, the bytes on each side as bytes.
                      ShowCase{"CutTwoBytesBeforeASCII", "\xC3\x41\x80", "\\xC3A\\x80"},
                      ShowCase{"CutThreeBytesBeforeASCII", "\xE1\x41\x80", "\\xE1A\\x80"},
                      ShowCase{"CutThreeBytesAfterOneBeforeASCII", "\xE2\x80\x41\x80", "\\xE2\\x80A\\x80"},
                      ShowCase{"CutFourBytesBeforeASCII", "\xF1\x41\x80\x80", "\\xF1A\\x80\\x80"}),
    treelib_test::labelOf);

// Characters that would hide or reorder a message's text show as bytes, at
// both ends of each of their ranges; their neighbours show as typed.
INSTANTIATE_TEST_SUITE_P(Invisible, ShowOnOneLine,
                         ::testing::Values(ShowCase{"BeforeZeroWidthSpace", "\xE2\x80\x8A", "\xE2\x80\x8A"},
                                           ShowCase{"ZeroWidthSpace",
                                                    "a\xE2\x80\x8B"
                                                    "b",
                                                    "a\\xE2\\x80\\x8Bb"},
                                           ShowCase{"RightToLeftMark", "\xE2\x80\x8F", "\\xE2\\x80\\x8F"},
                                           ShowCase{"AfterRightToLeftMark", "\xE2\x80\x90", "\xE2\x80\x90"},
                                           ShowCase{"BeforeLineSeparator", "\xE2\x80\xA7", "\xE2\x80\xA7"},
                                           ShowCase{"LineSeparator", "\xE2\x80\xA8", "\\xE2\\x80\\xA8"},
                                           ShowCase{"RightToLeftOverride",
                                                    "x\xE2\x80\xAE"
                                                    "cba",
                                                    "x\\xE2\\x80\\xAEcba"},
                                           ShowCase{"AfterTheOverrides", "\xE2\x80\xAF", "\xE2\x80\xAF"},
                                           ShowCase{"BeforeWordJoiner", "\xE2\x81\x9F", "\xE2\x81\x9F"},
                                           ShowCase{"WordJoiner", "\xE2\x81\xA0", "\\xE2\\x81\\xA0"},
                                           ShowCase{"InvisiblePlus", "\xE2\x81\xA4", "\\xE2\\x81\\xA4"},
                                           ShowCase{"BetweenTheRanges", "\xE2\x81\xA5", "\xE2\x81\xA5"},
                                           ShowCase{"FirstIsolate", "\xE2\x81\xA6", "\\xE2\\x81\\xA6"},
                                           ShowCase{"PopDirectionalIsolate", "\xE2\x81\xA9", "\\xE2\\x81\\xA9"},
                                           ShowCase{"AfterTheIsolates", "\xE2\x81\xAA", "\xE2\x81\xAA"},
                                           ShowCase{"ByteOrderMark",
                                                    "\xEF\xBB\xBF"
                                                    "card",
                                                    "\\xEF\\xBB\\xBFcard"},
                                           ShowCase{"AroundTheByteOrderMark", "\xEF\xBB\xBE\xEF\xBC\x80",
                                                    "\xEF\xBB\xBE\xEF\xBC\x80"}),
                         treelib_test::labelOf);

}  // namespace
}  // namespace treeshell
