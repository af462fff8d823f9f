/*
 * Cuts one command line into words in a single pass from left to right, with `position` as the
 * cursor that parse and parseQuoted share. The first byte of a word decides its path: a double
 * quote hands it to parseQuoted, which decodes escapes, and other words are copied unchanged. Both
 * add bytes to text_, but only parse records a finished word in words_. An error empties words_,
 * while bytes already decoded may stay in text_ until the next parse.
 */
#include "treeshell/core/line_parser.h"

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

// "column N", 1-based, for the byte at `position`.
std::string column(std::size_t position) { return "column " + std::to_string(position + 1); }

std::string zeroByteError(std::size_t position) {
    return "byte 0 at " + column(position) + ": a name cannot hold the byte 0";
}

}  // namespace

std::optional<std::string> LineParser::parse(std::string_view line) {
    text_.clear();
    words_.clear();
    std::size_t position = 0;
    const std::size_t end = line.size();
    while (position < end && isBlank(line[position])) {
        ++position;
    }
    if (position < end && line[position] == '#') {
        return std::nullopt;
    }
    while (position < end) {
        // An offset, not a pointer, because text_ may move its storage as later words are
        // appended.
        const std::size_t start = text_.size();
        if (line[position] == '"') {
            if (std::optional<std::string> error = parseQuoted(line, position)) {
                words_.clear();
                return error;
            }
            // parseQuoted left the cursor just past the closing quote, so `"a"b` stops here and
            // position - 1 is the quote to report.
            if (position < end && !isBlank(line[position])) {
                words_.clear();
                return "the closing quote at " + column(position - 1) + " must end its word: put a blank after it";
            }
        } else {
            const std::size_t first = position;
            for (; position < end && !isBlank(line[position]); ++position) {
                if (line[position] == '"') {
                    words_.clear();
                    return "a quote inside a word at " + column(position) +
                           ": only a whole word can be quoted (write \\\" inside quotes)";
                }
                if (line[position] == '\0') {
                    words_.clear();
                    return zeroByteError(position);
                }
            }
            text_.append(line.substr(first, position - first));
        }
        // The length is taken before the zero byte is added, so view() leaves that byte out while
        // word() relies on it. For `ab "c d"` the entries are {0, 2} and {3, 3}.
        words_.push_back(Word{start, text_.size() - start});
        text_.push_back('\0');
        while (position < end && isBlank(line[position])) {
            ++position;
        }
    }
    return std::nullopt;
}

// Expects `position` on the opening quote and moves it past the closing one only on success.
std::optional<std::string> LineParser::parseQuoted(std::string_view line, std::size_t& position) {
    const std::size_t opening = position;
    const std::size_t end = line.size();
    for (++position; position < end; ++position) {
        const char c = line[position];
        if (c == '"') {
            ++position;
            return std::nullopt;
        }
        if (c == '\0') {
            return zeroByteError(position);
        }
        if (c != '\\') {
            text_.push_back(c);
            continue;
        }
        const std::size_t escape = position;
        if (escape + 1 >= end) {
            break;  // the backslash ends the line: no closing quote
        }
        const char kind = line[escape + 1];
        if (kind == '"' || kind == '\\') {
            text_.push_back(kind);
            // Together with the loop's own step this passes both bytes, so an escaped quote is not
            // taken for the closing one.
            ++position;
        } else if (kind == 'x') {
            // The bounds are checked before each read, so an escape cut short by the line's end
            // gives -1 and the same error as a wrong digit.
            const int high = escape + 2 < end ? hexValue(line[escape + 2]) : -1;
            const int low = escape + 3 < end ? hexValue(line[escape + 3]) : -1;
            if (high < 0 || low < 0) {
                return "bad escape '" + showOnOneLine(line.substr(escape, 4)) + "' at " + column(escape) +
                       ": \\x needs two hex digits";
            }
            if (high == 0 && low == 0) {
                return "bad escape '\\x00' at " + column(escape) + ": a name cannot hold the byte 0";
            }
            // For \x4A this is 4 * 16 + 10 = 74, the byte 'J'.
            text_.push_back(static_cast<char>(high * 16 + low));
            position += 3;
        } else {
            return "bad escape '" + showOnOneLine(line.substr(escape, 2)) + "' at " + column(escape) +
                   ": inside quotes only \\\", \\\\ and \\xHH are escapes";
        }
    }
    return "unterminated quote: the word that starts at " + column(opening) + " has no closing quote";
}

}  // namespace treeshell
