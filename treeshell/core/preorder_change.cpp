#include "treeshell/core/preorder_change.h"

#include <cstring>
#include <new>

#include "treeshell/picture/preorder_places.h"

namespace treeshell {
namespace {

// Whether the bytes of `names` at `from` are `name` (`length` bytes) and
// the zero byte that ends it.
bool isNameAt(std::string_view names, std::size_t from, const char* name, std::size_t length) {
    return names.size() - from > length && names.compare(from, length, name, length) == 0 &&
           names[from + length] == '\0';
}

// The bytes of `name` and its zero byte when `kept` (ended by a zero byte
// at `keptEnd`) starts with them, else 0: read in one pass that stops at
// the first byte that differs.
std::size_t matchedName(const char* name, const char* kept, const char* keptEnd) {
    const char* at = name;
    while (kept < keptEnd && *at != '\0' && *at == *kept) {
        ++at;
        ++kept;
    }
    return *at == '\0' && kept < keptEnd && *kept == '\0' ? static_cast<std::size_t>(at - name) + 1 : 0;
}

}  // namespace

PreorderChange PreorderTracker::update(treelib::Tree tree) {
    try {
        const std::string_view old(kept_);
        const char* const oldEnd = old.data() + old.size();
        // The library's walk in pre-order. The common start: the names the
        // walk finds where the kept pre-order has them, until the first
        // that differs; the names from there on wait in rest_ (kept between
        // updates, so a walk allocates nothing once it has grown).
        std::size_t start = 0;
        std::size_t names = 0;
        rest_.clear();
        forEachPreorderThrowing(tree, [&](const char* name, int /*level*/, int /*links*/) {
            ++names;
            if (rest_.empty()) {
                const std::size_t matched = matchedName(name, old.data() + start, oldEnd);
                if (matched != 0) {
                    start += matched;
                    return true;
                }
            }
            rest_.push_back(name);
            return true;
        });
        // The common end: the last nodes of rest_ whose names, each with its
        // zero byte, end the kept pre-order, within the bytes after the
        // start.
        std::size_t end = 0;
        std::size_t endNames = 0;
        while (endNames < rest_.size()) {
            const char* name = rest_[rest_.size() - 1 - endNames];
            const std::size_t length = std::strlen(name);
            if (old.size() - start - end < length + 1) {
                break;
            }
            const std::size_t from = old.size() - end - length - 1;
            if (!isNameAt(old, from, name, length)) {
                break;
            }
            end += length + 1;
            ++endNames;
        }
        inserted_.clear();
        for (std::size_t at = 0; at + endNames < rest_.size(); ++at) {
            inserted_ += rest_[at];
            inserted_ += '\0';
        }
        const std::size_t removed = old.size() - start - end;
        kept_.replace(start, removed, inserted_);
        return PreorderChange{.at = start, .removed = removed, .inserted = inserted_, .names = names};
    } catch (const std::bad_alloc&) {
        clear();
        throw;
    }
}

void PreorderTracker::clear() {
    kept_.clear();
    inserted_.clear();
    rest_.clear();
}

}  // namespace treeshell
