/*
 * Turns raw name and output bytes into text for the page. appendShown() settles the encoding line
 * by line, jsonString() escapes text that is already decoded, and wordOf() goes the other way,
 * making a name into a word that can be typed in a command.
 */
#include "web/bindings/page_text.h"

#include <algorithm>

#include "treelib/counted_memory.h"
#include "treeshell/picture/name_text.h"

namespace page {

void appendShown(std::string& text, std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        // The line keeps its newline, so the pieces join up to the full text; a last line without
        // one runs to the end.
        const std::string_view line = bytes.substr(0, end == std::string_view::npos ? bytes.size() : end + 1);
        bytes.remove_prefix(line.size());
        if (treeshell::isValidUtf8(line)) {
            text += line;
            continue;
        }
        for (const char c : line) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x80) {
                text += c;
            } else {
                // Latin-1 codes 0x80 to 0xFF take two bytes in UTF-8: 0xE9 becomes 0xC3 (0xC0 | 3)
                // and 0xA9 (0x80 | 0x29).
                text += static_cast<char>(0xC0 | (byte >> 6));
                text += static_cast<char>(0x80 | (byte & 0x3F));
            }
        }
    }
}

std::string shown(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    appendShown(text, bytes);
    return text;
}

std::string jsonString(std::string_view text) {
    std::string json = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            constexpr char kHex[] = "0123456789abcdef";
            json += "\\u00";
            json += kHex[static_cast<unsigned char>(c) >> 4];
            json += kHex[static_cast<unsigned char>(c) & 0xF];
        } else {
            // Bytes from 0x80 up pass unchanged, so the caller must hand in UTF-8, for instance
            // from shown() or labelOf().
            json += c;
        }
    }
    json += '"';
    return json;
}

std::string keyOf(std::string_view name) {
    // The fold writes in place, so it works on a copy.
    std::string folded(name);
    treelib::toLowerInPlace(folded.data());
    return treeshell::nameText(folded).text;
}

std::string labelOf(std::string_view name) { return treeshell::nameText(name).text; }

std::string wordOf(std::string_view name) {
    // A backslash alone does not force quotes: a\b stays as it is, while a name that also holds a
    // blank is quoted and its backslash doubled. An empty name becomes "".
    const bool bare = !name.empty() && std::none_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return c == ' ' || c == '\t' || c == '"' || byte < 0x20 || byte == 0x7F;
    });
    if (bare) {
        return std::string(name);
    }
    std::string word = "\"";
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            word += '\\';
            word += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            constexpr char kHex[] = "0123456789ABCDEF";
            word += "\\x";
            word += kHex[byte >> 4];
            word += kHex[byte & 0xF];
        } else {
            word += c;
        }
    }
    word += '"';
    return word;
}

}  // namespace page
