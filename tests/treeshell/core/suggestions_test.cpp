// "Did you mean": the words suggested by meaning, near misses, words too
// far from every command for a suggestion, and the distance behind them.
#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>

#include "test_names.h"
#include "treeshell/core/commands.h"
#include "treeshell/core/edit_distance.h"
#include "treeshell/core/suggestions.h"

namespace treeshell {
namespace {

// A word typed as a command, and what is suggested for it ("" for nothing).
struct SuggestionCase {
    // Ends the name of the test made for the case, so googletest needs it to be unique within one
    // instantiation and made of letters, digits or underscores.
    const char* label;
    std::string word;
    // Compared byte for byte with the command's name, so it is spelled as the command is, whatever
    // the case of the typed word: "DESTROYTREE" expects "destroyTree".
    std::string suggestion;
};

using treelib_test::PrintTo;

// Takes the three instantiations below. The plain TESTs named Suggestions share only the name:
// they derive from ::testing::Test and have no parameter.
class Suggestions : public ::testing::TestWithParam<SuggestionCase> {};

// Checks the command found and the message built for the same word, so the two cannot disagree
// about whether there is a suggestion.
TEST_P(Suggestions, NameTheCommandOrNone) {
    const SuggestionCase& c = GetParam();
    const Command* suggestion = suggestedCommand(c.word);
    // A null pointer is turned into the empty string before the name is read, which lets one
    // comparison serve both kinds of case.
    EXPECT_EQ(suggestion == nullptr ? std::string() : std::string(suggestion->name), c.suggestion);
    const std::string message = unknownCommandMessage(c.word);
    if (c.suggestion.empty()) {
        // Starts at the quote that closes the typed word, so the check does not depend on how the
        // message writes the word's bytes. For the empty word the message has '' and the second
        // quote is the one found, as a space must follow it.
        EXPECT_EQ(message.substr(message.find("' ")), "' (help lists the commands)") << message;
    } else {
        // For "apend" the text compared is "'; did you mean 'append'?", from the closing quote to
        // the end, so nothing may follow the question mark.
        EXPECT_EQ(message.substr(message.find("'; ")), "'; did you mean '" + c.suggestion + "'?") << message;
    }
}

// Words that the edit distance alone would not lead to their command: "exit" is two substitutions
// from "quit", and a word of four bytes is allowed one edit. "INSERT" and "Exit" need the meaning
// words to match in any case of letters.
INSTANTIATE_TEST_SUITE_P(
    ByMeaning, Suggestions,
    ::testing::Values(SuggestionCase{"insert", "insert", "append"}, SuggestionCase{"add", "add", "append"},
                      SuggestionCase{"put", "put", "append"}, SuggestionCase{"delete", "delete", "removeTree"},
                      SuggestionCase{"remove", "remove", "removeTree"}, SuggestionCase{"erase", "erase", "removeTree"},
                      SuggestionCase{"del", "del", "removeTree"}, SuggestionCase{"find", "find", "isIn"},
                      SuggestionCase{"contains", "contains", "isIn"}, SuggestionCase{"search", "search", "isIn"},
                      SuggestionCase{"has", "has", "isIn"}, SuggestionCase{"level", "level", "ord"},
                      SuggestionCase{"depth", "depth", "ord"}, SuggestionCase{"size", "size", "card"},
                      SuggestionCase{"count", "count", "card"}, SuggestionCase{"len", "len", "card"},
                      SuggestionCase{"tall", "tall", "height"}, SuggestionCase{"levels", "levels", "height"},
                      SuggestionCase{"print", "print", "output"}, SuggestionCase{"show", "show", "output"},
                      SuggestionCase{"draw", "draw", "output"}, SuggestionCase{"display", "display", "output"},
                      SuggestionCase{"balance", "balance", "sortToBalance"},
                      SuggestionCase{"clear", "clear", "destroyTree"}, SuggestionCase{"reset", "reset", "destroyTree"},
                      SuggestionCase{"exit", "exit", "quit"}, SuggestionCase{"UpperCase", "INSERT", "append"},
                      SuggestionCase{"MixedCase", "Exit", "quit"}),
    treelib_test::labelOf);

// The length of the typed word, not of the command, sets how many edits are allowed. "apnd" has
// four bytes and may be one edit away, but "append" is two; "crads" has five, so a swap and a
// deletion may lead to "card". "cord" is one edit from both "ord" and "card", and the earlier
// command wins. "insrt" is one edit from "insert", but a meaning word must match whole.
INSTANTIATE_TEST_SUITE_P(NearMisses, Suggestions,
                         ::testing::Values(SuggestionCase{"WrongCaseOnly", "DESTROYTREE", "destroyTree"},
                                           SuggestionCase{"OneLetterMissing", "apend", "append"},
                                           SuggestionCase{"TwoLettersMissing", "apnd", ""},
                                           SuggestionCase{"TwoEditsOfALongName", "sortToBalanse!", "sortToBalance"},
                                           SuggestionCase{"ThreeEditsOfALongName", "sortToBalanse!!", ""},
                                           SuggestionCase{"Swapped", "outptu", "output"},
                                           SuggestionCase{"SwappedShort", "odr", "ord"},
                                           SuggestionCase{"SwappedInHeight", "heigth", "height"},
                                           SuggestionCase{"ShortOneEdit", "car", "card"},
                                           SuggestionCase{"ShortTwoEdits", "cr", ""},
                                           SuggestionCase{"FiveBytesTwoEdits", "crads", "card"},
                                           SuggestionCase{"FourBytesSwapped", "qiut", "quit"},
                                           SuggestionCase{"FourBytesTwoSubstitutions", "quxx", ""},
                                           SuggestionCase{"TieGoesToTheEarlierCommand", "cord", "ord"},
                                           SuggestionCase{"NearAMeaningWordIsNotEnough", "insrt", ""}),
                         treelib_test::labelOf);

// A shared beginning does not count: "mem" starts "memcount" but is five insertions away, and
// "sortToMiddle" has its first six bytes in common with "sortToBalance". The empty word is allowed
// one edit and still reaches no command.
INSTANTIATE_TEST_SUITE_P(FarWords, Suggestions,
                         ::testing::Values(SuggestionCase{"Empty", "", ""}, SuggestionCase{"OneLetter", "x", ""},
                                           SuggestionCase{"Mem", "mem", ""}, SuggestionCase{"Xyzzy", "xyzzy", ""},
                                           SuggestionCase{"Bytes", "\x01\xFF", ""},
                                           SuggestionCase{"Bogus", "bogus", ""},
                                           SuggestionCase{"SortToMiddle", "sortToMiddle", ""},
                                           SuggestionCase{"LongWord", std::string(100, 'a'), ""}),
                         treelib_test::labelOf);

// Repeats the words of the ByMeaning cases by hand, so a new meaning word has to be added in both
// places. Here any command will do; which one it is gets checked there.
TEST(Suggestions, EveryMeaningNamesACommandThatExists) {
    for (const char* word : {"insert", "add",     "put",     "delete", "remove", "erase", "del",  "find",  "contains",
                             "search", "has",     "level",   "depth",  "size",   "count", "len",  "print", "show",
                             "draw",   "display", "balance", "clear",  "reset",  "exit",  "tall", "levels"}) {
        EXPECT_NE(suggestedCommand(word), nullptr) << word;
    }
}

// Four and five are the two sides of the step. The value for 100 shows that the allowance stays at
// two for long words.
TEST(Suggestions, TheAllowedEditsGrowFromOneToTwoAfterFourBytes) {
    EXPECT_EQ(allowedEdits(0), 1U);
    EXPECT_EQ(allowedEdits(4), 1U);
    EXPECT_EQ(allowedEdits(5), 2U);
    EXPECT_EQ(allowedEdits(100), 2U);
}

TEST(Suggestions, AWordAsLongAsTheLongestNameAndItsEditsIsStillSuggested) {
    // "removePartTree" is the longest name (14 bytes): 16 bytes are two
    // insertions away from it, 17 three.
    EXPECT_EQ(nearestCommand("removePartTree"), findCommand("removePartTree"));
    // One x in front and one behind make the two insertions, so a cutoff by length must still let
    // 14 + 2 = 16 bytes through. Pointers are compared, which needs both functions to return
    // entries of the same table.
    EXPECT_EQ(nearestCommand("xremovePartTreex"), findCommand("removePartTree"));
    EXPECT_EQ(nearestCommand("xremovePartTreexx"), nullptr);
}

// Two words and the distance between them.
struct DistanceCase {
    const char* label;
    // A std::string and not a C string, since some words hold a zero byte and are built with an
    // explicit length.
    std::string a;
    std::string b;
    // An insertion, a deletion, a substitution and a swap of two neighbours count one each.
    std::size_t distance;
};

class EditDistance : public ::testing::TestWithParam<DistanceCase> {};

// Each pair is measured only in the order given, so a case that matters both ways is listed twice.
TEST_P(EditDistance, IsTheFewestEditsIgnoringAsciiCase) {
    const DistanceCase& c = GetParam();
    EXPECT_EQ(editDistanceIgnoreCase(c.a, c.b), c.distance);
}

// The greatest length the cases give the second word; the first may be longer, up to 200 bytes.
const std::string k63(63, 'a');

// "@" and "`" differ by 0x20, as "A" and "a" do, and so do "[" and "{" and the bytes 0xC4 and
// 0xE4: folding by that bit alone would wrongly give 0. "ca" to "abc" is 3, because swapping to
// "ac" and then putting "b" between the swapped letters would edit them again. For 200 times "z"
// against "card", 4 substitutions and 196 deletions make 200.
INSTANTIATE_TEST_SUITE_P(
    Pairs, EditDistance,
    ::testing::Values(DistanceCase{"BothEmpty", "", "", 0}, DistanceCase{"FromEmpty", "", "abc", 3},
                      DistanceCase{"ToEmpty", "abcd", "", 4}, DistanceCase{"Same", "card", "card", 0},
                      DistanceCase{"CaseFolded", "CaRd", "cArD", 0},
                      DistanceCase{"AllCapitals", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz", 0},
                      DistanceCase{"AtBeforeA", "@", "`", 1}, DistanceCase{"BracketAfterZ", "[", "{", 1},
                      DistanceCase{"Latin1NotFolded", "\xC4", "\xE4", 1},
                      DistanceCase{"Substitution", "cord", "card", 1}, DistanceCase{"Insertion", "crd", "card", 1},
                      DistanceCase{"Deletion", "caard", "card", 1}, DistanceCase{"SwapOfNeighbours", "acrd", "card", 1},
                      DistanceCase{"SwapAtTheEnd", "cadr", "card", 1}, DistanceCase{"SwapWithCase", "ACrd", "card", 1},
                      DistanceCase{"TwoSwaps", "acdr", "card", 2}, DistanceCase{"SwapIsNotEditedAgain", "ca", "abc", 3},
                      DistanceCase{"Rotation", "abc", "bca", 2}, DistanceCase{"KittenSitting", "kitten", "sitting", 3},
                      DistanceCase{"Disjoint", "xyz", "abcd", 4}, DistanceCase{"LongestSecondWord", k63, k63, 0},
                      DistanceCase{"LongestSecondWordOneOff", k63, std::string(62, 'a') + "b", 1},
                      DistanceCase{"LongestSecondWordFromEmpty", "", std::string(63, 'x'), 63},
                      DistanceCase{"LongerFirstWord", std::string(70, 'a'), k63, 7},
                      DistanceCase{"LongFirstWordFarAway", std::string(200, 'z'), "card", 200}),
    treelib_test::labelOf);

// The swap of two neighbours where the words begin and end, in the longest
// second word, and with the byte 0, which nothing before the first byte of
// a word may stand for.
INSTANTIATE_TEST_SUITE_P(
    Swaps, EditDistance,
    ::testing::Values(
        DistanceCase{"NoSwapBeforeTheFirstByte", "a", std::string("xa\0", 3), 2},
        DistanceCase{"NoSwapBeforeTheFirstByteOfTheSecondWord", std::string("xa\0", 3), "a", 2},
        DistanceCase{"SwapOfTheByteZeroAtTheStart", std::string("\0a", 2), std::string("a\0", 2), 1},
        DistanceCase{"SwapOfTheFirstTwo", "ba", "ab", 1},
        DistanceCase{"SwapAtTheStartOfTheLongestWord", "ba" + std::string(61, 'c'), "ab" + std::string(61, 'c'), 1},
        DistanceCase{"SwapAtTheEndOfTheLongestWord", std::string(61, 'c') + "ba", std::string(61, 'c') + "ab", 1},
        DistanceCase{"LongerFirstWordWithASwapAtTheEnd", std::string(62, 'c') + "ba", std::string(61, 'c') + "ab", 2}),
    treelib_test::labelOf);

// A word that is a view into a longer text: the byte before it is not its.
TEST(EditDistance, ReadsNoByteBeforeEitherWord) {
    // Taking substr of a view copies nothing, so the "x" really lies in memory just before the
    // shorter word.
    const std::string_view text = "xabc";
    EXPECT_EQ(editDistanceIgnoreCase(text.substr(1), text), 1U);
    EXPECT_EQ(editDistanceIgnoreCase(text, text.substr(1)), 1U);
    // The view is "ab", with "x" before it and "c" after it instead of a zero byte; one swap gives
    // "ba" only if neither neighbour is counted.
    EXPECT_EQ(editDistanceIgnoreCase(text.substr(1, 2), "ba"), 1U);
    // The same pair with the arguments exchanged, so that each parameter in turn is the view into
    // the longer text.
    EXPECT_EQ(editDistanceIgnoreCase("ba", text.substr(1, 2)), 1U);
}

}  // namespace
}  // namespace treeshell
