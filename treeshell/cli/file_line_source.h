// Lines from a stdio stream: a script file or standard input.
#ifndef TREESHELL_FILE_LINE_SOURCE_H
#define TREESHELL_FILE_LINE_SOURCE_H

#include <cstddef>
#include <cstdio>

#include "treeshell/core/line_source.h"

namespace treeshell {

// Reads `in` (not owned) a line at a time, however long the line; the
// last line need not end in a newline. Holds one buffer, reused from line
// to line.
class FileLineSource final : public LineSource {
public:
    explicit FileLineSource(std::FILE* in) : in_(in) {}
    ~FileLineSource() override;
    FileLineSource(const FileLineSource&) = delete;
    FileLineSource& operator=(const FileLineSource&) = delete;
    FileLineSource(FileLineSource&&) = delete;
    FileLineSource& operator=(FileLineSource&&) = delete;

    Status read(std::string_view& line, std::string& error) override;

private:
    std::FILE* in_;
    char* buffer_ = nullptr;  // getline's, from malloc
    std::size_t capacity_ = 0;
};

}  // namespace treeshell

#endif  // TREESHELL_FILE_LINE_SOURCE_H
