#include "treeshell/core/message_text.h"

#include <algorithm>
#include <array>

namespace treeshell {
namespace {

// Appends "\xHH" for `byte` to `text`.
void appendEscaped(std::string& text, unsigned char byte) {
    static constexpr std::array<char, 16> kHexDigits{'0', '1', '2', '3', '4', '5', '6', '7',
                                                     '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    text += "\\x";
    text += kHexDigits[byte >> 4U];
    text += kHexDigits[byte & 0xFU];
}

// The characters that show nothing or change how the text around them
// reads: zero-width spaces and joiners, the direction marks, embeddings,
// overrides and isolates, the line and paragraph separators, the invisible
// operators and the byte-order mark. In a message each would hide or
// reorder what was typed, so they are shown as bytes.
struct CodePointRange {
    char32_t first;
    char32_t last;
};
constexpr std::array kInvisibleCharacters{
    CodePointRange{.first = 0x200B, .last = 0x200F}, CodePointRange{.first = 0x2028, .last = 0x202E},
    CodePointRange{.first = 0x2060, .last = 0x2064}, CodePointRange{.first = 0x2066, .last = 0x2069},
    CodePointRange{.first = 0xFEFF, .last = 0xFEFF},
};

// Whether the three-byte sequence at the start of `text` (valid UTF-8) is
// one of kInvisibleCharacters.
bool isInvisible(std::string_view text) {
    const auto byteAt = [text](std::size_t index) {
        return static_cast<char32_t>(static_cast<unsigned char>(text[index]));
    };
    const char32_t codePoint = ((byteAt(0) & 0x0FU) << 12U) | ((byteAt(1) & 0x3FU) << 6U) | (byteAt(2) & 0x3FU);
    return std::any_of(kInvisibleCharacters.begin(), kInvisibleCharacters.end(), [codePoint](CodePointRange range) {
        return codePoint >= range.first && codePoint <= range.last;
    });
}

// The length of the valid UTF-8 sequence of a character other than a C1
// control or one of kInvisibleCharacters at the start of `text`, which
// begins with a byte 0x80..0xFF; 0 when there is none.
std::size_t printableSequenceLength(std::string_view text) {
    const auto byteAt = [text](std::size_t index) { return static_cast<unsigned char>(text[index]); };
    const unsigned lead = byteAt(0);
    std::size_t length = 0;
    unsigned low = 0x80;  // the range of the second byte
    unsigned high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        low = lead == 0xC2 ? 0xA0 : 0x80;  // C2 80..C2 9F are the C1 controls
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong form
        high = lead == 0xED ? 0x9F : 0xBF;  // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;   // no overlong form
        high = lead == 0xF4 ? 0x8F : 0xBF;  // at most U+10FFFF
    } else {
        return 0;
    }
    if (text.size() < length || byteAt(1) < low || byteAt(1) > high) {
        return 0;
    }
    for (std::size_t index = 2; index < length; ++index) {
        if (byteAt(index) < 0x80 || byteAt(index) > 0xBF) {
            return 0;
        }
    }
    if (length == 3 && isInvisible(text)) {
        return 0;
    }
    return length;
}

}  // namespace

std::string showOnOneLine(std::string_view text, std::size_t limit) {
    std::string shown;
    shown.reserve(std::min(text.size(), limit));
    std::size_t index = 0;
    while (index < text.size()) {
        const auto byte = static_cast<unsigned char>(text[index]);
        const bool printable = byte >= 0x20 && byte < 0x7F;
        const std::size_t sequence = !printable && byte >= 0x80 ? printableSequenceLength(text.substr(index)) : 0;
        const std::size_t length = sequence == 0 ? 1 : sequence;
        if (length > limit - index) {
            break;
        }
        if (printable || sequence != 0) {
            shown += text.substr(index, length);
        } else {
            appendEscaped(shown, byte);
        }
        index += length;
    }
    if (index < text.size()) {
        shown += "...";
    }
    return shown;
}

}  // namespace treeshell
