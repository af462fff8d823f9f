// A stdio stream that writes into memory growing as needed, for a front end
// that hands on what the interpreter and the picture writers wrote (the
// page reads it back and empties it after every call into its module).
#ifndef TREESHELL_CORE_MEMORY_STREAM_H
#define TREESHELL_CORE_MEMORY_STREAM_H

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace treeshell {

// Grows `block` (null for none yet) to `size` bytes as std::realloc does:
// returns the grown block, which std::free gives back, or null when the
// heap refuses, `block` then left as it was.
using Reallocate = void* (*)(void* block, std::size_t size) noexcept;

// A stream into memory that can be emptied. Its memory grows through
// Reallocate, so that a write the heap refuses is lost and remembered
// (failed()), not the end of the program; open_memstream would lose it
// without a word. Unbuffered: each write lands in its memory at once, so
// what was written, and whether a write was lost, are known without a
// flush. The stream is a C library cookie stream: it makes no system call.
class MemoryStream {
public:
    // Past this many bytes of memory, discard() gives the memory back.
    static constexpr std::size_t kKeptCapacity = std::size_t{1} << 20U;

    // An empty stream whose memory grows through `reallocate` (std::realloc
    // when null). file() is null when the C library could not open it.
    explicit MemoryStream(Reallocate reallocate = nullptr);
    ~MemoryStream();
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;
    MemoryStream(MemoryStream&&) = delete;
    MemoryStream& operator=(MemoryStream&&) = delete;

    // The stream to write to, or null when it could not be opened.
    [[nodiscard]] std::FILE* file() const { return file_; }

    // Whether a write since the last take() or discard() was lost: the heap
    // refused the stream more memory. Every write after a lost one fails
    // too (ferror(file()) is set), until the stream is emptied.
    [[nodiscard]] bool failed() const { return failed_; }

    // Everything written since the last take() or discard(), up to the
    // first lost write, in the stream's own memory: valid until the next
    // write or discard(). Embedded zero bytes are kept as written.
    [[nodiscard]] std::string_view written() const { return {data_, size_}; }

    // written() as a string of its own; the stream is empty after.
    [[nodiscard]] std::string take();

    // Forgets everything written, a lost write too, and clears the
    // stream's error; memory past kKeptCapacity is given back.
    void discard();

    // The bytes of memory the stream holds now.
    [[nodiscard]] std::size_t capacity() const { return capacity_; }

private:
    // The stream's write: appends `size` bytes, or fails (-1) once the heap
    // refuses, and every write after until the stream is emptied.
    static ssize_t write(void* cookie, const char* bytes, std::size_t size);

    Reallocate reallocate_;     // how the memory grows
    char* data_ = nullptr;      // the bytes written
    std::size_t size_ = 0;      // how many
    std::size_t capacity_ = 0;  // the bytes data_ holds
    bool failed_ = false;       // a write was lost
    std::FILE* file_;           // the stream
};

}  // namespace treeshell

#endif  // TREESHELL_CORE_MEMORY_STREAM_H
