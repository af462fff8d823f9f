#include "treelib/counted_memory.h"

#include <cstdlib>

#include "treelib/heap_seam.h"

namespace treelib {
namespace {

// Outstanding counted blocks.
int outstandingBlocks = 0;

// The heap itself.
void* systemAllocator(std::size_t size) noexcept {
    return std::malloc(size);  // NOLINT(cppcoreguidelines-no-malloc): the heap is C's
}

// Where countedMalloc takes its blocks from; tests may swap it.
testing::HeapAllocator heapAllocator = &systemAllocator;

// The byte as an unsigned value, with 'A'..'Z' folded to 'a'..'z'.
unsigned char foldedByte(char c) noexcept {
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

}  // namespace

void* countedMalloc(std::size_t size) noexcept {
    // Counted before the attempt: a refused block still raises the count.
    ++outstandingBlocks;
    return heapAllocator(size);
}

void countedFree(void* block) noexcept {
    --outstandingBlocks;
    std::free(block);  // NOLINT(cppcoreguidelines-no-malloc): the heap is C's
}

int memcount() noexcept { return outstandingBlocks; }

void toLowerInPlace(char* s) noexcept {
    for (; *s != '\0'; ++s) {
        *s = static_cast<char>(foldedByte(*s));
    }
}

int compareIgnoreCase(const char* a, const char* b) noexcept {
    // Folding each byte as it is read gives the order of comparing two
    // lower-cased copies, without making the copies.
    for (;; ++a, ++b) {
        const unsigned char left = foldedByte(*a);
        const unsigned char right = foldedByte(*b);
        if (left != right || left == '\0') {
            return static_cast<int>(left) - static_cast<int>(right);
        }
    }
}

int equalIgnoreCase(const char* a, const char* b) noexcept { return compareIgnoreCase(a, b) == 0 ? 1 : 0; }

namespace testing {

HeapAllocator setHeapAllocator(HeapAllocator allocator) noexcept {
    const HeapAllocator previous = heapAllocator;
    heapAllocator = (allocator != nullptr) ? allocator : &systemAllocator;
    return previous;
}

}  // namespace testing
}  // namespace treelib
