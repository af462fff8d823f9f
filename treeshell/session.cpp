#include "treeshell/session.h"

#include <cerrno>
#include <cstdio>
#include <string_view>

#include "treelib/counted_memory.h"
#include "treeshell/stdout_status.h"

namespace treeshell {
namespace {

// Writes one error line on standard error, after what is already on
// standard output, so that on a terminal the two come in order.
void reportError(const SessionOptions& options, long lineNumber, const std::string& message) {
    std::fflush(stdout);
    if (options.interactive) {
        std::fprintf(stderr, "treeshell: %s\n", message.c_str());  // NOLINT(cppcoreguidelines-pro-type-vararg)
    } else {
        std::fprintf(stderr, "treeshell: %s:%ld: %s\n", options.inputName.c_str(),  // NOLINT(*-vararg)
                     lineNumber, message.c_str());
    }
}

}  // namespace

int runSession(LineSource& source, const SessionOptions& options) {
    Interpreter interpreter(InterpreterOptions{!options.quiet, options.svgWriter});
    int status = 0;
    long lineNumber = 0;
    int writeError = 0;
    std::string_view line;
    std::string readError;
    for (;;) {
        const LineSource::Status read = source.read(line, readError);
        if (read == LineSource::Status::End) {
            break;
        }
        ++lineNumber;
        if (read == LineSource::Status::Failed) {
            reportError(options, lineNumber, readError);
            status = 1;
            break;
        }
        errno = 0;
        const LineOutcome outcome = interpreter.interpretLine(line);
        if (stdoutFailed()) {
            writeError = errno;  // why the write failed; reported below
            break;
        }
        if (outcome.kind == LineOutcome::Kind::Quit) {
            break;
        }
        if (outcome.kind == LineOutcome::Kind::Failed) {
            reportError(options, lineNumber, outcome.message);
            if (!options.interactive) {
                status = 1;
                break;
            }
        }
    }
    interpreter.releaseTree();
    if (treelib::memcount() != 0) {
        std::fflush(stdout);
        std::fprintf(stderr, "treeshell: memcount() is %d after the tree was released, not 0\n",  // NOLINT(*-vararg)
                     treelib::memcount());
        status = 1;
    }
    if (!stdoutWritten(writeError)) {
        status = 1;
    }
    return status;
}

}  // namespace treeshell
