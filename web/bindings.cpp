// The page's way into treeshell: C functions its JavaScript calls, around
// one Interpreter, the same one the terminal program runs.
//
// The interpreter writes into a stream in memory (open_memstream), read
// back and emptied after every call, so each call hands the page exactly
// the bytes that treeshell would have written at that point.
//
// Lines go in as bytes: the page puts them into the buffer that
// treeshell_buffer hands out (typed text as UTF-8, a script's lines byte for
// byte). Every function returning text returns a zero-terminated UTF-8
// string that stays valid until the next call of any of these functions.
// Names in that text are shown as in pictures (see `shown`). The functions
// about the picture take its arrangement: 0 in-order, 1 tidy (as
// "svg --tidy" draws it). The files that "load" reads and "save" and "svg"
// write are the page's own, in memory (see PageFiles).
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "treelib/counted_memory.h"
#include "treelib/tree.h"
#include "treeshell/core/command_guide.h"
#include "treeshell/core/commands.h"
#include "treeshell/core/file_host.h"
#include "treeshell/core/interpreter.h"
#include "treeshell/core/line_parser.h"
#include "treeshell/core/string_line_source.h"
#include "treeshell/picture/name_text.h"
#include "treeshell/picture/svg_writer.h"
#include "treeshell/picture/tree_layout.h"

namespace {

// How a line went, as treeshell_run returns it.
enum LineResult : int { kDone = 0, kQuit = 1, kFailed = 2 };

// A stream into memory that can be emptied; what the interpreter and the
// drawing and picture writers write to.
class MemoryStream {
public:
    MemoryStream() : file_(open_memstream(&data_, &size_)) {}
    ~MemoryStream() {
        std::fclose(file_);
        std::free(data_);  // NOLINT(*-no-malloc): open_memstream's buffer
    }
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;
    MemoryStream(MemoryStream&&) = delete;
    MemoryStream& operator=(MemoryStream&&) = delete;

    [[nodiscard]] std::FILE* file() const { return file_; }

    // Everything written since the last take(); the stream is empty after.
    [[nodiscard]] std::string take() {
        std::fflush(file_);
        const long written = std::ftell(file_);
        std::string bytes(data_, written > 0 ? static_cast<std::size_t>(written) : 0U);
        std::fseek(file_, 0, SEEK_SET);
        std::clearerr(file_);
        return bytes;
    }

private:
    char* data_ = nullptr;  // the stream's buffer, open_memstream's
    std::size_t size_ = 0;  // its length, as open_memstream keeps it
    std::FILE* file_;       // the stream
};

// The page's files: whole files by path, kept for the page's lifetime, so
// that what "save" or "svg" wrote, "load" reads back. Paths are taken as
// the file system the page had before would take them: relative to "/",
// with "." and ".." and repeated slashes resolved. The folders there are
// those of that file system ("/", "/tmp", "/home", "/home/web_user"), and
// a file goes only into one of them; a missing file or folder gives
// strerror(ENOENT), a folder read as a file strerror(EISDIR).
class PageFiles final : public treeshell::FileHost {
public:
    std::optional<std::string> readFile(const std::string& path, std::string& text) override {
        const std::string name = resolved(path);
        if (path.empty()) {
            return reason(ENOENT);
        }
        if (isFolder(name)) {
            return reason(EISDIR);
        }
        const auto file = files_.find(name);
        if (file == files_.end()) {
            return reason(ENOENT);
        }
        text += file->second;
        return std::nullopt;
    }

    std::optional<std::string> replaceFile(const std::string& path, const treeshell::FileContent& content) override {
        const std::string name = resolved(path);
        if (path.empty() || !isFolder(name.substr(0, std::max<std::size_t>(name.rfind('/'), 1)))) {
            return reason(ENOENT);
        }
        if (isFolder(name)) {
            return std::string("not a regular file");
        }
        MemoryStream stream;
        content(stream.file());
        if (std::ferror(stream.file()) != 0) {
            return reason(EIO);
        }
        files_[name] = stream.take();
        return std::nullopt;
    }

private:
    static std::string reason(int error) {
        return std::strerror(error);  // NOLINT(concurrency-mt-unsafe): single-threaded
    }

    // `path` from "/", without "." or "..", empty parts or a final slash.
    static std::string resolved(std::string_view path) {
        std::vector<std::string_view> parts;
        while (!path.empty()) {
            const std::size_t end = std::min(path.find('/'), path.size());
            const std::string_view part = path.substr(0, end);
            path.remove_prefix(std::min(end + 1, path.size()));
            if (part == "..") {
                if (!parts.empty()) {
                    parts.pop_back();
                }
            } else if (!part.empty() && part != ".") {
                parts.push_back(part);
            }
        }
        std::string name;
        for (const std::string_view part : parts) {
            name += '/';
            name += part;
        }
        return name.empty() ? "/" : name;
    }

    static bool isFolder(std::string_view name) {
        return name == "/" || name == "/tmp" || name == "/home" || name == "/home/web_user";
    }

    std::map<std::string, std::string, std::less<>> files_;
};

// The one session of the page.
struct PageSession {
    MemoryStream out;                                     // where the interpreter writes
    PageFiles files;                                      // what load, save and svg use
    std::unique_ptr<treeshell::Interpreter> interpreter;  // null until the first call
    treeshell::LineParser parser;                         // the last line's words, to see what it asked
    std::string input;                                    // the line (or script) the page put in
    std::vector<std::string> scriptLines;                 // the lines of the last script split
    std::string output;                                   // what the last line wrote, as shown
    std::string error;                                    // the last line's error line, or empty
    std::string search;                                   // the last line's search as JSON, or "null"
    std::string text;                                     // the text returned last
};

PageSession& session() {
    static PageSession page;
    return page;
}

// `bytes`, text that treeshell wrote, with its names decoded as pictures
// decode them (name_text.h): each line as UTF-8 when it is valid UTF-8,
// else each byte 0x80..0xFF as its Latin-1 character. A drawing has one
// name a line, so each name is decoded on its own. Other bytes stay as
// they are: this is the text as written, not a label.
std::string shown(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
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
    return text;
}

// The arrangement that the page's number `arrangement` stands for.
treeshell::Arrangement arrangementOf(int arrangement) {
    return arrangement == 1 ? treeshell::Arrangement::kTidy : treeshell::Arrangement::kInOrder;
}

treeshell::Interpreter& interpreter() {
    PageSession& page = session();
    if (!page.interpreter) {
        page.interpreter = std::make_unique<treeshell::Interpreter>(
            treeshell::InterpreterOptions{.out = page.out.file(), .notes = true, .files = &page.files});
    }
    return *page.interpreter;
}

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
EMSCRIPTEN_KEEPALIVE int treeshell_run() {
    treeshell::Interpreter& shell = interpreter();
    PageSession& page = session();
    const treeshell::LineOutcome outcome = shell.interpretLine(page.input);
    page.output = shown(page.out.take());
    page.error.clear();
    page.search = "null";
    if (outcome.kind == treeshell::LineOutcome::Kind::Failed) {
        page.error = "treeshell: " + shown(outcome.message) + "\n";
        return kFailed;
    }
    if (!page.parser.parse(page.input)) {
        page.search = searchOfLine(page.parser, shell.tree());
    }
    return outcome.kind == treeshell::LineOutcome::Kind::Quit ? kQuit : kDone;
}

// What the last line wrote, as treeshell writes it to standard output.
EMSCRIPTEN_KEEPALIVE const char* treeshell_output() { return give(session().output); }

// The error line of the last line, "treeshell: what is wrong\n" as on
// standard error at a terminal, or empty when it did not fail.
EMSCRIPTEN_KEEPALIVE const char* treeshell_error() { return give(session().error); }

// The search the last line made, if it was isIn or ord: see searchJson.
// "null" for any other line.
EMSCRIPTEN_KEEPALIVE const char* treeshell_search() { return give(session().search); }

// Splits the script in the buffer into lines as treeshell reads a script
// (LF or CR LF, see StringLineSource); returns their number.
EMSCRIPTEN_KEEPALIVE std::size_t treeshell_split_script() {
    PageSession& page = session();
    page.scriptLines.clear();
    treeshell::StringLineSource source(page.input);
    std::string_view line;
    std::string error;
    while (source.read(line, error) == treeshell::LineSource::Status::Line) {
        page.scriptLines.emplace_back(line);
    }
    return page.scriptLines.size();
}

// Line `index` of the script split last, its bytes; its length is
// treeshell_script_line_length(index).
EMSCRIPTEN_KEEPALIVE const char* treeshell_script_line(std::size_t index) {
    return session().scriptLines.at(index).data();
}

EMSCRIPTEN_KEEPALIVE std::size_t treeshell_script_line_length(std::size_t index) {
    return session().scriptLines.at(index).size();
}

// The current tree drawn as the "output" command draws it.
EMSCRIPTEN_KEEPALIVE const char* treeshell_drawing() {
    PageSession& page = session();
    treelib::outputTo(page.out.file(), interpreter().tree());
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
    const treeshell::TreeLayout layout = treeshell::layOutTree(interpreter().tree(), arrangementOf(arrangement));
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
    return give(std::move(json));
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
    page.interpreter = std::make_unique<treeshell::Interpreter>(treeshell::InterpreterOptions{
        .drawAfterChanges = quiet == 0, .out = page.out.file(), .notes = quiet == 0, .files = &page.files});
    static_cast<void>(page.out.take());
}

}  // extern "C"

// ---- A step's tree, as the page keeps it: the names in pre-order that
// preorderNames gives (each ended by a zero byte; appending them in this
// order to the empty tree builds the same tree), from which the page draws
// an earlier step's tree again without the interpreter.

namespace {

// The names treeshell_preorder gave last.
std::string& givenPreorder() {
    static std::string names;
    return names;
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

// What treeshell_preorder_view gives for a tree, by its number `view`.
using TreeView = std::string (*)(treelib::Tree tree, int arrangement);
constexpr TreeView kTreeViews[] = {
    // 0: the drawing, as treeshell_drawing gives it.
    [](treelib::Tree tree, int /*arrangement*/) {
        treelib::outputTo(session().out.file(), tree);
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
// function.
EMSCRIPTEN_KEEPALIVE const char* treeshell_preorder() {
    givenPreorder() = treeshell::preorderNames(interpreter().tree());
    return givenPreorder().data();
}

EMSCRIPTEN_KEEPALIVE std::size_t treeshell_preorder_length() { return givenPreorder().size(); }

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

}  // extern "C"

// ---- Practice: one line run on a scratch tree in an interpreter of its
// own, so that the learner's session, its tree, its undo history and its
// memcount stay as they are; and the learner's texts (command_guide.h).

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

// The language of the page's number `language`: 0 English, 1 German.
treeshell::Language languageOf(int language) {
    return language == 1 ? treeshell::Language::kGerman : treeshell::Language::kEnglish;
}

}  // namespace

extern "C" {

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
    static_cast<void>(out.take());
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
