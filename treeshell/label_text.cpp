/*
 * Turns a name into label text byte by byte, with no state kept between bytes. labelLength and
 * appendLabelXml must agree on which bytes are escaped, or the counted length would differ from
 * the label shown; both ask isControl and test for the backslash.
 */
#include "treeshell/label_text.h"

namespace treeshell {
namespace {

// A byte that XML cannot hold as a character, shown as \xHH.
[[nodiscard]] bool isControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

}  // namespace

std::size_t labelLength(std::string_view name) {
    std::size_t length = 0;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // Counts characters as seen, not bytes written: an ampersand is 1 here, though its entity
        // takes 5 bytes.
        length += isControl(byte) ? 4U : byte == '\\' ? 2U : 1U;
    }
    return length;
}

void appendLabelXml(std::string& out, std::string_view name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        switch (byte) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                if (isControl(byte)) {
                    out += "\\x";
                    out += kHex[byte >> 4U];
                    out += kHex[byte & 0x0FU];
                } else if (byte >= 0x80) {
                    // Code points 0x80 to 0xFF take two bytes in UTF-8: 0xE9 becomes 0xC3 0xA9.
                    out += static_cast<char>(0xC0U | (byte >> 6U));
                    out += static_cast<char>(0x80U | (byte & 0x3FU));
                } else {
                    out += c;
                }
                break;
        }
    }
}

}  // namespace treeshell
