// The drawing check, drawingIs, when its memory stream cannot be had or
// fails: it must answer false, since it saw no drawing to compare, and
// standard output must still get the whole drawing once. This program
// stands in front of the C library's open_memstream, so that a test can
// make it refuse or hand out a stream of its choosing; without a test's
// say it passes every call on.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <sys/types.h>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

#include "counted_memory_test.h"
#include "process_capture.h"
#include "selftest/drawing_capture.h"
#include "test_names.h"
#include "tree_checker.h"
#include "tree_shapes.h"
#include "treelib/tree.h"

namespace treelib_test {
namespace {

// What the stand-in open_memstream hands out.
enum class MemoryStream {
    Real,          // the C library's memory stream
    None,          // nothing: the call fails
    FailingWrite,  // a stream every write to which fails
    OneWriteLost,  // a memory stream whose first write fails, though it closes fine
    CloseFails,    // a memory stream that takes every byte but fails to close
    NoBytes,       // a stream that takes every write and, closed, leaves no buffer behind
};

MemoryStream memoryStream = MemoryStream::Real;

// A memory stream of the test's own: like the C library's, it hands the
// caller a malloc'd copy of what it was given when it is closed.
struct Collected {
    char** bytes;         // where the copy goes on close
    std::size_t* size;    // and its size
    std::string text;     // what the writes that worked gave
    bool failNextWrite;   // the next write fails
    bool failEveryWrite;  // every write fails
    bool failClose;       // closing reports a failure after handing out the copy
    bool handOutBytes;    // closing hands out the copy at all
};

ssize_t collectWrite(void* cookie, const char* bytes, std::size_t size) {
    auto* const collected = static_cast<Collected*>(cookie);
    if (collected->failEveryWrite || collected->failNextWrite) {
        collected->failNextWrite = false;
        // Nothing written: the stream sets its error flag. (glibc takes -1
        // here for a huge count on some paths and runs off the data.)
        errno = EIO;
        return 0;
    }
    collected->text.append(bytes, size);
    return static_cast<ssize_t>(size);
}

int collectClose(void* cookie) {
    auto* const collected = static_cast<Collected*>(cookie);
    if (collected->handOutBytes) {
        // NOLINTNEXTLINE(cppcoreguidelines-no-malloc): the caller frees it, as with open_memstream
        auto* const copy = static_cast<char*>(std::malloc(collected->text.size() + 1));
        std::memcpy(copy, collected->text.c_str(), collected->text.size() + 1);
        *collected->bytes = copy;
        *collected->size = collected->text.size();
    }
    const bool fail = collected->failClose;
    delete collected;  // NOLINT(cppcoreguidelines-owning-memory): the stream owned it
    return fail ? -1 : 0;
}

FILE* collectingStream(Collected* collected) {
    *collected->bytes = nullptr;
    *collected->size = 0;
    cookie_io_functions_t functions{};
    functions.write = collectWrite;
    functions.close = collectClose;
    // Unbuffered, so that each write of the drawing reaches the stream's
    // write at once and nothing is left to flush at close.
    FILE* const stream = fopencookie(collected, "w", functions);
    if (stream != nullptr) {
        std::setvbuf(stream, nullptr, _IONBF, 0);
    }
    return stream;
}

}  // namespace
}  // namespace treelib_test

// The stand-in. The program's own definition comes before the C library's,
// for drawingIs as for every other caller in this program.
// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name): the C library names them its own way
extern "C" FILE* open_memstream(char** bytes, std::size_t* size) noexcept {
    using treelib_test::Collected;
    using treelib_test::MemoryStream;
    const auto collecting = [bytes, size](bool failNextWrite, bool failEveryWrite, bool failClose, bool handOutBytes) {
        // The stream's close deletes the record; a refused block ends the test.
        // NOLINTNEXTLINE(cppcoreguidelines-owning-memory,bugprone-unhandled-exception-at-new)
        auto* record = new Collected{bytes, size, {}, failNextWrite, failEveryWrite, failClose, handOutBytes};
        return treelib_test::collectingStream(record);
    };
    switch (treelib_test::memoryStream) {
        case MemoryStream::None:
            errno = ENOMEM;
            return nullptr;
        case MemoryStream::FailingWrite:
            return collecting(false, true, false, true);
        case MemoryStream::OneWriteLost:
            return collecting(true, false, false, true);
        case MemoryStream::CloseFails:
            return collecting(false, false, true, true);
        case MemoryStream::NoBytes:
            return collecting(false, false, false, false);
        case MemoryStream::Real:
            break;
    }
    using OpenMemstream = FILE* (*)(char**, std::size_t*);
    static const auto real = reinterpret_cast<OpenMemstream>(dlsym(RTLD_NEXT, "open_memstream"));
    return real(bytes, size);
}

namespace treelib_test {
namespace {

using treelib::Tree;

struct CaptureCase {
    const char* label;    // names the case in the test's name
    MemoryStream stream;  // what drawingIs gets for its memory stream
    int chainLength;      // the tree drawn: a right chain this long
};

using treelib_test::PrintTo;

class DrawingCaptureFailure : public CountedMemoryTest, public ::testing::WithParamInterface<CaptureCase> {
protected:
    void TearDown() override {
        memoryStream = MemoryStream::Real;
        CountedMemoryTest::TearDown();
    }
};

TEST_P(DrawingCaptureFailure, AnswersFalseAndStillDrawsTheTree) {
    const CaptureCase& c = GetParam();
    Tree tree = rightChain(c.chainLength);
    const std::string drawing = captureStdout([tree] { treelib::output(tree); });
    const std::string shapeBefore = shapeOf(tree);
    memoryStream = c.stream;
    bool matches = true;
    const std::string passedOn =
        captureStdout([tree, &drawing, &matches] { matches = selftest::drawingIs(tree, drawing.c_str()); });
    memoryStream = MemoryStream::Real;
    EXPECT_FALSE(matches);
    EXPECT_TRUE(passedOn == drawing) << passedOn.size() << " bytes passed on of " << drawing.size();
    EXPECT_EQ(shapeOf(tree), shapeBefore);
    EXPECT_TRUE(verifyTree(tree, baseline()));
    tree = treelib::destroyTree(tree);
}

// A small drawing waits in the stream's buffer, so its failed write shows
// only when the stream is closed; a large one fails while it is drawn.
INSTANTIATE_TEST_SUITE_P(Streams, DrawingCaptureFailure,
                         ::testing::Values(CaptureCase{"NoStream", MemoryStream::None, 3},
                                           CaptureCase{"WriteFailsOnClose", MemoryStream::FailingWrite, 3},
                                           CaptureCase{"WriteFailsWhileDrawing", MemoryStream::FailingWrite, 2000},
                                           CaptureCase{"OneWriteLostWhileDrawing", MemoryStream::OneWriteLost, 2000},
                                           CaptureCase{"CloseFails", MemoryStream::CloseFails, 3},
                                           CaptureCase{"ClosedWithoutBytes", MemoryStream::NoBytes, 3}),
                         treelib_test::labelOf);

// The stand-in passes calls on: with the real stream the same drawing is
// a match, so each false above is the failing stream's doing.
using DrawingCaptureWithTheRealStream = CountedMemoryTest;

TEST_F(DrawingCaptureWithTheRealStream, Matches) {
    Tree tree = rightChain(2000);
    const std::string drawing = captureStdout([tree] { treelib::output(tree); });
    bool matches = false;
    const std::string passedOn =
        captureStdout([tree, &drawing, &matches] { matches = selftest::drawingIs(tree, drawing.c_str()); });
    EXPECT_TRUE(matches);
    EXPECT_TRUE(passedOn == drawing);
    tree = treelib::destroyTree(tree);
}

}  // namespace
}  // namespace treelib_test
