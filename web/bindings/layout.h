// A tree's layout as the page reads it: as JSON (treeshell_layout, the
// steps, the scratch run) or as columns of numbers in memory.
#ifndef WEB_BINDINGS_LAYOUT_H
#define WEB_BINDINGS_LAYOUT_H

#include <cstdint>
#include <string>

#include "treelib/tree.h"

namespace page {

// `tree`'s layout in `arrangement` (0 in-order, 1 tidy) as JSON: see
// treeshell_layout in exports.h.
[[nodiscard]] std::string layoutJson(treelib::Tree tree, int arrangement);

// `tree`'s layout in `arrangement` as columns of numbers (see
// treeshell_layout_columns in exports.h); valid until the next call.
const std::int32_t* layoutColumns(treelib::Tree tree, int arrangement);

}  // namespace page

#endif  // WEB_BINDINGS_LAYOUT_H
