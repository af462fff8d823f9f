// Where a session's lines come from: a file, standard input or a terminal.
#ifndef TREESHELL_LINE_SOURCE_H
#define TREESHELL_LINE_SOURCE_H

#include <string>
#include <string_view>

namespace treeshell {

class LineSource {
public:
    enum class Status {
        Line,    // `line` holds the next line
        End,     // no more lines
        Failed,  // reading failed; `error` says why
    };

    LineSource() = default;
    virtual ~LineSource() = default;
    LineSource(const LineSource&) = delete;
    LineSource& operator=(const LineSource&) = delete;
    LineSource(LineSource&&) = delete;
    LineSource& operator=(LineSource&&) = delete;

    // Reads the next line. On Line, `line` holds it without its line end
    // (see withoutLineEnd), valid until the next read; on Failed, `error`
    // says what went wrong, a short phrase without newline.
    virtual Status read(std::string_view& line, std::string& error) = 0;
};

// `line` without the "\n" that ends it, if any, and then without one "\r"
// before that, so that lines may end in LF or CR LF.
[[nodiscard]] inline std::string_view withoutLineEnd(std::string_view line) {
    if (!line.empty() && line.back() == '\n') {
        line.remove_suffix(1);
    }
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return line;
}

// `text` without the UTF-8 byte-order mark (EF BB BF) it starts with, if
// any, which editors may write at the start of a file. Only for the start
// of a whole input: elsewhere those bytes are part of a name.
[[nodiscard]] inline std::string_view withoutByteOrderMark(std::string_view text) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    return text;
}

}  // namespace treeshell

#endif  // TREESHELL_LINE_SOURCE_H
