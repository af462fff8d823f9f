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
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "treelib/tree.h"

namespace treeshell {

// The most steps a history keeps, the oldest dropped first.
inline constexpr std::size_t kMaxUndoSteps = 1000;

// The most bytes of names a history keeps (each name with one byte more
// for its end, and kUndoStepBytes for each step), the oldest steps
// dropped first: 64 MiB.
inline constexpr std::size_t kMaxUndoBytes = std::size_t{64} << 20U;

// What one step costs beyond its names, in the count above.
inline constexpr std::size_t kUndoStepBytes = 64;

// How to put back one changed part of a tree.
struct UndoRestore {
    bool wholeTree = false;             // the part is the whole tree
    std::optional<std::string> remove;  // the name at the root of the part now, if any
    std::string names;                  // the part's names before, in pre-order, each ended by '\0'
};

// The changes of one command, in the order made.
struct UndoStep {
    std::vector<UndoRestore> restores;   // in the order made; undo puts back the last first
    std::size_t bytes = kUndoStepBytes;  // its count toward kMaxUndoBytes, `line` included
    std::string line;                    // the command line that made it, as undo tells it
};

// The steps of one tree's changes, newest last. Each command that can
// change the tree runs between beginStep and endStep (or cancelStep),
// recording each change it makes first; a step that left the tree as it
// was (its names, their spelling and its shape) is not kept.
class TreeHistory {
public:
    // Opens the step of a command that can change `tree`, typed as `line`
    // (kept with the step, counted toward kMaxUndoBytes).
    void beginStep(std::string_view line = {});

    // The command line of the newest kept step, which undo would take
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

    // The number of steps kept.
    [[nodiscard]] std::size_t size() const { return steps_.size(); }

private:
    using Restore = UndoRestore;
    using Step = UndoStep;

    void keep(Step step);

    std::deque<Step> steps_;
    std::optional<Step> open_;  // the step of the command running now
    std::size_t bytes_ = 0;     // the count toward kMaxUndoBytes of steps_
    bool dropped_ = false;      // a step was dropped for the limits
};

// The names of `tree` in pre-order, each ended by '\0'. Walks with a stack
// of its own, so the height costs no call stack.
[[nodiscard]] std::string preorderNames(treelib::Tree tree);

}  // namespace treeshell

#endif  // TREESHELL_TREE_HISTORY_H
