// Fuzz target: the input is a treeshell script. Its lines go through the
// interpreter one by one, as on a terminal: a line with an error is
// skipped and the next one runs, so that one bad byte does not hide the
// rest of the input. After every line the tree must pass verifyTree, and
// a line that failed must have left it as it was; at the end the tree is
// released and memcount() must be back where it started. Any breach aborts.
//
// "svg FILE" must not write wherever the input says, so the picture writer
// is handed one fixed path in a private temporary directory instead of
// FILE, and the file is removed again at once. That keeps the whole
// picture code under the fuzzer (names of any bytes, trees of any shape)
// while nothing is written outside that directory. "load FILE" and "save
// FILE" would read and write wherever the input says: their lines are
// skipped. The interpreter's output (the drawings, results and help) goes
// to /dev/null.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "tree_checker.h"
#include "treelib/counted_memory.h"
#include "treeshell/cli/posix_files.h"
#include "treeshell/core/interpreter.h"
#include "treeshell/core/line_parser.h"
#include "treeshell/core/string_line_source.h"
#include "treeshell/core/svg_picture.h"

namespace {

// Keeps one input from running for long: a line drawn for every one of
// thousands of lines would only repeat itself.
constexpr int kMaxLines = 2000;
constexpr int kMaxPicturesPerInput = 8;

[[noreturn]] void fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "treeshell_fuzzer: %s: %s\n", what, detail.c_str());  // NOLINT(*-vararg)
    std::abort();
}

// What the fuzzer needs once per process.
struct Environment {
    std::string pictureDir;        // the private temporary directory
    std::string picturePath;       // the one file "svg" writes, in pictureDir
    std::FILE* devNull = nullptr;  // where the interpreter writes

    Environment() {
        // The picture writer syncs each file to disk: on a RAM disk that
        // costs next to nothing.
        const char* tmp = std::getenv("TMPDIR");  // NOLINT(concurrency-mt-unsafe)
        std::string base = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
        if (tmp == nullptr && access("/dev/shm", W_OK) == 0) {
            base = "/dev/shm";
        }
        std::string pattern = base + "/treeshell_fuzz_XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            fail("mkdtemp", pattern);
        }
        pictureDir = pattern;
        picturePath = pictureDir + "/picture.svg";
        devNull = std::fopen("/dev/null", "w");
        if (devNull == nullptr) {
            fail("fopen", "/dev/null");
        }
    }
    ~Environment() {
        std::fclose(devNull);
        rmdir(pictureDir.c_str());  // empty: each picture is removed once written
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;
    Environment(Environment&&) = delete;
    Environment& operator=(Environment&&) = delete;

    static Environment& environment() {
        static Environment instance;
        return instance;
    }
};

int picturesThisInput = 0;

// Stands in for writeSvgFile: the same picture code, the fixed path.
std::optional<std::string> writeFixedPicture(treeshell::FileHost& files, treelib::Tree tree,
                                             const std::string& /*path*/, treeshell::Arrangement layout,
                                             treeshell::Language language) {
    if (picturesThisInput >= kMaxPicturesPerInput) {
        return std::nullopt;
    }
    ++picturesThisInput;
    const std::string& path = Environment::environment().picturePath;
    std::optional<std::string> error = treeshell::writeSvgFile(files, tree, path, layout, language);
    unlink(path.c_str());
    return error;
}

// Whether `line` is a command that uses a file the input names.
bool usesNamedFile(treeshell::LineParser& parser, std::string_view line) {
    return !parser.parse(line) && parser.size() > 0 && (parser.view(0) == "load" || parser.view(0) == "save");
}

void runScript(std::string_view script, int baseline) {
    treeshell::Interpreter interpreter(treeshell::InterpreterOptions{.drawAfterChanges = false,
                                                                     .svgWriter = &writeFixedPicture,
                                                                     .out = Environment::environment().devNull,
                                                                     .files = &treeshell::posixFiles()});
    treeshell::StringLineSource lines(script);
    std::string_view line;
    std::string readError;
    treeshell::LineParser parser;
    for (int count = 0; count < kMaxLines && lines.read(line, readError) == treeshell::LineSource::Status::Line;
         ++count) {
        if (usesNamedFile(parser, line)) {
            continue;
        }
        const std::string shapeBefore = treelib_test::shapeOf(interpreter.tree());
        const treeshell::LineOutcome outcome = interpreter.interpretLine(line);
        if (const ::testing::AssertionResult valid = treelib_test::verifyTree(interpreter.tree(), baseline); !valid) {
            fail("broken tree", valid.message());
        }
        if (outcome.kind == treeshell::LineOutcome::Kind::Failed) {
            if (outcome.message.empty() || outcome.message.find('\n') != std::string::npos) {
                fail("error message not one line", outcome.message);
            }
            if (treelib_test::shapeOf(interpreter.tree()) != shapeBefore) {
                fail("a failed line changed the tree", outcome.message);
            }
        }
        if (outcome.kind == treeshell::LineOutcome::Kind::Quit) {
            break;
        }
    }
    interpreter.releaseTree();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    picturesThisInput = 0;
    const int baseline = treelib::memcount();
    runScript(std::string_view(reinterpret_cast<const char*>(data), size), baseline);  // NOLINT(*-reinterpret-cast)
    if (treelib::memcount() != baseline) {
        fail("memcount not balanced", std::to_string(treelib::memcount() - baseline) + " blocks left");
    }
    return 0;
}
