#include "failing_heap.h"

#include <cstdlib>

namespace treelib_test {
namespace {

long requestCount = 0;
long refuseFrom = 0;

void* refusingAllocator(std::size_t size) noexcept {
    ++requestCount;
    if (refuseFrom != 0 && requestCount >= refuseFrom) {
        return nullptr;
    }
    return std::malloc(size);  // NOLINT(cppcoreguidelines-no-malloc): blocks go back with std::free
}

// Starts a new count and puts the refusing allocator in place; returns the
// one it replaces.
treelib::testing::HeapAllocator installRefusing(long failAt) {
    requestCount = 0;
    refuseFrom = failAt;
    return treelib::testing::setHeapAllocator(&refusingAllocator);
}

}  // namespace

FailingHeap::FailingHeap(long failAt) : previous_(installRefusing(failAt)) {}

FailingHeap::~FailingHeap() { treelib::testing::setHeapAllocator(previous_); }

long FailingHeap::requests() { return requestCount; }

}  // namespace treelib_test
