// How names show as text: UTF-8 names as their characters, any other name
// as Latin-1, control characters as \xHH, and the columns each label takes;
// and the label as XML character data.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "test_names.h"
#include "treeshell/picture/name_text.h"

namespace {

// One name and how it must show.
struct ShownCase {
    const char* label;  // names the case in the test's name
    std::string name;   // the name's bytes
    std::string text;   // the expected label, as UTF-8
    long columns;       // its expected width
};

// Failure messages name the case by its label.
using treelib_test::PrintTo;

const ShownCase kShownCases[] = {
    {"Empty", "", "", 0},
    {"Ascii", "Hallo Welt", "Hallo Welt", 10},
    // UTF-8: umlauts, a 4-byte character, wide characters.
    {"Utf8Umlauts", "M\xC3\xBCller Zo\xC3\xAB \xC3\x96zdemir", "M\xC3\xBCller Zo\xC3\xAB \xC3\x96zdemir", 18},
    {"Utf8ThreeBytes",
     "\xE2\x82\xAC"
     "5",
     "\xE2\x82\xAC"
     "5",
     2},
    {"Utf8FourBytesNarrow", "a\xF0\x9D\x84\x9E", "a\xF0\x9D\x84\x9E", 2},    // U+1D11E, a musical symbol
    {"Utf8FourBytesWide", "\xF0\x9F\x8C\xB3", "\xF0\x9F\x8C\xB3", 2},        // U+1F333, a tree
    {"Utf8Cjk", "\xE6\x9D\xB1\xE4\xBA\xAC", "\xE6\x9D\xB1\xE4\xBA\xAC", 4},  // two ideographs
    {"Utf8Hangul", "\xED\x95\x9C", "\xED\x95\x9C", 2},                       // U+D55C, just below the surrogates
    {"Utf8FullWidth", "\xEF\xBC\xA1", "\xEF\xBC\xA1", 2},                    // U+FF21, full-width A
    {"Utf8HighestCharacter", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF", 1},     // U+10FFFF
    // Latin-1: every byte 0xA0..0xFF is its character.
    {"Latin1Umlaut", "Einf\xFCgen", "Einf\xC3\xBCgen", 8},
    {"Latin1Several", "M\xFCller \xC4rger Gro\xDF", "M\xC3\xBCller \xC3\x84rger Gro\xC3\x9F", 17},
    {"Latin1Ends", "\xA0\xFF", "\xC2\xA0\xC3\xBF", 2},
    // Invalid UTF-8 falls back to Latin-1 for the whole name.
    {"LoneLeadByte", "\xC3", "\xC3\x83", 1},
    {"LoneLeadByteAmongValid", "\xC3\xBC\xC3", "\xC3\x83\xC2\xBC\xC3\x83", 3},
    {"Overlong", "\xC0\xAF", "\xC3\x80\xC2\xAF", 2},
    {"OverlongThreeBytes", "\xE0\x80\xAF", "\xC3\xA0\\x80\xC2\xAF", 6},
    {"Surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\\x80", 6},
    {"AboveTheLastCharacter", "\xF4\x90\x80\x80", "\xC3\xB4\\x90\\x80\\x80", 13},
    {"CutSequence", "\xE2\x82", "\xC3\xA2\\x82", 5},
    {"ContinuationAlone", "a\xBF", "a\xC2\xBF", 2},
    {"FiveByteLead", "\xF8\x88\x80\x80\x80", "\xC3\xB8\\x88\\x80\\x80\\x80", 17},
    // Controls are never raw: C0, DEL and C1, however the name encodes them.
    {"C0AndDelete",
     "a\x01"
     "b\x1F\x7F",
     "a\\x01b\\x1F\\x7F", 14},
    {"Utf8C1", "x\xC2\x85y\xC2\x9F", "x\\xC2\\x85y\\xC2\\x9F", 18},
    {"Utf8JustAboveC1", "\xC2\xA0", "\xC2\xA0", 1},
    {"Latin1C1", "\x85nel\x9F\xFC", "\\x85nel\\x9F\xC3\xBC", 12},
    {"NotXmlCharacters", "\xEF\xBF\xBE\xEF\xBF\xBF", "\\xEF\\xBF\\xBE\\xEF\\xBF\\xBF", 24},
    // The characters that reorder text are never raw either; the letters of
    // either direction around them stay as they are, and so do the
    // characters just outside their ranges.
    {"RightToLeftOverride",
     "ab\xE2\x80\xAE"
     "cd",
     "ab\\xE2\\x80\\xAEcd", 16},
    {"EmbeddingsAndOverrides", "\xE2\x80\xAA\xE2\x80\xAD", "\\xE2\\x80\\xAA\\xE2\\x80\\xAD", 24},
    {"Isolates", "\xE2\x81\xA6\xE2\x81\xA9", "\\xE2\\x81\\xA6\\xE2\\x81\\xA9", 24},
    {"DirectionMarks", "\xE2\x80\x8E\xE2\x80\x8F", "\\xE2\\x80\\x8E\\xE2\\x80\\x8F", 24},
    {"ArabicLetterMark", "\xD8\x9C", "\\xD8\\x9C", 8},
    {"HebrewAndArabicLetters", "\xD7\xA9\xD9\x84", "\xD7\xA9\xD9\x84", 2},
    {"BesideTheControls", "\xE2\x80\x8D\xE2\x80\xAF\xE2\x81\xAA\xD8\x9B",
     "\xE2\x80\x8D\xE2\x80\xAF\xE2\x81\xAA\xD8\x9B", 4},
    {"Backslashes", "\\x41\\", "\\\\x41\\\\", 7},
    {"BackslashInLatin1Name", "\\\xFC", "\\\\\xC3\xBC", 3},
    // Markup is left to the writer.
    {"MarkupAsItIs", "<&\">'", "<&\">'", 5},
    // The first and last printable byte of ASCII in either kind of name.
    {"SpaceAndTilde", " ~", " ~", 2},
    {"SpaceAndTildeInLatin1Name", " ~\xFF", " ~\xC3\xBF", 3},
};

// The ends of each range of RFC 3629 sequences: each valid one shows as its
// character, each invalid one turns the whole name Latin-1.
const ShownCase kUtf8EdgeCases[] = {
    {"FirstC1Control", "\xC2\x80", "\\xC2\\x80", 8},
    {"InvertedQuestionMark", "\xC2\xBF", "\xC2\xBF", 1},                                    // U+00BF
    {"FirstCharacterAfterC2", "\xC3\x80", "\xC3\x80", 1},                                   // U+00C0
    {"SmallYWithDiaeresis", "\xC3\xBF", "\xC3\xBF", 1},                                     // U+00FF
    {"LastTwoByteCharacter", "\xDF\xBF", "\xDF\xBF", 1},                                    // U+07FF
    {"FirstThreeByteCharacter", "\xE0\xA0\x80", "\xE0\xA0\x80", 1},                         // U+0800
    {"GeneralPunctuationEnds", "\xE2\x80\x80\xE2\x80\xBF", "\xE2\x80\x80\xE2\x80\xBF", 2},  // U+2000, U+203F
    {"LastBeforeTheSurrogates", "\xED\x9F\xBF", "\xED\x9F\xBF", 1},                         // U+D7FF
    {"LastSurrogate", "\xED\xBF\xBF", "\xC3\xAD\xC2\xBF\xC2\xBF", 3},
    {"FirstAfterTheSurrogates", "\xEE\x80\x80", "\xEE\x80\x80", 1},         // U+E000
    {"ReplacementCharacter", "\xEF\xBF\xBD", "\xEF\xBF\xBD", 1},            // U+FFFD
    {"FirstFourByteCharacter", "\xF0\x90\x80\x80", "\xF0\x90\x80\x80", 1},  // U+10000
    {"OverlongFourBytesOfZero", "\xF0\x80\x80\x80", "\xC3\xB0\\x80\\x80\\x80", 13},
    {"OverlongFormOfUFFFF", "\xF0\x8F\xBF\xBF", "\xC3\xB0\\x8F\xC2\xBF\xC2\xBF", 7},
    {"LastLeadBelowF4", "\xF3\xBF\xBF\xBF", "\xF3\xBF\xBF\xBF", 1},  // U+FFFFF
    {"ThirdByteNoContinuation", "\xE2\x80\x7F", "\xC3\xA2\\x80\\x7F", 9},
    {"FourthByteNoContinuation", "\xF0\x90\x80\xC0", "\xC3\xB0\\x90\\x80\xC3\x80", 10},
};

class NameTextTest : public ::testing::TestWithParam<ShownCase> {};

TEST_P(NameTextTest, ShowsTheNameAsStated) {
    const ShownCase& shown = GetParam();
    const treeshell::NameText text = treeshell::nameText(shown.name);
    EXPECT_EQ(text.text, shown.text);
    EXPECT_EQ(text.columns, shown.columns);
    EXPECT_TRUE(treeshell::isValidUtf8(text.text)) << "a label is always UTF-8";
}

INSTANTIATE_TEST_SUITE_P(Names, NameTextTest, ::testing::ValuesIn(kShownCases), treelib_test::labelOf);
INSTANTIATE_TEST_SUITE_P(Utf8Edges, NameTextTest, ::testing::ValuesIn(kUtf8EdgeCases), treelib_test::labelOf);

// A name and its label as XML character data.
struct XmlCase {
    const char* label;  // names the case in the test's name
    std::string name;   // the name's bytes
    std::string xml;    // what appendNameXml appends
    long columns;       // the columns nameText gives
};

const XmlCase kXmlCases[] = {
    {"Plain", "Hallo Welt", "Hallo Welt", 10},
    {"Markup", "<&\"'>", "&lt;&amp;&quot;&apos;&gt;", 5},
    {"ControlBytes", "\x01\x1F\x7F", "\\x01\\x1F\\x7F", 12},
    {"BackslashDoubled", "a\\x41", "a\\\\x41", 6},
    {"Latin1AsUtf8", "\xA0\xC4\xFC\xFF", "\xC2\xA0\xC3\x84\xC3\xBC\xC3\xBF", 4},
    {"MarkupInALatin1Name", "<\xFC>", "&lt;\xC3\xBC&gt;", 3},
    {"Empty", "", "", 0},
};

class NameXml : public ::testing::TestWithParam<XmlCase> {};

TEST_P(NameXml, ShowsEveryNameUnambiguously) {
    std::string xml = "before:";
    treeshell::appendNameXml(xml, GetParam().name);
    EXPECT_EQ(xml, "before:" + GetParam().xml);
    EXPECT_EQ(treeshell::nameText(GetParam().name).columns, GetParam().columns);
}

INSTANTIATE_TEST_SUITE_P(Names, NameXml, ::testing::ValuesIn(kXmlCases), treelib_test::labelOf);

// The edges of RFC 3629 one byte at a time: the first and last valid
// sequence of each form, and the nearest invalid ones.
TEST(Utf8Validity, AcceptsExactlyTheShortestFormsUpToTheLastCharacter) {
    for (const std::string_view valid : {"", "\x7F", "\xC2\x80", "\xDF\xBF", "\xE0\xA0\x80", "\xED\x9F\xBF",
                                         "\xEE\x80\x80", "\xEF\xBF\xBF", "\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF"}) {
        EXPECT_TRUE(treeshell::isValidUtf8(valid)) << ::testing::PrintToString(std::string(valid));
    }
    for (const std::string_view invalid :
         {"\x80", "\xC1\xBF", "\xC2", "\xC2\x7F", "\xC2\xC0", "\xE0\x9F\xBF", "\xED\xA0\x80", "\xED\xBF\xBF",
          "\xEF\xBF", "\xF0\x8F\xBF\xBF", "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\xFF", "a\xF0\x90\x80"}) {
        EXPECT_FALSE(treeshell::isValidUtf8(invalid)) << ::testing::PrintToString(std::string(invalid));
    }
}

// The first and last character of every wide range and the code point on
// either side, with the columns Unicode's East_Asian_Width gives them
// (EastAsianWidth.txt 15.0: W and F take two, all else one; unassigned code
// points are N but in the CJK ideograph blocks and planes 2 and 3).
TEST(CharacterColumns, WideEastAsianCharactersTakeTwo) {
    struct Width {
        char32_t character;  // the character
        int columns;         // the columns it must take
    };
    for (const Width width : {
             Width{.character = U'A', .columns = 1},    Width{.character = 0x10FF, .columns = 1},
             Width{.character = 0x1100, .columns = 2},  Width{.character = 0x115F, .columns = 2},
             Width{.character = 0x1160, .columns = 1},  Width{.character = 0x2E7F, .columns = 1},
             Width{.character = 0x2E80, .columns = 2},  Width{.character = 0x303E, .columns = 2},
             Width{.character = 0x303F, .columns = 1},  Width{.character = 0x3040, .columns = 1},
             Width{.character = 0x3041, .columns = 2},  Width{.character = 0x33FF, .columns = 2},
             Width{.character = 0x3400, .columns = 2},  Width{.character = 0x4DBF, .columns = 2},
             Width{.character = 0x4DC0, .columns = 1},  Width{.character = 0x4DFF, .columns = 1},
             Width{.character = 0x4E00, .columns = 2},  Width{.character = 0x9FFF, .columns = 2},
             Width{.character = 0xA000, .columns = 2},  Width{.character = 0xA4C6, .columns = 2},
             Width{.character = 0xA4C7, .columns = 1},  Width{.character = 0xA4CF, .columns = 1},
             Width{.character = 0xA4D0, .columns = 1},  Width{.character = 0xABFF, .columns = 1},
             Width{.character = 0xAC00, .columns = 2},  Width{.character = 0xD7A3, .columns = 2},
             Width{.character = 0xD7A4, .columns = 1},  Width{.character = 0xF8FF, .columns = 1},
             Width{.character = 0xF900, .columns = 2},  Width{.character = 0xFAFF, .columns = 2},
             Width{.character = 0xFB00, .columns = 1},  Width{.character = 0xFE2F, .columns = 1},
             Width{.character = 0xFE30, .columns = 2},  Width{.character = 0xFE4F, .columns = 2},
             Width{.character = 0xFF00, .columns = 1},  Width{.character = 0xFF01, .columns = 2},
             Width{.character = 0xFF60, .columns = 2},  Width{.character = 0xFF61, .columns = 1},
             Width{.character = 0xFFDF, .columns = 1},  Width{.character = 0xFFE0, .columns = 2},
             Width{.character = 0xFFE6, .columns = 2},  Width{.character = 0xFFE7, .columns = 1},
             Width{.character = 0x1F2FF, .columns = 1}, Width{.character = 0x1F300, .columns = 2},
             Width{.character = 0x1F64F, .columns = 2}, Width{.character = 0x1F650, .columns = 1},
             Width{.character = 0x1F900, .columns = 1}, Width{.character = 0x1F90B, .columns = 1},
             Width{.character = 0x1F90C, .columns = 2}, Width{.character = 0x1F9FF, .columns = 2},
             Width{.character = 0x1FA00, .columns = 1}, Width{.character = 0x1FFFF, .columns = 1},
             Width{.character = 0x20000, .columns = 2}, Width{.character = 0x2FFFD, .columns = 2},
             Width{.character = 0x2FFFE, .columns = 1}, Width{.character = 0x2FFFF, .columns = 1},
             Width{.character = 0x30000, .columns = 2}, Width{.character = 0x3FFFD, .columns = 2},
             Width{.character = 0x3FFFE, .columns = 1}, Width{.character = 0x10FFFF, .columns = 1},
         }) {
        EXPECT_EQ(treeshell::characterColumns(width.character), width.columns)
            << "U+" << std::hex << static_cast<unsigned long>(width.character);
    }
}

}  // namespace
