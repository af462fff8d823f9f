#include "treeshell/core/suggestions.h"

#include <algorithm>

#include "treeshell/core/edit_distance.h"

namespace treeshell {
namespace {

// Up to this length a word counts as short and may be one edit away.
constexpr std::size_t kShortWord = 4;

// The length of the longest command name. (A plain loop: the libc++ of
// the web build has no std::ranges::max.)
std::size_t longestCommandName() {
    static const std::size_t longest = [] {
        std::size_t length = 0;
        for (const Command& command : commands()) {
            length = std::max(length, command.name.size());
        }
        return length;
    }();
    return longest;
}

}  // namespace

std::size_t allowedEdits(std::size_t length) { return length <= kShortWord ? 1 : 2; }

const Command* nearestCommand(std::string_view word) {
    // Past this length no name is near enough, and the distance would cost
    // time in proportion to the word's length for nothing.
    if (word.size() > longestCommandName() + allowedEdits(word.size())) {
        return nullptr;
    }
    const std::size_t allowed = allowedEdits(word.size());
    const Command* nearest = nullptr;
    std::size_t nearestDistance = allowed + 1;
    for (const Command& command : commands()) {
        // The distance is at least the difference in length.
        const std::size_t lengthGap =
            word.size() > command.name.size() ? word.size() - command.name.size() : command.name.size() - word.size();
        if (lengthGap >= nearestDistance) {
            continue;
        }
        const std::size_t distance = editDistanceIgnoreCase(word, command.name);
        if (distance < nearestDistance) {
            nearest = &command;
            nearestDistance = distance;
        }
    }
    return nearest;
}

const Command* suggestedCommand(std::string_view word) {
    for (const Command& command : commands()) {
        for (std::string_view meanings = command.meanings; !meanings.empty();) {
            const std::size_t end = std::min(meanings.find(' '), meanings.size());
            if (const std::string_view meaning = meanings.substr(0, end);
                word.size() == meaning.size() && editDistanceIgnoreCase(word, meaning) == 0) {
                return &command;
            }
            meanings.remove_prefix(std::min(end + 1, meanings.size()));
        }
    }
    return nearestCommand(word);
}

}  // namespace treeshell
