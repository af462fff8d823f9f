// The steps of the last line, for the page's player (player_tell.js,
// steps.js): as the core tells them (command_steps.h), with their captions
// and the layout of the tree after each group.
#include "web/bindings/steps.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "treeshell/core/algorithms.h"
#include "treeshell/core/command_steps.h"
#include "treeshell/core/interpreter.h"
#include "web/bindings/exports.h"
#include "web/bindings/layout.h"
#include "web/bindings/page_files.h"
#include "web/bindings/page_session.h"
#include "web/bindings/page_text.h"

namespace {

// The largest tree whose layout a group of steps carries.
constexpr std::size_t kMostNamesLaidOut = 2000;

// The most boxes that the layouts of one line's groups hold together; the
// groups past it carry none, except the last, laid out when asked for.
constexpr std::size_t kMostBoxesOfALine = 50000;

// Each StepKind's name in the JSON, in the order of StepKind.
constexpr const char* kStepKindNames[] = {
    "compare-left",
    "compare-right",
    "found",
    "new-root",
    "new-left-child",
    "new-right-child",
    "already-there",
    "already-there-as",
    "not-found-empty",
    "not-found-no-left",
    "not-found-no-right",
    "remove-leaf",
    "remove-one-child",
    "remove-two-children",
    "predecessor-left-once",
    "predecessor-right",
    "predecessor-found",
    "predecessor-moves-up",
    "predecessor-leaf-unlinked",
    "predecessor-child-moves-up",
    "remove-subtree",
    "remove-subtree-leaf",
    "rebuild-in-order",
    "rebuild-right-chain",
    "rebuild-left-chain",
    "rebuild-balanced",
    "rebuild-range",
    "rebuild-range-leaf",
    "rebuild-summary",
    "destroy-tree",
    "destroy-empty-tree",
    "load-summary",
    "load-more",
    "undo",
    "isin-found",
    "isin-absent",
    "ord-level",
    "ord-absent",
    "compare-more",
    "walk-inorder",
    "walk-preorder",
    "walk-postorder",
    "walk-levelorder",
    "walk-empty",
    "walk-more",
};
static_assert(std::size(kStepKindNames) == static_cast<std::size_t>(treeshell::StepKind::kWalkMore) + 1,
              "every StepKind needs its name");

// The number of names of `tree`, counted up to `limit + 1` at most.
std::size_t namesUpTo(treelib::Tree tree, std::size_t limit) {
    std::size_t count = 0;
    treelib::forEachPreorder(
        tree, [&count, limit](const char* /*name*/, int /*level*/, int /*links*/) { return ++count <= limit; });
    return count;
}

// The page's part in each line's steps: the layout of the tree after each
// group, taken when the group ends (the tree changes after it).
class PageSteps final : public treeshell::StepGroupListener {
public:
    void groupEnded(const treeshell::StepGroup& /*group*/, treelib::Tree tree) override {
        if (!layOut_) {
            layouts_.emplace_back();
            return;
        }
        const std::size_t names = namesUpTo(tree, kMostNamesLaidOut);
        if (names > kMostNamesLaidOut || boxes_ + names > kMostBoxesOfALine) {
            layouts_.emplace_back();
            return;
        }
        boxes_ += names;
        layouts_.push_back(page::layoutJson(tree, arrangement_));
    }

    // Starts a line: no layouts yet.
    void clear() {
        layouts_.clear();
        boxes_ = 0;
    }

    int arrangement_ = -1;              // the layouts' arrangement, or -1: no steps are collected
    bool layOut_ = true;                // the steps come with the layouts of their groups
    std::vector<std::string> layouts_;  // a group's layout JSON, or empty for null
    std::size_t boxes_ = 0;             // the boxes in layouts_
};

PageSteps& pageSteps() {
    static PageSteps steps;
    return steps;
}

// The JSON members of `step` of a group of `shape` that place it in its
// algorithm: its caption's arguments as labels ("values"), the command of
// its algorithm and its line there.
std::string placeJson(const treeshell::CommandStep& step, treeshell::StepShape shape) {
    std::string values;
    for (const std::string& argument : step.arguments) {
        values += (values.empty() ? "" : ",") + page::jsonString(page::labelOf(argument));
    }
    const treeshell::Algorithm* algorithm = treeshell::algorithmOf(shape);
    return ",\"values\":[" + values +
           "],\"algorithm\":" + page::jsonString(algorithm != nullptr ? algorithm->command : std::string_view()) +
           ",\"line\":" + std::to_string(treeshell::stepLine(shape, step.kind));
}

// The JSON of one step of a group of `shape`, its caption in `captions`.
std::string stepJson(const treeshell::CommandStep& step, treeshell::StepShape shape, treeshell::Language captions) {
    std::string json = "{\"kind\":" + page::jsonString(kStepKindNames[static_cast<std::size_t>(step.kind)]);
    json += ",\"caption\":" + page::jsonString(treeshell::stepCaption(step, captions, &page::labelOf));
    json += placeJson(step, shape);
    std::string keys;
    std::string labels;
    for (const std::string& name : step.names) {
        keys += (keys.empty() ? "" : ",") + page::jsonString(page::keyOf(name));
        labels += (labels.empty() ? "" : ",") + page::jsonString(page::labelOf(name));
    }
    json += ",\"keys\":[" + keys + "],\"labels\":[" + labels + "]}";
    return json;
}

// The JSON of treeshell_steps for the last line of `shell`, whose groups
// `steps` laid out, with the captions in `captions`.
std::string stepsJson(treeshell::Interpreter& shell, const PageSteps& steps, treeshell::Language captions) {
    const std::vector<treeshell::StepGroup>& groups = shell.lastSteps();
    std::string json = "{\"groups\":[";
    for (std::size_t at = 0; at < groups.size(); ++at) {
        json += at == 0 ? "{\"steps\":[" : ",{\"steps\":[";
        for (std::size_t step = 0; step < groups[at].steps.size(); ++step) {
            json += (step == 0 ? "" : ",") + stepJson(groups[at].steps[step], groups[at].shape, captions);
        }
        std::string layout = at < steps.layouts_.size() ? steps.layouts_[at] : std::string();
        if (layout.empty() && at + 1 == groups.size() && steps.arrangement_ >= 0 && steps.layOut_ &&
            namesUpTo(shell.tree(), kMostNamesLaidOut) <= kMostNamesLaidOut) {
            layout = page::layoutJson(shell.tree(), steps.arrangement_);
        }
        json += "],\"layout\":" + (layout.empty() ? std::string("null") : layout) + "}";
    }
    return json + std::string("],\"cut\":") + (shell.lastStepsCut() ? "true" : "false") + "}";
}

}  // namespace

std::string page::stepsInBothLanguages(const std::vector<treeshell::StepGroup>& groups) {
    std::string json = "[";
    for (const treeshell::StepGroup& group : groups) {
        for (const treeshell::CommandStep& step : group.steps) {
            std::string labels;
            for (const std::string& name : step.names) {
                labels += (labels.empty() ? "" : ",") + page::jsonString(page::labelOf(name));
            }
            json += (json.size() == 1 ? "" : ",");
            json += "{\"kind\":" + page::jsonString(kStepKindNames[static_cast<std::size_t>(step.kind)]);
            json += ",\"labels\":[" + labels + "],\"caption\":{\"en\":";
            json += page::jsonString(treeshell::stepCaption(step, treeshell::Language::kEnglish, &page::labelOf));
            json += ",\"de\":";
            json += page::jsonString(treeshell::stepCaption(step, treeshell::Language::kGerman, &page::labelOf));
            json += "}" + placeJson(step, group.shape) + "}";
        }
    }
    return json + "]";
}

void page::beginStepsOfLine(treeshell::Interpreter& shell) {
    PageSteps& steps = pageSteps();
    steps.clear();
    const bool collect = steps.arrangement_ >= 0;
    shell.keepSteps(collect, collect ? &steps : nullptr);
}

extern "C" {

// As at the start, a page that never asks for steps pays nothing for them.
EMSCRIPTEN_KEEPALIVE void treeshell_collect_steps(int arrangement) {
    pageSteps().arrangement_ = arrangement == 0 || arrangement == 1 ? arrangement : -1;
}

// Lines whose steps are kept but not shown at once, as in a replay, leave
// the layouts out.
EMSCRIPTEN_KEEPALIVE void treeshell_collect_layouts(int layOut) { pageSteps().layOut_ = layOut != 0; }

// The JSON:
//   {"groups": [{"steps": [{"kind": "compare-left", "caption": "Mila < Theo: left",
//                            "values": ["Mila", "Theo"], "algorithm": "append", "line": 6,
//                            "keys": ["theo"], "labels": ["Theo"]}, ...],
//                "layout": {...} or null}, ...],
//    "cut": false}
// A group is one name of a command on names (append, removeTree,
// removePartTree, isIn, ord, and each of the first names of load), or the
// whole of any other command with steps (the rebuilds, destroyTree, the end
// of load, undo). A step's "kind" is one of kStepKindNames (StepKind in
// that order), "values" its caption's arguments as labels, "algorithm"
// the command whose algorithm (treeshell_algorithm) holds its "line",
// counted from 1 ("" and 0 for a step of none: undo, the end of load),
// "keys" are the keys of the names it concerns as the boxes
// of treeshell_layout carry them (keyOf), "labels" the same names as
// labels; a new name's key is that of its box after the group. "layout" is
// the tree after the group, as treeshell_layout gives it in the arrangement
// of treeshell_collect_steps, or null when that tree holds more than 2000
// names or the line's earlier layouts hold 50,000 boxes (the last group is
// laid out whenever its tree is small enough). {"groups": []} when steps
// are not collected, or the line had none (it failed, or its command has
// no steps: card, output, help, ...). "cut" is true when the line's later
// groups were left out: a line keeps at most kMostStepsKept (100,000) steps,
// the group that reaches it the last kept.
EMSCRIPTEN_KEEPALIVE const char* treeshell_steps(int language) {
    treeshell::Interpreter& shell = page::interpreter();
    return page::give(stepsJson(shell, pageSteps(), page::languageOf(language)));
}

// The line runs on a scratch interpreter of its own whose tree is built
// from the names (linear in them: treelib::appendNames of a pre-order),
// with the steps kept and laid out as the session's are; the tree is
// released after it. One language a call: a line of many long names tells
// steps whose JSON in both languages at once would not fit the module.
EMSCRIPTEN_KEEPALIVE const char* treeshell_retell(std::size_t namesLength, int arrangement, int language) {
    const std::string& input = page::session().input;
    const std::string_view names(input.data(), std::min(namesLength, input.size()));
    const std::string_view line = std::string_view(input).substr(names.size());
    page::PageStream out;
    page::PageFiles files;
    PageSteps steps;
    steps.arrangement_ = arrangement == 0 || arrangement == 1 ? arrangement : 0;
    treeshell::Interpreter scratch(treeshell::InterpreterOptions{.drawAfterChanges = false,
                                                                 .out = out.file(),
                                                                 .files = &files,
                                                                 .language = page::session().language,
                                                                 .keepSteps = true,
                                                                 .stepListener = &steps});
    scratch.adoptTree(treelib::appendNames(names.data(), names.size(), treelib::mkEmpty()));
    static_cast<void>(scratch.interpretLine(line));
    out.discard();
    return page::give(stepsJson(scratch, steps, page::languageOf(language)));
}

}  // extern "C"
