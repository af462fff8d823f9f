// treeshell: the tree library's operations as commands, read from a script
// or typed on a terminal, with every tree drawn.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "treelib/version.h"
#include "treeshell/cli/end_of_run.h"
#include "treeshell/cli/file_line_source.h"
#include "treeshell/cli/out_of_memory.h"
#include "treeshell/cli/posix_files.h"
#include "treeshell/cli/stdout_status.h"
#include "treeshell/cli/terminal_input.h"
#include "treeshell/cli/usage.h"
#include "treeshell/core/message_text.h"
#include "treeshell/core/session.h"

namespace {

// Exit status of a wrong command line.
constexpr int kUsageError = 2;

int usageError(const std::string& message) {
    std::fprintf(stderr, "treeshell: %s\n", message.c_str());  // NOLINT(cppcoreguidelines-pro-type-vararg)
    treeshell::writeUsage(stderr);
    return kUsageError;
}

// Closes a script file when the run is over.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// 0 when the first read of `file` gets a byte, which is put back, or finds
// the end; otherwise its errno. A file can open and still not be readable
// (/proc/self/mem).
int firstReadError(std::FILE* file) {
    errno = 0;
    const int first = std::getc(file);
    if (first != EOF) {
        std::ungetc(first, file);
        return 0;
    }
    const int error = std::ferror(file) != 0 ? (errno != 0 ? errno : EIO) : 0;
    std::clearerr(file);
    return error;
}

// The language the environment asks for: German when the first of
// LC_ALL, LC_MESSAGES and LANG that is set and not empty starts with "de"
// (as de_DE.UTF-8 does), English otherwise.
treeshell::Language environmentLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);  // NOLINT(concurrency-mt-unsafe): read before anything runs
        if (value != nullptr && *value != '\0') {
            return std::string_view(value).starts_with("de") ? treeshell::Language::kGerman
                                                             : treeshell::Language::kEnglish;
        }
    }
    return treeshell::Language::kEnglish;
}

// The language that `--lang WORD` names, if it is one.
std::optional<treeshell::Language> languageNamed(std::string_view word) {
    if (word == "en") {
        return treeshell::Language::kEnglish;
    }
    if (word == "de") {
        return treeshell::Language::kGerman;
    }
    return std::nullopt;
}

// The reason a write to standard output since errno was last cleared
// failed, or 0: a line-buffered or unbuffered stream fails while it is
// written, so that the flush after it has no reason left to give.
int writeError() { return std::ferror(stdout) != 0 ? errno : 0; }

int run(int argc, char** argv) {
    treeshell::SessionOptions options;
    options.files = &treeshell::posixFiles();
    options.language = environmentLanguage();
    std::optional<std::string> path;
    bool optionsEnded = false;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument(argv[index]);  // NOLINT(cppcoreguidelines-pro-bounds-pointer-arithmetic)
        const bool isOption = !optionsEnded && argument.size() > 1 && argument.front() == '-';
        if (isOption && argument == "--") {
            optionsEnded = true;
        } else if (isOption && argument == "--help") {
            errno = 0;
            treeshell::writeHelp(stdout);
            return treeshell::stdoutWritten(writeError()) ? 0 : 1;
        } else if (isOption && argument == "--version") {
            errno = 0;
            std::fputs("treeshell " TREELIB_VERSION_STRING "\n", stdout);
            return treeshell::stdoutWritten(writeError()) ? 0 : 1;
        } else if (isOption && (argument == "-q" || argument == "--quiet")) {
            options.quiet = true;
        } else if (isOption && (argument == "-e" || argument == "--echo")) {
            options.echo = true;
        } else if (isOption && argument == "--explain") {
            options.explain = true;
        } else if (isOption && argument == "--explain-lines") {
            options.explain = true;
            options.explainLines = true;
        } else if (isOption && argument == "--lang") {
            if (index + 1 == argc) {
                return usageError("--lang needs de or en");
            }
            const std::string_view word(argv[++index]);  // NOLINT(cppcoreguidelines-pro-bounds-pointer-arithmetic)
            const std::optional<treeshell::Language> language = languageNamed(word);
            if (!language) {
                return usageError("--lang takes de or en, not '" + treeshell::showOnOneLine(word) + "'");
            }
            options.language = *language;
        } else if (isOption) {
            return usageError("unknown option '" + treeshell::showOnOneLine(argument) + "'");
        } else if (path) {
            return usageError("one FILE at most, but got '" + treeshell::showOnOneLine(*path) + "' and '" +
                              treeshell::showOnOneLine(argument) + "'");
        } else {
            path = std::string(argument);
        }
    }

    if (!path || *path == "-") {
        options.inputName = "<stdin>";
        if (isatty(STDIN_FILENO) != 0) {
            options.interactive = true;
            treeshell::TerminalInput terminal;
            return treeshell::endOfRunStatus(treeshell::runSession(terminal, options));
        }
        treeshell::FileLineSource lines(stdin);
        return treeshell::endOfRunStatus(treeshell::runSession(lines, options));
    }

    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path->c_str(), "r"));
    struct stat status {};
    int openError = file ? (fstat(fileno(file.get()), &status) == 0 && S_ISDIR(status.st_mode) ? EISDIR : 0) : errno;
    if (openError == 0) {
        openError = firstReadError(file.get());
    }
    if (openError != 0) {
        return usageError("cannot read '" + treeshell::showOnOneLine(*path) + "': " +  // NOLINT(*-mt-unsafe)
                          std::strerror(openError));
    }
    options.inputName = *path;
    treeshell::FileLineSource lines(file.get());
    return treeshell::endOfRunStatus(treeshell::runSession(lines, options));
}

}  // namespace

int main(int argc, char** argv) {
    treeshell::endOnRefusedAllocation();
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        std::fflush(stdout);
        std::fprintf(stderr, "treeshell: %s\n", error.what());  // NOLINT(cppcoreguidelines-pro-type-vararg)
        return 1;
    }
}
