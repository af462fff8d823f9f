/*
 * Turns a line into words stored back to back in one buffer, each ended by a zero byte, with a
 * list of offsets and lengths beside it. parse walks the line once and copies plain words whole;
 * parseQuoted decodes quoted ones byte by byte, moving the position they share. An error clears
 * the word list, so that no part of a bad line can be run.
 */
#include "treeshell/core/line_parser.h"

#include <array>

#include "treeshell/core/message_text.h"

namespace treeshell {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The value of a hex digit, or -1.
int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The column of the byte at `position`, counted from 1, as the messages
// give it.
std::string column(std::size_t position) { return std::to_string(position + 1); }

// The message `key` in `language` about the byte at `position`.
std::string errorAt(TextKey key, std::size_t position, Language language) {
    const std::array<std::string, 1> arguments{column(position)};
    return formatText(key, language, arguments);
}

// The message `key` in `language` about the escape `escape` (as typed) at
// `position`.
std::string escapeError(TextKey key, std::string_view escape, std::size_t position, Language language) {
    const std::array<std::string, 2> arguments{showOnOneLine(escape), column(position)};
    return formatText(key, language, arguments);
}

}  // namespace

std::optional<std::string> LineParser::parse(std::string_view line, Language language) {
    text_.clear();
    words_.clear();
    std::size_t position = 0;
    const std::size_t end = line.size();
    while (position < end && isBlank(line[position])) {
        ++position;
    }
    // Only the first non-blank byte is tested: in "add #x" the second word is "#x".
    if (position < end && line[position] == '#') {
        return std::nullopt;
    }
    while (position < end) {
        // Kept as an offset, since text_ may move its storage as it grows.
        const std::size_t start = text_.size();
        if (line[position] == '"') {
            if (std::optional<std::string> error = parseQuoted(line, position, language)) {
                words_.clear();
                return error;
            }
            // A closing quote must be followed by a blank or the line's end. For "a"b the position
            // is 3, at the b, so position - 1 names the quote, reported as column 3.
            if (position < end && !isBlank(line[position])) {
                words_.clear();
                return errorAt(TextKey::message_line_closing_quote, position - 1, language);
            }
        } else {
            const std::size_t first = position;
            for (; position < end && !isBlank(line[position]); ++position) {
                if (line[position] == '"') {
                    words_.clear();
                    return errorAt(TextKey::message_line_quote_in_word, position, language);
                }
                if (line[position] == '\0') {
                    words_.clear();
                    return errorAt(TextKey::message_line_byte_zero, position, language);
                }
            }
            text_.append(line.substr(first, position - first));
        }
        // The length is taken before the zero byte is added: add "b c" gives the words {0, 3} and
        // {4, 3}.
        words_.push_back(Word{start, text_.size() - start});
        text_.push_back('\0');
        while (position < end && isBlank(line[position])) {
            ++position;
        }
    }
    return std::nullopt;
}

std::optional<std::string> LineParser::parseQuoted(std::string_view line, std::size_t& position, Language language) {
    const std::size_t opening = position;
    const std::size_t end = line.size();
    for (++position; position < end; ++position) {
        const char c = line[position];
        if (c == '"') {
            ++position;
            return std::nullopt;
        }
        if (c == '\0') {
            return errorAt(TextKey::message_line_byte_zero, position, language);
        }
        if (c != '\\') {
            text_.push_back(c);
            continue;
        }
        const std::size_t escape = position;
        // Without this check the read of the next byte would pass the end of the line.
        if (escape + 1 >= end) {
            break;  // the backslash ends the line: no closing quote
        }
        const char kind = line[escape + 1];
        if (kind == '"' || kind == '\\') {
            text_.push_back(kind);
            // Stops on the escape's last byte; the loop's own increment steps past it.
            ++position;
        } else if (kind == 'x') {
            // A digit missing at the line's end counts as -1, just like a wrong one, and substr
            // shortens the escape shown to what is there.
            const int high = escape + 2 < end ? hexValue(line[escape + 2]) : -1;
            const int low = escape + 3 < end ? hexValue(line[escape + 3]) : -1;
            if (high < 0 || low < 0) {
                return escapeError(TextKey::message_line_escape_hex, line.substr(escape, 4), escape, language);
            }
            // A zero byte inside a word would make word() appear to end early.
            if (high == 0 && low == 0) {
                return errorAt(TextKey::message_line_escape_zero, escape, language);
            }
            // For \x41 this is 4 * 16 + 1 = 65, the letter A.
            text_.push_back(static_cast<char>(high * 16 + low));
            position += 3;
        } else {
            return escapeError(TextKey::message_line_escape_unknown, line.substr(escape, 2), escape, language);
        }
    }
    // Reached when the line runs out, also after a lone final backslash; the opening quote's
    // column is given, as there is no closing one to point at.
    return errorAt(TextKey::message_line_unterminated_quote, opening, language);
}

}  // namespace treeshell
