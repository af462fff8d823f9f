// Test seam under countedMalloc, present only in the tests' build of the
// library (TREELIB_HEAP_SEAM).
//
// Tests swap the function that countedMalloc takes its blocks from, so that
// they can make the heap refuse at a chosen allocation. Programs that use
// the library have no reason to call this; it is not installed.
#ifndef TREELIB_HEAP_SEAM_H
#define TREELIB_HEAP_SEAM_H

#include <cstddef>

namespace treelib::testing {

// The shape of the allocator under countedMalloc: std::malloc's.
using HeapAllocator = void* (*)(std::size_t size) noexcept;

// Makes countedMalloc take its blocks from `allocator` (null restores
// std::malloc) and returns the allocator that was in place before.
// Blocks are still released with std::free, so `allocator` must hand out
// blocks from std::malloc or return null.
HeapAllocator setHeapAllocator(HeapAllocator allocator) noexcept;

}  // namespace treelib::testing

#endif  // TREELIB_HEAP_SEAM_H
