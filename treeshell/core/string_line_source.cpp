/*
 * Hands out a text in memory line by line until none is left.
 */
#include "treeshell/core/string_line_source.h"

namespace treeshell {

LineSource::Status StringLineSource::read(std::string_view& line, std::string& /*error*/) {
    if (rest_.empty()) {
        return Status::End;
    }
    const std::size_t newline = rest_.find('\n');
    // The newline counts too: for "a\nb" the length is 2, leaving "b".
    const std::size_t length = newline == std::string_view::npos ? rest_.size() : newline + 1;
    line = withoutLineEnd(rest_.substr(0, length));
    rest_.remove_prefix(length);
    return Status::Line;
}

}  // namespace treeshell
