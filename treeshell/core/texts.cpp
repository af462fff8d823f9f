#include "treeshell/core/texts.h"

#include <array>
#include <cstddef>

namespace treeshell {

// The tables generated from en.po and de.po.
extern const std::array<std::string_view, kTextKeyCount> kEnglishTexts;
extern const std::array<std::string_view, kTextKeyCount> kGermanTexts;

namespace {

// The number N of a placeholder "{N}" (N from 1, at most kMostPlaceholders)
// at the start of `pattern`, and the characters it takes; no number when
// `pattern` does not start with one.
struct Placeholder {
    std::size_t number = 0;  // 1 for "{1}"; 0 for no placeholder
    std::size_t length = 0;  // the characters of "{N}"
};

// More placeholders than any text needs; a longer number is text.
constexpr std::size_t kMostPlaceholders = 99;

Placeholder placeholderAt(std::string_view pattern) {
    if (pattern.front() != '{') {
        return {};
    }
    std::size_t end = 1;
    std::size_t number = 0;
    while (end < pattern.size() && pattern[end] >= '0' && pattern[end] <= '9' && number <= kMostPlaceholders) {
        number = number * 10 + static_cast<std::size_t>(pattern[end] - '0');
        ++end;
    }
    if (end == pattern.size() || pattern[end] != '}' || number == 0 || number > kMostPlaceholders) {
        return {};
    }
    return {.number = number, .length = end + 1};
}

}  // namespace

std::string_view text(TextKey key, Language language) {
    const std::array<std::string_view, kTextKeyCount>& table =
        language == Language::kGerman ? kGermanTexts : kEnglishTexts;
    return table[static_cast<std::size_t>(key)];
}

std::string fillPlaceholders(std::string_view pattern, std::span<const std::string> arguments) {
    std::string filled;
    while (!pattern.empty()) {
        const Placeholder placeholder = placeholderAt(pattern);
        if (placeholder.number != 0 && placeholder.number <= arguments.size()) {
            filled += arguments[placeholder.number - 1];
            pattern.remove_prefix(placeholder.length);
        } else {
            filled += pattern.front();
            pattern.remove_prefix(1);
        }
    }
    return filled;
}

std::string formatText(TextKey key, Language language, std::span<const std::string> arguments) {
    return fillPlaceholders(text(key, language), arguments);
}

}  // namespace treeshell
