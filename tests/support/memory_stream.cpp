/*
 * Wraps open_memstream so that FILE* output can be read back as a string.
 */
#include "memory_stream.h"

#include <cstdlib>
#include <stdexcept>

namespace treelib_test {

MemoryStream::MemoryStream() : file_(open_memstream(&buffer_, &size_)) {
    if (file_ == nullptr) {
        throw std::runtime_error("open_memstream failed");
    }
}

MemoryStream::~MemoryStream() {
    // Closed first, since closing may still write to the buffer.
    std::fclose(file_);
    std::free(buffer_);  // NOLINT(cppcoreguidelines-no-malloc): open_memstream's buffer
}

std::string MemoryStream::text() {
    // Flushing brings buffer_ and size_ up to date with what was written.
    std::fflush(file_);
    return {buffer_, size_};
}

}  // namespace treelib_test
