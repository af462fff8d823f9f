// How a name shows as the label of its box in a picture.
//
// Every label reads back to exactly one name: a byte XML cannot hold
// (0x01..0x1F, 0x7F) shows as \xHH with two upper-case hex digits, and a
// backslash of the name itself shows doubled, as \\; bytes 0x80..0xFF show
// as the Latin-1 characters they stand for; every other byte as itself.
#ifndef TREESHELL_LABEL_TEXT_H
#define TREESHELL_LABEL_TEXT_H

#include <cstddef>
#include <string>
#include <string_view>

namespace treeshell {

// The number of characters `name` shows as.
[[nodiscard]] std::size_t labelLength(std::string_view name);

// Appends the label of `name` to `out` as XML character data: UTF-8, with
// the markup characters & < > " ' written as entities.
void appendLabelXml(std::string& out, std::string_view name);

}  // namespace treeshell

#endif  // TREESHELL_LABEL_TEXT_H
