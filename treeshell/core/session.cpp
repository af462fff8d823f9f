#include "treeshell/core/session.h"

#include <cerrno>
#include <string_view>

#include "treeshell/core/message_text.h"

namespace treeshell {
namespace {

// Writes one error line on the error stream, after what is already on the
// output, so that on a terminal the two come in order. Returns errno as
// that flush of the output left it: the cause, should the flush fail.
int reportError(const SessionOptions& options, std::FILE* out, std::FILE* err, long lineNumber,
                const std::string& message) {
    errno = 0;
    std::fflush(out);
    const int flushError = errno;
    if (options.interactive) {
        std::fprintf(err, "treeshell: %s\n", message.c_str());  // NOLINT(cppcoreguidelines-pro-type-vararg)
    } else {
        std::fprintf(err, "treeshell: %s:%ld: %s\n", showOnOneLine(options.inputName).c_str(),  // NOLINT(*-vararg)
                     lineNumber, message.c_str());
    }
    return flushError;
}

// Notes a failed write to the output in `result`; `error` is its errno.
void noteOutputFailure(SessionResult& result, int error) {
    result.outputFailed = true;
    result.outputError = error;
}

}  // namespace

SessionResult runSession(LineSource& source, const SessionOptions& options) {
    std::FILE* const out = options.out != nullptr ? options.out : stdout;
    std::FILE* const err = options.err != nullptr ? options.err : stderr;
    // Notes where someone reads along: at a terminal, or in a transcript
    // that shows each command; never in a plain script's output.
    const bool notes = options.interactive || options.echo;
    Interpreter interpreter(InterpreterOptions{.drawAfterChanges = !options.quiet,
                                               .svgWriter = options.svgWriter,
                                               .out = out,
                                               .notes = notes,
                                               .echo = options.echo,
                                               .files = options.files,
                                               .explain = options.explain,
                                               .explainLines = options.explainLines,
                                               .language = options.language});
    SessionResult result;
    long lineNumber = 0;
    std::string_view line;
    std::string readError;
    for (;;) {
        const LineSource::Status read = source.read(line, readError);
        if (read == LineSource::Status::End) {
            break;
        }
        ++lineNumber;
        if (read == LineSource::Status::Failed) {
            const int flushError = reportError(options, out, err, lineNumber, readError);
            if (std::ferror(out) != 0) {
                noteOutputFailure(result, flushError);
            }
            result.status = 1;
            break;
        }
        if (lineNumber == 1) {
            line = withoutByteOrderMark(line);
        }
        errno = 0;
        const LineOutcome outcome = interpreter.interpretLine(line);
        if (std::ferror(out) != 0) {
            noteOutputFailure(result, errno);
            break;
        }
        if (outcome.kind == LineOutcome::Kind::Quit) {
            break;
        }
        if (outcome.kind == LineOutcome::Kind::Failed) {
            const int flushError = reportError(options, out, err, lineNumber, outcome.message);
            if (!options.interactive) {
                result.status = 1;
            }
            // The output held back until the error line may fail only now.
            if (std::ferror(out) != 0) {
                noteOutputFailure(result, flushError);
                break;
            }
            if (!options.interactive) {
                break;
            }
        }
    }
    return result;
}

}  // namespace treeshell
