#include "selftest/drawing_capture.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace selftest {

bool drawingIs(treelib::Tree tree, const char* expected) {
    char* bytes = nullptr;
    std::size_t size = 0;
    FILE* const capture = open_memstream(&bytes, &size);
    if (capture == nullptr) {
        treelib::output(tree);
        return false;
    }
    // No flush is needed first: the caught bytes are appended to the real
    // stream's buffer behind what it already holds.
    FILE* const real = stdout;
    stdout = capture;
    treelib::output(tree);
    stdout = real;
    const bool caught = std::ferror(capture) == 0;
    // Only once the stream is closed do `bytes` and `size` hold the whole
    // drawing; a failed close leaves `bytes` null or the drawing short.
    const bool closed = std::fclose(capture) == 0;
    if (!caught || !closed || bytes == nullptr) {
        std::free(bytes);
        treelib::output(tree);
        return false;
    }
    std::fwrite(bytes, 1, size, stdout);
    const bool same = size == std::strlen(expected) && std::memcmp(bytes, expected, size) == 0;
    std::free(bytes);
    return same;
}

}  // namespace selftest
