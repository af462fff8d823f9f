// Splitting one command line into words.
//
// Words are separated by blanks (space or tab). A word that begins with a
// double quote runs to the next unescaped double quote and may hold
// blanks; inside it \" stands for a double quote, \\ for a backslash and
// \xHH (two hex digits, 01 to FF) for that byte, and no other backslash is
// allowed. "" is the empty word. Any other word is taken byte for byte up
// to the next blank (bytes 0x80 to 0xFF included) and may not hold a double
// quote. A line whose first non-blank byte is '#' is a comment: no words.
// No word can hold the byte 0.
#ifndef TREESHELL_LINE_PARSER_H
#define TREESHELL_LINE_PARSER_H

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "treeshell/core/texts.h"

namespace treeshell {

// Splits lines into words. Keeps the words of the last line until the
// next one is parsed; reuses its storage from line to line, so that
// parsing allocates only while its buffers still grow.
class LineParser {
public:
    // Splits `line` (without its line end). Returns nothing on success,
    // otherwise what is wrong, a short phrase in `language` that gives the
    // column, no newline; then the line has no words.
    [[nodiscard]] std::optional<std::string> parse(std::string_view line, Language language = Language::kEnglish);

    // The number of words of the last line parsed.
    [[nodiscard]] std::size_t size() const { return words_.size(); }

    // Word `index` (below size()), zero-terminated; valid until the next
    // parse.
    [[nodiscard]] const char* word(std::size_t index) const { return text_.data() + words_[index].start; }

    // Word `index` (below size()) as a view; valid until the next parse.
    [[nodiscard]] std::string_view view(std::size_t index) const {
        return {text_.data() + words_[index].start, words_[index].length};
    }

private:
    struct Word {
        std::size_t start;   // offset into text_
        std::size_t length;  // bytes, not counting the terminating zero
    };

    // Parses the quoted word whose opening quote is at line[position];
    // leaves `position` after its closing quote, or returns an error in
    // `language`.
    [[nodiscard]] std::optional<std::string> parseQuoted(std::string_view line, std::size_t& position,
                                                         Language language);

    std::string text_;         // every word, each followed by a zero byte
    std::vector<Word> words_;  // where each word is in text_
};

}  // namespace treeshell

#endif  // TREESHELL_LINE_PARSER_H
