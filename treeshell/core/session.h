// A whole run of treeshell over one input: a script or a terminal session.
#ifndef TREESHELL_SESSION_H
#define TREESHELL_SESSION_H

#include <cstdio>
#include <string>

#include "treeshell/core/interpreter.h"
#include "treeshell/core/line_source.h"

namespace treeshell {

// How a session runs and where it writes.
struct SessionOptions {
    bool quiet = false;             // no drawing after the commands that can change the tree
    bool interactive = false;       // an error is reported and the session goes on
    std::string inputName;          // names the input in the messages of a script: the FILE, or "<stdin>"
    SvgWriter svgWriter = nullptr;  // what "svg" calls; null: writeSvgFile
    std::FILE* out = nullptr;       // results, drawings and help (not owned); null: stdout
    std::FILE* err = nullptr;       // error messages (not owned); null: stderr
    bool echo = false;              // each command line as "> LINE" before its output, and notes (as interactively)
    FileHost* files = nullptr;      // what "load" reads, "save" and "svg" replace (not owned); null: noFiles(language)
    bool explain = false;           // each command's steps before its result (as "explain on")
    bool explainLines = false;      // with explain: each step's line of the algorithm too (as "explain lines")
    Language language = Language::kEnglish;  // of the steps' captions, help, messages and notes
};

// How a session ended.
struct SessionResult {
    int status = 0;             // 0, or 1 after an error in a script or a read error
    bool outputFailed = false;  // a write to the output failed; no line ran after that one
    int outputError = 0;        // then errno right after that line, the failure's cause if known, else 0
};

// Runs every line of `source` on a new, empty tree (a UTF-8 byte-order
// mark at the start of the first line skipped) until the input ends,
// "quit", a failed write to the output, or in a script the first error,
// which is reported as "treeshell: NAME:LINE: what is wrong" (NAME shown
// by showOnOneLine; interactively
// as "treeshell: what is wrong") after the output is flushed. The tree is
// released before it returns. Touches nothing of the process beyond its
// two streams and the files of `options.files`, so sessions can follow one
// another in one process.
[[nodiscard]] SessionResult runSession(LineSource& source, const SessionOptions& options);

}  // namespace treeshell

#endif  // TREESHELL_SESSION_H
