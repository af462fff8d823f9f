// Counted heap blocks and the one order of names.
//
// Every block the tree library takes from the heap comes from countedMalloc
// and goes back through countedFree, which keep one process-wide count of
// outstanding blocks, memcount(). A tree of n nodes accounts for 2n blocks
// (each node and its name copy).
//
// Names are zero-terminated byte strings ordered byte by byte as unsigned
// values after folding the ASCII capitals 'A'..'Z' to lower case. No other
// byte is folded, so bytes 128..255 sort after every ASCII letter.
//
// Single-threaded: the counter is a plain global.
#ifndef TREELIB_COUNTED_MEMORY_H
#define TREELIB_COUNTED_MEMORY_H

#include <cstddef>

#include "treelib/export.h"

namespace treelib {

// Raises memcount() by 1, then takes `size` bytes from the heap.
// Returns the block, or null when the heap refuses; the count stays raised
// either way. The caller owns the block and returns it with countedFree.
TREELIB_NODISCARD TREELIB_EXPORT void* countedMalloc(std::size_t size) noexcept;

// Lowers memcount() by 1 and gives `block` back to the heap.
// `block` must come from countedMalloc and must not be null.
TREELIB_EXPORT void countedFree(void* block) noexcept;

// The number of blocks obtained with countedMalloc minus those released
// with countedFree since the process started (0 at start).
TREELIB_NODISCARD TREELIB_EXPORT int memcount() noexcept;

// Rewrites the non-null string `s` in place, replacing each 'A'..'Z' by
// its lower-case letter; every other byte is left as it is.
TREELIB_EXPORT void toLowerInPlace(char* s) noexcept;

// Three-way comparison of two non-null names ignoring ASCII letter case:
// negative, zero or positive as `a` sorts before, equal to or after `b`.
// Only the sign is meaningful. Allocates nothing and cannot fail.
TREELIB_NODISCARD TREELIB_EXPORT int compareIgnoreCase(const char* a, const char* b) noexcept;

// 1 when the two non-null names compare equal ignoring case, otherwise 0.
TREELIB_NODISCARD TREELIB_EXPORT int equalIgnoreCase(const char* a, const char* b) noexcept;

}  // namespace treelib

#endif  // TREELIB_COUNTED_MEMORY_H
