// Makes the heap under countedMalloc refuse, for as long as the object
// lives.
#ifndef TESTS_SUPPORT_FAILING_HEAP_H
#define TESTS_SUPPORT_FAILING_HEAP_H

#include <cstddef>

#include "treelib/heap_seam.h"

namespace treelib_test {

// While alive, allocation number `failAt` (1 = the next one) and every one
// after it is refused; 0 refuses none but still counts. Not reentrant: one
// at a time.
class FailingHeap {
public:
    explicit FailingHeap(long failAt);
    ~FailingHeap();
    FailingHeap(const FailingHeap&) = delete;
    FailingHeap& operator=(const FailingHeap&) = delete;

    // Allocations requested since construction, refused ones included.
    [[nodiscard]] static long requests();

private:
    treelib::testing::HeapAllocator previous_;
};

}  // namespace treelib_test

#endif  // TESTS_SUPPORT_FAILING_HEAP_H
