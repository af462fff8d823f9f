// Showing words of the user's input inside messages.
#ifndef TREESHELL_CORE_MESSAGE_TEXT_H
#define TREESHELL_CORE_MESSAGE_TEXT_H

#include <cstddef>
#include <string>
#include <string_view>

namespace treeshell {

// The longest part of a name that a message shows; the rest is "...".
inline constexpr std::size_t kShownBytes = 40;

// No limit on the bytes shown.
inline constexpr std::size_t kWhole = static_cast<std::size_t>(-1);

// `text` on one line, for names, paths and command lines in messages, so
// that what was typed in UTF-8 reads as typed: each valid UTF-8 sequence
// (RFC 3629) of a character that is no control character as it is; every
// control byte (0x00..0x1F, 0x7F), the bytes of a C1 control
// (U+0080..U+009F) or of a character that shows nothing or reorders the
// text (zero-width characters, direction marks and overrides, line and
// paragraph separators, U+FEFF) and every other byte 0x80..0xFF as "\xHH". At most
// `limit` bytes of `text` are shown, never part of a character's
// sequence; when there are more, "..." follows. Names are shown with
// kShownBytes, paths and command lines whole.
[[nodiscard]] std::string showOnOneLine(std::string_view text, std::size_t limit = kWhole);

}  // namespace treeshell

#endif  // TREESHELL_CORE_MESSAGE_TEXT_H
