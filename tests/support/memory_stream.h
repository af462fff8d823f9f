// A stdio stream that writes into memory, for code that writes to a FILE*.
#ifndef TESTS_SUPPORT_MEMORY_STREAM_H
#define TESTS_SUPPORT_MEMORY_STREAM_H

#include <cstddef>
#include <cstdio>
#include <string>

namespace treelib_test {

// An open_memstream stream, closed when the object goes. Throws
// std::runtime_error when the stream cannot be opened.
class MemoryStream {
public:
    MemoryStream();
    ~MemoryStream();
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    // The stream to write to.
    [[nodiscard]] std::FILE* file() const { return file_; }

    // Everything written so far (flushes the stream).
    [[nodiscard]] std::string text();

private:
    std::FILE* file_ = nullptr;  // the stream
    char* buffer_ = nullptr;     // open_memstream's buffer, from malloc
    std::size_t size_ = 0;       // bytes written, as of the last flush
};

}  // namespace treelib_test

#endif  // TESTS_SUPPORT_MEMORY_STREAM_H
