// Showing words of the user's input inside messages.
#ifndef TREESHELL_DISPLAY_H
#define TREESHELL_DISPLAY_H

#include <cstddef>
#include <string>
#include <string_view>

namespace treeshell {

// The longest part of a word that a message shows; the rest is "...".
inline constexpr std::size_t kShownBytes = 40;

// `bytes` as one line of plain ASCII: the printable characters as they
// are, every other byte as "\xHH". At most
// kShownBytes bytes of `bytes` are shown; when there are more, "..."
// follows.
[[nodiscard]] std::string showBytes(std::string_view bytes);

}  // namespace treeshell

#endif  // TREESHELL_DISPLAY_H
