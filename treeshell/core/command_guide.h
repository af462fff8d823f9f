// The texts that explain treeshell to a learner, in English and German:
// one paragraph for each command (what it does to the tree, a tiny
// example, its cost in the tree's height), what the page's card and
// memcount figures mean, and what every tree here has in common: one copy
// of each, for help at the terminal and for the page.
//
// The texts come from the catalogs (texts.h): the keys guide.COMMAND and
// topic.*. Every text is plain UTF-8, lines of at most kGuideColumns characters
// joined by '\n', without a newline at the end. A command's text has three
// paragraphs, each beginning a line: what it does, then "Example:" and
// "Cost:" ("Beispiel:" and "Aufwand:" in German).
#ifndef TREESHELL_CORE_COMMAND_GUIDE_H
#define TREESHELL_CORE_COMMAND_GUIDE_H

#include <cstddef>
#include <span>
#include <string_view>

#include "treeshell/core/texts.h"

namespace treeshell {

// The widest line of any text, in characters: what a terminal shows
// without wrapping, as help prints them.
inline constexpr std::size_t kGuideColumns = 78;

// One command explained, a row of the table that commandGuides() gives:
// the texts of the guide its row in commands() names.
struct CommandGuide {
    std::string_view command;  // the command's name, as commands() has it
    std::string_view english;  // the text in English
    std::string_view german;   // the same text in German
};

// What the page shows beside the tree, explained by a text of its own.
enum class GuideTopic {
    kCard,            // the card figure: the number of names
    kMemcount,        // the memcount figure: the heap blocks, two a name
    kAboutTheseTrees  // the panel "About these trees": order, spelling, levels
};

// One topic explained, a row of the table of topics: the catalog's texts
// of the topic's key.
struct TopicGuide {
    GuideTopic topic;          // what the text explains
    std::string_view english;  // the text in English
    std::string_view german;   // the same text in German
};

// Every command's text, in the order of commands(): one row each.
[[nodiscard]] std::span<const CommandGuide> commandGuides();

// The text for the command called exactly `command` (letter case counts,
// as for findCommand), or null when there is none.
[[nodiscard]] const CommandGuide* findGuide(std::string_view command);

// The text of `guide` in `language`.
[[nodiscard]] std::string_view guideText(const CommandGuide& guide, Language language);

// Every topic's text, in the order of GuideTopic.
[[nodiscard]] std::span<const TopicGuide> topicGuides();

// The text that explains `topic` in `language`.
[[nodiscard]] std::string_view topicText(GuideTopic topic, Language language);

}  // namespace treeshell

#endif  // TREESHELL_CORE_COMMAND_GUIDE_H
