// A whole run of treeshell over one input: a script or a terminal session.
#ifndef TREESHELL_SESSION_H
#define TREESHELL_SESSION_H

#include <string>

#include "treeshell/interpreter.h"
#include "treeshell/line_source.h"

namespace treeshell {

struct SessionOptions {
    bool quiet = false;             // no drawing after the commands that can change the tree
    bool interactive = false;       // an error is reported and the session goes on
    std::string inputName;          // names the input in the messages of a script: the FILE, or "<stdin>"
    SvgWriter svgWriter = nullptr;  // what "svg" calls; null: writeSvgFile
};

// Runs every line of `source` on a new, empty tree until the input ends,
// "quit", or in a script the first error, which is reported on standard
// error as "treeshell: NAME:LINE: what is wrong" (interactively as
// "treeshell: what is wrong"). Then releases the tree and checks that
// memcount() is 0 and that standard output was written. Returns the exit
// status: 0, or 1 after an error in a script, a read error, a leftover
// heap block or a failed write to standard output.
[[nodiscard]] int runSession(LineSource& source, const SessionOptions& options);

}  // namespace treeshell

#endif  // TREESHELL_SESSION_H
