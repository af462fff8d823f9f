// Lines from a text in memory: a script held as a string, a fuzz input,
// a page's text box.
#ifndef TREESHELL_STRING_LINE_SOURCE_H
#define TREESHELL_STRING_LINE_SOURCE_H

#include <string>
#include <string_view>

#include "treeshell/core/line_source.h"

namespace treeshell {

// The lines of `text`, which is not copied and must outlive the source.
// Lines end in LF or CR LF (see withoutLineEnd); the last need not end at
// all, and a text that ends in a line end has no empty line after it.
// Never fails.
class StringLineSource final : public LineSource {
public:
    explicit StringLineSource(std::string_view text) : rest_(text) {}

    Status read(std::string_view& line, std::string& error) override;

private:
    std::string_view rest_;  // the text not read yet
};

}  // namespace treeshell

#endif  // TREESHELL_STRING_LINE_SOURCE_H
