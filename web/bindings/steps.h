// The steps of each line, as the page's player asks for them.
#ifndef WEB_BINDINGS_STEPS_H
#define WEB_BINDINGS_STEPS_H

#include "treeshell/core/interpreter.h"

namespace page {

// Readies `shell` to keep the steps of the next line, with the layouts of
// their groups, when the page asked for them (treeshell_collect_steps).
void beginStepsOfLine(treeshell::Interpreter& shell);

}  // namespace page

#endif  // WEB_BINDINGS_STEPS_H
