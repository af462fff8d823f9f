/*
 * Runs a callable on a pthread, whose attributes allow the stack size to be set, and joins it
 * before returning.
 */
#include "small_stack.h"

#include <pthread.h>

#include <gtest/gtest.h>

namespace treelib_test {

void onSmallStack(const std::function<void()>& work) {
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, kSmallStackBytes), 0);
    pthread_t thread;
    auto trampoline = [](void* argument) -> void* {
        (*static_cast<const std::function<void()>*>(argument))();
        return nullptr;
    };
    // The thread borrows work by pointer, which stays valid because the join comes before the
    // return.
    ASSERT_EQ(pthread_create(&thread, &attributes, trampoline, const_cast<std::function<void()>*>(&work)), 0);
    ASSERT_EQ(pthread_join(thread, nullptr), 0);
    pthread_attr_destroy(&attributes);
}

}  // namespace treelib_test
