/*
 * Passes each line through parser_, findCommand and the argument count check to runCommand,
 * returning Failed at the first check that objects. parser_ holds the words of the current line,
 * while tree_ carries over from line to line until releaseTree or the destructor.
 */
#include "treeshell/interpreter.h"

#include <cstdio>

#include "treeshell/svg_picture.h"
#include "treeshell/tree_drawing.h"

namespace treeshell {

Interpreter::Interpreter(InterpreterOptions options) : tree_(treelib::mkEmpty()), options_(options) {
    if (options_.out == nullptr) {
        options_.out = stdout;
    }
    if (options_.svgWriter == nullptr) {
        options_.svgWriter = &writeSvgFile;
    }
}

Interpreter::~Interpreter() { releaseTree(); }

void Interpreter::releaseTree() { tree_ = treelib::destroyTree(tree_); }

LineOutcome Interpreter::interpretLine(std::string_view line) {
    if (std::optional<std::string> error = parser_.parse(line)) {
        return {LineOutcome::Kind::Failed, std::move(*error)};
    }
    if (parser_.size() == 0) {
        return {};
    }
    const Command* command = findCommand(parser_.view(0));
    if (command == nullptr) {
        return {LineOutcome::Kind::Failed, unknownCommandMessage(parser_.view(0))};
    }
    // Built before the count is checked, because firstArgument() tells how many leading words are
    // not arguments and so must not be counted.
    const CommandCall call{tree_, parser_, optionGiven(*command, parser_), options_.out, options_.svgWriter};
    if (std::optional<std::string> error = argumentCountError(*command, parser_.size() - call.firstArgument())) {
        return {LineOutcome::Kind::Failed, std::move(*error)};
    }
    LineOutcome outcome = runCommand(*command, call);
    // A command that quits or fails draws nothing.
    if (outcome.kind == LineOutcome::Kind::Done && command->changesTree && options_.drawAfterChanges) {
        drawTree(options_.out, tree_);
    }
    return outcome;
}

}  // namespace treeshell
