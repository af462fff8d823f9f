/*
 * Runs one command line at a time against one tree: the parser splits it, the command is looked
 * up, its arguments are checked, and it runs on a CommandCall that hands it the tree, the words,
 * the history and the step recorder. A line that fails before the command runs leaves tree and
 * history as they were.
 */
#include "treeshell/core/interpreter.h"

#include <cstdio>

#include "treeshell/core/message_text.h"
#include "treeshell/core/svg_picture.h"
#include "treeshell/core/tree_drawing.h"

namespace treeshell {

// A null `files` is left null here and resolved on each line, because noFiles depends on the
// language, which setLanguage may change.
Interpreter::Interpreter(const InterpreterOptions& options) : tree_(treelib::mkEmpty()), options_(options) {
    if (options_.out == nullptr) {
        options_.out = stdout;
    }
    if (options_.svgWriter == nullptr) {
        options_.svgWriter = &writeSvgFile;
    }
}

Interpreter::~Interpreter() { releaseTree(); }

void Interpreter::keepSteps(bool keep, StepGroupListener* listener) {
    options_.keepSteps = keep;
    options_.stepListener = listener;
}

void Interpreter::showChanges(bool drawAfterChanges, bool notes) {
    options_.drawAfterChanges = drawAfterChanges;
    options_.notes = notes;
}

void Interpreter::releaseTree() { tree_ = treelib::destroyTree(tree_); }

// `tree` must not share blocks with the tree held now, which is released first.
void Interpreter::adoptTree(treelib::Tree tree) {
    releaseTree();
    tree_ = tree;
    history_ = TreeHistory{};
}

void Interpreter::drawAfterChange() {
    drawingAnnounced_ = drawOrAnnounce(options_.out, tree_, options_.largestDrawing, options_.language);
}

LineOutcome Interpreter::interpretLine(std::string_view line) {
    // Reset before the first return, so that a line that fails or is blank does not report the
    // previous line's results.
    drawingAnnounced_ = false;
    changedTree_ = false;
    command_ = nullptr;
    std::optional<std::string> parseError = parser_.parse(line, options_.language);
    // A failed parse leaves no words, so the error is tested too; otherwise such a line would go
    // without its echo.
    if (options_.echo && (parseError || parser_.size() > 0)) {
        const std::string echo = "> " + showOnOneLine(line) + "\n";
        std::fwrite(echo.data(), 1, echo.size(), options_.out);
    }
    if (parseError) {
        return {LineOutcome::Kind::Failed, std::move(*parseError)};
    }
    if (parser_.size() == 0) {
        return {};
    }
    const Command* command = findCommand(parser_.view(0));
    if (command == nullptr) {
        return {LineOutcome::Kind::Failed, unknownCommandMessage(parser_.view(0), options_.language)};
    }
    command_ = command;
    const bool withSteps = options_.explain || options_.keepSteps || options_.stepListener != nullptr;
    steps_.clear();
    // Takes the options as they are before the command runs; a change the command makes through
    // the `explain` pointers reaches the recorder on the next line.
    steps_.configure(options_.explain ? options_.out : nullptr, options_.language, options_.keepSteps,
                     options_.stepListener);
    steps_.numberLines(options_.explain && options_.explainLines);
    const CommandCall call{.tree = tree_,
                           .words = parser_,
                           .optionGiven = optionGiven(*command, parser_),
                           .out = options_.out,
                           .svgWriter = options_.svgWriter,
                           .files = options_.files != nullptr ? *options_.files : noFiles(options_.language),
                           .history = history_,
                           .notes = options_.notes,
                           .steps = withSteps ? &steps_ : nullptr,
                           .explain = &options_.explain,
                           .explainLines = &options_.explainLines,
                           .language = options_.language};
    // Checked before beginStep, so that a rejected line opens no step in the history.
    if (std::optional<std::string> error = argumentError(*command, parser_, options_.language)) {
        return {LineOutcome::Kind::Failed, std::move(*error)};
    }
    if (command->changesTree) {
        history_.beginStep(line);
    }
    LineOutcome outcome = runCommand(*command, call);
    // Closes the step opened above on either path; lastStepChanged is asked only after that.
    if (command->changesTree) {
        if (outcome.kind == LineOutcome::Kind::Done) {
            history_.endStep(tree_);
        } else {
            history_.cancelStep();
        }
        changedTree_ = history_.lastStepChanged();
    }
    if (outcome.kind == LineOutcome::Kind::Done && command->changesTree && options_.drawAfterChanges) {
        drawAfterChange();
    }
    return outcome;
}

}  // namespace treeshell
