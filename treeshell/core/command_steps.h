// The steps of a command, told as the library takes them: for each name of
// append, removeTree, removePartTree, isIn and ord the nodes its search
// compares (the library's forEachOnSearchPath) and what then happens there;
// for the rebuilds, destroyTree, load and undo what they do as a whole.
// Every front end shows the same records: the terminal their captions, the
// page their names lit up in the picture.
#ifndef TREESHELL_CORE_COMMAND_STEPS_H
#define TREESHELL_CORE_COMMAND_STEPS_H

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "treelib/tree.h"
#include "treeshell/core/command_guide.h"
#include "treeshell/core/step_captions.h"
#include "treeshell/core/walks.h"

namespace treeshell {

// The shape of the steps a command tells, one for each way of telling
// them that command_steps.cpp implements; a command's row names its shape.
enum class StepShape {
    kNone,            // no steps of its own (or told by its own function, as load and undo)
    kAppend,          // per name: the search, then where the name hangs or that it is there
    kRemoveTree,      // per name: the search, then the case of the removal
    kRemovePartTree,  // per name: the search, then the subtree that goes
    kIsIn,            // per name: the search, then the result
    kOrd,             // per name: the search, then the level
    kDestroy,         // before the whole tree goes: what it releases
    kRightChain,      // after a rebuild: the names in order, then the chain along the right links
    kLeftChain,       // after a rebuild: the names in order, then the chain along the left links
    kBalanced,        // after a rebuild: the names in order, then each range's root
    kWalk,            // each name a walk visits, in its order (told by the command's own function)
    kWalkInOrder,     // a walk's group in in-order: the shape of its steps, whose algorithm is its order's
    kWalkPreorder,    // a walk's group in pre-order
    kWalkPostorder,   // a walk's group in post-order
    kWalkLevelOrder,  // a walk's group in level order
};

// One step: what kind it is, the names it concerns and its caption.
struct CommandStep {
    StepKind kind;                       // what the step does
    std::vector<std::string> names;      // the nodes it concerns, as the tree spells them (a new name as typed)
    std::vector<std::string> arguments;  // the caption's placeholders, as bytes (names unshown, numbers in decimal)
};

// The steps of one name of a command on names, or of a whole command.
struct StepGroup {
    std::vector<CommandStep> steps;
    StepShape shape = StepShape::kNone;  // whose algorithm its steps are lines of (algorithms.h); kNone: none
};

// How a front end shows a name inside a caption: the terminal on one line
// (showOnOneLine), the page as its label.
using NameShower = std::string (*)(std::string_view name);

// The caption of `step` in `language`, each of its arguments shown by
// `show`; the names in order of a rebuild are shown one by one and joined
// by ", ".
[[nodiscard]] std::string stepCaption(const CommandStep& step, Language language, NameShower show);

// The names of a rebuild told one by one: more make a summary.
inline constexpr std::size_t kMostRebuildNamesTold = 32;

// The names of a load told one by one, as appends: the rest are counted.
inline constexpr std::size_t kMostLoadNamesTold = 20;

// The nodes of one search told one by one for a front end (written
// captions tell them all): past it, the first and last half of them, and
// a kCompareMore step counting the rest.
inline constexpr std::size_t kMostComparedTold = 100;
// The names of a walk told one by one, a step each: the rest are counted
// in one step.
inline constexpr std::size_t kMostWalkNamesTold = 1000;

// The most steps of one line kept for a front end: the groups after the
// one that reaches it are not kept (nor told to the listener), so that a
// line of many names costs bounded memory.
inline constexpr std::size_t kMostStepsKept = 100000;

// Told at the end of each group, with the tree as the group left it.
class StepGroupListener {
public:
    // `group` has just ended; `tree` is the tree after it (not to be changed).
    virtual void groupEnded(const StepGroup& group, treelib::Tree tree) = 0;

protected:
    StepGroupListener() = default;
    ~StepGroupListener() = default;
    StepGroupListener(const StepGroupListener&) = default;
    StepGroupListener& operator=(const StepGroupListener&) = default;
    StepGroupListener(StepGroupListener&&) = default;
    StepGroupListener& operator=(StepGroupListener&&) = default;
};

// Collects the steps of one command line, group by group. The commands
// call it around what they do: a tell... before (or after, as each says),
// endGroup once the group's change is made. Each step can be written at
// once as a caption line ("  = " and the caption) to a stream, and the
// groups kept for a front end to read.
class StepRecorder {
public:
    // How the recorder is used: `echo` gets each caption line (null: none),
    // in `language`; with `keep` the groups are kept for groups();
    // `listener` (may be null) is told of each group's end.
    void configure(std::FILE* echo, Language language, bool keep, StepGroupListener* listener);

    // Whether each caption line echoed names its step's line of the
    // algorithm (algorithms.h) before the caption, "  = [3] Mila < Theo:
    // left"; a step outside every algorithm keeps its plain line. Off
    // unless set.
    void numberLines(bool numbered) { numbered_ = numbered; }

    // Forgets the groups of the last line.
    void clear();

    // Whether the command called `command` has steps for each of its names.
    [[nodiscard]] static bool tellsNames(std::string_view command);

    // Opens a group and tells the steps of `command` for `name` on `tree`
    // as it is before the command runs on it. For a command that tellsNames.
    void tellName(std::string_view command, const char* name, treelib::Tree tree);

    // Opens a group for a whole-tree command before it runs on `tree`:
    // destroyTree tells what it releases.
    void tellBeforeWholeTree(std::string_view command, treelib::Tree tree);

    // Tells a whole-tree command after it ran, on the tree it left: a
    // rebuild tells the names in order and the shape (or a summary past
    // kMostRebuildNamesTold names).
    void tellAfterWholeTree(std::string_view command, treelib::Tree tree);

    // Tells one name of load before it is appended to `tree`: as append
    // for the first kMostLoadNamesTold names of the file, counted after.
    void tellLoadName(const char* name, treelib::Tree tree);

    // Ends load of `path`: how many names were appended and how many were
    // there already.
    void tellLoadEnd(std::string_view path, std::size_t appended, std::size_t there);

    // Opens a group and tells a walk in `order` that visited `visits`: a
    // step for each of the first kMostWalkNamesTold, one for the rest, or
    // one for the empty tree. The group is closed by endGroup.
    void tellWalk(WalkOrder order, const std::vector<WalkVisit>& visits);

    // Tells that undo takes back the command line `line`.
    void tellUndo(std::string_view line);

    // Closes the open group, if any, telling the listener with `tree`.
    void endGroup(treelib::Tree tree);

    // The groups of the line, when kept.
    [[nodiscard]] const std::vector<StepGroup>& groups() const { return groups_; }

    // Whether groups of the line were left out for kMostStepsKept.
    [[nodiscard]] bool cut() const { return cut_; }

private:
    // The group that steps go into: the last kept one, or open_.
    StepGroup& openGroup();

    // The open group's steps, opening a group when none is.
    std::vector<CommandStep>& open();

    // Whether the next group's steps are wanted at all: echoed or kept.
    [[nodiscard]] bool wanted();

    // Writes the open group's steps from `first` on as caption lines, when echoing.
    void echoFrom(std::size_t first);

    // Opens a group, as open() does, whose steps are lines of `shape`'s algorithm.
    std::vector<CommandStep>& openAs(StepShape shape);

    std::FILE* echo_ = nullptr;
    Language language_ = Language::kEnglish;
    bool numbered_ = false;  // caption lines name their step's line
    bool keep_ = false;
    StepGroupListener* listener_ = nullptr;
    std::vector<StepGroup> groups_;  // the kept groups, the open one last
    StepGroup open_;                 // the open group when not kept
    bool isOpen_ = false;
    bool cut_ = false;                  // groups were left out for kMostStepsKept
    std::size_t stepsKept_ = 0;         // the steps in groups_
    std::size_t loadNamesTold_ = 0;     // names of the running load so far
    std::size_t loadAppendedTold_ = 0;  // of those told one by one, the names appended
};

}  // namespace treeshell

#endif  // TREESHELL_CORE_COMMAND_STEPS_H
