// A script's lines (shell_lines.js): held, split as treeshell reads a
// script or set one by one, and run many at a time, their results left in
// a table in memory that the page reads as typed arrays.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "treeshell/core/string_line_source.h"
#include "web/bindings/exports.h"
#include "web/bindings/line_run.h"
#include "web/bindings/page_session.h"
#include "web/bindings/page_text.h"

using page::session;

extern "C" {

EMSCRIPTEN_KEEPALIVE std::size_t treeshell_split_script() {
    page::PageSession& page = session();
    page.script = page.input;
    page.scriptLines.clear();
    ++page.scriptId;
    treeshell::StringLineSource source(page.script);
    std::string_view line;
    std::string error;
    while (source.read(line, error) == treeshell::LineSource::Status::Line) {
        page.scriptLines.push_back(static_cast<std::uint32_t>(line.data() - page.script.data()));
        page.scriptLines.push_back(static_cast<std::uint32_t>(line.size()));
    }
    return page.scriptLines.size() / 2;
}

EMSCRIPTEN_KEEPALIVE void treeshell_set_lines(std::size_t count) {
    page::PageSession& page = session();
    const std::size_t lengths = count * sizeof(std::uint32_t);
    page.script.assign(page.input, lengths);
    page.scriptLines.clear();
    ++page.scriptId;
    std::uint32_t start = 0;
    for (std::size_t at = 0; at < count; ++at) {
        std::uint32_t length = 0;
        std::memcpy(&length, page.input.data() + at * sizeof length, sizeof length);
        page.scriptLines.push_back(start);
        page.scriptLines.push_back(length);
        start += length;
    }
}

EMSCRIPTEN_KEEPALIVE const char* treeshell_script_line(std::size_t index) {
    const page::PageSession& page = session();
    return page.script.data() + page.scriptLines.at(2 * index);
}

EMSCRIPTEN_KEEPALIVE std::size_t treeshell_script_line_length(std::size_t index) {
    return session().scriptLines.at(2 * index + 1);
}

EMSCRIPTEN_KEEPALIVE const char* treeshell_script_data() { return session().script.data(); }

EMSCRIPTEN_KEEPALIVE std::size_t treeshell_script_size() { return session().script.size(); }

EMSCRIPTEN_KEEPALIVE const std::uint32_t* treeshell_script_table() { return session().scriptLines.data(); }

EMSCRIPTEN_KEEPALIVE std::uint32_t treeshell_script_id() { return session().scriptId; }

}  // extern "C"

namespace {

// What treeshell_run_lines is asked to do, bits of its `flags`.
enum BatchFlag : unsigned {
    kBatchQuiet = 1U,          // the lines run as treeshell -q runs them: no drawings after changes, no notes
    kStopAfterChange = 2U,     // stop after a line that ran a command that changed the tree
    kStopAfterUnchanged = 4U,  // stop after a line that ran and changed nothing (query, comment, blank)
    kStopAfterFailure = 8U,    // stop after a line that failed
};

// The numbers of a line in treeshell_run_lines's table, in this order.
enum BatchField : std::size_t {
    kFieldResult,          // a LineResult
    kFieldBits,            // BatchBits
    kFieldOutput,          // what it wrote (as treeshell_output): start in the text, then length
    kFieldOutputLength,    //
    kFieldError,           // its error line (as treeshell_error): start, length
    kFieldErrorLength,     //
    kFieldSearch,          // its search (as treeshell_search): start, length; length 0 for "null"
    kFieldSearchLength,    //
    kFieldRecorded,        // the line that stands for it (as treeshell_recorded): start, length;
    kFieldRecordedLength,  // length -1 when that is the line itself
    kBatchFields,
};

// The bits of a line's kFieldBits.
enum BatchBit : std::int32_t {
    kBitChanged = 1,  // it ran a command that changed the tree (as treeshell_changed)
};

// The most lines, and about the most text, of one treeshell_run_lines call:
// its table (640 KiB) and text stay small however long the script, and a
// script of a million lines takes about 60 calls.
constexpr std::size_t kBatchMostLines = 16384;
constexpr std::size_t kBatchMostText = std::size_t{1} << 20U;

// Appends `bytes` to the batch's text `text` and sets the two fields at
// `field` of `record` to their start and length.
void putText(std::string& text, std::int32_t* record, std::size_t field, std::string_view bytes) {
    record[field] = static_cast<std::int32_t>(text.size());
    record[field + 1] = static_cast<std::int32_t>(bytes.size());
    if (!bytes.empty()) {
        text += bytes;
    }
}

// Makes the last line's results, for the functions that tell of it, those
// of line `line` of the lines held, whose record is `last`.
void tellOfLastLine(const std::int32_t* last, std::size_t line) {
    page::PageSession& page = session();
    const auto text = [&](std::size_t field) {
        return page.batchText.substr(static_cast<std::size_t>(last[field]), static_cast<std::size_t>(last[field + 1]));
    };
    page.output = text(kFieldOutput);
    page.error = text(kFieldError);
    page.search = last[kFieldSearchLength] == 0 ? "null" : text(kFieldSearch);
    page.changed = (last[kFieldBits] & kBitChanged) != 0;
    page.recorded = last[kFieldRecordedLength] < 0
                        ? page.script.substr(page.scriptLines[2 * line], page.scriptLines[2 * line + 1])
                        : text(kFieldRecorded);
}

}  // namespace

extern "C" {

// Runs lines from..to (to excluded) of the lines held (treeshell_split_script
// or treeshell_set_lines), each as treeshell_run runs it, and returns how
// many it ran: at least one when from < to. It stops after "quit" (the
// session is over), after a line that `flags` (BatchFlags) ask it to stop
// after, and at a line "load FILE", which it does not run (its result is
// kLoadNotRun, its outcome the page's: give the file and treeshell_run it,
// or refuse it); else after kBatchMostLines lines or about kBatchMostText
// bytes of text, or at `to`: the page goes on from the line after the last
// it ran. Each line's results are kBatchFields numbers (4 bytes each) of
// treeshell_lines_table(), into the bytes of treeshell_lines_text(); both
// stay valid until the next call. After the call the functions about the
// last line (treeshell_output, treeshell_changed, treeshell_steps, ...)
// tell of the last line run. Files that "save" and "svg" wrote wait for
// treeshell_written_count.
EMSCRIPTEN_KEEPALIVE std::size_t treeshell_run_lines(std::size_t from, std::size_t to, unsigned flags) {
    page::PageSession& page = session();
    treeshell::Interpreter& shell = page::interpreter();
    const std::size_t held = page.scriptLines.size() / 2;
    to = std::min(to, held);
    page.batch.clear();
    page.batchText.clear();
    static_cast<void>(page.out.take());
    if ((flags & kBatchQuiet) != 0U) {
        shell.showChanges(false, false);
    }
    // The table is made for the most lines this call may run, once, and
    // cut to those it ran at the end.
    page.batch.resize(std::min(to - std::min(from, to), kBatchMostLines) * kBatchFields);
    std::size_t at = from;
    std::size_t records = 0;   // the lines in the table
    std::size_t lastRun = to;  // the last line run, if any
    while (at < to) {
        const std::string_view line(page.script.data() + page.scriptLines[2 * at], page.scriptLines[2 * at + 1]);
        ++at;
        std::int32_t* record = page.batch.data() + records * kBatchFields;
        ++records;
        if (page::isLoadLine(line)) {
            record[kFieldResult] = page::kLoadNotRun;
            record[kFieldRecordedLength] = -1;
            break;
        }
        page::LineFacts facts = page::runLine(line);
        static_cast<void>(page::outOfMemory(facts));
        lastRun = at - 1;
        const unsigned stopAfter = facts.result == page::kFailed ? kStopAfterFailure
                                   : facts.changed               ? kStopAfterChange
                                                                 : kStopAfterUnchanged;
        const bool stops = facts.result == page::kQuit || (flags & stopAfter) != 0U;
        record[kFieldResult] = facts.result;
        record[kFieldBits] = facts.changed ? kBitChanged : 0;
        const std::size_t outputStart = page.batchText.size();
        const std::string_view written = page.out.written();
        if (!written.empty()) {
            page::appendShown(page.batchText, written);
            page.out.discard();
        }
        record[kFieldOutput] = static_cast<std::int32_t>(outputStart);
        record[kFieldOutputLength] = static_cast<std::int32_t>(page.batchText.size() - outputStart);
        putText(page.batchText, record, kFieldError, facts.error);
        putText(page.batchText, record, kFieldSearch,
                facts.search == "null" ? std::string_view() : std::string_view(facts.search));
        if (facts.recorded) {
            putText(page.batchText, record, kFieldRecorded, *facts.recorded);
        } else {
            record[kFieldRecordedLength] = -1;
        }
        if (stops || records >= kBatchMostLines || page.batchText.size() >= kBatchMostText) {
            break;
        }
    }
    page.batch.resize(records * kBatchFields);
    if ((flags & kBatchQuiet) != 0U) {
        shell.showChanges(page.drawChanges && !page.quiet, !page.quiet);
    }
    if (lastRun != to) {
        tellOfLastLine(page.batch.data() + (lastRun - from) * kBatchFields, lastRun);
    }
    return page.batch.size() / kBatchFields;
}

EMSCRIPTEN_KEEPALIVE const std::int32_t* treeshell_lines_table() { return session().batch.data(); }

EMSCRIPTEN_KEEPALIVE const char* treeshell_lines_text() { return session().batchText.data(); }

EMSCRIPTEN_KEEPALIVE std::size_t treeshell_lines_text_size() { return session().batchText.size(); }

}  // extern "C"
