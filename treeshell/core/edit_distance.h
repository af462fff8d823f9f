// The distance between two words, for naming the nearest known command.
#ifndef TREESHELL_CORE_EDIT_DISTANCE_H
#define TREESHELL_CORE_EDIT_DISTANCE_H

#include <cstddef>
#include <string_view>

namespace treeshell {

// The longest word editDistanceIgnoreCase takes as its second argument.
inline constexpr std::size_t kMaxEditWordLength = 63;

// The fewest single-byte insertions, deletions, substitutions and swaps of
// two neighbouring bytes that turn `a` into `b`, with 'A'..'Z' taken as
// 'a'..'z' (the optimal string alignment distance). `b` must be at most
// kMaxEditWordLength bytes long. Allocates nothing; takes time in
// proportion to a.size() * b.size().
[[nodiscard]] std::size_t editDistanceIgnoreCase(std::string_view a, std::string_view b);

}  // namespace treeshell

#endif  // TREESHELL_CORE_EDIT_DISTANCE_H
