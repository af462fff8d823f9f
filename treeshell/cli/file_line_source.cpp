#include "treeshell/cli/file_line_source.h"

#include <sys/types.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "treeshell/cli/out_of_memory.h"

namespace treeshell {

FileLineSource::~FileLineSource() {
    std::free(buffer_);  // NOLINT(cppcoreguidelines-no-malloc): getline's buffer
}

LineSource::Status FileLineSource::read(std::string_view& line, std::string& error) {
    errno = 0;
    const ssize_t length = ::getline(&buffer_, &capacity_, in_);
    if (length >= 0) {
        line = withoutLineEnd(std::string_view(buffer_, static_cast<std::size_t>(length)));
        return Status::Line;
    }
    // A buffer that cannot grow is not always marked on the stream.
    const int cause = errno;
    if (cause == ENOMEM) {
        outOfMemory();
    }
    if (std::ferror(in_) == 0) {
        return Status::End;
    }
    error = "read error";
    if (cause != 0) {
        error += ": ";
        error += std::strerror(cause);  // NOLINT(concurrency-mt-unsafe): single-threaded
    }
    return Status::Failed;
}

}  // namespace treeshell
