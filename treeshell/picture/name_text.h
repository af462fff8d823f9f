// How a name is shown as the label of its box in a picture: the one place
// that says how names show.
//
// Names are bytes. A name that is valid UTF-8 (RFC 3629: shortest form, no
// surrogates, nothing above U+10FFFF) shows as the characters it encodes;
// any other name shows each byte 0x80..0xFF as the Latin-1 character it
// stands for. Control characters are never written raw: bytes 0x00..0x1F
// and 0x7F, and the C1 controls U+0080..U+009F however they arise (encoded
// as C2 80..C2 9F in a UTF-8 name, bytes 0x80..0x9F in a Latin-1 name),
// show as \xHH, one per byte of the name, with upper-case hex digits; so do
// U+FFFE and U+FFFF, which XML cannot hold, and the characters that reorder
// text (U+061C, U+200E, U+200F, U+202A..U+202E, U+2066..U+2069), which
// would turn a label around. A backslash of the name shows
// doubled, as \\, so that \xHH never stands for four characters of a name.
// A label thus reads back to its name, or to one of the two names that show
// alike: a UTF-8 name and the Latin-1 name of the same characters.
#ifndef TREESHELL_NAME_TEXT_H
#define TREESHELL_NAME_TEXT_H

#include <string>
#include <string_view>

namespace treeshell {

// A name as it is shown.
struct NameText {
    std::string text;  // the label, as UTF-8
    long columns = 0;  // its width in monospace columns: two for a wide East Asian character
};

// True when `bytes` is well-formed UTF-8 by RFC 3629: shortest forms only,
// no surrogates (U+D800..U+DFFF), nothing above U+10FFFF, nothing cut off.
// The empty string is valid.
[[nodiscard]] bool isValidUtf8(std::string_view bytes);

// The columns the character `c` takes in a monospace font: 2 for a wide or
// full-width East Asian character, otherwise 1.
[[nodiscard]] int characterColumns(char32_t c);

// The label of the name `name` by the rules above, and its width.
[[nodiscard]] NameText nameText(std::string_view name);

// Appends the label of `name` (nameText's text) to `out` as XML character
// data: the markup characters & < > " ' as entities, all else as it is.
void appendNameXml(std::string& out, std::string_view name);

}  // namespace treeshell

#endif  // TREESHELL_NAME_TEXT_H
