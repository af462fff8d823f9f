// Texts the bindings hand the page: treeshell's bytes as the page shows
// them, JSON strings, the keys by which the page matches names, and names
// as words of a command line.
#ifndef WEB_BINDINGS_PAGE_TEXT_H
#define WEB_BINDINGS_PAGE_TEXT_H

#include <string>
#include <string_view>

namespace page {

// Appends `bytes`, text that treeshell wrote, to `text`, with its names
// decoded as pictures decode them (name_text.h): each line as UTF-8 when
// it is valid UTF-8, else each byte 0x80..0xFF as its Latin-1 character.
// A drawing has one name a line, so each name is decoded on its own. Other
// bytes stay as they are: this is the text as written, not a label.
void appendShown(std::string& text, std::string_view bytes);

// `bytes` as shown: see appendShown.
[[nodiscard]] std::string shown(std::string_view bytes);

// `text` as the contents of a JSON string, with its quotes.
[[nodiscard]] std::string jsonString(std::string_view text);

// The key by which the page matches a name from one tree to the next: its
// folded spelling (the library's fold), shown as a label, so that equal
// names, which the library keeps once, have one key. Labels read back to
// exactly one name, so different names have different keys.
[[nodiscard]] std::string keyOf(std::string_view name);

// A name as a picture or a caption shows it in the page: as its label
// (name_text.h).
[[nodiscard]] std::string labelOf(std::string_view name);

// `name` as one word of a command line that the line parser reads back as
// exactly `name` (line_parser.h): as it is when it is not empty and holds
// no blank, quote or control byte, else in double quotes with a quote and
// a backslash escaped and each control byte as \xHH.
[[nodiscard]] std::string wordOf(std::string_view name);

}  // namespace page

#endif  // WEB_BINDINGS_PAGE_TEXT_H
