/*
 * Turns what a command does to a tree into records of steps that can be printed as captions, kept
 * in groups or handed to a listener. The free functions run the library's searches and walks over
 * the tree without changing it and add steps to one group; StepRecorder looks up the command's
 * shape, picks the matching function and decides where the group lives. A tell function asks
 * wanted(), opens a group or goes on with the open one, adds its steps and echoes them, and
 * endGroup() closes the group. Names are told before the command changes the tree, rebuilds after
 * it.
 */
#include "treeshell/core/command_steps.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "treeshell/core/algorithms.h"
#include "treeshell/core/commands.h"
#include "treeshell/core/message_text.h"
#include "treeshell/picture/preorder_places.h"

namespace treeshell {
namespace {

using treelib::Tree;

// The names of a removed subtree listed in its step: the most that the
// page draws step by step; a larger subtree lists its root alone.
constexpr std::size_t kMostSubtreeNamesListed = 2000;

// One node a search compared: its own name and the sign of the comparison.
struct Compared {
    // Points at the name the library passed and is not a copy, so a path must not outlive a change
    // to the tree; the steps themselves store strings.
    const char* name;
    // Negative when the search goes left from this node, positive when it goes right, zero when
    // the name is found here.
    int comparison;
};

// The steps of one group are added here.
using Steps = std::vector<CommandStep>;

void add(Steps& steps, StepKind kind, std::vector<std::string> names, std::vector<std::string> arguments) {
    steps.push_back(CommandStep{.kind = kind, .names = std::move(names), .arguments = std::move(arguments)});
}

// The nodes a search for `name` compared, `path`, told as steps, from the
// root down. A path longer than `most` tells its first and last most / 2
// nodes one by one and counts the ones between in a kCompareMore step, so
// that a search on a long chain costs bounded steps.
void tellCompared(Steps& steps, const char* name, const std::vector<Compared>& path, std::size_t most) {
    // With most = 100 and a path of 250 nodes, half is 50: nodes 0 to 49 are told, one step counts
    // 250 - 100 = 150, and nodes 200 to 249 follow.
    const std::size_t half = most / 2;
    const bool summarised = path.size() > most;
    for (std::size_t at = 0; at < path.size(); ++at) {
        if (summarised && at == half) {
            add(steps, StepKind::kCompareMore, {}, {name, std::to_string(path.size() - 2 * half)});
            // One short of the first node of the last half, because continue still runs the loop's
            // ++at: 250 - 50 - 1 = 199 becomes 200.
            at = path.size() - half - 1;
            continue;
        }
        const Compared& node = path[at];
        const StepKind kind = node.comparison < 0   ? StepKind::kCompareGoLeft
                              : node.comparison > 0 ? StepKind::kCompareGoRight
                                                    : StepKind::kFound;
        add(steps, kind, {node.name}, {name, node.name});
    }
}

// The nodes the library's search for `name` compares, told as steps from
// the root down (summarised past `most`); the path is returned for what
// follows it.
std::vector<Compared> tellSearch(Steps& steps, const char* name, Tree tree, std::size_t most) {
    std::vector<Compared> path;
    treelib::forEachOnSearchPath(name, tree, [&path](const char* nodeName, int comparison) {
        path.push_back(Compared{.name = nodeName, .comparison = comparison});
    });
    tellCompared(steps, name, path, most);
    return path;
}

// Where a search for `name` that found nothing ended.
void tellNotFound(Steps& steps, const char* name, const std::vector<Compared>& path) {
    if (path.empty()) {
        add(steps, StepKind::kNotFoundEmptyTree, {}, {name});
        return;
    }
    const Compared& last = path.back();
    // A search that finds nothing stops where the link it wants to follow is missing, so the sign
    // of the last comparison says which child is not there.
    add(steps, last.comparison < 0 ? StepKind::kNotFoundNoLeftChild : StepKind::kNotFoundNoRightChild, {last.name},
        {name, last.name});
}

// Relies on append hanging a new name exactly where the search for it ends: the last node compared
// becomes its parent, and the sign of that comparison chooses the side. An empty path means an
// empty tree, where the name becomes the root.
void appendSteps(Steps& steps, const char* name, Tree tree, std::size_t most) {
    const std::vector<Compared> path = tellSearch(steps, name, tree, most);
    if (path.empty()) {
        add(steps, StepKind::kNewRoot, {name}, {name});
        return;
    }
    const Compared& last = path.back();
    if (last.comparison == 0) {
        // The library's comparison can call two different spellings equal, so strcmp decides
        // whether the caption also has to show how the tree spells the name.
        if (std::strcmp(last.name, name) == 0) {
            add(steps, StepKind::kAlreadyThere, {last.name}, {name});
        } else {
            add(steps, StepKind::kAlreadyThereAs, {last.name}, {name, last.name});
        }
        return;
    }
    add(steps, last.comparison < 0 ? StepKind::kNewLeftChild : StepKind::kNewRightChild, {name, last.name},
        {name, last.name});
}

// One call of treelib::forEachRemovalStep after the search.
struct Removal {
    treelib::RemovalStep step;
    const char* name;
};

// A node with two children, `found`, as the library tells its removal in
// `told` after the case: it takes the name of its in-order predecessor
// (left once, then right as far as it goes), whose node is unlinked, its
// left child moving up into its place.
void tellPredecessor(Steps& steps, const char* found, const std::vector<Removal>& told) {
    add(steps, StepKind::kRemoveTwoChildren, {found}, {found});
    // Follows the walk down, so that each step to the right can name the node it leaves. For found
    // M with left child D, whose right child H has a left child F, the steps name M and D, then D
    // and H; H is the predecessor and F moves up.
    const char* predecessor = found;
    const char* childMovingUp = nullptr;
    for (const Removal& removal : told) {
        if (removal.step == treelib::kRemovalPredecessorLeft) {
            add(steps, StepKind::kPredecessorLeftOnce, {found, removal.name}, {found, removal.name});
            predecessor = removal.name;
        } else if (removal.step == treelib::kRemovalPredecessorRight) {
            add(steps, StepKind::kPredecessorRight, {predecessor, removal.name}, {predecessor, removal.name});
            predecessor = removal.name;
        } else if (removal.step == treelib::kRemovalChildMovesUp) {
            // Only remembered here: its step has to come after the two that tell the predecessor
            // found and moved up.
            childMovingUp = removal.name;
        }
    }
    add(steps, StepKind::kPredecessorFound, {predecessor, found}, {predecessor, found});
    add(steps, StepKind::kPredecessorMovesUp, {predecessor, found}, {predecessor, found});
    if (childMovingUp != nullptr) {
        add(steps, StepKind::kPredecessorChildMovesUp, {predecessor, childMovingUp}, {predecessor, childMovingUp});
    } else {
        add(steps, StepKind::kPredecessorLeafUnlinked, {predecessor}, {predecessor});
    }
}

// removeTree as the library tells it: the search, then the case.
void removeTreeSteps(Steps& steps, const char* name, Tree tree, std::size_t most) {
    std::vector<Compared> path;
    std::vector<Removal> told;
    // The library reports the search and the removal in one stream. The search part is turned into
    // the same path that tellSearch gives, with -1, 1 or 0 for the comparison, and the rest is set
    // aside in told.
    treelib::forEachRemovalStep(name, tree, [&path, &told](treelib::RemovalStep step, const char* nodeName) {
        if (step == treelib::kRemovalGoLeft || step == treelib::kRemovalGoRight || step == treelib::kRemovalFound) {
            const int comparison = step == treelib::kRemovalGoLeft ? -1 : step == treelib::kRemovalGoRight ? 1 : 0;
            path.push_back(Compared{.name = nodeName, .comparison = comparison});
        } else {
            told.push_back(Removal{.step = step, .name = nodeName});
        }
    });
    tellCompared(steps, name, path, most);
    // Past this check the path ends at the found node and told has a first element, which back()
    // and front() below need.
    if (path.empty() || path.back().comparison != 0 || told.empty()) {
        tellNotFound(steps, name, path);
        return;
    }
    const char* const found = path.back().name;
    // The first report after the search settles the case: a leaf, one child (the report then names
    // that child), or otherwise two children.
    const Removal& chosen = told.front();
    if (chosen.step == treelib::kRemovalLeaf) {
        add(steps, StepKind::kRemoveLeaf, {found}, {found});
    } else if (chosen.step == treelib::kRemovalOneChild) {
        add(steps, StepKind::kRemoveOneChild, {found, chosen.name}, {found, chosen.name});
    } else {
        tellPredecessor(steps, found, told);
    }
}

void removePartTreeSteps(Steps& steps, const char* name, Tree tree, std::size_t most) {
    const std::vector<Compared> path = tellSearch(steps, name, tree, most);
    if (path.empty() || path.back().comparison != 0) {
        tellNotFound(steps, name, path);
        return;
    }
    const char* const root = path.back().name;
    std::vector<std::string> names;
    std::size_t count = 0;
    bool isLeaf = false;
    forEachPreorderOfPartThrowing(name, tree, [&](const char* partName, int /*level*/, int links) {
        if (count == 0) {
            // Pre-order visits the subtree's root first, so the links seen at count 0 are the
            // root's own and tell whether it goes alone.
            isLeaf = (links & (treelib::kHasLeftChild | treelib::kHasRightChild)) == 0;
        }
        // The count goes on past the limit while the list stops growing: a subtree of 2500 names
        // leaves 2000 in the list but 2500 in count.
        if (++count <= kMostSubtreeNamesListed && !isLeaf) {
            names.emplace_back(partName);
        }
        return !isLeaf;
    });
    if (isLeaf) {
        add(steps, StepKind::kRemoveSubtreeLeaf, {root}, {root});
        return;
    }
    if (count > kMostSubtreeNamesListed) {
        // Keeps the root, the first name in pre-order; the caption still gives the full count.
        names.resize(1);
    }
    add(steps, StepKind::kRemoveSubtree, std::move(names), {root, std::to_string(count)});
}

// isIn and ord: the search, then the result the query prints.
void isInSteps(Steps& steps, const char* name, Tree tree, std::size_t most) {
    const std::vector<Compared> path = tellSearch(steps, name, tree, most);
    if (path.empty() || path.back().comparison != 0) {
        tellNotFound(steps, name, path);
        // A missing name gets two closing steps: where the search ended, then the result of the
        // query.
        add(steps, StepKind::kIsInAbsent, {}, {name});
    } else {
        add(steps, StepKind::kIsInFound, {path.back().name}, {name, path.back().name});
    }
}

void ordSteps(Steps& steps, const char* name, Tree tree, std::size_t most) {
    const std::vector<Compared> path = tellSearch(steps, name, tree, most);
    if (path.empty() || path.back().comparison != 0) {
        tellNotFound(steps, name, path);
        add(steps, StepKind::kOrdAbsent, {}, {name});
    } else {
        // The level is the number of nodes compared, so the root is at level 1 and a name found at
        // the third comparison at level 3. The path is complete even when its steps were
        // summarised, so the level holds on long chains too.
        add(steps, StepKind::kOrdLevel, {path.back().name}, {name, std::to_string(path.size()), path.back().name});
    }
}

// A tree's names in ascending order and its height, from one walk.
struct InOrder {
    std::vector<const char*> names;
    int height = 0;
};

InOrder inOrderOf(Tree tree) {
    InOrder order;
    treelib::forEachInOrder(tree, [&order](const char* name, int level) {
        order.names.push_back(name);
        // The height is the greatest level met, and stays 0 for an empty tree.
        order.height = std::max(order.height, level);
    });
    return order;
}

// The ranges of sortToBalance below its root, in pre-order: each rooted at
// its node at zero-based position count/2, the upper middle.
void tellBalancedRanges(Steps& steps, const std::vector<const char*>& names) {
    struct Range {
        std::size_t first;
        std::size_t count;
    };
    const std::size_t rootAt = names.size() / 2;
    // A stack whose top is the back: the right range goes in first so that the left one is told
    // first, which gives pre-order. The caller has already told the root. Seven names start with
    // {4, 3} and {0, 3}, and the middles come out as 1, 0, 2, 5, 4, 6.
    std::vector<Range> pending{{.first = rootAt + 1, .count = names.size() - rootAt - 1},
                               {.first = 0, .count = rootAt}};
    while (!pending.empty()) {
        const Range range = pending.back();
        pending.pop_back();
        // A range of two names leaves an empty right part, as its upper middle is its second name.
        if (range.count == 0) {
            continue;
        }
        const std::size_t middle = range.first + range.count / 2;
        if (range.count == 1) {
            add(steps, StepKind::kRebuildRangeLeaf, {names[middle]}, {names[middle]});
            continue;
        }
        const char* first = names[range.first];
        const char* last = names[range.first + range.count - 1];
        add(steps, StepKind::kRebuildRange, {first, last, names[middle]}, {first, last, names[middle]});
        // What lies right of the middle: for first 4 and count 3 the middle is 5, and 4 + 3 - 5 -
        // 1 leaves one name, at position 6.
        pending.push_back({.first = middle + 1, .count = range.first + range.count - middle - 1});
        pending.push_back({.first = range.first, .count = middle - range.first});
    }
}

// The shape a rebuild makes, told after it from the tree it left.
using RebuildShape = void (*)(Steps& steps, const std::vector<const char*>& names);

// The rebuild of each rebuilding shape; null for the others.
RebuildShape rebuildOf(StepShape shape) {
    switch (shape) {
        case StepShape::kRightChain:
            return [](Steps& steps, const std::vector<const char*>& names) {
                // The top of the chain comes first: along right links it starts with the smallest
                // name, along left links, below, with the greatest. These functions need at least
                // one name, which rebuildSteps() makes sure of.
                add(steps, StepKind::kRebuildRightChain, {names.front(), names.back()}, {names.front(), names.back()});
            };
        case StepShape::kLeftChain:
            return [](Steps& steps, const std::vector<const char*>& names) {
                add(steps, StepKind::kRebuildLeftChain, {names.back(), names.front()}, {names.back(), names.front()});
            };
        case StepShape::kBalanced:
            return [](Steps& steps, const std::vector<const char*>& names) {
                // Has to be the same position as rootAt in tellBalancedRanges(), which leaves this
                // node out of its ranges.
                const char* root = names[names.size() / 2];
                add(steps, StepKind::kRebuildBalanced, {root}, {root});
                tellBalancedRanges(steps, names);
            };
        default:
            return nullptr;
    }
}

void rebuildSteps(Steps& steps, RebuildShape shape, Tree tree) {
    const InOrder order = inOrderOf(tree);
    // An empty tree adds no step, though the group has been opened and will still be ended.
    if (order.names.empty()) {
        return;
    }
    // 32 names are still told one by one; 33 give a single step with the count, the first and last
    // name and the height.
    if (order.names.size() > kMostRebuildNamesTold) {
        add(steps, StepKind::kRebuildSummary, {},
            {std::to_string(order.names.size()), order.names.front(), order.names.back(),
             std::to_string(order.height)});
        return;
    }
    // No arguments: stepCaption() builds this caption's list from the names instead.
    add(steps, StepKind::kRebuildInOrder, {order.names.begin(), order.names.end()}, {});
    shape(steps, order.names);
}

// How a command of each per-name shape tells a name, its search told
// node by node up to `most` nodes; null for the others.
using NameSteps = void (*)(Steps& steps, const char* name, Tree tree, std::size_t most);

// A null result also serves as the answer of tellsNames(), so a shape added here counts at once as
// one told name by name.
NameSteps nameStepsOf(StepShape shape) {
    switch (shape) {
        case StepShape::kAppend:
            return &appendSteps;
        case StepShape::kRemoveTree:
            return &removeTreeSteps;
        case StepShape::kRemovePartTree:
            return &removePartTreeSteps;
        case StepShape::kIsIn:
            return &isInSteps;
        case StepShape::kOrd:
            return &ordSteps;
        default:
            return nullptr;
    }
}

// The step shape of the command called `command`, as its row says.
StepShape shapeOf(std::string_view command) {
    // An unknown command gets kNone, for which both nameStepsOf() and rebuildOf() give null, so it
    // tells no steps.
    const Command* row = findCommand(command);
    return row != nullptr ? row->steps : StepShape::kNone;
}

}  // namespace

std::string stepCaption(const CommandStep& step, Language language, NameShower show) {
    std::vector<std::string> shown;
    if (step.kind == StepKind::kRebuildInOrder) {
        std::string list;
        for (const std::string& name : step.names) {
            list += (list.empty() ? "" : ", ") + show(name);
        }
        shown.push_back(std::move(list));
    } else {
        shown.reserve(step.arguments.size());
        // Numbers pass through show as well as names, since arguments are plain strings by now.
        for (const std::string& argument : step.arguments) {
            shown.push_back(show(argument));
        }
    }
    return formatCaption(step.kind, language, shown);
}

// Call this between groups: openGroup() depends on keep_, so a change while a group is open could
// point it at another one. Kept groups and counters stay as they are until clear().
void StepRecorder::configure(std::FILE* echo, Language language, bool keep, StepGroupListener* listener) {
    echo_ = echo;
    language_ = language;
    keep_ = keep;
    listener_ = listener;
}

// Gives the next line its full allowance of kept steps and of names told by load. The settings
// from configure() and numberLines() remain.
void StepRecorder::clear() {
    groups_.clear();
    open_.steps.clear();
    isOpen_ = false;
    cut_ = false;
    stepsKept_ = 0;
    loadNamesTold_ = 0;
    loadAppendedTold_ = 0;
}

bool StepRecorder::tellsNames(std::string_view command) { return nameStepsOf(shapeOf(command)) != nullptr; }

bool StepRecorder::wanted() {
    // Checked between whole groups, as stepsKept_ grows only in endGroup(): with 99990 steps kept,
    // a group of 50 is still kept in full and the next one is cut. For the same reason cut_ cannot
    // flip while a group is open, so openGroup() keeps naming the same group.
    if (keep_ && !cut_ && stepsKept_ >= kMostStepsKept) {
        cut_ = true;
    }
    // Echoing goes on after the cut, with open_ holding the steps. A listener by itself counts
    // only when groups are not kept; otherwise it follows the kept ones.
    return echo_ != nullptr || (keep_ && !cut_) || (!keep_ && listener_ != nullptr);
}

// Goes on with a group that is already open, so what is told before and after a whole-tree command
// lands in one group. The reference is good only until another group is opened or the groups are
// cleared, as groups_ may move its elements.
Steps& StepRecorder::open() {
    if (!isOpen_) {
        isOpen_ = true;
        if (keep_ && !cut_) {
            groups_.emplace_back();
        } else {
            open_.steps.clear();
            open_.shape = StepShape::kNone;
        }
    }
    return openGroup().steps;
}

Steps& StepRecorder::openAs(StepShape shape) {
    Steps& steps = open();
    // Must follow open(): before it, groups_ may be empty or its last group may be one that has
    // ended.
    openGroup().shape = shape;
    return steps;
}

StepGroup& StepRecorder::openGroup() { return keep_ && !cut_ ? groups_.back() : open_; }

// The callers pass the number of steps the group had before they added theirs, so a group filled
// by several calls prints each step once.
void StepRecorder::echoFrom(std::size_t first) {
    if (echo_ == nullptr) {
        return;
    }
    const StepGroup& group = openGroup();
    const Steps& steps = group.steps;
    for (std::size_t at = first; at < steps.size(); ++at) {
        // 0 stands for no number: numbering is off, or the step belongs to no line of the
        // algorithm.
        const std::size_t number = numbered_ ? stepLine(group.shape, steps[at].kind) : 0;
        const std::string line =
            "  = " + (number != 0 ? "[" + std::to_string(number) + "] " : std::string()) +
            stepCaption(steps[at], language_, [](std::string_view name) { return showOnOneLine(name, kShownBytes); }) +
            "\n";
        std::fwrite(line.data(), 1, line.size(), echo_);
    }
}

void StepRecorder::tellName(std::string_view command, const char* name, Tree tree) {
    const StepShape shape = shapeOf(command);
    const NameSteps tell = nameStepsOf(shape);
    if (tell == nullptr || !wanted()) {
        return;
    }
    Steps& steps = openAs(shape);
    const std::size_t first = steps.size();
    // No path is longer than SIZE_MAX, so nothing is summarised while echoing. Captions and front
    // end share the same steps, so a group kept at the same time holds the whole path too.
    tell(steps, name, tree, echo_ != nullptr ? SIZE_MAX : kMostComparedTold);
    echoFrom(first);
}

void StepRecorder::tellBeforeWholeTree(std::string_view command, Tree tree) {
    if (!wanted()) {
        return;
    }
    const StepShape shape = shapeOf(command);
    // Opened for other shapes too, without steps yet: a rebuild adds its own in
    // tellAfterWholeTree(), and the group takes part in endGroup() either way.
    Steps& steps = openAs(shape);
    if (shape != StepShape::kDestroy) {
        return;
    }
    const std::size_t first = steps.size();
    // Has to be counted now, as the names are gone once destroyTree has run.
    const int count = treelib::card(nullptr, tree);
    if (count == 0) {
        add(steps, StepKind::kDestroyEmptyTree, {}, {});
    } else {
        add(steps, StepKind::kDestroyTree, {}, {std::to_string(count)});
    }
    echoFrom(first);
}

void StepRecorder::tellAfterWholeTree(std::string_view command, Tree tree) {
    const StepShape shape = shapeOf(command);
    const RebuildShape rebuild = rebuildOf(shape);
    if (rebuild == nullptr || !wanted()) {
        return;
    }
    Steps& steps = openAs(shape);
    const std::size_t first = steps.size();
    rebuildSteps(steps, rebuild, tree);
    echoFrom(first);
}

void StepRecorder::tellLoadName(const char* name, Tree tree) {
    // Counts names past the limit as well, which is how tellLoadEnd() knows that some were left
    // untold. The twentieth name is still told; the twenty-first returns here.
    if (++loadNamesTold_ > kMostLoadNamesTold) {
        return;
    }
    tellName("append", name, tree);
    // No group is open when tellName() found that no steps are wanted, and then there is no last
    // step to read.
    if (!isOpen_) {
        return;
    }
    // appendSteps() ends with the outcome of the name, so the kind of the last step tells whether
    // it was new or already there.
    const StepKind last = openGroup().steps.back().kind;
    if (last == StepKind::kNewRoot || last == StepKind::kNewLeftChild || last == StepKind::kNewRightChild) {
        ++loadAppendedTold_;
    }
}

void StepRecorder::tellLoadEnd(std::string_view path, std::size_t appended, std::size_t there) {
    if (!wanted()) {
        return;
    }
    Steps& steps = open();
    const std::size_t first = steps.size();
    if (loadNamesTold_ > kMostLoadNamesTold) {
        // appended covers the whole file, so the new names already told are taken off: with 45
        // appended, 18 of them among the first 20 names, the step says 27.
        add(steps, StepKind::kLoadMore, {}, {std::to_string(appended - loadAppendedTold_)});
    }
    add(steps, StepKind::kLoadSummary, {}, {std::string(path), std::to_string(appended), std::to_string(there)});
    // Lets another load on the same line tell its first names one by one again.
    loadNamesTold_ = 0;
    loadAppendedTold_ = 0;
    echoFrom(first);
}

void StepRecorder::tellWalk(WalkOrder order, const std::vector<WalkVisit>& visits) {
    if (!wanted()) {
        return;
    }
    // The group's shape is its order's, whose algorithm explains its steps.
    static constexpr std::array kOrderShapes{StepShape::kWalkInOrder, StepShape::kWalkPreorder,
                                             StepShape::kWalkPostorder, StepShape::kWalkLevelOrder};
    // The order's value is the index, so this array and kVisitKinds must list their entries in the
    // order of WalkOrder; at() throws for a value beyond them.
    Steps& steps = openAs(kOrderShapes.at(static_cast<std::size_t>(order)));
    const std::size_t first = steps.size();
    if (visits.empty()) {
        add(steps, StepKind::kWalkEmpty, {}, {std::string(walkWord(order))});
    }
    static constexpr std::array kVisitKinds{StepKind::kWalkInOrderVisit, StepKind::kWalkPreorderVisit,
                                            StepKind::kWalkPostorderVisit, StepKind::kWalkLevelOrderVisit};
    const StepKind kind = kVisitKinds.at(static_cast<std::size_t>(order));
    // Of 1500 visits the first 1000 get a step each, numbered from 1, and the last step gives the
    // 500 left and the name the walk ended on.
    const std::size_t told = std::min(visits.size(), kMostWalkNamesTold);
    for (std::size_t at = 0; at < told; ++at) {
        const WalkVisit& visit = visits[at];
        add(steps, kind, {visit.name}, {visit.name, std::to_string(visit.level), std::to_string(at + 1)});
    }
    if (visits.size() > told) {
        add(steps, StepKind::kWalkMore, {}, {std::to_string(visits.size() - told), visits.back().name});
    }
    echoFrom(first);
}

void StepRecorder::tellUndo(std::string_view line) {
    if (!wanted()) {
        return;
    }
    // Uses open() rather than openAs(), so a fresh group keeps the shape kNone.
    Steps& steps = open();
    const std::size_t first = steps.size();
    add(steps, StepKind::kUndo, {}, {std::string(line)});
    echoFrom(first);
}

void StepRecorder::endGroup(Tree tree) {
    if (!isOpen_) {
        return;
    }
    // Cleared before the listener runs; openGroup() still finds the group that just ended, as it
    // looks at keep_ and cut_ only.
    isOpen_ = false;
    const bool kept = keep_ && !cut_;
    if (kept) {
        stepsKept_ += groups_.back().steps.size();
    }
    // Groups dropped after the cut are not passed on, so the listener sees the same groups as
    // groups() when they are kept, and each ended group when they are not.
    if (listener_ != nullptr && (kept || !keep_)) {
        // Without keeping, the group is open_, which the next open() empties, so a listener has to
        // copy what it needs later.
        listener_->groupEnded(openGroup(), tree);
    }
}

}  // namespace treeshell
