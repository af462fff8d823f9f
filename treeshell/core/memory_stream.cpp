#include "treeshell/core/memory_stream.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace treeshell {
namespace {

void* heapReallocate(void* block, std::size_t size) noexcept {
    return std::realloc(block, size);  // NOLINT(*-no-malloc): so that a refusal is a null, not the end of the call
}

// Opens the cookie stream of `stream`, unbuffered; null when either fails.
std::FILE* openStream(void* stream, cookie_write_function_t* write) {
    std::FILE* file = fopencookie(
        stream, "w", cookie_io_functions_t{.read = nullptr, .write = write, .seek = nullptr, .close = nullptr});
    if (file != nullptr && std::setvbuf(file, nullptr, _IONBF, 0) != 0) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

}  // namespace

MemoryStream::MemoryStream(Reallocate reallocate)
    : reallocate_(reallocate != nullptr ? reallocate : &heapReallocate),
      file_(openStream(this, &MemoryStream::write)) {}

MemoryStream::~MemoryStream() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
    std::free(data_);  // NOLINT(*-no-malloc): the stream's own realloc'd block
}

std::string MemoryStream::take() {
    std::string bytes(written());
    discard();
    return bytes;
}

void MemoryStream::discard() {
    if (file_ != nullptr) {
        std::clearerr(file_);
    }
    failed_ = false;
    size_ = 0;
    if (capacity_ > kKeptCapacity) {
        std::free(data_);  // NOLINT(*-no-malloc): the stream's own realloc'd block
        data_ = nullptr;
        capacity_ = 0;
    }
}

ssize_t MemoryStream::write(void* cookie, const char* bytes, std::size_t size) {
    auto& stream = *static_cast<MemoryStream*>(cookie);
    if (!stream.failed_ && size > std::numeric_limits<std::size_t>::max() / 2 - stream.size_) {
        stream.failed_ = true;  // more than any memory holds
    }
    if (!stream.failed_ && stream.size_ + size > stream.capacity_) {
        const std::size_t grownCapacity = std::max({stream.size_ + size, 2 * stream.capacity_, std::size_t{4096}});
        void* grown = stream.reallocate_(stream.data_, grownCapacity);
        if (grown == nullptr) {
            stream.failed_ = true;
        } else {
            stream.data_ = static_cast<char*>(grown);
            stream.capacity_ = grownCapacity;
        }
    }
    if (stream.failed_) {
        return -1;
    }
    std::memcpy(stream.data_ + stream.size_, bytes, size);
    stream.size_ += size;
    return static_cast<ssize_t>(size);
}

}  // namespace treeshell
