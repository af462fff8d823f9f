/*
 * Counts the single-byte insertions, deletions, replacements and swaps of neighbours that turn one
 * word into another, ignoring ASCII case. The table is filled row by row, and three rows are kept
 * because a swap looks two rows back.
 */
#include "treeshell/nearest_name.h"

#include <algorithm>
#include <array>

namespace treeshell {
namespace {

char folded(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::size_t editDistanceIgnoreCase(std::string_view a, std::string_view b) {
    // Three rows of the distance table: for the prefixes of `a` of length
    // i - 2, i - 1 and i, the distance to each prefix of `b`.
    using Row = std::array<std::size_t, kMaxEditWordLength + 1>;
    std::array<Row, 3> rows{};
    Row* beforePrevious = &rows[0];
    Row* previous = &rows[1];
    Row* current = &rows[2];
    // Bytes of `b` past kMaxEditWordLength are ignored, since a row has no room for them.
    const std::size_t width = std::min(b.size(), kMaxEditWordLength) + 1;
    for (std::size_t j = 0; j < width; ++j) {
        (*previous)[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        (*current)[0] = i;
        const char here = folded(a[i - 1]);
        for (std::size_t j = 1; j < width; ++j) {
            const bool same = here == folded(b[j - 1]);
            std::size_t distance =
                std::min({(*previous)[j] + 1, (*current)[j - 1] + 1, (*previous)[j - 1] + (same ? 0 : 1)});
            // A swap of neighbours: `teh` to `the` costs 1 this way instead of 2 replacements.
            if (i > 1 && j > 1 && here == folded(b[j - 2]) && folded(a[i - 2]) == folded(b[j - 1])) {
                distance = std::min(distance, (*beforePrevious)[j - 2] + 1);
            }
            (*current)[j] = distance;
        }
        Row* const oldest = beforePrevious;
        beforePrevious = previous;
        previous = current;
        current = oldest;
    }
    // The last rotation left the final row in `previous`; for an empty `a` it is still the
    // starting row.
    return (*previous)[width - 1];
}

}  // namespace treeshell
