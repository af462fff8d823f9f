// The end of the program when the heap refuses one of its own blocks.
//
// The library ends the process itself when the heap refuses a node or a
// name copy (see treelib/tree.h). The program's own strings and vectors
// end it here instead of throwing std::bad_alloc.
#ifndef TREESHELL_OUT_OF_MEMORY_H
#define TREESHELL_OUT_OF_MEMORY_H

namespace treeshell {

// Writes "treeshell: out of memory" on standard error and ends the process
// with exit status 1 (standard output is flushed as at any exit).
[[noreturn]] void outOfMemory() noexcept;

// Makes every refused operator new call outOfMemory.
void endOnRefusedAllocation() noexcept;

}  // namespace treeshell

#endif  // TREESHELL_OUT_OF_MEMORY_H
