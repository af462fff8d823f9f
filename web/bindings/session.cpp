// The page's session (shell.js): a line put in the buffer and run, what it
// left for the page to read, and a new session.
#include <emscripten/emscripten.h>

#include <memory>
#include <string>
#include <utility>

#include "treelib/counted_memory.h"
#include "treelib/tree.h"
#include "web/bindings/exports.h"
#include "web/bindings/line_run.h"
#include "web/bindings/page_session.h"
#include "web/bindings/page_text.h"

using page::session;

// Grows the memory, as treeshell_grow_memory says, by the runtime's own
// means: the memory's grow() and the function that makes its views anew,
// which the runtime calls itself when the heap grows (where it may grow
// the memory by a fifth more than asked).
EM_JS(int, page_grow_memory_exactly, (std::size_t size), {
    const wanted = size >>> 0;
    const have = wasmMemory.buffer.byteLength;
    if (wanted > have) {
        // grow() throws when the memory cannot be had; that becomes a 0 for the caller.
        try {
            // Rounds up to whole 64 KiB pages: 1 byte short asks for 1 page, 65536 bytes for 1,
            // 65537 for 2.
            wasmMemory.grow((wanted - have + 65535) >>> 16);
        } catch (refused) {
            return 0;
        }
        // Growing detaches the old buffer, so views made on it are dead until they are rebuilt
        // here.
        updateGlobalBufferAndViews(wasmMemory.buffer);
    }
    return 1;
});

extern "C" {

// Gives the page `size` zeroed bytes to fill in before a call that reads the input. The pointer is
// good until the input is resized or replaced, so ask for a new one for each line.
EMSCRIPTEN_KEEPALIVE char* treeshell_buffer(std::size_t size) {
    std::string& input = session().input;
    input.assign(size, '\0');
    return input.data();
}

// Runs the line in the input and stores what it left in the session, where the getters below read
// it. The fields are first set to a plain failure's values, so an early return shows nothing of
// the line before.
EMSCRIPTEN_KEEPALIVE int treeshell_run() {
    page::PageSession& page = session();
    page::LineFacts facts = page::runLine(page.input);
    page.output.clear();
    page.search = "null";
    page.changed = false;
    page.recorded = page.input;
    // Returns before out.take(), which would end the call if the stream had lost a write; the
    // error text is still kept for treeshell_error().
    if (page::outOfMemory(facts)) {
        page.error = std::move(facts.error);
        return page::kFailed;
    }
    page.output = page::shown(page.out.take());
    page.error = std::move(facts.error);
    page.search = std::move(facts.search);
    page.changed = facts.changed;
    // When the run names no other line to record, the input itself stands for it.
    page.recorded = facts.recorded ? std::move(*facts.recorded) : page.input;
    return facts.result;
}

EMSCRIPTEN_KEEPALIVE void treeshell_draw_changes(int draw) {
    page::PageSession& page = session();
    page.drawChanges = draw == 1;
    // A quiet session stays without drawings whatever the page asks for, but the wish is kept in
    // drawChanges.
    page::interpreter().showChanges(page.drawChanges && !page.quiet, !page.quiet);
}

EMSCRIPTEN_KEEPALIVE int treeshell_announced() { return page::interpreter().drawingAnnounced() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE int treeshell_changed() { return session().changed ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE const char* treeshell_recorded() { return page::give(session().recorded); }

// For a load line, leaves the word after the command, as shown, in the session's text, to be read
// with treeshell_text(); otherwise the text is untouched.
EMSCRIPTEN_KEEPALIVE int treeshell_is_load() {
    page::PageSession& page = session();
    if (!page::isLoadLine(page.input)) {
        return 0;
    }
    page.text = page::shown(page.parser.view(1));
    return 1;
}

EMSCRIPTEN_KEEPALIVE const char* treeshell_text() { return session().text.c_str(); }

// Counts bytes, without the closing zero, of the text returned last, so read it before another
// call replaces that text.
EMSCRIPTEN_KEEPALIVE std::size_t treeshell_text_length() { return session().text.size(); }

EMSCRIPTEN_KEEPALIVE const char* treeshell_word() { return page::give(page::wordOf(session().input)); }

// give() receives a copy, so the stored output can be read again; the pointer itself lasts only
// until the session's text is next replaced.
EMSCRIPTEN_KEEPALIVE const char* treeshell_output() { return page::give(session().output); }

EMSCRIPTEN_KEEPALIVE const char* treeshell_error() { return page::give(session().error); }

EMSCRIPTEN_KEEPALIVE const char* treeshell_search() { return page::give(session().search); }

EMSCRIPTEN_KEEPALIVE int treeshell_card() { return treelib::card(nullptr, page::interpreter().tree()); }

EMSCRIPTEN_KEEPALIVE int treeshell_memcount() { return treelib::memcount(); }

// Starts afresh with an empty tree and drawing turned back on; the language and the page's files
// carry over. interpreter() makes an interpreter if there is none yet, so there is one to release
// from.
EMSCRIPTEN_KEEPALIVE void treeshell_reset(int quiet) {
    page::PageSession& page = session();
    page::interpreter().releaseTree();
    page.quiet = quiet != 0;
    page.drawChanges = true;
    page.interpreter = std::make_unique<treeshell::Interpreter>(
        treeshell::InterpreterOptions{.drawAfterChanges = quiet == 0,
                                      .out = page.out.file(),
                                      .notes = quiet == 0,
                                      .files = &page.files,
                                      .language = page.language,
                                      .largestDrawing = page::kLargestDrawnInPage});
    // Drops whatever the old interpreter left in the shared stream, so that the next line's output
    // starts empty.
    page.out.discard();
}

EMSCRIPTEN_KEEPALIVE void treeshell_set_language(int language) {
    page::PageSession& page = session();
    page.language = page::languageOf(language);
    // Before the first interpreter exists, storing the language is enough: interpreter() passes it
    // on when it makes one.
    if (page.interpreter) {
        page.interpreter->setLanguage(page.language);
    }
}

EMSCRIPTEN_KEEPALIVE int treeshell_grow_memory(std::size_t size) { return page_grow_memory_exactly(size); }

}  // extern "C"
