// The learner-facing texts of treeshell, looked up by key in the session's
// language. The texts live in the catalogs treeshell/catalog/LL.po, one a
// language; the build turns each into a table (catalog_to_cpp.cmake) and
// en.po's keys into TextKey, so that a key the catalog lacks does not
// compile.
#ifndef TREESHELL_CORE_TEXTS_H
#define TREESHELL_CORE_TEXTS_H

#include <span>
#include <string>
#include <string_view>

#include "treeshell/core/text_keys.h"

namespace treeshell {

// The languages of the texts a learner reads, one a catalog.
enum class Language { kEnglish, kGerman };

// The text of `key` in `language`: UTF-8, lines joined by '\n', without a
// newline at the end unless the catalog's text has one.
[[nodiscard]] std::string_view text(TextKey key, Language language);

// `pattern` with each placeholder {N} (N from 1 to 99) replaced by
// arguments[N - 1]. A placeholder without an argument stays as written,
// arguments beyond the placeholders are unused, and the arguments' own
// text is never searched for placeholders.
[[nodiscard]] std::string fillPlaceholders(std::string_view pattern, std::span<const std::string> arguments);

// The text of `key` in `language` with its placeholders filled by
// `arguments`, as fillPlaceholders does.
[[nodiscard]] std::string formatText(TextKey key, Language language, std::span<const std::string> arguments);

}  // namespace treeshell

#endif  // TREESHELL_CORE_TEXTS_H
