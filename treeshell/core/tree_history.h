// What "undo" takes back: for each of the last commands that changed the
// tree, how to put back the tree as it was before it.
//
// Built on the library's public interface only: a tree is rebuilt exactly
// by appending its names in pre-order (appendNames, in linear time). A
// step keeps, for each part of the tree a command changed, the names of
// that part before it in pre-order:
// for a command on names (removeTree, ...) the subtree at the name's place,
// which is all such a command changes (for append, which only adds a leaf,
// just the name to remove again); for any other command the whole tree.
#ifndef TREESHELL_TREE_HISTORY_H
#define TREESHELL_TREE_HISTORY_H

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "treelib/tree.h"

namespace treeshell {

// The most steps a history keeps, the oldest dropped first.
inline constexpr std::size_t kMaxUndoSteps = 1000;

// The most bytes a history keeps, as heapBlockBytes and kUndoStepBytes
// count them, the oldest steps dropped first: 64 MiB.
inline constexpr std::size_t kMaxUndoBytes = std::size_t{64} << 20U;

// What one kept step costs beyond its block of records: the step itself
// in the history's deque (32 bytes) and its share of the deque's blocks
// (512 bytes each, with their heap headers and the map's pointers to
// them), rounded up.
inline constexpr std::size_t kUndoStepBytes = 64;

// What a heap block of `size` bytes costs: the size rounded up to 16,
// and 16 for the allocator's header (glibc's malloc takes at most that:
// the size and 8, rounded up to 16, at least 32). Nothing for no bytes.
[[nodiscard]] constexpr std::size_t heapBlockBytes(std::size_t size) {
    constexpr std::size_t kAlign = 16;
    return size == 0 ? 0 : (size + kAlign - 1) / kAlign * kAlign + kAlign;
}

// The limits of one history; the defaults are those above.
struct UndoLimits {
    std::size_t steps = kMaxUndoSteps;  // at least 1
    std::size_t bytes = kMaxUndoBytes;
};

// The most bytes of a command's line that a step keeps, for telling what
// undo takes back.
inline constexpr std::size_t kMostUndoLineBytes = 256;

// The changes of one command, as records in one block of bytes, in the
// order made (see tree_history.cpp), after the command's line; undo puts
// back the last first. A record for an append of a name of less than 128
// bytes is the name and 3 bytes.
struct UndoStep {
    std::vector<char> records;     // the line, then the records: exactly as large as they are
    std::uint32_t bytes = 0;       // its count toward UndoLimits::bytes
    std::uint32_t lineLength = 0;  // the bytes of the line at the start of `records`
};

// The steps of one tree's changes, newest last. Each command that can
// change the tree runs between beginStep and endStep (or cancelStep),
// recording each change it makes first; a step that left the tree as it
// was (its names, their spelling and its shape) is not kept.
class TreeHistory {
public:
    // A history that keeps at most what `limits` allow.
    explicit TreeHistory(UndoLimits limits = UndoLimits{}) : limits_(limits) {}

    // Opens the step of a command that can change `tree`, typed as `line`,
    // whose first kMostUndoLineBytes bytes are kept with the step (counted
    // toward the limit like its records).
    void beginStep(std::string_view line = {});

    // The line (as kept) of the newest kept step, which undo would take
    // back; empty when there is none.
    [[nodiscard]] std::string_view newestLine() const;

    // Applies `operation` to `name` and `tree`, storing the new root in
    // `tree`, and records in the open step how to take it back. The
    // operation must change nothing but the subtree at the place of `name`
    // (where it is, or where it would be appended); unless `removes`, it may
    // only add `name` as a leaf (as append does), which needs no look at the
    // tree before. Returns whether the tree changed, as memcount() shows it:
    // a name was added or removed.
    bool applyNameOperation(treelib::NameTreeOp operation, const char* name, treelib::Tree& tree, bool removes);

    // Records in the open step the whole of `tree`, before a command
    // changes it in any other way.
    void recordWholeTree(treelib::Tree tree);

    // Closes the open step: kept when `tree` is not as it was before it,
    // dropped otherwise. Does nothing when no step is open.
    void endStep(treelib::Tree tree);

    // Closes the open step without keeping it: the command failed and
    // changed nothing.
    void cancelStep();

    // Closes the open step without keeping it, then puts `tree` back as it
    // was before the newest kept step, which is dropped. Returns false, and
    // changes nothing, when there is no step.
    bool undo(treelib::Tree& tree);

    // Whether steps were dropped for the limits above since the start, so
    // that undo cannot go back to the start of the session.
    [[nodiscard]] bool droppedSteps() const { return dropped_; }

    // Whether the tree changed in the last step closed (endStep, cancelStep)
    // or taken back (undo): its names, their spelling or its shape. A step
    // whose records went beyond the limit counts as a change; false before
    // any step.
    [[nodiscard]] bool lastStepChanged() const { return lastChanged_; }

    // The number of steps kept.
    [[nodiscard]] std::size_t size() const { return steps_.size(); }

    // The count of the steps kept toward UndoLimits::bytes: for each, its
    // block of records as heapBlockBytes counts it and kUndoStepBytes.
    [[nodiscard]] std::size_t bytes() const { return bytes_; }

private:
    // Drops the oldest steps until one that counts `count` more fits.
    void makeRoom(std::size_t count);

    // Keeps `records` as the newest step (taking their block when it is
    // exactly their size, a copy otherwise), or drops every step when they
    // alone go beyond the limit.
    void keep(std::vector<char>& records, std::size_t lineLength);

    // Drops every step: one step goes beyond the limit.
    void dropAll();

    // Closes the open step and releases its records.
    void closeOpenStep();

    // Whether the open step's records went beyond the limit, which
    // releases them: the step will not be kept.
    bool openStepOverflows();

    UndoLimits limits_;
    std::deque<UndoStep> steps_;
    std::vector<char> open_;    // the line and the records of the command running now
    std::size_t openLine_ = 0;  // the bytes of the line at the start of open_
    bool isOpen_ = false;       // a command is running
    bool overflowed_ = false;   // the open step went beyond the limit
    std::size_t bytes_ = 0;     // the count of steps_ toward limits_.bytes
    bool dropped_ = false;      // a step was dropped for the limits
    bool lastChanged_ = false;  // the last step closed or undone changed the tree
};

// The names of `tree` in pre-order, each ended by '\0'. Walks with a stack
// of its own, so the height costs no call stack.
[[nodiscard]] std::string preorderNames(treelib::Tree tree);

}  // namespace treeshell

#endif  // TREESHELL_TREE_HISTORY_H
