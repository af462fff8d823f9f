#include "web/bindings/page_session.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <new>
#include <utility>

namespace page {

void refuseMemory() {
    emscripten_throw_string("treeshell: out of memory");
    std::abort();  // not reached: the throw leaves the module
}

namespace {

// Every block that operator new cannot have ends the call as refuseMemory
// does (without a handler it would return null here, as the module has no
// exceptions to throw).
[[maybe_unused]] const bool kRefusedBlocksEndTheCall = [] {
    std::set_new_handler(&refuseMemory);
    return true;
}();

}  // namespace

PageStream::PageStream() {
    if (stream_.file() == nullptr) {
        refuseMemory();
    }
}

std::string PageStream::take() {
    std::string bytes(written());
    discard();
    return bytes;
}

std::string_view PageStream::written() {
    if (failed()) {
        discard();
        refuseMemory();
    }
    return stream_.written();
}

PageSession& session() {
    static PageSession page;
    return page;
}

treeshell::Interpreter& interpreter() {
    PageSession& page = session();
    if (!page.interpreter) {
        page.interpreter = std::make_unique<treeshell::Interpreter>(
            treeshell::InterpreterOptions{.out = page.out.file(),
                                          .notes = true,
                                          .files = &page.files,
                                          .language = page.language,
                                          .largestDrawing = kLargestDrawnInPage});
    }
    return *page.interpreter;
}

const char* give(std::string text) {
    session().text = std::move(text);
    return session().text.c_str();
}

treeshell::Arrangement arrangementOf(int arrangement) {
    return arrangement == 1 ? treeshell::Arrangement::kTidy : treeshell::Arrangement::kInOrder;
}

treeshell::Language languageOf(int language) {
    return language == 1 ? treeshell::Language::kGerman : treeshell::Language::kEnglish;
}

}  // namespace page
