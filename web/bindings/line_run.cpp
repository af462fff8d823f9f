#include "web/bindings/line_run.h"

#include <cstddef>
#include <string>
#include <vector>

#include "treelib/tree.h"
#include "treeshell/core/command_steps.h"
#include "treeshell/core/commands.h"
#include "treeshell/core/string_line_source.h"
#include "web/bindings/page_text.h"
#include "web/bindings/steps.h"

namespace page {
namespace {

// The line "append NAME..." that appends the names "load" appends for
// `text`, in its order (each line that is not blank, as load reads it), or
// empty when there are none.
std::string appendLineOf(std::string_view text) {
    std::string line;
    treeshell::StringLineSource lines(text);
    std::string_view name;
    std::string unused;
    while (lines.read(name, unused) == treeshell::LineSource::Status::Line) {
        if (name.find_first_not_of(" \t") != std::string_view::npos) {
            line += (line.empty() ? "append " : " ") + wordOf(name);
        }
    }
    return line;
}

// The names of a search listed one by one: past it, the first and last
// half of them (the steps told of it do the same: kMostComparedTold).
constexpr std::size_t kMostSearchNamesListed = treeshell::kMostComparedTold;

// The search for `name` in `tree` as isIn and ord walk it (the library's
// forEachOnSearchPath). As JSON: {"command", "name" (shown), "path": the
// labels of the names compared in order (of a longer search, its first
// and last kMostSearchNamesListed / 2), "length": how many it compared,
// "found", "side": where the empty place is below the last name compared,
// "left" or "right", or null when found or the tree is empty}.
std::string searchJson(std::string_view command, const char* name, treelib::Tree tree) {
    std::vector<const char*> compared;
    int last = 0;  // the last comparison, 0 when found or nothing was compared
    treelib::forEachOnSearchPath(name, tree, [&](const char* nodeName, int comparison) {
        compared.push_back(nodeName);
        last = comparison;
    });
    const std::size_t half = kMostSearchNamesListed / 2;
    std::string path;
    for (std::size_t at = 0; at < compared.size(); ++at) {
        if (compared.size() > kMostSearchNamesListed && at == half) {
            at = compared.size() - half;
        }
        path += (path.empty() ? "" : ",") + jsonString(labelOf(compared[at]));
    }
    const bool found = !compared.empty() && last == 0;
    const char* side = last < 0 ? "\"left\"" : last > 0 ? "\"right\"" : "null";
    return "{\"command\":" + jsonString(command) + ",\"name\":" + jsonString(labelOf(name)) + ",\"path\":[" + path +
           "],\"length\":" + std::to_string(compared.size()) + ",\"found\":" + (found ? "true" : "false") +
           ",\"side\":" + side + "}";
}

// The search that the line in the parser, whose command is `command`,
// asked for, if it is a query that searches for a name (isIn, ord), as
// searchJson; else "null".
std::string searchOfLine(const treeshell::Command& command, const treeshell::LineParser& words, treelib::Tree tree) {
    if (words.size() != 2 || !command.searchesForName) {
        return "null";
    }
    return searchJson(command.name, words.word(1), tree);
}

}  // namespace

LineFacts runLine(std::string_view line) {
    treeshell::Interpreter& shell = interpreter();
    PageSession& page = session();
    beginStepsOfLine(shell);
    const treeshell::LineOutcome outcome = shell.interpretLine(line);
    LineFacts facts;
    if (outcome.kind == treeshell::LineOutcome::Kind::Failed) {
        facts.result = kFailed;
        facts.error = "treeshell: " + shown(outcome.message) + "\n";
        return facts;
    }
    facts.result = outcome.kind == treeshell::LineOutcome::Kind::Quit ? kQuit : kDone;
    const treeshell::Command* command = shell.lastCommand();
    if (command == nullptr) {
        return facts;
    }
    // A command that can change the tree but left it as it was (an append
    // of names there already, a reshaping into the shape it had) makes no
    // step: it is kept with the step before, as a query is.
    facts.changed = command->changesTree && shell.lastLineChangedTree();
    if (command->searchesForName) {
        facts.search = searchOfLine(*command, shell.lastWords(), shell.tree());
    }
    if (command->name == "load" && page.files.given() != nullptr) {
        facts.recorded = appendLineOf(*page.files.given());
    }
    return facts;
}

bool outOfMemory(LineFacts& facts) {
    PageStream& out = session().out;
    if (!out.failed()) {
        return false;
    }
    out.discard();
    if (facts.result != kFailed && facts.changed) {
        refuseMemory();
    }
    facts = LineFacts{.result = kFailed, .error = "treeshell: out of memory\n"};
    return true;
}

bool splitsAsLoadLine(std::string_view line) {
    treeshell::LineParser& words = session().parser;
    return !words.parse(line) && words.size() == 2 && words.view(0) == "load";
}

}  // namespace page
