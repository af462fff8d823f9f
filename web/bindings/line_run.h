// One line run in the page's session, as treeshell_run and
// treeshell_run_lines run it, and what the page reads of it beside what it
// wrote.
#ifndef WEB_BINDINGS_LINE_RUN_H
#define WEB_BINDINGS_LINE_RUN_H

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "web/bindings/page_session.h"

namespace page {

// What the page reads of a line that ran, beside what it wrote (left in
// the session's stream).
struct LineFacts {
    int result = kDone;                   // a LineResult
    bool changed = false;                 // it ran a command that changed the tree
    std::string error;                    // the error line ("treeshell: ...\n"), or empty
    std::string search = "null";          // the search it made (see treeshell_search), or "null"
    std::optional<std::string> recorded;  // the line that stands for it in a script, when not itself
};

// Runs `line` (without its line end) as treeshell does at a terminal, its
// steps kept as the page asked (treeshell_collect_steps). The words are
// those the interpreter split, not split again.
LineFacts runLine(std::string_view line);

// Whether the line that `facts` tell of wrote more than the heap would
// hold; then its output is forgotten and `facts` become those of a line
// that failed with "out of memory", the tree as it was: a terminal's
// treeshell writes such a drawing (an "output" of a long chain) out as it
// goes, the page cannot keep it. A line that may have changed the tree
// ends the call as refuseMemory does instead, as the page keeps no step
// for a failed line.
bool outOfMemory(LineFacts& facts);

// Whether `line`, split by the session's own parser (which then holds its
// words), is "load" with one word after it; for isLoadLine.
bool splitsAsLoadLine(std::string_view line);

// Whether `line` is "load" with one word after it (the page gives that
// word's file, or refuses the line). Only a line whose first word starts
// with 'l' or a quote can be one: the others are told apart here, in the
// caller's loop, without a call or a split (most of a script's lines).
inline bool isLoadLine(std::string_view line) {
    std::size_t first = 0;
    while (first < line.size() && (line[first] == ' ' || line[first] == '\t')) {
        ++first;
    }
    return first < line.size() && (line[first] == 'l' || line[first] == '"') && splitsAsLoadLine(line);
}

}  // namespace page

#endif  // WEB_BINDINGS_LINE_RUN_H
