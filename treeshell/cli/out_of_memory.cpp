#include "treeshell/cli/out_of_memory.h"

#include <cstdio>
#include <cstdlib>
#include <new>

namespace treeshell {

void outOfMemory() noexcept {
    std::fputs("treeshell: out of memory\n", stderr);
    std::exit(1);  // NOLINT(concurrency-mt-unsafe): the program is single-threaded
}

void endOnRefusedAllocation() noexcept { std::set_new_handler(&outOfMemory); }

}  // namespace treeshell
