#include "treeshell/picture/name_text.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

namespace treeshell {
namespace {

// The characters that take two columns: the wide (W) and full-width (F)
// characters of Unicode's East_Asian_Width property (UAX #11, the data file
// EastAsianWidth.txt), in short form: the main blocks of them merged into
// ranges, Hangul Jamo, CJK, kana, Hangul syllables, full-width forms and
// the common emoji blocks. Each range begins and ends with a wide
// character; a few narrow or unassigned code points inside a merged range
// count two columns, and scattered wide characters outside the ranges count
// one; a box is then a little wide or narrow, never broken.
struct Range {
    // cppcheck-suppress unusedStructMember ; read by characterColumns
    char32_t first;  // first character of the range
    char32_t last;   // last character, included
};
constexpr std::array kWideRanges{
    Range{0x1100, 0x115F},   Range{0x2E80, 0x303E},   Range{0x3041, 0x33FF},   Range{0x3400, 0x4DBF},
    Range{0x4E00, 0x9FFF},   Range{0xA000, 0xA4C6},   Range{0xAC00, 0xD7A3},   Range{0xF900, 0xFAFF},
    Range{0xFE30, 0xFE4F},   Range{0xFF01, 0xFF60},   Range{0xFFE0, 0xFFE6},   Range{0x1F300, 0x1F64F},
    Range{0x1F90C, 0x1F9FF}, Range{0x20000, 0x2FFFD}, Range{0x30000, 0x3FFFD},
};

// One character decoded from UTF-8.
struct Decoded {
    char32_t character;  // its code point
    std::size_t length;  // the bytes it took, 1 to 4
};

// The character at the start of `bytes`, or nothing when they do not begin
// with a well-formed sequence (see isValidUtf8). `bytes` is not empty.
std::optional<Decoded> decodeOne(std::string_view bytes) {
    // For each length: the bits of the lead byte that carry the value, and
    // the smallest character that needs this many bytes.
    struct Form {
        unsigned leadMask;  // value bits of the lead byte
        char32_t smallest;  // shorter forms of smaller characters are refused
    };
    constexpr std::array<Form, 5> kForms{Form{0, 0}, Form{0x7F, 0}, Form{0x1F, 0x80}, Form{0x0F, 0x800},
                                         Form{0x07, 0x10000}};
    const auto lead = static_cast<unsigned char>(bytes[0]);
    std::size_t length = 0;
    if (lead < 0x80U) {
        length = 1;
    } else if ((lead & 0xE0U) == 0xC0U) {
        length = 2;
    } else if ((lead & 0xF0U) == 0xE0U) {
        length = 3;
    } else if ((lead & 0xF8U) == 0xF0U) {
        length = 4;
    } else {
        return std::nullopt;
    }
    if (bytes.size() < length) {
        return std::nullopt;
    }
    char32_t character = lead & kForms[length].leadMask;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[i]);
        if ((next & 0xC0U) != 0x80U) {
            return std::nullopt;
        }
        character = (character << 6U) | (next & 0x3FU);
    }
    if (character < kForms[length].smallest || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) {
        return std::nullopt;
    }
    return Decoded{character, length};
}

// True for the characters that reorder the text around them: the Arabic
// letter mark, the left-to-right and right-to-left marks, the embeddings
// and overrides and the isolates. Raw in a label they would turn the
// label's letters, or more of a picture's text, around.
bool reordersText(char32_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// True for the characters that show as the \xHH of their bytes.
bool showsAsBytes(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xFFFE || c == 0xFFFF || reordersText(c);
}

// Appends "\xHH" for each byte of `bytes` to `out`.
void appendHex(std::string& out, std::string_view bytes) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        out += "\\x";
        out += kHexDigits[byte >> 4U];
        out += kHexDigits[byte & 0x0FU];
    }
}

// Appends the character `c` (at most U+00FF) to `out` in UTF-8.
void appendLatin1(std::string& out, unsigned char c) {
    if (c < 0x80U) {
        out += static_cast<char>(c);
    } else {
        out += static_cast<char>(0xC0U | (c >> 6U));
        out += static_cast<char>(0x80U | (c & 0x3FU));
    }
}

}  // namespace

bool isValidUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::optional<Decoded> decoded = decodeOne(bytes);
        if (!decoded) {
            return false;
        }
        bytes.remove_prefix(decoded->length);
    }
    return true;
}

int characterColumns(char32_t c) {
    const auto* range = std::lower_bound(kWideRanges.begin(), kWideRanges.end(), c,
                                         [](const Range& r, char32_t value) { return r.last < value; });
    return range != kWideRanges.end() && range->first <= c ? 2 : 1;
}

NameText nameText(std::string_view name) {
    NameText shown;
    std::string& text = shown.text;
    text.reserve(name.size());
    if (isValidUtf8(name)) {
        while (!name.empty()) {
            const Decoded decoded = *decodeOne(name);
            const std::string_view bytes = name.substr(0, decoded.length);
            if (showsAsBytes(decoded.character)) {
                appendHex(text, bytes);
                shown.columns += 4 * static_cast<long>(bytes.size());
            } else if (decoded.character == '\\') {
                text += "\\\\";
                shown.columns += 2;
            } else {
                text += bytes;
                shown.columns += characterColumns(decoded.character);
            }
            name.remove_prefix(decoded.length);
        }
        return shown;
    }
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (showsAsBytes(byte)) {
            appendHex(text, std::string_view(&c, 1));
            shown.columns += 4;
        } else if (byte == '\\') {
            text += "\\\\";
            shown.columns += 2;
        } else {
            appendLatin1(text, byte);
            shown.columns += 1;
        }
    }
    return shown;
}

void appendNameXml(std::string& out, std::string_view name) {
    // The markup characters and their entities.
    struct Entity {
        char character;  // as it is in the label
        // cppcheck-suppress unusedStructMember ; read in the loop below
        std::string_view xml;  // as it is written
    };
    static constexpr std::array kEntities{Entity{'&', "&amp;"}, Entity{'<', "&lt;"}, Entity{'>', "&gt;"},
                                          Entity{'"', "&quot;"}, Entity{'\'', "&apos;"}};
    for (const char c : nameText(name).text) {
        const auto* entity =
            std::find_if(kEntities.begin(), kEntities.end(), [c](const Entity& e) { return e.character == c; });
        if (entity != kEntities.end()) {
            out += entity->xml;
        } else {
            out += c;
        }
    }
}

}  // namespace treeshell
