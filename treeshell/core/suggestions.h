// "Did you mean": the command to suggest for a word that is none.
#ifndef TREESHELL_SUGGESTIONS_H
#define TREESHELL_SUGGESTIONS_H

#include <cstddef>
#include <string_view>

#include "treeshell/core/commands.h"

namespace treeshell {

// The most edits (see editDistanceIgnoreCase) a word of `length` bytes may
// be away from a command's name to be taken for a misspelling of it: 1 for
// words of up to 4 bytes, else 2. The one rule for near misses.
[[nodiscard]] std::size_t allowedEdits(std::size_t length);

// The command whose name is nearest to `word`, ignoring letter case, when
// it is within allowedEdits(word.size()); the earlier command on a tie.
// Null when no name is that near.
[[nodiscard]] const Command* nearestCommand(std::string_view word);

// The command to suggest for `word`: the one whose row lists it among its
// meanings, the words people type for these operations (insert, delete,
// find, size, print, exit, ...; letter case ignored), else
// nearestCommand(word). Null when there is none to suggest.
[[nodiscard]] const Command* suggestedCommand(std::string_view word);

}  // namespace treeshell

#endif  // TREESHELL_SUGGESTIONS_H
