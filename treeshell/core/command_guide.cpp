/*
 * Two tables, one row a command and one row a topic, pair the English and German texts that text()
 * finds in the catalogs, and the lookups answer from them or from the key array. Each table is a
 * function-local static, built on first use and then unchanged, so the spans and pointers handed
 * out stay good until the program ends. The rows hold views of the texts, not copies.
 */
#include "treeshell/core/command_guide.h"

#include <array>
#include <cstddef>
#include <vector>

#include "treeshell/core/commands.h"

namespace treeshell {
namespace {

// Each topic's key in the catalogs, in the order of GuideTopic.
constexpr std::array kTopicKeys{TextKey::topic_card, TextKey::topic_memcount, TextKey::topic_about_these_trees};
// The size comes from the value of kAboutTheseTrees, so that enumerator has to stay the last of
// GuideTopic.
static_assert(kTopicKeys.size() == static_cast<std::size_t>(GuideTopic::kAboutTheseTrees) + 1,
              "every GuideTopic needs its key");

// A row of each command's guide, in the order of commands().
const std::vector<CommandGuide>& guideRows() {
    static const std::vector<CommandGuide> rows = [] {
        std::vector<CommandGuide> built;
        for (const Command& command : commands()) {
            built.push_back(CommandGuide{.command = command.name,
                                         .english = text(command.guide, Language::kEnglish),
                                         .german = text(command.guide, Language::kGerman)});
        }
        return built;
    }();
    return rows;
}

// A row of each topic's texts, in the order of GuideTopic.
const std::array<TopicGuide, kTopicKeys.size()>& topicRows() {
    static const std::array<TopicGuide, kTopicKeys.size()> rows = [] {
        std::array<TopicGuide, kTopicKeys.size()> built{};
        for (std::size_t index = 0; index < kTopicKeys.size(); ++index) {
            built[index] = TopicGuide{.topic = static_cast<GuideTopic>(index),
                                      .english = text(kTopicKeys[index], Language::kEnglish),
                                      .german = text(kTopicKeys[index], Language::kGerman)};
        }
        return built;
    }();
    return rows;
}

}  // namespace

std::span<const CommandGuide> commandGuides() { return guideRows(); }

const CommandGuide* findGuide(std::string_view command) {
    const Command* named = findCommand(command);
    // The distance from the start of commands() is also the row's index here, as guideRows() adds
    // one row a command in that order: the third command gives 2, so rows[2].
    return named != nullptr ? &guideRows()[static_cast<std::size_t>(named - commands().data())] : nullptr;
}

std::string_view guideText(const CommandGuide& guide, Language language) {
    return language == Language::kGerman ? guide.german : guide.english;
}

std::span<const TopicGuide> topicGuides() { return topicRows(); }

std::string_view topicText(GuideTopic topic, Language language) {
    // at() throws std::out_of_range for a value that is no GuideTopic.
    return text(kTopicKeys.at(static_cast<std::size_t>(topic)), language);
}

}  // namespace treeshell
