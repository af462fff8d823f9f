// Showing words of the user's input inside messages.
#ifndef TREESHELL_CORE_MESSAGE_TEXT_H
#define TREESHELL_CORE_MESSAGE_TEXT_H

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

// `text` whole and on one line, for paths in messages and echoed command
// lines, so that what was typed in UTF-8 reads as typed: each valid UTF-8
// sequence (RFC 3629) of a character that is no control character as it
// is; every control byte (0x00..0x1F, 0x7F), the two bytes of a C1 control
// (U+0080..U+009F) and every other byte 0x80..0xFF as "\xHH".
[[nodiscard]] std::string showOnOneLine(std::string_view text);

}  // namespace treeshell

#endif  // TREESHELL_CORE_MESSAGE_TEXT_H
