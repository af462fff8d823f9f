// The page's way into treeshell: C functions its JavaScript calls, around
// one Interpreter, the same one the terminal program runs.
//
// The interpreter writes into a stream in memory (MemoryStream), read back
// and emptied after every call, so each call hands the page exactly the
// bytes that treeshell would have written at that point.
//
// Lines go in as bytes: the page puts them into the buffer that
// treeshell_buffer hands out (typed text as UTF-8, a script's lines byte for
// byte). Every function returning text returns a zero-terminated UTF-8
// string that stays valid until the next call of any of these functions.
// A script's lines can also run many at a time (treeshell_run_lines), their
// results left in a table in memory that the page reads as typed arrays.
// Names in that text are shown as in pictures (see `shown`). The functions
// about the picture take its arrangement: 0 in-order, 1 tidy (as
// "svg --tidy" draws it). "load" reads only a file the learner gave the
// page, and what "save" and "svg" write goes to the page as a download
// (see PageFiles).
#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "treelib/counted_memory.h"
#include "treelib/tree.h"
#include "treeshell/core/command_guide.h"
#include "treeshell/core/command_steps.h"
#include "treeshell/core/commands.h"
#include "treeshell/core/file_host.h"
#include "treeshell/core/interpreter.h"
#include "treeshell/core/line_parser.h"
#include "treeshell/core/preorder_change.h"
#include "treeshell/core/string_line_source.h"
#include "treeshell/core/tree_drawing.h"
#include "treeshell/picture/name_text.h"
#include "treeshell/picture/preorder.h"
#include "treeshell/picture/svg_writer.h"
#include "treeshell/picture/tree_layout.h"

namespace {

// How a line went, as treeshell_run returns it; treeshell_run_lines also
// gives kLoadNotRun for a line "load FILE" it stopped before.
enum LineResult : int { kDone = 0, kQuit = 1, kFailed = 2, kLoadNotRun = 3 };

// Ends the call into the module that is running: "treeshell: out of memory"
// is thrown to the page's script (shell.js), which starts the module again.
// The module is built without C++ exceptions, so nothing unwinds here: what
// the call was doing is left as it was, and only a new module goes on.
[[noreturn]] void refuseMemory() {
    emscripten_throw_string("treeshell: out of memory");
    std::abort();  // not reached: the throw leaves the module
}

// Every block that operator new cannot have ends the call as refuseMemory
// does (without a handler it would return null here, as the module has no
// exceptions to throw).
[[maybe_unused]] const bool kRefusedBlocksEndTheCall = [] {
    std::set_new_handler(&refuseMemory);
    return true;
}();

// A stream into memory that can be emptied; what the interpreter and the
// drawing and picture writers write to. It grows by realloc, so that a
// write the heap refuses is lost and remembered (failed()), not the end of
// the module; open_memstream would lose it without a word. Past 1 MiB its
// memory is given back when it is emptied. Unbuffered: each write lands in
// its memory at once, so what was written, and whether a write was lost,
// are known without a flush (a script's line asks both, most lines having
// written nothing).
class MemoryStream {
public:
    MemoryStream() : file_(fopencookie(this, "w", cookie_io_functions_t{.write = &MemoryStream::write})) {
        if (file_ == nullptr || std::setvbuf(file_, nullptr, _IONBF, 0) != 0) {
            refuseMemory();
        }
    }
    ~MemoryStream() {
        std::fclose(file_);
        std::free(data_);  // NOLINT(*-no-malloc): the stream's own realloc'd block
    }
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;
    MemoryStream(MemoryStream&&) = delete;
    MemoryStream& operator=(MemoryStream&&) = delete;

    [[nodiscard]] std::FILE* file() const { return file_; }

    // Whether a write since the last take() or discard() was lost: the heap
    // refused the stream more memory.
    [[nodiscard]] bool failed() const { return failed_; }

    // Everything written since the last take(); the stream is empty after.
    // When a write was lost the call ends as refuseMemory ends it.
    [[nodiscard]] std::string take() {
        std::string bytes(written());
        discard();
        return bytes;
    }

    // Everything written since the last take() or discard(), in the
    // stream's own buffer: valid until the next write or discard(). When a
    // write was lost the call ends as refuseMemory ends it.
    [[nodiscard]] std::string_view written() {
        if (failed()) {
            discard();
            refuseMemory();
        }
        return {data_, size_};
    }

    // Forgets everything written, a lost write too.
    void discard() {
        std::clearerr(file_);
        failed_ = false;
        size_ = 0;
        if (capacity_ > kKeptCapacity) {
            std::free(data_);  // NOLINT(*-no-malloc): the stream's own realloc'd block
            data_ = nullptr;
            capacity_ = 0;
        }
    }

private:
    static constexpr std::size_t kKeptCapacity = std::size_t{1} << 20U;

    // The stream's write: appends `size` bytes, or fails (-1) once the heap
    // refuses, and every write after until the stream is emptied.
    static ssize_t write(void* cookie, const char* bytes, std::size_t size) {
        auto& stream = *static_cast<MemoryStream*>(cookie);
        if (!stream.failed_ && stream.size_ + size > stream.capacity_) {
            const std::size_t capacity = std::max({stream.size_ + size, 2 * stream.capacity_, std::size_t{4096}});
            // NOLINTNEXTLINE(*-no-malloc): realloc, so that a refusal is a null, not the end of the call
            void* grown = std::realloc(stream.data_, capacity);
            if (grown == nullptr) {
                stream.failed_ = true;
            } else {
                stream.data_ = static_cast<char*>(grown);
                stream.capacity_ = capacity;
            }
        }
        if (stream.failed_) {
            return -1;
        }
        std::memcpy(stream.data_ + stream.size_, bytes, size);
        stream.size_ += size;
        return static_cast<ssize_t>(size);
    }

    char* data_ = nullptr;      // the bytes written
    std::size_t size_ = 0;      // how many
    std::size_t capacity_ = 0;  // the bytes data_ holds
    bool failed_ = false;       // a write was lost
    std::FILE* file_;           // the stream
};

// The largest file the page hands to "load": 16 MiB. A larger one is
// refused before its bytes are read.
constexpr std::size_t kMaxGivenFile = std::size_t{16} << 20U;

// The largest drawing after a change that the page's transcript shows at
// once: 64 KiB. A larger one is announced (as the terminal announces one
// over 1 MiB), and the page draws it when asked.
constexpr std::uint64_t kLargestDrawnInPage = std::uint64_t{64} << 10U;

// A file that "save" or "svg" wrote, for the page to download: named after
// the last part of the path it was given, with the bytes a terminal's file
// would hold.
struct WrittenFile {
    std::string name;   // the path's last part, as shown (see `shown`)
    std::string bytes;  // the whole content
};

// The page's files. "load" reads only the file the learner gave for that
// line (chosen, dropped or pasted: see treeshell_give_file), whatever the
// path; with none given it fails. What "save" and "svg" replace is kept as
// a written file for the page to download (see treeshell_written_count),
// never read back. A path whose last part is empty, "." or ".." names a
// folder: strerror(EISDIR).
class PageFiles final : public treeshell::FileHost {
public:
    std::optional<std::string> readFile(const std::string& /*path*/, std::string& text) override {
        if (!given_) {
            return std::string("no file was given for it");
        }
        if (oversized_) {
            return std::string("larger than 16 MiB, too large to load");
        }
        text += *given_;
        return std::nullopt;
    }

    std::optional<std::string> replaceFile(const std::string& path, const treeshell::FileContent& content) override {
        if (path.empty()) {
            return reason(ENOENT);
        }
        const std::string_view name = std::string_view(path).substr(path.rfind('/') + 1);
        if (name.empty() || name == "." || name == "..") {
            return reason(EISDIR);
        }
        MemoryStream stream;
        content(stream.file());
        if (stream.failed()) {
            return reason(ENOMEM);
        }
        written_.push_back({.name = std::string(name), .bytes = stream.take()});
        return std::nullopt;
    }

    // Makes `bytes` the file the next "load" reads; with `oversized` the
    // file is refused as too large instead (its bytes are not given).
    void give(std::string bytes, bool oversized) {
        given_ = std::move(bytes);
        oversized_ = oversized;
    }

    // The file given, if any (null when none or too large).
    [[nodiscard]] const std::string* given() const { return given_ && !oversized_ ? &*given_ : nullptr; }

    void forgetGiven() {
        given_.reset();
        oversized_ = false;
    }

    // The files written since the page last took them, oldest first.
    std::vector<WrittenFile>& written() { return written_; }

private:
    static std::string reason(int error) {
        return std::strerror(error);  // NOLINT(concurrency-mt-unsafe): single-threaded
    }

    std::optional<std::string> given_;  // the file for the next "load"
    bool oversized_ = false;            // it was too large and is refused
    std::vector<WrittenFile> written_;
};

// `name` as one word of a command line that the line parser reads back as
// exactly `name` (line_parser.h): as it is when it is not empty and holds
// no blank, quote or control byte, else in double quotes with a quote and
// a backslash escaped and each control byte as \xHH.
std::string wordOf(std::string_view name) {
    const bool bare = !name.empty() && std::none_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return c == ' ' || c == '\t' || c == '"' || byte < 0x20 || byte == 0x7F;
    });
    if (bare) {
        return std::string(name);
    }
    std::string word = "\"";
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            word += '\\';
            word += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            constexpr char kHex[] = "0123456789ABCDEF";
            word += "\\x";
            word += kHex[byte >> 4];
            word += kHex[byte & 0xF];
        } else {
            word += c;
        }
    }
    word += '"';
    return word;
}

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

// The one session of the page.
struct PageSession {
    MemoryStream out;                                     // where the interpreter writes
    PageFiles files;                                      // what load, save and svg use
    std::unique_ptr<treeshell::Interpreter> interpreter;  // null until the first call
    bool quiet = false;                                   // the session is quiet (treeshell_reset)
    bool drawChanges = true;                              // the tree is drawn after a change (treeshell_draw_changes)
    treeshell::LineParser parser;                         // a line's words, to see whether it is a load
    std::string input;                                    // the line (or script) the page put in
    std::string script;                                   // the bytes of the lines held (split or set)
    std::vector<std::uint32_t> scriptLines;               // each line held: its start in script, its length
    std::uint32_t scriptId = 0;                           // counts the scripts held, to tell them apart
    std::vector<std::int32_t> batch;                      // treeshell_run_lines's table (kBatchFields a line)
    std::string batchText;                                // the text its table points into
    std::string output;                                   // what the last line wrote, as shown
    std::string error;                                    // the last line's error line, or empty
    std::string search;                                   // the last line's search as JSON, or "null"
    bool changed = false;                                 // the last line ran a command that can change the tree
    std::string recorded;                                 // the line that stands for the last one in a script
    std::string text;                                     // the text returned last
};

PageSession& session() {
    static PageSession page;
    return page;
}

// Appends `bytes`, text that treeshell wrote, to `text`, with its names
// decoded as pictures decode them (name_text.h): each line as UTF-8 when
// it is valid UTF-8, else each byte 0x80..0xFF as its Latin-1 character.
// A drawing has one name a line, so each name is decoded on its own. Other
// bytes stay as they are: this is the text as written, not a label.
void appendShown(std::string& text, std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::string_view line = bytes.substr(0, end == std::string_view::npos ? bytes.size() : end + 1);
        bytes.remove_prefix(line.size());
        if (treeshell::isValidUtf8(line)) {
            text += line;
            continue;
        }
        for (const char c : line) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x80) {
                text += c;
            } else {
                text += static_cast<char>(0xC0 | (byte >> 6));
                text += static_cast<char>(0x80 | (byte & 0x3F));
            }
        }
    }
}

// `bytes` as shown: see appendShown.
std::string shown(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    appendShown(text, bytes);
    return text;
}

// The arrangement that the page's number `arrangement` stands for.
treeshell::Arrangement arrangementOf(int arrangement) {
    return arrangement == 1 ? treeshell::Arrangement::kTidy : treeshell::Arrangement::kInOrder;
}

treeshell::Interpreter& interpreter() {
    PageSession& page = session();
    if (!page.interpreter) {
        page.interpreter = std::make_unique<treeshell::Interpreter>(treeshell::InterpreterOptions{
            .out = page.out.file(), .notes = true, .files = &page.files, .largestDrawing = kLargestDrawnInPage});
    }
    return *page.interpreter;
}

// Keeps `text` as the session's text and returns it, zero-terminated, for a
// function returning text; valid until the next such call. Its length in
// bytes is treeshell_text_length(), so the page decodes it without a scan.
const char* give(std::string text) {
    session().text = std::move(text);
    return session().text.c_str();
}

// `text` as the contents of a JSON string, with its quotes.
std::string jsonString(std::string_view text) {
    std::string json = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            constexpr char kHex[] = "0123456789abcdef";
            json += "\\u00";
            json += kHex[static_cast<unsigned char>(c) >> 4];
            json += kHex[static_cast<unsigned char>(c) & 0xF];
        } else {
            json += c;
        }
    }
    json += '"';
    return json;
}

// The key by which the page matches a name from one tree to the next: its
// folded spelling (the library's fold), shown as a label, so that equal
// names, which the library keeps once, have one key. Labels read back to
// exactly one name, so different names have different keys.
std::string keyOf(std::string_view name) {
    std::string folded(name);
    treelib::toLowerInPlace(folded.data());
    return treeshell::nameText(folded).text;
}

// The box of each node's name, by the name's address (boxes point into the
// tree).
std::unordered_map<const char*, std::size_t> boxesByName(const treeshell::TreeLayout& layout) {
    std::unordered_map<const char*, std::size_t> boxes;
    for (const treeshell::LayoutBox& box : layout.boxes) {
        boxes.emplace(box.name.data(), box.index);
    }
    return boxes;
}

// The search for `name` in `tree` as isIn and ord walk it (the library's
// forEachOnSearchPath). As JSON: {"command", "name" (shown), "path": the
// boxes compared in order, "found", "side": where the empty place is below
// the last box compared, "left" or "right", or null when found or the tree
// is empty}.
std::string searchJson(std::string_view command, const char* name, treelib::Tree tree) {
    const treeshell::TreeLayout layout = treeshell::layOutTree(tree, treeshell::Arrangement::kInOrder);
    const auto boxes = boxesByName(layout);
    std::string path;
    int last = 0;  // the last comparison, 0 when found or nothing was compared
    treelib::forEachOnSearchPath(name, tree, [&](const char* nodeName, int comparison) {
        path += (path.empty() ? "" : ",") + std::to_string(boxes.at(nodeName));
        last = comparison;
    });
    const bool found = !path.empty() && last == 0;
    const char* side = last < 0 ? "\"left\"" : last > 0 ? "\"right\"" : "null";
    return "{\"command\":" + jsonString(command) + ",\"name\":" + jsonString(treeshell::nameText(name).text) +
           ",\"path\":[" + path + "],\"found\":" + (found ? "true" : "false") + ",\"side\":" + side + "}";
}

// The search the line in the parser asked for, if it is a query that
// searches for a name (isIn, ord), as searchJson; else "null".
std::string searchOfLine(const treeshell::LineParser& words, treelib::Tree tree) {
    if (words.size() != 2) {
        return "null";
    }
    const treeshell::Command* command = treeshell::findCommand(words.view(0));
    if (command == nullptr) {
        return "null";
    }
    if (!command->searchesForName) {
        return "null";
    }
    return searchJson(command->name, words.word(1), tree);
}

// Readies the interpreter to keep the steps of the next line, when the
// page asked for them (treeshell_collect_steps); defined at the end.
void beginStepsOfLine(treeshell::Interpreter& shell);

// `tree`'s layout in `arrangement` as JSON, as treeshell_layout gives it
// (defined below, beside the views of a kept tree).
std::string layoutJson(treelib::Tree tree, int arrangement);

// What the page reads of a line that ran, beside what it wrote (left in
// the session's stream).
struct LineFacts {
    int result = kDone;                   // a LineResult
    bool changed = false;                 // it ran a command that can change the tree
    std::string error;                    // the error line ("treeshell: ...\n"), or empty
    std::string search = "null";          // the search it made, as searchJson, or "null"
    std::optional<std::string> recorded;  // the line that stands for it in a script, when not itself
};

// Runs `line` (without its line end) as treeshell does at a terminal, its
// steps kept as the page asked (treeshell_collect_steps). The words are
// those the interpreter split, not split again.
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
    const treeshell::LineParser& words = shell.lastWords();
    const treeshell::Command* command = words.size() == 0 ? nullptr : treeshell::findCommand(words.view(0));
    if (command == nullptr) {
        return facts;
    }
    facts.changed = command->changesTree;
    if (command->searchesForName) {
        facts.search = searchOfLine(words, shell.tree());
    }
    if (command->name == "load" && page.files.given() != nullptr) {
        facts.recorded = appendLineOf(*page.files.given());
    }
    return facts;
}

// Whether the line that `facts` tell of wrote more than the heap would
// hold; then its output is forgotten and `facts` become those of a line
// that failed with "out of memory", the tree as it was: a terminal's
// treeshell writes such a drawing (an "output" of a long chain) out as it
// goes, the page cannot keep it. A line that may have changed the tree
// ends the call as refuseMemory does instead, as the page keeps no step
// for a failed line.
bool outOfMemory(LineFacts& facts) {
    MemoryStream& out = session().out;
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

// Whether `line` is "load" with one word after it (the page gives that
// word's file, or refuses the line), split by the session's own parser.
bool isLoadLine(std::string_view line) {
    // Only a line whose first word starts with 'l' or a quote can be one:
    // the others are not split at all.
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || (line[first] != 'l' && line[first] != '"')) {
        return false;
    }
    treeshell::LineParser& words = session().parser;
    return !words.parse(line) && words.size() == 2 && words.view(0) == "load";
}

}  // namespace

extern "C" {

// A buffer of `size` bytes for the next line or script, followed by a zero
// byte; valid until the next call of this function.
EMSCRIPTEN_KEEPALIVE char* treeshell_buffer(std::size_t size) {
    std::string& input = session().input;
    input.assign(size, '\0');
    return input.data();
}

// Runs the line in the buffer (without its line end) as treeshell does at
// a terminal. Returns 0 when it ran, 1 for "quit" (the session is then
// over: see treeshell_reset), 2 when it failed and ran nothing.
//
// A line whose output does not fit in memory fails as outOfMemory says.
EMSCRIPTEN_KEEPALIVE int treeshell_run() {
    PageSession& page = session();
    LineFacts facts = runLine(page.input);
    page.output.clear();
    page.search = "null";
    page.changed = false;
    page.recorded = page.input;
    if (outOfMemory(facts)) {
        page.error = std::move(facts.error);
        return kFailed;
    }
    page.output = shown(page.out.take());
    page.error = std::move(facts.error);
    page.search = std::move(facts.search);
    page.changed = facts.changed;
    page.recorded = facts.recorded ? std::move(*facts.recorded) : page.input;
    return facts.result;
}

// From the next line on, draws the tree after each change as the session
// does (1), or leaves the drawing out (0), for lines whose drawings the
// page makes later from the trees it keeps, when they are shown; the notes
// stay. A new session (treeshell_reset) draws again.
EMSCRIPTEN_KEEPALIVE void treeshell_draw_changes(int draw) {
    PageSession& page = session();
    page.drawChanges = draw == 1;
    interpreter().showChanges(page.drawChanges && !page.quiet, !page.quiet);
}

// 1 when the last line's drawing after its change was announced, not
// drawn, for being larger than kLargestDrawnInPage; else 0.
EMSCRIPTEN_KEEPALIVE int treeshell_announced() { return interpreter().drawingAnnounced() ? 1 : 0; }

// 1 when the last line ran a command that can change the tree (its row
// says changesTree), else 0: a query, a comment, a blank or failed line.
EMSCRIPTEN_KEEPALIVE int treeshell_changed() { return session().changed ? 1 : 0; }

// The line that does in a script what the last line did: the line itself,
// or for a "load" of a given file the "append" line of the names it
// appended (empty when it appended none), so that a script replays it
// without the file. Its bytes as they are, not as shown: its length is
// treeshell_text_length().
EMSCRIPTEN_KEEPALIVE const char* treeshell_recorded() { return give(session().recorded); }

// 1 when the line in the buffer is "load" with one word after it, which
// is then the text that treeshell_text gives; else 0.
EMSCRIPTEN_KEEPALIVE int treeshell_is_load() {
    PageSession& page = session();
    if (!isLoadLine(page.input)) {
        return 0;
    }
    page.text = shown(page.parser.view(1));
    return 1;
}

// The text the last call gave (see treeshell_is_load), and its length in
// bytes: of that text, of treeshell_recorded's (which need not be UTF-8),
// and of the text of every other function that returns through `give`.
EMSCRIPTEN_KEEPALIVE const char* treeshell_text() { return session().text.c_str(); }

EMSCRIPTEN_KEEPALIVE std::size_t treeshell_text_length() { return session().text.size(); }

// The bytes in the buffer as one word of a command line (see wordOf).
EMSCRIPTEN_KEEPALIVE const char* treeshell_word() { return give(wordOf(session().input)); }

// The bytes in the buffer become the file that the next "load" reads; with
// `oversized` not 0, that file is refused as larger than 16 MiB instead.
EMSCRIPTEN_KEEPALIVE void treeshell_give_file(int oversized) {
    PageSession& page = session();
    page.files.give(oversized != 0 ? std::string() : page.input, oversized != 0);
}

// The largest file the page gives, in bytes.
EMSCRIPTEN_KEEPALIVE std::size_t treeshell_max_file() { return kMaxGivenFile; }

// Forgets the file given: "load" fails again until one is given.
EMSCRIPTEN_KEEPALIVE void treeshell_forget_file() { session().files.forgetGiven(); }

// The number of files written since treeshell_written_clear; file `index`
// is named treeshell_written_name(index) and holds the
// treeshell_written_size(index) bytes at treeshell_written_data(index).
EMSCRIPTEN_KEEPALIVE std::size_t treeshell_written_count() { return session().files.written().size(); }

EMSCRIPTEN_KEEPALIVE const char* treeshell_written_name(std::size_t index) {
    return give(shown(session().files.written().at(index).name));
}

EMSCRIPTEN_KEEPALIVE const char* treeshell_written_data(std::size_t index) {
    return session().files.written().at(index).bytes.data();
}

EMSCRIPTEN_KEEPALIVE std::size_t treeshell_written_size(std::size_t index) {
    return session().files.written().at(index).bytes.size();
}

EMSCRIPTEN_KEEPALIVE void treeshell_written_clear() { session().files.written().clear(); }

// What the last line wrote, as treeshell writes it to standard output.
EMSCRIPTEN_KEEPALIVE const char* treeshell_output() { return give(session().output); }

// The error line of the last line, "treeshell: what is wrong\n" as on
// standard error at a terminal, or empty when it did not fail.
EMSCRIPTEN_KEEPALIVE const char* treeshell_error() { return give(session().error); }

// The search the last line made, if it was isIn or ord: see searchJson.
// "null" for any other line.
EMSCRIPTEN_KEEPALIVE const char* treeshell_search() { return give(session().search); }

// Splits the script in the buffer into lines as treeshell reads a script
// (LF or CR LF, see StringLineSource), and holds them for
// treeshell_run_lines in place of the lines held before; returns their
// number.
EMSCRIPTEN_KEEPALIVE std::size_t treeshell_split_script() {
    PageSession& page = session();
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

// Holds `count` lines for treeshell_run_lines in place of the lines held
// before: the buffer has `count` lengths (4 bytes each, in the module's
// byte order), then the lines' bytes one after the other.
EMSCRIPTEN_KEEPALIVE void treeshell_set_lines(std::size_t count) {
    PageSession& page = session();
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

// Line `index` of the lines held, its bytes; its length is
// treeshell_script_line_length(index).
EMSCRIPTEN_KEEPALIVE const char* treeshell_script_line(std::size_t index) {
    const PageSession& page = session();
    return page.script.data() + page.scriptLines.at(2 * index);
}

EMSCRIPTEN_KEEPALIVE std::size_t treeshell_script_line_length(std::size_t index) {
    return session().scriptLines.at(2 * index + 1);
}

// The lines held, all at once: treeshell_script_data() is their bytes,
// treeshell_script_size() of them, and treeshell_script_table() two
// 4-byte numbers a line, its start in those bytes and its length.
// treeshell_script_id() changes whenever other lines are held.
EMSCRIPTEN_KEEPALIVE const char* treeshell_script_data() { return session().script.data(); }

EMSCRIPTEN_KEEPALIVE std::size_t treeshell_script_size() { return session().script.size(); }

EMSCRIPTEN_KEEPALIVE const std::uint32_t* treeshell_script_table() { return session().scriptLines.data(); }

EMSCRIPTEN_KEEPALIVE std::uint32_t treeshell_script_id() { return session().scriptId; }

}  // extern "C"

namespace {

// What treeshell_run_lines is asked to do, bits of its `flags`.
enum BatchFlag : unsigned {
    kBatchQuiet = 1U,          // the lines run as treeshell -q runs them: no drawings after changes, no notes
    kStopAfterChange = 2U,     // stop after a line that ran a command that can change the tree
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
    kBitChanged = 1,  // it ran a command that can change the tree (as treeshell_changed)
};

// The most lines, and about the most text, of one treeshell_run_lines call:
// its table and text stay small however long the script.
constexpr std::size_t kBatchMostLines = 4096;
constexpr std::size_t kBatchMostText = std::size_t{1} << 20U;

// Appends `bytes` to the batch's text and sets the two fields at `field`
// of `record` to their start and length.
void putText(std::int32_t* record, std::size_t field, std::string_view bytes) {
    std::string& text = session().batchText;
    record[field] = static_cast<std::int32_t>(text.size());
    record[field + 1] = static_cast<std::int32_t>(bytes.size());
    if (!bytes.empty()) {
        text += bytes;
    }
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
    PageSession& page = session();
    treeshell::Interpreter& shell = interpreter();
    const std::size_t held = page.scriptLines.size() / 2;
    to = std::min(to, held);
    page.batch.clear();
    page.batch.reserve(std::min(to - std::min(from, to), kBatchMostLines) * kBatchFields);
    page.batchText.clear();
    static_cast<void>(page.out.take());
    if ((flags & kBatchQuiet) != 0U) {
        shell.showChanges(false, false);
    }
    std::size_t at = from;
    std::size_t lastRun = to;  // the last line run, if any
    while (at < to) {
        const std::string_view line(page.script.data() + page.scriptLines[2 * at], page.scriptLines[2 * at + 1]);
        ++at;
        page.batch.resize(page.batch.size() + kBatchFields);
        std::int32_t* record = page.batch.data() + page.batch.size() - kBatchFields;
        if (isLoadLine(line)) {
            record[kFieldResult] = kLoadNotRun;
            record[kFieldRecordedLength] = -1;
            break;
        }
        LineFacts facts = runLine(line);
        static_cast<void>(outOfMemory(facts));
        lastRun = at - 1;
        const unsigned stopAfter = facts.result == kFailed ? kStopAfterFailure
                                   : facts.changed         ? kStopAfterChange
                                                           : kStopAfterUnchanged;
        const bool stops = facts.result == kQuit || (flags & stopAfter) != 0U;
        record[kFieldResult] = facts.result;
        record[kFieldBits] = facts.changed ? kBitChanged : 0;
        const std::size_t outputStart = page.batchText.size();
        const std::string_view written = page.out.written();
        if (!written.empty()) {
            appendShown(page.batchText, written);
            page.out.discard();
        }
        record[kFieldOutput] = static_cast<std::int32_t>(outputStart);
        record[kFieldOutputLength] = static_cast<std::int32_t>(page.batchText.size() - outputStart);
        putText(record, kFieldError, facts.error);
        putText(record, kFieldSearch, facts.search == "null" ? std::string_view() : std::string_view(facts.search));
        if (facts.recorded) {
            putText(record, kFieldRecorded, *facts.recorded);
        } else {
            record[kFieldRecordedLength] = -1;
        }
        if (stops || page.batch.size() / kBatchFields >= kBatchMostLines || page.batchText.size() >= kBatchMostText) {
            break;
        }
    }
    if ((flags & kBatchQuiet) != 0U) {
        shell.showChanges(page.drawChanges && !page.quiet, !page.quiet);
    }
    // The last line's results, for the functions that tell of it.
    if (lastRun != to) {
        const std::int32_t* last = page.batch.data() + (lastRun - from) * kBatchFields;
        const auto text = [&](std::size_t field) {
            return page.batchText.substr(static_cast<std::size_t>(last[field]),
                                         static_cast<std::size_t>(last[field + 1]));
        };
        const std::size_t line = lastRun;
        page.output = text(kFieldOutput);
        page.error = text(kFieldError);
        page.search = last[kFieldSearchLength] == 0 ? "null" : text(kFieldSearch);
        page.changed = (last[kFieldBits] & kBitChanged) != 0;
        page.recorded = last[kFieldRecordedLength] < 0
                            ? page.script.substr(page.scriptLines[2 * line], page.scriptLines[2 * line + 1])
                            : text(kFieldRecorded);
    }
    return page.batch.size() / kBatchFields;
}

// The table and the text of the last treeshell_run_lines.
EMSCRIPTEN_KEEPALIVE const std::int32_t* treeshell_lines_table() { return session().batch.data(); }

EMSCRIPTEN_KEEPALIVE const char* treeshell_lines_text() { return session().batchText.data(); }

EMSCRIPTEN_KEEPALIVE std::size_t treeshell_lines_text_size() { return session().batchText.size(); }

// The current tree drawn as the "output" command draws it, when the
// drawing is at most 1 MiB (kMaxDrawingAfterChange); a larger one is
// announced by the line that a change prints in its place. A chain's
// drawing grows with the square of its length: 6.4 GB for 40,000 names,
// far beyond the module's memory.
EMSCRIPTEN_KEEPALIVE const char* treeshell_drawing() {
    PageSession& page = session();
    treeshell::drawOrAnnounce(page.out.file(), interpreter().tree(), treeshell::kMaxDrawingAfterChange);
    return give(shown(page.out.take()));
}

// The current tree's picture: the SVG document that the "svg" command
// writes for it ("svg --tidy" for the tidy arrangement), by the same
// layout and writer.
EMSCRIPTEN_KEEPALIVE const char* treeshell_svg(int arrangement) {
    PageSession& page = session();
    treeshell::writeSvgDocument(treeshell::layOutTree(interpreter().tree(), arrangementOf(arrangement)),
                                page.out.file());
    return give(page.out.take());
}

// The current tree's layout as JSON, the numbers the picture is drawn
// from, in the arrangement asked for: {"width", "height", the measures of tree_layout.h ("margin",
// "markSize", "captionGap", "baseline", "fontSize"), "boxes": [{"label" (the name as name_text
// shows it), "key" (see keyOf), "x", "y", "width", "height", "depth", "index"}
// in in-order], "links": [[parent box, child box]...]}.
EMSCRIPTEN_KEEPALIVE const char* treeshell_layout(int arrangement) {
    return give(layoutJson(interpreter().tree(), arrangement));
}

// The number of names in the current tree, as "card" prints it.
EMSCRIPTEN_KEEPALIVE int treeshell_card() { return treelib::card(nullptr, interpreter().tree()); }

// The library's count of heap blocks, as "memcount" prints it.
EMSCRIPTEN_KEEPALIVE int treeshell_memcount() { return treelib::memcount(); }

// Ends the session and starts a new one on the empty tree; with `quiet`
// the commands that change the tree do not draw it (treeshell -q).
EMSCRIPTEN_KEEPALIVE void treeshell_reset(int quiet) {
    PageSession& page = session();
    interpreter().releaseTree();
    page.quiet = quiet != 0;
    page.drawChanges = true;
    page.interpreter =
        std::make_unique<treeshell::Interpreter>(treeshell::InterpreterOptions{.drawAfterChanges = quiet == 0,
                                                                               .out = page.out.file(),
                                                                               .notes = quiet == 0,
                                                                               .files = &page.files,
                                                                               .largestDrawing = kLargestDrawnInPage});
    page.out.discard();
}

}  // extern "C"

// ---- A step's tree, as the page keeps it: the names in pre-order that
// preorderNames gives (each ended by a zero byte; appending them in this
// order to the empty tree builds the same tree), from which the page draws
// an earlier step's tree again without the interpreter.

namespace {

// The pre-order of the tree treeshell_preorder or treeshell_tree_change
// gave last, and the last change told against the one before it.
struct GivenTree {
    treeshell::PreorderTracker tracker;
    treeshell::PreorderChange change;
};

GivenTree& givenTree() {
    static GivenTree given;
    return given;
}

// `tree`'s layout in `arrangement` as JSON: see treeshell_layout.
std::string layoutJson(treelib::Tree tree, int arrangement) {
    const treeshell::TreeLayout layout = treeshell::layOutTree(tree, arrangementOf(arrangement));
    std::string json = "{\"width\":" + std::to_string(layout.width) + ",\"height\":" + std::to_string(layout.height) +
                       ",\"margin\":" + std::to_string(treeshell::kPictureMargin) +
                       ",\"markSize\":" + std::to_string(treeshell::kEmptyMarkSize) +
                       ",\"captionGap\":" + std::to_string(treeshell::kEmptyCaptionGap) +
                       ",\"baseline\":" + std::to_string(treeshell::kLabelBaseline) +
                       ",\"fontSize\":" + std::to_string(treeshell::kLabelFontSize) + ",\"boxes\":[";
    for (const treeshell::LayoutBox& box : layout.boxes) {
        json += (box.index == 0 ? "{\"label\":" : ",{\"label\":") + jsonString(treeshell::nameText(box.name).text) +
                ",\"key\":" + jsonString(keyOf(box.name)) + ",\"x\":" + std::to_string(box.x) +
                ",\"y\":" + std::to_string(box.y) + ",\"width\":" + std::to_string(box.width) +
                ",\"height\":" + std::to_string(box.height) + ",\"depth\":" + std::to_string(box.depth) +
                ",\"index\":" + std::to_string(box.index) + "}";
    }
    json += "],\"links\":[";
    for (std::size_t at = 0; at < layout.links.size(); ++at) {
        json += (at == 0 ? "[" : ",[") + std::to_string(layout.links[at].parent) + "," +
                std::to_string(layout.links[at].child) + "]";
    }
    json += "]}";
    return json;
}

// A layout as the page reads it from the module's memory, without the
// cost of JSON at a large tree: the numbers of layoutJson as 32-bit
// integers and its labels and keys as texts each ended by a zero byte (no
// label or key holds one). See treeshell_layout_columns.
struct LayoutColumns {
    std::vector<std::int32_t> numbers;  // the header, then the boxes' and the links' numbers
    std::string labels;                 // in box order
    std::string keys;                   // in box order
};

// The columns treeshell_layout_columns or treeshell_preorder_layout gave last.
LayoutColumns& givenColumns() {
    static LayoutColumns columns;
    return columns;
}

// The address of `bytes` as a number of the header (memory is 32-bit).
std::int32_t addressOf(const std::string& bytes) {
    return static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(bytes.data()));  // NOLINT(*-reinterpret-cast)
}

// Appends the label and the key of `name` (nameText, keyOf), each ended by
// a zero byte, to `columns`. A name of printable ASCII bytes other than the
// backslash, as most are, shows as it is and folds by its letters, with no
// string made for it.
void appendLabelAndKey(LayoutColumns& columns, std::string_view name) {
    const bool plain = std::all_of(name.begin(), name.end(), [](char c) { return c >= ' ' && c <= '~' && c != '\\'; });
    if (!plain) {
        columns.labels += treeshell::nameText(name).text;
        columns.keys += keyOf(name);
    } else {
        columns.labels += name;
        for (const char c : name) {
            columns.keys += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
    }
    columns.labels += '\0';
    columns.keys += '\0';
}

// `tree`'s layout in `arrangement` as givenColumns(); returns its numbers.
const std::int32_t* layoutColumns(treelib::Tree tree, int arrangement) {
    const treeshell::TreeLayout layout = treeshell::layOutTree(tree, arrangementOf(arrangement));
    LayoutColumns& columns = givenColumns();
    constexpr std::size_t kHeader = 13;
    columns.numbers.assign(kHeader + 5 * layout.boxes.size() + 2 * layout.links.size(), 0);
    columns.labels.clear();
    columns.keys.clear();
    std::size_t at = kHeader;
    for (const treeshell::LayoutBox& box : layout.boxes) {
        for (const long value : {box.x, box.y, box.width, box.height, box.depth}) {
            columns.numbers[at++] = static_cast<std::int32_t>(value);
        }
        appendLabelAndKey(columns, box.name);
    }
    for (const treeshell::LayoutLink& link : layout.links) {
        columns.numbers[at++] = static_cast<std::int32_t>(link.parent);
        columns.numbers[at++] = static_cast<std::int32_t>(link.child);
    }
    const auto number = [](auto value) { return static_cast<std::int32_t>(value); };
    const std::array<std::int32_t, kHeader> header = {number(layout.boxes.size()),
                                                      number(layout.links.size()),
                                                      number(layout.width),
                                                      number(layout.height),
                                                      number(treeshell::kPictureMargin),
                                                      number(treeshell::kEmptyMarkSize),
                                                      number(treeshell::kEmptyCaptionGap),
                                                      number(treeshell::kLabelBaseline),
                                                      number(treeshell::kLabelFontSize),
                                                      addressOf(columns.labels),
                                                      number(columns.labels.size()),
                                                      addressOf(columns.keys),
                                                      number(columns.keys.size())};
    std::copy(header.begin(), header.end(), columns.numbers.begin());
    return columns.numbers.data();
}

// What treeshell_preorder_view gives for a tree, by its number `view`.
using TreeView = std::string (*)(treelib::Tree tree, int arrangement);
constexpr TreeView kTreeViews[] = {
    // 0: the drawing, as treeshell_drawing gives it.
    [](treelib::Tree tree, int /*arrangement*/) {
        treeshell::drawOrAnnounce(session().out.file(), tree, treeshell::kMaxDrawingAfterChange);
        return shown(session().out.take());
    },
    // 1: the layout as JSON, as treeshell_layout gives it.
    &layoutJson,
    // 2: the SVG document, as treeshell_svg gives it.
    [](treelib::Tree tree, int arrangement) {
        treeshell::writeSvgDocument(treeshell::layOutTree(tree, arrangementOf(arrangement)), session().out.file());
        return session().out.take();
    },
};

}  // namespace

extern "C" {

// The current tree's names in pre-order, each ended by a zero byte;
// treeshell_preorder_length() bytes, valid until the next call of this
// function or of treeshell_tree_change.
EMSCRIPTEN_KEEPALIVE const char* treeshell_preorder() {
    GivenTree& given = givenTree();
    given.change = given.tracker.update(interpreter().tree());
    return given.tracker.preorder().data();
}

EMSCRIPTEN_KEEPALIVE std::size_t treeshell_preorder_length() { return givenTree().tracker.preorder().size(); }

// The number of names in the tree treeshell_preorder or
// treeshell_tree_change gave last, counted by the same walk.
EMSCRIPTEN_KEEPALIVE std::size_t treeshell_preorder_names() { return givenTree().change.names; }

// What the current tree's pre-order changed against the pre-order given
// last (by this function or treeshell_preorder), or against the empty
// tree when `fromEmpty` is 1: its bytes from treeshell_change_at(),
// treeshell_change_removed() of them, replaced by the
// treeshell_change_length() bytes returned, which stay valid until the
// next call of this function or of treeshell_preorder. Only the names between the common start and end
// of the two are written out.
EMSCRIPTEN_KEEPALIVE const char* treeshell_tree_change(int fromEmpty) {
    GivenTree& given = givenTree();
    if (fromEmpty == 1) {
        given.tracker.clear();
    }
    given.change = given.tracker.update(interpreter().tree());
    return given.change.inserted.data();
}

EMSCRIPTEN_KEEPALIVE std::size_t treeshell_change_at() { return givenTree().change.at; }

EMSCRIPTEN_KEEPALIVE std::size_t treeshell_change_removed() { return givenTree().change.removed; }

EMSCRIPTEN_KEEPALIVE std::size_t treeshell_change_length() { return givenTree().change.inserted.size(); }

// The whole pre-order of the tree treeshell_tree_change told last (as
// treeshell_preorder would give it), treeshell_preorder_length() bytes.
EMSCRIPTEN_KEEPALIVE const char* treeshell_given_preorder() { return givenTree().tracker.preorder().data(); }

// The tree whose names in pre-order (as treeshell_preorder gives them) are
// in the buffer, shown as `view` asks: 0 its drawing, 1 its layout as JSON,
// 2 its SVG document, each as the function for the current tree gives it,
// in `arrangement`. The tree is built for the call and released after it;
// the interpreter's tree and memcount stay as they are.
EMSCRIPTEN_KEEPALIVE const char* treeshell_preorder_view(int view, int arrangement) {
    const std::string& names = session().input;
    treelib::Tree tree = treelib::appendNames(names.data(), names.size(), treelib::mkEmpty());
    std::string text = kTreeViews[view](tree, arrangement);
    tree = treelib::destroyTree(tree);
    return give(std::move(text));
}

// The current tree's layout in `arrangement`, the numbers and texts of
// treeshell_layout without JSON: the address of 32-bit integers, a header
// {boxes, links, width, height, margin, markSize, captionGap, baseline,
// fontSize, the labels' address, their length in bytes, the keys' address,
// their length}, then each box's x, y, width, height and depth in in-order
// (its index is its place), then each link's parent and child box. The
// labels and keys are UTF-8, each ended by a zero byte, in box order. Valid
// until the next call of this function or of treeshell_preorder_layout.
EMSCRIPTEN_KEEPALIVE const std::int32_t* treeshell_layout_columns(int arrangement) {
    return layoutColumns(interpreter().tree(), arrangement);
}

// The same of the tree whose names in pre-order are in the buffer, as
// treeshell_preorder_view builds it and releases it again.
EMSCRIPTEN_KEEPALIVE const std::int32_t* treeshell_preorder_layout(int arrangement) {
    const std::string& names = session().input;
    treelib::Tree tree = treelib::appendNames(names.data(), names.size(), treelib::mkEmpty());
    const std::int32_t* numbers = layoutColumns(tree, arrangement);
    tree = treelib::destroyTree(tree);
    return numbers;
}

}  // extern "C"

// ---- The steps of the last line, for the page's player, and the learner's
// paragraph of each command.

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
};
static_assert(std::size(kStepKindNames) == static_cast<std::size_t>(treeshell::StepKind::kOrdAbsent) + 1,
              "every StepKind needs its name");

// The number of names of `tree`, counted up to `limit + 1` at most.
std::size_t namesUpTo(treelib::Tree tree, std::size_t limit) {
    std::size_t count = 0;
    treeshell::forEachPreorder(tree,
                               [&count, limit](const treeshell::PreorderStep& /*step*/) { return ++count <= limit; });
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
        layouts_.push_back(layoutJson(tree, arrangement_));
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

void beginStepsOfLine(treeshell::Interpreter& shell) {
    PageSteps& steps = pageSteps();
    steps.clear();
    const bool collect = steps.arrangement_ >= 0;
    shell.keepSteps(collect, collect ? &steps : nullptr);
}

// A name as a caption shows it in the page: as its label.
std::string labelOf(std::string_view name) { return treeshell::nameText(name).text; }

// ---- Practice: one line run on a scratch tree in an interpreter of its
// own, so that the learner's session, its tree, its undo history and its
// memcount stay as they are; and the learner's texts (command_guide.h).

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

// The language of the page's number `language`: 0 English, 1 German.
treeshell::Language languageOf(int language) {
    return language == 1 ? treeshell::Language::kGerman : treeshell::Language::kEnglish;
}

}  // namespace

extern "C" {

// Whether the lines that follow keep their steps for treeshell_steps, and
// the arrangement of the layouts that go with them: 0 in-order, 1 tidy,
// -1 none kept (as at the start: a page that never asks pays nothing).
EMSCRIPTEN_KEEPALIVE void treeshell_collect_steps(int arrangement) {
    pageSteps().arrangement_ = arrangement == 0 || arrangement == 1 ? arrangement : -1;
}

// Whether the steps collected come with their groups' layouts (1, as at
// the start) or without them (0: each group's "layout" is null), for lines
// whose steps are kept but not shown at once, as in a replay.
EMSCRIPTEN_KEEPALIVE void treeshell_collect_layouts(int layOut) { pageSteps().layOut_ = layOut != 0; }

// The steps of the last line, as the core tells them (command_steps.h),
// with captions in `language` (0 English, 1 German), as JSON:
//   {"groups": [{"steps": [{"kind": "compare-left", "caption": "Mila < Theo: left",
//                            "keys": ["theo"], "labels": ["Theo"]}, ...],
//                "layout": {...} or null}, ...],
//    "cut": false}
// A group is one name of a command on names (append, removeTree,
// removePartTree, isIn, ord, and each of the first names of load), or the
// whole of any other command with steps (the rebuilds, destroyTree, the end
// of load, undo). A step's "kind" is one of kStepKindNames (StepKind in
// that order), "keys" are the keys of the names it concerns as the boxes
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
    const PageSteps& page = pageSteps();
    const std::vector<treeshell::StepGroup>& groups = interpreter().lastSteps();
    const treeshell::Language captions = languageOf(language);
    std::string json = "{\"groups\":[";
    for (std::size_t at = 0; at < groups.size(); ++at) {
        json += at == 0 ? "{\"steps\":[" : ",{\"steps\":[";
        bool firstStep = true;
        for (const treeshell::CommandStep& step : groups[at].steps) {
            json += firstStep ? "{\"kind\":" : ",{\"kind\":";
            firstStep = false;
            json += jsonString(kStepKindNames[static_cast<std::size_t>(step.kind)]);
            json += ",\"caption\":" + jsonString(treeshell::stepCaption(step, captions, &labelOf));
            std::string keys;
            std::string labels;
            for (const std::string& name : step.names) {
                keys += (keys.empty() ? "" : ",") + jsonString(keyOf(name));
                labels += (labels.empty() ? "" : ",") + jsonString(labelOf(name));
            }
            json += ",\"keys\":[" + keys + "],\"labels\":[" + labels + "]}";
        }
        std::string layout = at < page.layouts_.size() ? page.layouts_[at] : std::string();
        if (layout.empty() && at + 1 == groups.size() && page.arrangement_ >= 0 && page.layOut_ &&
            namesUpTo(interpreter().tree(), kMostNamesLaidOut) <= kMostNamesLaidOut) {
            layout = layoutJson(interpreter().tree(), page.arrangement_);
        }
        json += "],\"layout\":" + (layout.empty() ? std::string("null") : layout) + "}";
    }
    json += std::string("],\"cut\":") + (interpreter().lastStepsCut() ? "true" : "false") + "}";
    return give(std::move(json));
}

// The learner's paragraph of `command` (command_guide.h; what help COMMAND
// prints after the usage line) in `language` (0 English, 1 German), or
// empty when there is no such command.
EMSCRIPTEN_KEEPALIVE const char* treeshell_help(const char* command, int language) {
    const treeshell::CommandGuide* guide = treeshell::findGuide(command != nullptr ? command : "");
    return give(guide != nullptr ? std::string(treeshell::guideText(*guide, languageOf(language))) : std::string());
}

// Builds a scratch tree in a new quiet interpreter (as treeshell -q) from
// the names in pre-order in the buffer's first `namesLength` bytes (as
// treeshell_preorder gives them), runs the rest of the buffer there as one
// line, and releases that tree again. Returns JSON: {"result" (as
// treeshell_run), "output", "error" (as treeshell_output and
// treeshell_error), "card" (the names after), "preorder": [the names after,
// in pre-order, shown], "layout": the tree after, as treeshell_layout gives
// it in `arrangement`}.
EMSCRIPTEN_KEEPALIVE const char* treeshell_scratch_run(std::size_t namesLength, int arrangement) {
    const std::string& input = session().input;
    const std::string_view names(input.data(), std::min(namesLength, input.size()));
    const std::string_view line = std::string_view(input).substr(names.size());
    MemoryStream out;
    PageFiles files;
    treeshell::Interpreter scratch(
        treeshell::InterpreterOptions{.drawAfterChanges = false, .out = out.file(), .files = &files});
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
    const int result = failed ? kFailed : outcome.kind == treeshell::LineOutcome::Kind::Quit ? kQuit : kDone;
    std::string after;
    const std::string preorder = treeshell::preorderNames(scratch.tree());
    for (std::size_t at = 0; at < preorder.size();) {
        const std::size_t end = std::min(preorder.find('\0', at), preorder.size());
        after += (at == 0 ? "" : ",") + jsonString(treeshell::nameText(preorder.substr(at, end - at)).text);
        at = end + 1;
    }
    scratchAnswer() = "{\"result\":" + std::to_string(result) + ",\"output\":" + jsonString(shown(out.take())) +
                      ",\"error\":" + jsonString(failed ? "treeshell: " + shown(outcome.message) + "\n" : "") +
                      ",\"card\":" + std::to_string(treelib::card(nullptr, scratch.tree())) + ",\"preorder\":[" +
                      after + "],\"layout\":" + layoutJson(scratch.tree(), arrangement) + "}";
    return scratchAnswer().c_str();
}

// The learner's text for the command called exactly `command`, in
// `language` (0 English, 1 German), as command_guide.h has it; empty when
// there is none.
EMSCRIPTEN_KEEPALIVE const char* treeshell_guide(const char* command, int language) {
    const treeshell::CommandGuide* guide = treeshell::findGuide(command);
    return give(guide == nullptr ? std::string() : std::string(treeshell::guideText(*guide, languageOf(language))));
}

// The text of topic `topic` (0 card, 1 memcount, 2 "About these trees",
// the order of GuideTopic) in `language`.
EMSCRIPTEN_KEEPALIVE const char* treeshell_topic(int topic, int language) {
    return give(std::string(treeshell::topicText(static_cast<treeshell::GuideTopic>(topic), languageOf(language))));
}

}  // extern "C"
