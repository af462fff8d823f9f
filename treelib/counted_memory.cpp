#include "treelib/counted_memory.h"

#include <cassert>
#include <cstdlib>

#include "treelib/internal/name_order.h"
#ifdef TREELIB_HEAP_SEAM
#include "treelib/heap_seam.h"
#endif

namespace treelib {
namespace {

// Outstanding counted blocks.
int outstandingBlocks = 0;

// The heap itself.
void* systemAllocator(std::size_t size) noexcept {
    return std::malloc(size);  // NOLINT(cppcoreguidelines-no-malloc): the heap is C's
}

#ifdef TREELIB_HEAP_SEAM
// Where countedMalloc takes its blocks from; tests may swap it. Only the
// tests' build of the library has this indirection.
testing::HeapAllocator heapAllocator = &systemAllocator;
#else
constexpr auto heapAllocator = &systemAllocator;
#endif

}  // namespace

void* countedMalloc(std::size_t size) noexcept {
    // Counted before the attempt: a refused block still raises the count.
    ++outstandingBlocks;
    return heapAllocator(size);
}

void countedFree(void* block) noexcept {
    assert(block != nullptr);
    --outstandingBlocks;
    std::free(block);  // NOLINT(cppcoreguidelines-no-malloc): the heap is C's
}

int memcount() noexcept { return outstandingBlocks; }

void toLowerInPlace(char* s) noexcept {
    assert(s != nullptr);
    for (; *s != '\0'; ++s) {
        *s = static_cast<char>(detail::foldedByte(*s));
    }
}

int compareIgnoreCase(const char* a, const char* b) noexcept {
    assert(a != nullptr && b != nullptr);
    return detail::compareFolded(a, b);
}

int equalIgnoreCase(const char* a, const char* b) noexcept { return compareIgnoreCase(a, b) == 0 ? 1 : 0; }

#ifdef TREELIB_HEAP_SEAM
namespace testing {

HeapAllocator setHeapAllocator(HeapAllocator allocator) noexcept {
    const HeapAllocator previous = heapAllocator;
    heapAllocator = (allocator != nullptr) ? allocator : &systemAllocator;
    return previous;
}

}  // namespace testing
#endif
}  // namespace treelib
