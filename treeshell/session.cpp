/*
 * Feeds the input's lines one at a time to a single interpreter and gathers in a SessionResult how
 * the run ended. The loop stops at the end of input, a failed read, a failed write, quit or,
 * unless interactive, the first failed line.
 */
#include "treeshell/session.h"

#include <cerrno>
#include <string_view>

namespace treeshell {
namespace {

// Writes one error line on the error stream, after what is already on the
// output, so that on a terminal the two come in order.
void reportError(const SessionOptions& options, std::FILE* out, std::FILE* err, long lineNumber,
                 const std::string& message) {
    std::fflush(out);
    if (options.interactive) {
        std::fprintf(err, "treeshell: %s\n", message.c_str());  // NOLINT(cppcoreguidelines-pro-type-vararg)
    } else {
        std::fprintf(err, "treeshell: %s:%ld: %s\n", options.inputName.c_str(),  // NOLINT(*-vararg)
                     lineNumber, message.c_str());
    }
}

}  // namespace

SessionResult runSession(LineSource& source, const SessionOptions& options) {
    std::FILE* const out = options.out != nullptr ? options.out : stdout;
    std::FILE* const err = options.err != nullptr ? options.err : stderr;
    Interpreter interpreter(InterpreterOptions{!options.quiet, options.svgWriter, out});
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
            reportError(options, out, err, lineNumber, readError);
            result.status = 1;
            break;
        }
        // Cleared so that a stale value from earlier calls is not recorded below as the cause of a
        // failed write.
        errno = 0;
        const LineOutcome outcome = interpreter.interpretLine(line);
        // Tested before the outcome, so a failed write is recorded even when the line was quit or
        // failed itself.
        if (std::ferror(out) != 0) {
            result.outputFailed = true;
            result.outputError = errno;
            break;
        }
        if (outcome.kind == LineOutcome::Kind::Quit) {
            break;
        }
        if (outcome.kind == LineOutcome::Kind::Failed) {
            reportError(options, out, err, lineNumber, outcome.message);
            // Interactively the status stays 0 and the next line is read.
            if (!options.interactive) {
                result.status = 1;
                break;
            }
        }
    }
    return result;
}

}  // namespace treeshell
