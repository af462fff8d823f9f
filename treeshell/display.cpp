/*
 * Builds a new string from at most the first kShownBytes bytes of the input, so that control bytes
 * reach a message only as escaped text.
 */
#include "treeshell/display.h"

#include <array>

namespace treeshell {

std::string showBytes(std::string_view bytes) {
    static constexpr std::array<char, 16> kHexDigits{'0', '1', '2', '3', '4', '5', '6', '7',
                                                     '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    const std::string_view shown = bytes.substr(0, kShownBytes);
    std::string text;
    text.reserve(shown.size() + 3);
    for (const char c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            text += c;
        } else {
            text += "\\x";
            text += kHexDigits[byte >> 4U];
            text += kHexDigits[byte & 0xFU];
        }
    }
    // Compares input bytes, not the length of `text`: 40 control bytes give 160 characters and no
    // dots.
    if (bytes.size() > shown.size()) {
        text += "...";
    }
    return text;
}

}  // namespace treeshell
