// The one session of the page that every file of the bindings shares: the
// interpreter, the stream it writes to, the page's files, the lines held
// and what the last line left; and how a call ends when memory runs out.
#ifndef WEB_BINDINGS_PAGE_SESSION_H
#define WEB_BINDINGS_PAGE_SESSION_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "treeshell/core/command_guide.h"
#include "treeshell/core/interpreter.h"
#include "treeshell/core/line_parser.h"
#include "treeshell/core/memory_stream.h"
#include "treeshell/picture/tree_layout.h"
#include "web/bindings/page_files.h"

namespace page {

// How a line went, as treeshell_run returns it; treeshell_run_lines also
// gives kLoadNotRun for a line "load FILE" it stopped before.
enum LineResult : int { kDone = 0, kQuit = 1, kFailed = 2, kLoadNotRun = 3 };

// The largest drawing after a change that the page's transcript shows at
// once: 64 KiB. A larger one is announced (as the terminal announces one
// over 1 MiB), and the page draws it when asked.
constexpr std::uint64_t kLargestDrawnInPage = std::uint64_t{64} << 10U;

// Ends the call into the module that is running: "treeshell: out of memory"
// is thrown to the page's script (shell.js), which starts the module again.
// The module is built without C++ exceptions, so nothing unwinds here: what
// the call was doing is left as it was, and only a new module goes on.
[[noreturn]] void refuseMemory();

// The core's stream into memory (memory_stream.h) as the page uses it: a
// stream that cannot be opened, and reading back what a lost write left,
// end the call as refuseMemory does.
class PageStream {
public:
    PageStream();

    [[nodiscard]] std::FILE* file() const { return stream_.file(); }

    // Whether a write since the last take() or discard() was lost.
    [[nodiscard]] bool failed() const { return stream_.failed(); }

    // Everything written since the last take(); the stream is empty after.
    [[nodiscard]] std::string take();

    // Everything written since the last take() or discard(), in the
    // stream's own memory: valid until the next write or discard().
    [[nodiscard]] std::string_view written();

    // Forgets everything written, a lost write too.
    void discard() { stream_.discard(); }

private:
    treeshell::MemoryStream stream_;
};

// The one session of the page.
struct PageSession {
    PageStream out;                                       // where the interpreter writes
    PageFiles files;                                      // what load, save and svg use
    std::unique_ptr<treeshell::Interpreter> interpreter;  // null until the first call
    bool quiet = false;                                   // the session is quiet (treeshell_reset)
    bool drawChanges = true;                              // the tree is drawn after a change (treeshell_draw_changes)
    treeshell::Language language = treeshell::Language::kEnglish;  // of help, messages, notes, pictures' words
    treeshell::LineParser parser;                                  // a line's words, to see whether it is a load
    std::string input;                                             // the line (or script) the page put in
    std::string script;                                            // the bytes of the lines held (split or set)
    std::vector<std::uint32_t> scriptLines;                        // each line held: its start in script, its length
    std::uint32_t scriptId = 0;                                    // counts the scripts held, to tell them apart
    std::vector<std::int32_t> batch;                               // treeshell_run_lines's table (kBatchFields a line)
    std::string batchText;                                         // the text its table points into
    std::string output;                                            // what the last line wrote, as shown
    std::string error;                                             // the last line's error line, or empty
    std::string search;                                            // the last line's search as JSON, or "null"
    bool changed = false;  // the last line ran a command that can change the tree
    std::string recorded;  // the line that stands for the last one in a script
    std::string text;      // the text returned last
};

// The session, made at the first call.
PageSession& session();

// The session's interpreter, made at the first call.
treeshell::Interpreter& interpreter();

// Keeps `text` as the session's text and returns it, zero-terminated, for a
// function returning text; valid until the next such call. Its length in
// bytes is treeshell_text_length(), so the page decodes it without a scan.
const char* give(std::string text);

// The arrangement that the page's number `arrangement` stands for: 0
// in-order, 1 tidy (as "svg --tidy" draws it).
treeshell::Arrangement arrangementOf(int arrangement);

// The language of the page's number `language`: 0 English, 1 German.
treeshell::Language languageOf(int language);

}  // namespace page

#endif  // WEB_BINDINGS_PAGE_SESSION_H
