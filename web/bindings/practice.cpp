// Practice and the learner's texts (scratch.js): one line run on a scratch
// tree in an interpreter of its own, so that the learner's session, its
// tree, its undo history and its memcount stay as they are; and the texts
// of command_guide.h.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "treelib/tree.h"
#include "treeshell/core/command_guide.h"
#include "treeshell/core/interpreter.h"
#include "treeshell/core/tree_history.h"
#include "web/bindings/exports.h"
#include "web/bindings/layout.h"
#include "web/bindings/page_files.h"
#include "web/bindings/page_session.h"
#include "web/bindings/page_text.h"
#include "web/bindings/steps.h"

namespace {

// `name` as one quoted word of a command line, every byte as \xHH, so that
// any name a tree holds reads back as itself.
std::string quotedWord(std::string_view name) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string word = "\"";
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        word += "\\x";
        word += kHex[byte >> 4];
        word += kHex[byte & 0xF];
    }
    word += '"';
    return word;
}

// The scratch run's answer, kept until the next call.
std::string& scratchAnswer() {
    static std::string answer;
    return answer;
}

// The names of `preorder` (each ended by a zero byte) as a JSON list of
// their labels.
std::string labelsJson(const std::string& preorder) {
    std::string labels;
    for (std::size_t at = 0; at < preorder.size();) {
        const std::size_t end = std::min(preorder.find('\0', at), preorder.size());
        labels += (at == 0 ? "" : ",") + page::jsonString(page::labelOf(preorder.substr(at, end - at)));
        at = end + 1;
    }
    return "[" + labels + "]";
}

}  // namespace

extern "C" {

// The scratch interpreter runs as treeshell -q; its tree is built by one
// "append" of the names, each as a quoted word, and released after the
// line. "result", "output" and "error" are as treeshell_run,
// treeshell_output and treeshell_error give them, "card" the names after,
// "steps" the line's steps with their captions in both languages.
EMSCRIPTEN_KEEPALIVE const char* treeshell_scratch_run(std::size_t namesLength, int arrangement) {
    const std::string& input = page::session().input;
    const std::string_view names(input.data(), std::min(namesLength, input.size()));
    const std::string_view line = std::string_view(input).substr(names.size());
    page::PageStream out;
    page::PageFiles files;
    treeshell::Interpreter scratch(treeshell::InterpreterOptions{.drawAfterChanges = false,
                                                                 .out = out.file(),
                                                                 .files = &files,
                                                                 .language = page::session().language,
                                                                 .keepSteps = true});
    std::string build = "append";
    for (std::size_t at = 0; at < names.size();) {
        const std::size_t end = std::min(names.find('\0', at), names.size());
        build += ' ';
        build += quotedWord(names.substr(at, end - at));
        at = end + 1;
    }
    static_cast<void>(scratch.interpretLine(build));
    out.discard();
    const treeshell::LineOutcome outcome = scratch.interpretLine(line);
    const bool failed = outcome.kind == treeshell::LineOutcome::Kind::Failed;
    const int result = failed                                               ? page::kFailed
                       : outcome.kind == treeshell::LineOutcome::Kind::Quit ? page::kQuit
                                                                            : page::kDone;
    const std::string after = labelsJson(treeshell::preorderNames(scratch.tree()));
    scratchAnswer() =
        "{\"result\":" + std::to_string(result) + ",\"output\":" + page::jsonString(page::shown(out.take())) +
        ",\"error\":" + page::jsonString(failed ? "treeshell: " + page::shown(outcome.message) + "\n" : "") +
        ",\"card\":" + std::to_string(treelib::card(nullptr, scratch.tree())) + ",\"preorder\":" + after +
        ",\"layout\":" + page::layoutJson(scratch.tree(), arrangement) +
        ",\"steps\":" + page::stepsInBothLanguages(scratch.lastSteps()) + "}";
    return scratchAnswer().c_str();
}

EMSCRIPTEN_KEEPALIVE const char* treeshell_help(const char* command, int language) {
    const treeshell::CommandGuide* guide = treeshell::findGuide(command != nullptr ? command : "");
    return page::give(guide != nullptr ? std::string(treeshell::guideText(*guide, page::languageOf(language)))
                                       : std::string());
}

EMSCRIPTEN_KEEPALIVE const char* treeshell_guide(const char* command, int language) {
    const treeshell::CommandGuide* guide = treeshell::findGuide(command);
    return page::give(guide == nullptr ? std::string()
                                       : std::string(treeshell::guideText(*guide, page::languageOf(language))));
}

EMSCRIPTEN_KEEPALIVE const char* treeshell_topic(int topic, int language) {
    return page::give(
        std::string(treeshell::topicText(static_cast<treeshell::GuideTopic>(topic), page::languageOf(language))));
}

}  // extern "C"
