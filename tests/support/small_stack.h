// Running code on a thread with a small stack, to show it needs no stack
// per level of a tree.
#ifndef TESTS_SUPPORT_SMALL_STACK_H
#define TESTS_SUPPORT_SMALL_STACK_H

#include <cstddef>
#include <functional>

namespace treelib_test {

// The stack onSmallStack gives: far too small for a walk that recurses once
// per level of a long chain.
inline constexpr std::size_t kSmallStackBytes = std::size_t{64} * 1024;

// Runs `work` to its end on a new thread with a stack of kSmallStackBytes
// and waits for it. A stack overflow ends the test process.
void onSmallStack(const std::function<void()>& work);

}  // namespace treelib_test

#endif  // TESTS_SUPPORT_SMALL_STACK_H
