// The learner's texts: a guide for every command in both languages, every
// line short enough for a terminal, the captions' placeholders the same in
// both languages, and formatCaption filling them.
#include "treeshell/core/command_guide.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "test_names.h"
#include "treeshell/core/commands.h"
#include "treeshell/core/step_captions.h"

namespace treeshell {
namespace {

// Whether `text` holds `word` as a whole word: not inside a longer run of
// letters, digits or underscores.
bool holdsWord(std::string_view text, std::string_view word) {
    // The cast matters because isalnum is undefined for a negative char, which a byte of a UTF-8
    // letter can be where char is signed.
    const auto isWordByte = [](char byte) {
        return std::isalnum(static_cast<unsigned char>(byte)) != 0 || byte == '_';
    };
    // After a rejected hit the search goes on one byte further, not behind the hit, so no later
    // one is skipped. For "ord" in "word ord" the hit at 1 fails because of the 'w' before it, and
    // the one at 5 is whole.
    for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        const std::size_t end = at + word.size();
        // The tests for the text's two ends come first, so that neither index leaves the text.
        if ((at == 0 || !isWordByte(text[at - 1])) && (end == text.size() || !isWordByte(text[end]))) {
            return true;
        }
    }
    return false;
}

// The tests that loop over this check a language only when it is listed here.
constexpr Language kLanguages[] = {Language::kEnglish, Language::kGerman};

// Used for failure traces only; whatever is not kGerman reads "English".
const char* languageName(Language language) { return language == Language::kGerman ? "German" : "English"; }

// The characters of `line` when it is valid UTF-8, or nothing when it is not.
std::optional<std::size_t> charactersOf(std::string_view line) {
    std::size_t characters = 0;
    // One round is one character: the loop header counts it, and the body moves `at` by the bytes
    // it takes.
    for (std::size_t at = 0; at < line.size(); ++characters) {
        const auto lead = static_cast<unsigned char>(line[at]);
        // The lead byte's top bits give the length: 0xxxxxxx one byte, 110xxxxx two, 1110xxxx
        // three. 0xC3 shifted right by 5 is 6, so two bytes. Other leads, a continuation byte
        // among them, give 0 and end the count with nothing.
        const std::size_t length = lead < 0x80U ? 1 : (lead >> 5U) == 0x6U ? 2 : (lead >> 4U) == 0xEU ? 3 : 0;
        // A sequence cut off by the end of the line is refused here, before the loop below would
        // read past it.
        if (length == 0 || at + length > line.size()) {
            return std::nullopt;
        }
        for (std::size_t next = at + 1; next < at + length; ++next) {
            // Each byte after the lead must be 10xxxxxx, which is 2 once shifted right by 6. So
            // "\xC3\xA4" passes, as 0xA4 gives 2, and counts as one character.
            if ((static_cast<unsigned char>(line[next]) >> 6U) != 0x2U) {
                return std::nullopt;
            }
        }
        at += length;
    }
    return characters;
}

// The lines of `text`, split at '\n'.
std::vector<std::string_view> linesOf(std::string_view text) {
    // The views point into `text`, so its characters must outlive the result.
    std::vector<std::string_view> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        // The last piece has no '\n' behind it and runs to the end, even when it is empty:
        // "a\nb\n" gives "a", "b" and "". Callers that check printed output have to drop its final
        // newline first.
        lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            return lines;
        }
        start = end + 1;
    }
}

// What is wrong with `text` as help prints it, or "" when nothing is:
// invalid UTF-8, a control character, an empty or blank-ended line, a
// line wider than kGuideColumns.
std::string textProblem(std::string_view text) {
    // Tested apart because linesOf gives one empty line for an empty text, which would be reported
    // less clearly.
    if (text.empty()) {
        return "no text";
    }
    // The first problem of the first bad line is returned, with the line itself, so that the
    // failed comparison with "" shows what to mend.
    for (const std::string_view line : linesOf(text)) {
        const std::optional<std::size_t> characters = charactersOf(line);
        if (!characters) {
            return "not UTF-8: " + std::string(line);
        }
        // The width is counted in characters, not bytes, so a German line is not charged twice for
        // an umlaut.
        if (*characters > kGuideColumns) {
            return std::to_string(*characters) + " columns: " + std::string(line);
        }
        // The test for an empty line has to stay first: back() of an empty view is undefined.
        if (line.empty() || line.back() == ' ') {
            return "an empty line or one ending in a blank: '" + std::string(line) + "'";
        }
        // A '\n' cannot turn up here, since the lines were split at it; a tab, a carriage return
        // or a delete byte is caught.
        for (const char byte : line) {
            if (static_cast<unsigned char>(byte) < 0x20U || byte == 0x7F) {
                return "a control character in: " + std::string(line);
            }
        }
    }
    return "";
}

// The words that begin a command's example and cost paragraphs.
struct ParagraphWords {
    // Both words end in a colon and a blank and are matched byte for byte, so a heading reworded
    // in the guides has to be reworded here too.
    Language language;
    std::string_view example;
    std::string_view cost;
};
constexpr ParagraphWords kParagraphWords[] = {
    {.language = Language::kEnglish, .example = "Example: ", .cost = "Cost: "},
    {.language = Language::kGerman, .example = "Beispiel: ", .cost = "Aufwand: "},
};

TEST(CommandGuide, EveryCommandHasItsRowInTheOrderOfTheCommands) {
    const std::span<const Command> all = commands();
    const std::span<const CommandGuide> guides = commandGuides();
    // Stops the test on a mismatch, as the loop below indexes both tables by the same number.
    ASSERT_EQ(guides.size(), all.size());
    for (std::size_t index = 0; index < all.size(); ++index) {
        EXPECT_EQ(guides[index].command, all[index].name) << "row " << index;
        // Addresses are compared, so findGuide has to return the table's own row. A name listed in
        // two rows fails as well, because one lookup cannot give both addresses.
        EXPECT_EQ(findGuide(all[index].name), &guides[index]) << all[index].name;
    }
}

// A miss is a null pointer, whether the name differs in letter case, is cut short or is empty.
TEST(CommandGuide, FindsOnlyTheExactName) {
    EXPECT_EQ(findGuide("APPEND"), nullptr);
    EXPECT_EQ(findGuide("appen"), nullptr);
    EXPECT_EQ(findGuide(""), nullptr);
}

TEST(CommandGuide, EachTextHasWhatItDoesAnExampleOfTheCommandAndItsCost) {
    for (const CommandGuide& guide : commandGuides()) {
        // Catches a row whose German is still a copy of its English.
        EXPECT_NE(guide.english, guide.german) << guide.command;
        for (const ParagraphWords& words : kParagraphWords) {
            const std::string_view text = guideText(guide, words.language);
            SCOPED_TRACE(std::string(guide.command) + " in " + languageName(words.language));
            EXPECT_EQ(textProblem(text), "");
            // The three paragraphs in order, each beginning a line, and
            // the example using the command itself.
            const std::size_t example = text.find("\n" + std::string(words.example));
            const std::size_t cost = text.find("\n" + std::string(words.cost));
            // These two must stop the test: substr below throws when it is asked to start at npos.
            ASSERT_NE(example, std::string_view::npos) << text;
            ASSERT_NE(cost, std::string_view::npos) << text;
            // The position found is that of the '\n' before the heading, so more than 0 means that
            // some text comes before the example.
            EXPECT_LT(0U, example);
            EXPECT_LT(example, cost);
            // From the newline before the example up to the one before the cost. The command's
            // name must be in this piece; a mention in the other paragraphs does not count.
            const std::string exampleParagraph(text.substr(example, cost - example));
            EXPECT_TRUE(holdsWord(exampleParagraph, guide.command)) << exampleParagraph;
        }
    }
}

TEST(CommandGuide, EachTopicHasItsRowAndTextsInBothLanguages) {
    const GuideTopic topics[] = {GuideTopic::kCard, GuideTopic::kMemcount, GuideTopic::kAboutTheseTrees};
    // A topic added to the table fails here until it is listed above and so gets the checks below.
    ASSERT_EQ(topicGuides().size(), std::size(topics));
    for (const GuideTopic topic : topics) {
        // The topic's number is its index in the table, so the rows must stand in the order of the
        // enumerators; the next line checks that.
        const TopicGuide& row = topicGuides()[static_cast<std::size_t>(topic)];
        EXPECT_EQ(row.topic, topic);
        EXPECT_NE(row.english, row.german);
        for (const Language language : kLanguages) {
            SCOPED_TRACE(std::string("topic ") + std::to_string(static_cast<int>(topic)) + " in " +
                         languageName(language));
            EXPECT_EQ(topicText(topic, language), language == Language::kGerman ? row.german : row.english);
            EXPECT_EQ(textProblem(topicText(topic, language)), "");
        }
    }
    // The figures' texts begin with the figure they explain, as the page
    // shows it.
    for (const Language language : kLanguages) {
        // 6 and 10 are the lengths of "card: " and "memcount: "; a changed prefix needs its length
        // changed too.
        EXPECT_EQ(topicText(GuideTopic::kCard, language).substr(0, 6), "card: ");
        EXPECT_EQ(topicText(GuideTopic::kMemcount, language).substr(0, 10), "memcount: ");
    }
}

// The placeholder numbers of `text`, as the test reads "{N}", and the
// text's stray braces (any '{' or '}' outside a placeholder).
struct PlaceholderUse {
    // A set, so a placeholder used twice counts once, and the order in which a language uses them
    // does not matter.
    std::set<int> numbers;
    bool strayBrace = false;
};

PlaceholderUse placeholdersOf(std::string_view text) {
    PlaceholderUse use;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '{' && text[at] != '}') {
            continue;
        }
        // "{N}" or "{NN}" with N a digit and the first not 0.
        std::size_t digits = 0;
        // A '}' met here leaves `digits` at 0 and so counts as stray. At most two digits are
        // taken: "{17}" gives 2, while "{123}" finds '3' where the closing brace should be and is
        // stray.
        while (text[at] == '{' && digits < 2 && at + 1 + digits < text.size() &&
               std::isdigit(static_cast<unsigned char>(text[at + 1 + digits])) != 0) {
            ++digits;
        }
        const std::size_t close = at + 1 + digits;
        if (digits > 0 && text[at + 1] != '0' && close < text.size() && text[close] == '}') {
            // With one or two digits, stoi can neither fail nor overflow.
            use.numbers.insert(std::stoi(std::string(text.substr(at + 1, digits))));
            // Moves onto the closing brace, and the loop's own step goes past it; otherwise that
            // brace would be counted as stray.
            at = close;
        } else {
            use.strayBrace = true;
        }
    }
    return use;
}

TEST(StepCaptions, EveryKindHasOneLineInBothLanguagesWithTheSamePlaceholders) {
    const std::span<const StepCaption> captions = stepCaptions();
    ASSERT_FALSE(captions.empty());
    for (std::size_t index = 0; index < captions.size(); ++index) {
        const StepCaption& caption = captions[index];
        SCOPED_TRACE(std::string(caption.english));
        // A caption's place in the table is the number of its kind, so a new kind needs its row at
        // the same position.
        EXPECT_EQ(static_cast<std::size_t>(caption.kind), index);
        EXPECT_NE(caption.english, caption.german);
        EXPECT_EQ(captionTemplate(caption.kind, Language::kEnglish), caption.english);
        EXPECT_EQ(captionTemplate(caption.kind, Language::kGerman), caption.german);
        const PlaceholderUse english = placeholdersOf(caption.english);
        const PlaceholderUse german = placeholdersOf(caption.german);
        EXPECT_EQ(english.numbers, german.numbers) << caption.german;
        EXPECT_FALSE(english.strayBrace);
        EXPECT_FALSE(german.strayBrace) << caption.german;
        // Numbered from 1 without a gap, so that the n-th argument is {n}.
        if (!english.numbers.empty()) {
            // The numbers are distinct and at least 1, so the greatest equals their count only
            // when none is left out: {1, 2, 4} has 4 against 3.
            EXPECT_EQ(*english.numbers.rbegin(), static_cast<int>(english.numbers.size()));
        }
        for (const Language language : kLanguages) {
            const std::string_view text = captionTemplate(caption.kind, language);
            // Needed besides textProblem, which accepts a text of several lines.
            EXPECT_EQ(text.find('\n'), std::string_view::npos) << text;
            EXPECT_EQ(textProblem(text), "") << text;
        }
    }
}

TEST(StepCaptions, FormatFillsEveryPlaceholderOfEveryKind) {
    // Distinct marks, none part of another, so that each can be found again in the filled caption.
    // A template with a placeholder above {5} would keep it and fail below, until an argument is
    // added here.
    const std::vector<std::string> arguments = {"<a1>", "<a2>", "<a3>", "<a4>", "<a5>"};
    for (const StepCaption& caption : stepCaptions()) {
        for (const Language language : kLanguages) {
            const std::string_view text = captionTemplate(caption.kind, language);
            const std::string filled = formatCaption(caption.kind, language, arguments);
            SCOPED_TRACE(filled);
            EXPECT_TRUE(placeholdersOf(filled).numbers.empty());
            // What is left once each argument is put back as its
            // placeholder is the template itself.
            std::string restored = filled;
            for (std::size_t number = 1; number <= arguments.size(); ++number) {
                const std::string& argument = arguments[number - 1];
                // The search resumes where the placeholder was put back. That holds no '<', so the
                // same place cannot match again and the loop ends.
                for (std::size_t at = restored.find(argument); at != std::string::npos;
                     at = restored.find(argument, at)) {
                    restored.replace(at, argument.size(), "{" + std::to_string(number) + "}");
                }
            }
            EXPECT_EQ(restored, text);
        }
    }
}

// One caption as formatCaption gives it.
struct FormatCase {
    // Names the case in the test's output.
    const char* label;
    StepKind kind;
    Language language;
    std::vector<std::string> arguments;
    std::string caption;
};

// GoogleTest finds this by argument-dependent lookup and prints the label in place of the bytes of
// the struct.
void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.label; }

class FormatCaption : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatCaption, GivesTheCaption) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(formatCaption(c.kind, c.language, c.arguments), c.caption);
}

// The umlaut is written as its two UTF-8 bytes. A hex escape takes in every hex digit after it:
// "\xA4ndert" works because 'n' is none, but a letter from a to f there would need the literal
// split.
INSTANTIATE_TEST_SUITE_P(Steps, FormatCaption,
                         ::testing::Values(FormatCase{"LeftInEnglish",
                                                      StepKind::kCompareGoLeft,
                                                      Language::kEnglish,
                                                      {"Mila", "Theo"},
                                                      "Mila < Theo: left"},
                                           FormatCase{"LeftInGerman",
                                                      StepKind::kCompareGoLeft,
                                                      Language::kGerman,
                                                      {"Mila", "Theo"},
                                                      "Mila < Theo: Es geht links weiter."},
                                           FormatCase{"LeafInEnglish",
                                                      StepKind::kNewLeftChild,
                                                      Language::kEnglish,
                                                      {"Mila", "Otto"},
                                                      "Mila becomes the left child of Otto"},
                                           FormatCase{"LeafInGerman",
                                                      StepKind::kNewLeftChild,
                                                      Language::kGerman,
                                                      {"Mila", "Otto"},
                                                      "Mila wird das linke Kind von Otto."},
                                           FormatCase{"UmlautAsUtf8",
                                                      StepKind::kAlreadyThereAs,
                                                      Language::kGerman,
                                                      {"mila", "Mila"},
                                                      "mila ist schon als Mila im Baum: Es \xC3\xA4ndert sich nichts."},
                                           FormatCase{"OnePlaceholderTwice",
                                                      StepKind::kRemoveSubtreeLeaf,
                                                      Language::kEnglish,
                                                      {"Zoe"},
                                                      "Zoe is a leaf: only Zoe goes"},
                                           FormatCase{"NumbersInTheirPlaces",
                                                      StepKind::kRebuildSummary,
                                                      Language::kEnglish,
                                                      {"100000", "Aaron", "Zoe", "17"},
                                                      "100000 names, Aaron to Zoe, rebuilt: height 17"}),
                         treelib_test::labelOf);

// What formatCaption does when arguments and placeholders do not match. An argument's text is not
// filled in again: the "{2}" given as first argument stays, while the template's own {2} becomes
// Anna. A placeholder without an argument is left as it is, and arguments without a placeholder
// are dropped.
INSTANTIATE_TEST_SUITE_P(
    Arguments, FormatCaption,
    ::testing::Values(
        FormatCase{"PlaceholderInAnArgumentStays",
                   StepKind::kCompareGoRight,
                   Language::kEnglish,
                   {"{2}", "Anna"},
                   "{2} > Anna: right"},
        FormatCase{"MissingArgumentLeavesThePlaceholder",
                   StepKind::kCompareGoRight,
                   Language::kEnglish,
                   {"Theo"},
                   "Theo > {2}: right"},
        FormatCase{"ExtraArgumentsUnused",
                   StepKind::kUndo,
                   Language::kEnglish,
                   {"append Mila Theo", "Lina"},
                   "undo takes back: append Mila Theo"},
        FormatCase{"EmptyArgument", StepKind::kFound, Language::kGerman, {"", ""}, " = : Der Name ist gefunden."},
        FormatCase{"NoArguments", StepKind::kDestroyEmptyTree, Language::kGerman, {}, "Der Baum ist schon leer."}),
    treelib_test::labelOf);

// ---- Help in German ---------------------------------------------------------

// What `write` prints, as text.
template <typename Write>
std::string printedBy(Write write) {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    write(out);
    // Must come before the buffer is read: open_memstream sets `buffer` and `size` only when the
    // stream is flushed or closed. Closing leaves the buffer to the caller, who frees it once it
    // is copied.
    std::fclose(out);
    std::string printed(buffer, size);
    std::free(buffer);  // NOLINT(cppcoreguidelines-no-malloc): open_memstream's buffer
    return printed;
}

// The lines of German help that are also lines of the English help: none
// but the lines that are only a usage line or a command's name, or a line of
// a drawing ("|--" after blanks), which stay as typed in every language.
std::vector<std::string> englishLinesOf(const std::string& german, const std::string& english) {
    // The transparent std::less<> lets `contains` look up a string_view without building a string
    // for it.
    std::set<std::string, std::less<>> englishLines;
    for (const std::string_view line : linesOf(english)) {
        englishLines.emplace(line);
    }
    std::set<std::string, std::less<>> typed;
    for (const Command& command : commands()) {
        typed.emplace(command.name);
        typed.insert(usageLine(command));
    }
    std::vector<std::string> found;
    for (const std::string_view line : linesOf(german)) {
        const std::size_t start = line.find_first_not_of(' ');
        // A line of blanks only, or an empty one, has no start; the test for npos keeps substr
        // from throwing on it.
        const bool drawing = start != std::string_view::npos && line.substr(start).starts_with("|--");
        // Empty lines are passed over because both texts have them, at least the one after their
        // final newline.
        if (!line.empty() && englishLines.contains(line) && !typed.contains(line) && !drawing) {
            found.emplace_back(line);
        }
    }
    // The lines themselves are returned rather than a yes or no, so that a failed comparison with
    // the empty list names them.
    return found;
}

TEST(GermanHelp, EveryCommandsHelpIsGermanFromItsFirstLineToItsLast) {
    for (const Command& command : commands()) {
        const std::string english =
            printedBy([&command](std::FILE* out) { writeCommandHelp(command, out, Language::kEnglish); });
        const std::string german =
            printedBy([&command](std::FILE* out) { writeCommandHelp(command, out, Language::kGerman); });
        EXPECT_EQ(englishLinesOf(german, english), std::vector<std::string>{}) << german;
        // rfind from position 0 can match only there, so this asks whether the help begins with
        // the usage line and a colon.
        EXPECT_EQ(german.rfind(usageLine(command) + ": ", 0), 0U) << german;
        // The final newline is cut off, as linesOf would make an empty last line of it. For empty
        // help the length wraps round to npos, the piece is empty, and textProblem says "no text".
        EXPECT_EQ(textProblem(german.substr(0, german.size() - 1)), "") << german;
    }
}

TEST(GermanHelp, TheListOfCommandsIsGerman) {
    const std::string english = printedBy([](std::FILE* out) { writeCommandList(out, Language::kEnglish); });
    const std::string german = printedBy([](std::FILE* out) { writeCommandList(out, Language::kGerman); });
    EXPECT_EQ(englishLinesOf(german, english), std::vector<std::string>{}) << german;
    EXPECT_EQ(textProblem(german.substr(0, german.size() - 1)), "") << german;
}

// Messages and notes in German: an argument error keeps the command and its
// usage line as typed and says the rest in German.
TEST(GermanHelp, ArgumentErrorsAndUnknownCommandsSpeakTheLanguage) {
    // The parsed line has three words, the command and two names, and the messages below count
    // only the names: "got 2".
    LineParser words;
    ASSERT_FALSE(words.parse("isIn a b"));
    const Command* isIn = findCommand("isIn");
    ASSERT_NE(isIn, nullptr);
    EXPECT_EQ(argumentError(*isIn, words, Language::kGerman),
              "falsche Anzahl von W\u00f6rtern: 'isIn' nimmt genau einen NAME, bekam aber 2 (Aufruf: isIn NAME)");
    // Without a language the message is in English.
    EXPECT_EQ(argumentError(*isIn, words),
              "wrong number of words: 'isIn' takes exactly one NAME, got 2 (usage: isIn NAME)");
    // "apend" is close enough to a command to get a suggestion; "zzzzzz" is not, and its message
    // points to help instead.
    EXPECT_EQ(unknownCommandMessage("apend", Language::kGerman), "unbekannter Befehl 'apend'; meinst du 'append'?");
    EXPECT_EQ(unknownCommandMessage("zzzzzz", Language::kGerman),
              "unbekannter Befehl 'zzzzzz' (help listet die Befehle auf)");
}

}  // namespace
}  // namespace treeshell
