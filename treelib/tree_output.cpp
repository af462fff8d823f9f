// The drawing of a tree on a stdio stream (standard output for output).
//
// The lines are assembled in a block of the library's own and handed to
// the stream a block at a time. Written piece by piece, each line would
// cost several stdio calls, each taking the stream's lock, and a file or
// pipe behind the stream would see a system call per stream buffer (often
// 4 KiB); a block costs two stdio calls and as many system calls.
// Everything still goes through the stream, so the drawing stays in order
// with what the caller writes there, and a failed write sets its ferror.
#include <cassert>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "treelib/internal/drawing_check.h"
#include "treelib/internal/preorder_walk.h"
#include "treelib/tree.h"

namespace treelib {
namespace {

// Indentation per level of the drawing.
constexpr std::size_t kBlanksPerLevel = 4;

// Every line is the indentation, kMark, a text and a newline.
constexpr char kMark[] = "|--";
constexpr std::size_t kMarkLength = sizeof kMark - 1;
constexpr char kMissingText[] = "NULL";
constexpr std::size_t kMissingTextLength = sizeof kMissingText - 1;

// Blanks to copy indentation from, a block at a time.
constexpr char kBlanks[] = "                                                                ";
constexpr std::size_t kBlankBlock = sizeof kBlanks - 1;

// The block the drawing is assembled in. Static rather than on the stack,
// so that drawing needs little stack (it runs on small thread stacks too);
// the library is single-threaded, and a drawing never runs inside another
// (tree.h forbids any tree operation inside a stream's own writer, and
// debug builds check it: internal/drawing_check.h).
constexpr std::size_t kBlockBytes = std::size_t{128} * 1024;
char block[kBlockBytes];

// Lines whose indentation and text together take at most this many bytes
// are assembled in place; longer ones (deep indentation, long names) are
// copied in pieces. Indentation is copied a whole blank block at a time
// and may run up to kBlankBlock - 1 bytes past its end before the rest of
// the line overwrites that, so a short line needs kShortLineRoom bytes.
constexpr std::size_t kShortLine = 1024;
constexpr std::size_t kShortLineRoom = kShortLine + kMarkLength + 1 + kBlankBlock;
static_assert(kShortLineRoom <= kBlockBytes);

// Writes one line of the drawing per node and per missing child into the
// block, and the block to the stream whenever it cannot take the next line.
// Names go out as plain bytes, never through a format string. finish()
// writes what is left.
class LinePrinter {
public:
    explicit LinePrinter(std::FILE* stream) : stream_(stream) {}

    // The line of a node: its name, indented by its level.
    void node(const TreeNode* treeNode, int level) {
        const std::size_t indent = indentOf(level);
        if (indent <= kShortLine) {
            // The name is measured as it is copied; one too long for the
            // rest of a short line makes this a long line after all, and
            // the copy is dropped.
            char* at = startShortLine(indent);
            char* const stop = at + (kShortLine - indent);
            const char* name = treeNode->name;
            while (*name != '\0' && at != stop) {
                *at++ = *name++;
            }
            if (*name == '\0') {
                endShortLine(at);
                return;
            }
        }
        putLongLine(indent, treeNode->name, std::strlen(treeNode->name));
    }

    // The line of a missing child at `level`: "NULL" for the name.
    void missing(int level) {
        const std::size_t indent = indentOf(level);
        if (indent + kMissingTextLength > kShortLine) {
            putLongLine(indent, kMissingText, kMissingTextLength);
            return;
        }
        char* const at = startShortLine(indent);
        std::memcpy(at, kMissingText, kMissingTextLength);
        endShortLine(at + kMissingTextLength);
    }

    // Hands the rest of the drawing to the stream.
    void finish() { writeBlock(); }

private:
    // The blanks before a line at `level`.
    static std::size_t indentOf(int level) { return static_cast<std::size_t>(level) * kBlanksPerLevel; }

    // Bytes left in the block.
    std::size_t room() const { return static_cast<std::size_t>(block + kBlockBytes - next_); }

    // Begins a line whose indentation and text take at most kShortLine
    // bytes: makes room for it, writes `indent` blanks and the mark, and
    // returns where the text goes. The line is not part of the drawing
    // until endShortLine.
    char* startShortLine(std::size_t indent) {
        if (room() < kShortLineRoom) {
            writeBlock();
        }
        char* const at = blanksAt(next_, indent);
        std::memcpy(at, kMark, kMarkLength);
        return at + kMarkLength;
    }

    // Ends the line begun by startShortLine, whose text ends at `at`.
    void endShortLine(char* at) {
        *at = '\n';
        next_ = at + 1;
    }

    // Writes `count` blanks at `at`, kBlankBlock at a time, and returns the
    // end of the blanks. Up to kBlankBlock - 1 blanks more are written past
    // that end, for the rest of the line to overwrite.
    static char* blanksAt(char* at, std::size_t count) {
        for (std::size_t done = 0; done < count; done += kBlankBlock) {
            std::memcpy(at + done, kBlanks, kBlankBlock);
        }
        return at + count;
    }

    // A line longer than kShortLine: the same bytes as a short line would
    // have, copied in pieces.
    [[gnu::noinline]] void putLongLine(std::size_t indent, const char* text, std::size_t length) {
        for (; indent > kBlankBlock; indent -= kBlankBlock) {
            put(kBlanks, kBlankBlock);
        }
        put(kBlanks, indent);
        put(kMark, kMarkLength);
        put(text, length);
        put("\n", 1);
    }

    // Copies `count` bytes into the block, writing it out as it fills.
    void put(const char* bytes, std::size_t count) {
        while (count > 0) {
            if (room() == 0) {
                writeBlock();
            }
            const std::size_t piece = count < room() ? count : room();
            std::memcpy(next_, bytes, piece);
            next_ += piece;
            bytes += piece;
            count -= piece;
        }
    }

    // Hands the block's bytes to the stream and starts it afresh.
    [[gnu::noinline]] void writeBlock() {
        // A failed write leaves its mark in ferror(stream) for the caller;
        // the drawing goes on, as the walk must restore every link anyway.
        std::fwrite(block, 1, static_cast<std::size_t>(next_ - block), stream_);
        next_ = block;
    }

    std::FILE* stream_;   // where the drawing goes
    char* next_ = block;  // where the next byte of the drawing goes
};

}  // namespace

#ifndef NDEBUG
namespace detail {
bool drawing = false;
}  // namespace detail
#endif

void outputTo(std::FILE* stream, Tree tree) {
    assert(stream != nullptr);
    detail::checkNotDrawing();
#ifndef NDEBUG
    detail::drawing = true;
#endif
    LinePrinter printer(stream);
    detail::walkPreorder(tree, printer);
    printer.finish();
#ifndef NDEBUG
    detail::drawing = false;
#endif
}

void output(Tree tree) { outputTo(stdout, tree); }

}  // namespace treelib
