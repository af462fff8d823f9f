// outputTo: the drawing of output, byte for byte, on any stdio stream.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "counted_memory_test.h"
#include "file_text.h"
#include "process_capture.h"
#include "scratch_dir.h"
#include "test_names.h"
#include "tree_checker.h"
#include "tree_shapes.h"
#include "treelib/tree.h"

namespace treelib_test {
namespace {

using namespace treelib;

// A stream to draw into and what ended up there: `write` gets the stream
// and writes; the result is every byte the stream received.
struct Sink {
    const char* label;
    std::function<std::string(const std::function<void(std::FILE*)>& write)> capture;
};

using treelib_test::PrintTo;

// Into a file, buffered as fopen makes it, or with `mode` for setvbuf.
std::string intoFile(const std::function<void(std::FILE*)>& write, int mode) {
    const ScratchDir dir("treelib_output_to");
    const std::filesystem::path path = dir.path() / "drawing.txt";
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        ADD_FAILURE() << "cannot open " << path;
        return {};
    }
    if (mode != _IOFBF) {
        std::setvbuf(file, nullptr, mode, BUFSIZ);
    }
    write(file);
    EXPECT_EQ(std::ferror(file), 0);
    EXPECT_EQ(std::fclose(file), 0);
    return readFile(path);
}

// Into memory that grows as needed (POSIX open_memstream).
std::string intoMemoryStream(const std::function<void(std::FILE*)>& write) {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* stream = open_memstream(&buffer, &size);
    if (stream == nullptr) {
        ADD_FAILURE() << "open_memstream failed";
        return {};
    }
    write(stream);
    EXPECT_EQ(std::ferror(stream), 0);
    EXPECT_EQ(std::fclose(stream), 0);
    std::string text(buffer, size);
    std::free(buffer);  // NOLINT(cppcoreguidelines-no-malloc): open_memstream's buffer
    return text;
}

const Sink kSinks[] = {
    {"File", [](const auto& write) { return intoFile(write, _IOFBF); }},
    {"UnbufferedFile", [](const auto& write) { return intoFile(write, _IONBF); }},
    {"LineBufferedFile", [](const auto& write) { return intoFile(write, _IOLBF); }},
    {"MemoryStream", intoMemoryStream},
    {"StandardOutput", [](const auto& write) { return captureStdout([&write] { write(stdout); }); }},
};

// The trees of the drawing tests: small shapes, deep ones, long lines,
// drawings larger than the block the lines are assembled in.
struct TreeCase {
    const char* label;
    std::function<Tree()> make;
};

Tree fromNames(std::initializer_list<const char*> names) {
    Tree tree = mkEmpty();
    for (const char* name : names) {
        tree = append(name, tree);
    }
    return tree;
}

const TreeCase kTrees[] = {
    {"Empty", [] { return mkEmpty(); }},
    {"OneNode", [] { return fromNames({"test"}); }},
    {"EmptyName", [] { return fromNames({""}); }},
    {"FormatConversionsAreData", [] { return fromNames({"%s%n%d"}); }},
    {"OnlyLeftChild",
     [] {
         return fromNames({"b", "a"});
     }},
    {"OnlyRightChild",
     [] {
         return fromNames({"a", "b"});
     }},
    {"LeftSubtreeBeforeRight",
     [] {
         return fromNames({"test", "zwei", "jovik", "hier", "LANGSAM"});
     }},
    {"ZigZag",
     [] {
         return fromNames({"d", "a", "c", "b"});
     }},
    {"LeftChainOf300", [] { return leftChain(300); }},
    {"RightChainOf300", [] { return rightChain(300); }},
    {"LongName", [] { return mkOne(std::string(std::size_t{1} << 20, 'x').c_str()); }},
    {"LinesAroundTheInPlaceLength",
     [] {
         Tree tree = mkEmpty();
         std::mt19937 random(5U);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same names every run
         for (int length = 1000; length <= 1100; ++length) {
             std::string name = std::to_string(random());
             name.resize(static_cast<std::size_t>(length), 'x');
             tree = append(name.c_str(), tree);
         }
         return tree;
     }},
    {"Random20000", [] { return randomTree(2026U, 20000); }},
};

class OutputToTest : public CountedMemoryTest, public ::testing::WithParamInterface<std::tuple<Sink, TreeCase>> {};

TEST_P(OutputToTest, WritesTheBytesOfOutput) {
    const auto& [sink, treeCase] = GetParam();
    Tree tree = treeCase.make();
    const std::string expected = captureStdout([tree] { output(tree); });
    const std::string shapeBefore = shapeOf(tree);
    EXPECT_EQ(sink.capture([tree](std::FILE* stream) { outputTo(stream, tree); }), expected);
    EXPECT_EQ(shapeOf(tree), shapeBefore);
    EXPECT_TRUE(verifyTree(tree, baseline()));
    tree = destroyTree(tree);
}

TEST_P(OutputToTest, StaysInOrderWithTheCallersOwnWrites) {
    const auto& [sink, treeCase] = GetParam();
    Tree tree = treeCase.make();
    Tree small = fromNames({"b", "a", "c"});
    const std::string drawing = captureStdout([tree] { output(tree); });
    const std::string smallDrawing = captureStdout([small] { output(small); });
    const std::string text = sink.capture([tree, small](std::FILE* stream) {
        std::fputs("before\n", stream);
        outputTo(stream, tree);
        std::fputc('|', stream);
        outputTo(stream, small);
        std::fprintf(stream, "after %d\n", 1);
        outputTo(stream, tree);
    });
    EXPECT_EQ(text, "before\n" + drawing + "|" + smallDrawing + "after 1\n" + drawing);
    tree = destroyTree(tree);
    small = destroyTree(small);
}

INSTANTIATE_TEST_SUITE_P(SinksAndTrees, OutputToTest,
                         ::testing::Combine(::testing::ValuesIn(kSinks), ::testing::ValuesIn(kTrees)),
                         [](const ::testing::TestParamInfo<std::tuple<Sink, TreeCase>>& testCase) {
                             return std::string(std::get<0>(testCase.param).label) + "_" +
                                    std::get<1>(testCase.param).label;
                         });

using OutputToStreamTest = CountedMemoryTest;

TEST_F(OutputToStreamTest, WritesNothingToStandardOutput) {
    Tree tree = randomTree(3U, 3000);
    const std::string onStdout =
        captureStdout([tree] { intoMemoryStream([tree](std::FILE* s) { outputTo(s, tree); }); });
    EXPECT_EQ(onStdout, "");
    tree = destroyTree(tree);
}

TEST_F(OutputToStreamTest, AFailedWriteShowsInThatStreamsErrorIndicator) {
    if (access("/dev/full", W_OK) != 0) {
        GTEST_SKIP() << "no /dev/full";
    }
    Tree small = fromNames({"test", "zwei", "jovik"});
    Tree large = randomTree(11U, 20000);
    std::clearerr(stdout);
    struct Result {
        bool afterDrawing;
        bool afterFlush;
    };
    auto drawToFull = [](Tree tree) {
        std::FILE* full = std::fopen("/dev/full", "w");
        if (full == nullptr) {
            ADD_FAILURE() << "cannot open /dev/full";
            return Result{false, false};
        }
        outputTo(full, tree);
        const bool afterDrawing = std::ferror(full) != 0;
        std::fflush(full);
        const Result result{afterDrawing, std::ferror(full) != 0};
        std::fclose(full);
        return result;
    };
    // A small drawing waits in the stream's buffer: the failure shows once
    // the caller flushes, as for anything else written to the stream.
    const Result smallResult = drawToFull(small);
    EXPECT_TRUE(smallResult.afterFlush);
    // A drawing larger than the stream's buffer is written while it is
    // drawn, and the failure already shows when outputTo returns.
    const Result largeResult = drawToFull(large);
    EXPECT_TRUE(largeResult.afterDrawing);
    EXPECT_TRUE(largeResult.afterFlush);
    // The failure is that stream's alone, and the links are restored.
    EXPECT_EQ(std::ferror(stdout), 0);
    EXPECT_TRUE(verifyTree(large, baseline() + 6));
    small = destroyTree(small);
    large = destroyTree(large);
}

}  // namespace
}  // namespace treelib_test
