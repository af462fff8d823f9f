#include "treeshell/core/edit_distance.h"

#include <algorithm>
#include <array>

#include "treelib/counted_memory.h"

namespace treeshell {
namespace {

// `c` with letter case folded as the library folds names.
char folded(char c) {
    std::array<char, 2> text{c, '\0'};
    treelib::toLowerInPlace(text.data());
    return text[0];
}

}  // namespace

std::size_t editDistanceIgnoreCase(std::string_view a, std::string_view b) {
    // Three rows of the distance table: for the prefixes of `a` of length
    // i - 2, i - 1 and i, the distance to each prefix of `b`.
    using Row = std::array<std::size_t, kMaxEditWordLength + 1>;
    std::array<Row, 3> rows{};
    Row* beforePrevious = &rows[0];
    Row* previous = &rows[1];
    Row* current = &rows[2];
    const std::size_t width = std::min(b.size(), kMaxEditWordLength) + 1;
    // `b` folded once; `a` a byte at a time, as the rows go.
    std::array<char, kMaxEditWordLength> foldedB{};
    std::transform(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(width - 1), foldedB.begin(), folded);
    for (std::size_t j = 0; j < width; ++j) {
        (*previous)[j] = j;
    }
    char before = '\0';  // a[i - 2] folded, once i > 1
    for (std::size_t i = 1; i <= a.size(); ++i) {
        (*current)[0] = i;
        const char here = folded(a[i - 1]);
        for (std::size_t j = 1; j < width; ++j) {
            const bool same = here == foldedB[j - 1];
            std::size_t distance =
                std::min({(*previous)[j] + 1, (*current)[j - 1] + 1, (*previous)[j - 1] + (same ? 0 : 1)});
            if (i > 1 && j > 1 && here == foldedB[j - 2] && before == foldedB[j - 1]) {
                distance = std::min(distance, (*beforePrevious)[j - 2] + 1);
            }
            (*current)[j] = distance;
        }
        before = here;
        Row* const oldest = beforePrevious;
        beforePrevious = previous;
        previous = current;
        current = oldest;
    }
    return (*previous)[width - 1];
}

}  // namespace treeshell
