// The steps of each line, as the page's player asks for them.
#ifndef WEB_BINDINGS_STEPS_H
#define WEB_BINDINGS_STEPS_H

#include <string>
#include <vector>

#include "treeshell/core/command_steps.h"
#include "treeshell/core/interpreter.h"

namespace page {

// Readies `shell` to keep the steps of the next line, with the layouts of
// their groups, when the page asked for them (treeshell_collect_steps).
void beginStepsOfLine(treeshell::Interpreter& shell);

// The steps of `groups` in order, as one JSON list: each step's "kind",
// its "labels" and its "caption" as {"en": ..., "de": ...}, so that the
// page can tell them in either language (practice's feedback), and its
// "values", "algorithm" and "line" as treeshell_steps gives them.
std::string stepsInBothLanguages(const std::vector<treeshell::StepGroup>& groups);

}  // namespace page

#endif  // WEB_BINDINGS_STEPS_H
