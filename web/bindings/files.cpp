// The page's files (shell.js, files.js): the file the learner gave for the
// next "load", and the files "save" and "svg" wrote, for download.
#include <emscripten/emscripten.h>

#include <string>

#include "web/bindings/exports.h"
#include "web/bindings/page_session.h"
#include "web/bindings/page_text.h"

using page::session;

extern "C" {

EMSCRIPTEN_KEEPALIVE void treeshell_give_file(int oversized) {
    page::PageSession& page = session();
    page.files.give(oversized != 0 ? std::string() : page.input, oversized != 0);
}

EMSCRIPTEN_KEEPALIVE std::size_t treeshell_max_file() { return page::kMaxGivenFile; }

EMSCRIPTEN_KEEPALIVE void treeshell_forget_file() { session().files.forgetGiven(); }

EMSCRIPTEN_KEEPALIVE std::size_t treeshell_written_count() { return session().files.written().size(); }

EMSCRIPTEN_KEEPALIVE const char* treeshell_written_name(std::size_t index) {
    return page::give(page::shown(session().files.written().at(index).name));
}

EMSCRIPTEN_KEEPALIVE const char* treeshell_written_data(std::size_t index) {
    return session().files.written().at(index).bytes.data();
}

EMSCRIPTEN_KEEPALIVE std::size_t treeshell_written_size(std::size_t index) {
    return session().files.written().at(index).bytes.size();
}

EMSCRIPTEN_KEEPALIVE void treeshell_written_clear() { session().files.written().clear(); }

}  // extern "C"
