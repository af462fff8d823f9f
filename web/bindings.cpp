// The page's way into treeshell: C functions its JavaScript calls, around
// one Interpreter, the same one the terminal program runs.
//
// The interpreter and the library write to standard output. Here standard
// output is a file of emscripten's in-memory file system, read back and
// emptied after every call, so each call hands the page exactly the bytes
// that treeshell would have written at that point.
//
// Every function returning text returns a zero-terminated UTF-8 string
// that stays valid until the next call of any of these functions. Bytes
// 0x80..0xFF of the output (those of names) are shown as their Latin-1
// characters, as in the pictures; what the page sends is UTF-8 as typed.
#include <emscripten/emscripten.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "treelib/counted_memory.h"
#include "treelib/tree.h"
#include "treeshell/interpreter.h"
#include "treeshell/svg_picture.h"

namespace {

// Where standard output goes, and where the picture is written.
constexpr char kStdoutPath[] = "/tmp/treeshell-stdout";
constexpr char kPicturePath[] = "/tmp/treeshell-picture.svg";

// How a line went, as treeshell_run returns it.
enum LineResult : int { kDone = 0, kQuit = 1, kFailed = 2 };

// The one session of the page.
struct PageSession {
    std::unique_ptr<treeshell::Interpreter> interpreter;  // null until the first call
    std::string output;                                   // what the last line wrote, as shown
    std::string error;                                    // the last line's error line, or empty
    std::string text;                                     // the text returned last
};

PageSession& session() {
    static PageSession page;
    return page;
}

// Sends standard output to kStdoutPath, once.
void captureStdout() {
    static const bool captured = [] {
        const int fd = open(kStdoutPath, O_RDWR | O_CREAT | O_TRUNC, 0600);  // NOLINT(*-vararg)
        return fd >= 0 && dup2(fd, STDOUT_FILENO) >= 0 && close(fd) == 0;
    }();
    if (!captured) {
        std::fputs("treeshell: page: standard output cannot be captured\n", stderr);
    }
}

// `bytes` with each byte 0x80..0xFF as its Latin-1 character in UTF-8.
std::string shown(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            text += c;
        } else {
            text += static_cast<char>(0xC0 | (byte >> 6));
            text += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return text;
}

// Everything written to standard output since the last call, as shown;
// standard output is empty afterwards.
std::string takeStdout() {
    std::fflush(stdout);
    std::string bytes;
    const off_t size = lseek(STDOUT_FILENO, 0, SEEK_END);
    if (size > 0) {
        bytes.resize(static_cast<std::size_t>(size));
        if (pread(STDOUT_FILENO, bytes.data(), bytes.size(), 0) != size) {
            bytes.clear();
        }
    }
    if (ftruncate(STDOUT_FILENO, 0) != 0 || lseek(STDOUT_FILENO, 0, SEEK_SET) != 0) {
        std::fputs("treeshell: page: standard output cannot be emptied\n", stderr);
    }
    return shown(bytes);
}

treeshell::Interpreter& interpreter() {
    PageSession& page = session();
    if (!page.interpreter) {
        // Emscripten starts with the umask 0777, which leaves the files
        // the "svg" command writes unreadable; 022 is the usual one.
        umask(022);
        captureStdout();
        page.interpreter = std::make_unique<treeshell::Interpreter>();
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
        } else if (static_cast<unsigned char>(c) < 0x20) {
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

// The in-order position of every node of `tree`, walked without recursion.
std::unordered_map<const treelib::TreeNode*, std::size_t> inOrderPositions(treelib::Tree tree) {
    std::unordered_map<const treelib::TreeNode*, std::size_t> positions;
    std::vector<const treelib::TreeNode*> pending;
    const treelib::TreeNode* node = tree;
    while (node != nullptr || !pending.empty()) {
        for (; node != nullptr; node = node->left) {
            pending.push_back(node);
        }
        node = pending.back();
        pending.pop_back();
        positions.emplace(node, positions.size());
        node = node->right;
    }
    return positions;
}

}  // namespace

extern "C" {

// Runs one line (UTF-8, without its line end) as treeshell does at a
// terminal. Returns 0 when it ran, 1 for "quit" (the session is then
// over: see treeshell_reset), 2 when it failed and ran nothing.
EMSCRIPTEN_KEEPALIVE int treeshell_run(const char* line) {
    treeshell::Interpreter& shell = interpreter();
    const treeshell::LineOutcome outcome = shell.interpretLine(line);
    PageSession& page = session();
    page.output = takeStdout();
    page.error.clear();
    if (outcome.kind == treeshell::LineOutcome::Kind::Failed) {
        page.error = "treeshell: " + shown(outcome.message) + "\n";
        return kFailed;
    }
    return outcome.kind == treeshell::LineOutcome::Kind::Quit ? kQuit : kDone;
}

// What the last line wrote to standard output.
EMSCRIPTEN_KEEPALIVE const char* treeshell_output() { return give(session().output); }

// The error line of the last line, "treeshell: what is wrong\n" as on
// standard error at a terminal, or empty when it did not fail.
EMSCRIPTEN_KEEPALIVE const char* treeshell_error() { return give(session().error); }

// The current tree drawn as the "output" command draws it.
EMSCRIPTEN_KEEPALIVE const char* treeshell_drawing() {
    const treelib::Tree tree = interpreter().tree();
    takeStdout();
    treelib::output(tree);
    return give(takeStdout());
}

// The current tree's picture: the SVG document the "svg" command writes,
// or empty when it could not be written.
EMSCRIPTEN_KEEPALIVE const char* treeshell_picture() {
    if (treeshell::writeSvgFile(interpreter().tree(), kPicturePath)) {
        return give({});
    }
    std::string svg;
    if (std::FILE* file = std::fopen(kPicturePath, "rb")) {
        char buffer[4096];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
            svg.append(buffer, got);
        }
        std::fclose(file);
    }
    return give(std::move(svg));
}

// The current tree as JSON: its nodes in pre-order, each as
// {"name": shown name, "key": the name in lower case (how names are
// matched), "depth": 0 for the root, "index": in-order position}.
EMSCRIPTEN_KEEPALIVE const char* treeshell_tree() {
    const treelib::Tree tree = interpreter().tree();
    const auto positions = inOrderPositions(tree);
    std::string json = "[";
    std::vector<std::pair<const treelib::TreeNode*, std::size_t>> pending;
    if (tree != nullptr) {
        pending.emplace_back(tree, 0);
    }
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        std::string key = node->name;
        treelib::toLowerInPlace(key.data());
        if (json.size() > 1) {
            json += ',';
        }
        json += "{\"name\":" + jsonString(shown(node->name)) + ",\"key\":" + jsonString(shown(key)) +
                ",\"depth\":" + std::to_string(depth) + ",\"index\":" + std::to_string(positions.at(node)) + "}";
        if (node->right != nullptr) {
            pending.emplace_back(node->right, depth + 1);
        }
        if (node->left != nullptr) {
            pending.emplace_back(node->left, depth + 1);
        }
    }
    json += ']';
    return give(std::move(json));
}

// The number of names in the current tree, as "card" prints it.
EMSCRIPTEN_KEEPALIVE int treeshell_card() { return treelib::card(nullptr, interpreter().tree()); }

// The library's count of heap blocks, as "memcount" prints it.
EMSCRIPTEN_KEEPALIVE int treeshell_memcount() { return treelib::memcount(); }

// Ends the session and starts a new one on the empty tree.
EMSCRIPTEN_KEEPALIVE void treeshell_reset() {
    interpreter().releaseTree();
    session().interpreter = std::make_unique<treeshell::Interpreter>();
    takeStdout();
}

}  // extern "C"
