// Loading the next nodes of a search path early.
#ifndef TREELIB_INTERNAL_PREFETCH_H
#define TREELIB_INTERNAL_PREFETCH_H

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "treelib/tree.h"

namespace treelib::detail {

// Asks for `node` to be brought into the cache; never faults, not even on
// null.
inline void prefetch(const TreeNode* node) noexcept {
#if defined(__SSE__)
    // Not __builtin_prefetch: g++ 12 treats that builtin as able to throw,
    // so a noexcept caller would need the C++ runtime's exception support.
    _mm_prefetch(reinterpret_cast<const char*>(node), _MM_HINT_T0);
#else
    __builtin_prefetch(node);
#endif
}

// Starts loading both children of `node` while its name is compared: the
// search goes on to one of them, and in a tree larger than the caches the
// load would otherwise start only once the comparison is done.
inline void prefetchChildren(const TreeNode* node) noexcept {
    prefetch(node->left);
    prefetch(node->right);
}

}  // namespace treelib::detail

#endif  // TREELIB_INTERNAL_PREFETCH_H
