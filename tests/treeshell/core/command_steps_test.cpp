// The steps a command tells against what the library does: random trees
// and commands, each step checked against a search walked here on a copy
// of the tree, the sorted names, and the tree the library leaves; the
// shapes of the rebuilds against the rebuilt tree; and large rebuilds and
// loads told in bounded output.
#include "treeshell/core/command_steps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "memory_stream.h"
#include "treelib/counted_memory.h"
#include "treelib/tree.h"
#include "treeshell/core/interpreter.h"
#include "treeshell/core/tree_history.h"

namespace treeshell {
namespace {

using treelib::Tree;
using treelib::TreeNode;

// A copy of `tree`, node for node.
Tree copyOf(Tree tree) {
    const std::string names = preorderNames(tree);
    return treelib::appendNames(names.data(), names.size(), treelib::mkEmpty());
}

// One node met by a search walked here, and the side taken from it.
struct Met {
    const TreeNode* node;
    int side;  // -1 left, 1 right, 0 found
};

// The search for `name` in `tree`, walked link by link with the library's
// order of names (not its search function).
std::vector<Met> walkSearch(const char* name, Tree tree) {
    std::vector<Met> path;
    for (const TreeNode* node = tree; node != nullptr;) {
        const int order = treelib::compareIgnoreCase(name, node->name);
        const int side = order < 0 ? -1 : order > 0 ? 1 : 0;
        path.push_back({node, side});
        if (side == 0) {
            break;
        }
        node = side < 0 ? node->left : node->right;
    }
    return path;
}

// The node reached from the root of `tree` by the sides of `path` but its
// last, or null when a link on the way is empty.
const TreeNode* atPlaceOf(const std::vector<Met>& path, Tree tree) {
    const TreeNode* node = tree;
    for (std::size_t at = 0; at + 1 < path.size() && node != nullptr; ++at) {
        node = path[at].side < 0 ? node->left : node->right;
    }
    return node;
}

// The parent of the node holding `name` in `tree`, and on which side.
std::pair<const TreeNode*, int> parentOf(const char* name, Tree tree) {
    const std::vector<Met> path = walkSearch(name, tree);
    if (path.size() < 2) {
        return {nullptr, 0};
    }
    return {path[path.size() - 2].node, path[path.size() - 2].side};
}

std::vector<std::string> namesOf(Tree tree) {
    std::vector<std::string> names;
    treelib::forEachInOrder(tree, [&names](const char* name, int /*level*/) { names.emplace_back(name); });
    return names;
}

// Checks that the group's first steps tell the search `path` for `name`,
// and returns the index of the first step after them.
std::size_t expectSearch(const StepGroup& group, const char* name, const std::vector<Met>& path) {
    EXPECT_GE(group.steps.size(), path.size());
    for (std::size_t at = 0; at < path.size() && at < group.steps.size(); ++at) {
        const CommandStep& step = group.steps[at];
        const StepKind kind = path[at].side < 0   ? StepKind::kCompareGoLeft
                              : path[at].side > 0 ? StepKind::kCompareGoRight
                                                  : StepKind::kFound;
        EXPECT_EQ(step.kind, kind) << "step " << at;
        EXPECT_EQ(step.names, std::vector<std::string>{path[at].node->name}) << "step " << at;
        EXPECT_EQ(step.arguments, (std::vector<std::string>{name, path[at].node->name})) << "step " << at;
    }
    return path.size();
}

// What follows a search that found nothing.
void expectNotFound(const CommandStep& step, const char* name, const std::vector<Met>& path) {
    if (path.empty()) {
        EXPECT_EQ(step.kind, StepKind::kNotFoundEmptyTree);
        return;
    }
    EXPECT_EQ(step.kind, path.back().side < 0 ? StepKind::kNotFoundNoLeftChild : StepKind::kNotFoundNoRightChild);
    EXPECT_EQ(step.names, std::vector<std::string>{path.back().node->name});
    EXPECT_EQ(step.arguments, (std::vector<std::string>{name, path.back().node->name}));
}

// The kind of step after the search in a group, or none past its end.
const CommandStep* stepAt(const StepGroup& group, std::size_t at) {
    EXPECT_LT(at, group.steps.size());
    return at < group.steps.size() ? &group.steps[at] : nullptr;
}

// Checks the group of append `name`: `before` and `after` are the trees
// around it.
void checkAppend(const StepGroup& group, const char* name, Tree before, Tree after) {
    const std::vector<Met> path = walkSearch(name, before);
    const std::size_t at = expectSearch(group, name, path);
    ASSERT_EQ(group.steps.size(), at + 1);
    const CommandStep& step = group.steps[at];
    if (path.empty()) {
        EXPECT_EQ(step.kind, StepKind::kNewRoot);
        ASSERT_NE(after, nullptr);
        EXPECT_STREQ(after->name, name);
    } else if (path.back().side == 0) {
        const bool same = std::strcmp(path.back().node->name, name) == 0;
        EXPECT_EQ(step.kind, same ? StepKind::kAlreadyThere : StepKind::kAlreadyThereAs);
        EXPECT_EQ(step.names, std::vector<std::string>{path.back().node->name});
    } else {
        // The new leaf's parent in the tree the library left.
        const auto [parent, side] = parentOf(name, after);
        ASSERT_NE(parent, nullptr);
        EXPECT_EQ(step.kind, side < 0 ? StepKind::kNewLeftChild : StepKind::kNewRightChild);
        EXPECT_EQ(step.names, (std::vector<std::string>{name, parent->name}));
        EXPECT_EQ(path.back().node->name, std::string(parent->name));
    }
}

// Checks the group of removeTree `name`.
void checkRemoveTree(const StepGroup& group, const char* name, Tree before, Tree after) {
    const std::vector<Met> path = walkSearch(name, before);
    std::size_t at = expectSearch(group, name, path);
    const CommandStep* step = stepAt(group, at);
    ASSERT_NE(step, nullptr);
    if (path.empty() || path.back().side != 0) {
        expectNotFound(*step, name, path);
        EXPECT_EQ(group.steps.size(), at + 1);
        return;
    }
    const TreeNode& node = *path.back().node;
    const std::string removed = node.name;
    const TreeNode* place = atPlaceOf(path, after);  // what is at the removed node's place now
    if (node.left == nullptr && node.right == nullptr) {
        EXPECT_EQ(step->kind, StepKind::kRemoveLeaf);
        EXPECT_EQ(place, nullptr);
        EXPECT_EQ(group.steps.size(), at + 1);
        return;
    }
    if (node.left == nullptr || node.right == nullptr) {
        const TreeNode* child = node.left != nullptr ? node.left : node.right;
        EXPECT_EQ(step->kind, StepKind::kRemoveOneChild);
        EXPECT_EQ(step->names, (std::vector<std::string>{removed, child->name}));
        ASSERT_NE(place, nullptr);
        EXPECT_STREQ(place->name, child->name);
        EXPECT_EQ(group.steps.size(), at + 1);
        return;
    }
    EXPECT_EQ(step->kind, StepKind::kRemoveTwoChildren);
    // The predecessor: the greatest name below the removed one, from the
    // sorted names alone.
    const std::vector<std::string> sorted = namesOf(before);
    const auto it = std::find(sorted.begin(), sorted.end(), removed);
    ASSERT_NE(it, sorted.begin());
    const std::string predecessor = *(it - 1);
    // Its walk: left once, then right to it, each step from the node before.
    std::vector<const TreeNode*> walk{node.left};
    while (walk.back()->right != nullptr) {
        walk.push_back(walk.back()->right);
    }
    EXPECT_EQ(walk.back()->name, predecessor);
    const CommandStep* left = stepAt(group, ++at);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->kind, StepKind::kPredecessorLeftOnce);
    EXPECT_EQ(left->names, (std::vector<std::string>{removed, node.left->name}));
    for (std::size_t down = 1; down < walk.size(); ++down) {
        const CommandStep* right = stepAt(group, ++at);
        ASSERT_NE(right, nullptr);
        EXPECT_EQ(right->kind, StepKind::kPredecessorRight);
        EXPECT_EQ(right->names, (std::vector<std::string>{walk[down - 1]->name, walk[down]->name}));
    }
    const CommandStep* found = stepAt(group, ++at);
    const CommandStep* moves = stepAt(group, ++at);
    const CommandStep* unlinked = stepAt(group, ++at);
    ASSERT_TRUE(found != nullptr && moves != nullptr && unlinked != nullptr);
    EXPECT_EQ(found->kind, StepKind::kPredecessorFound);
    EXPECT_EQ(found->names, (std::vector<std::string>{predecessor, removed}));
    EXPECT_EQ(moves->kind, StepKind::kPredecessorMovesUp);
    // The name that moved: the removed node's place holds it now.
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(moves->names.front(), std::string(place->name));
    EXPECT_EQ(moves->names.front(), predecessor);
    const TreeNode* predecessorLeft = walk.back()->left;
    if (predecessorLeft != nullptr) {
        EXPECT_EQ(unlinked->kind, StepKind::kPredecessorChildMovesUp);
        EXPECT_EQ(unlinked->names, (std::vector<std::string>{predecessor, predecessorLeft->name}));
        // The left child hangs where the predecessor hung.
        const auto [parent, side] = parentOf(predecessorLeft->name, after);
        const TreeNode* oldParent = walk.size() == 1 ? &node : walk[walk.size() - 2];
        ASSERT_NE(parent, nullptr);
        EXPECT_EQ(std::string(parent->name), walk.size() == 1 ? predecessor : std::string(oldParent->name));
        EXPECT_EQ(side, walk.size() == 1 ? -1 : 1);
    } else {
        EXPECT_EQ(unlinked->kind, StepKind::kPredecessorLeafUnlinked);
        EXPECT_EQ(unlinked->names, std::vector<std::string>{predecessor});
    }
    EXPECT_EQ(group.steps.size(), at + 1);
}

// Checks the group of removePartTree `name`: the number told is card
// before minus card after.
void checkRemovePartTree(const StepGroup& group, const char* name, Tree before, Tree after) {
    const std::vector<Met> path = walkSearch(name, before);
    const std::size_t at = expectSearch(group, name, path);
    ASSERT_EQ(group.steps.size(), at + 1);
    const CommandStep& step = group.steps[at];
    const int removed = treelib::card(nullptr, before) - treelib::card(nullptr, after);
    if (path.empty() || path.back().side != 0) {
        expectNotFound(step, name, path);
        EXPECT_EQ(removed, 0);
    } else if (step.kind == StepKind::kRemoveSubtreeLeaf) {
        EXPECT_EQ(removed, 1);
    } else {
        ASSERT_EQ(step.kind, StepKind::kRemoveSubtree);
        ASSERT_EQ(step.arguments.size(), 2U);
        EXPECT_EQ(step.arguments[0], path.back().node->name);
        EXPECT_EQ(step.arguments[1], std::to_string(removed));
        EXPECT_EQ(step.names.size(), static_cast<std::size_t>(removed));
    }
}

// Checks the group of isIn or ord `name` against the library's answer.
void checkQuery(const StepGroup& group, const char* name, Tree tree, bool isOrd) {
    const std::vector<Met> path = walkSearch(name, tree);
    std::size_t at = expectSearch(group, name, path);
    const bool found = treelib::isIn(name, tree) == 1;
    if (!found) {
        const CommandStep* step = stepAt(group, at++);
        ASSERT_NE(step, nullptr);
        expectNotFound(*step, name, path);
    }
    const CommandStep* result = stepAt(group, at);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(group.steps.size(), at + 1);
    if (!isOrd) {
        EXPECT_EQ(result->kind, found ? StepKind::kIsInFound : StepKind::kIsInAbsent);
    } else if (found) {
        EXPECT_EQ(result->kind, StepKind::kOrdLevel);
        EXPECT_EQ(result->arguments.at(1), std::to_string(treelib::ord(name, tree)));
        EXPECT_EQ(result->arguments.at(2), treelib::storedName(name, tree));
    } else {
        EXPECT_EQ(result->kind, StepKind::kOrdAbsent);
    }
}

// Checks the group of sortToBalance against the tree it built: its root,
// and each range told rooted at a node whose subtree holds that range.
void checkBalance(const StepGroup& group, Tree after) {
    const std::vector<std::string> sorted = namesOf(after);
    if (sorted.empty()) {
        EXPECT_TRUE(group.steps.empty());
        return;
    }
    ASSERT_GE(group.steps.size(), 2U);
    EXPECT_EQ(group.steps[0].kind, StepKind::kRebuildInOrder);
    EXPECT_EQ(group.steps[0].names, sorted);
    EXPECT_EQ(group.steps[1].kind, StepKind::kRebuildBalanced);
    EXPECT_EQ(group.steps[1].names, std::vector<std::string>{after->name});
    std::size_t told = 1;  // the names whose node a step roots, the root's included
    for (std::size_t at = 2; at < group.steps.size(); ++at) {
        const CommandStep& step = group.steps[at];
        const std::string& root = step.names.back();
        const std::vector<Met> path = walkSearch(root.c_str(), after);
        ASSERT_FALSE(path.empty());
        ASSERT_EQ(path.back().side, 0) << root;
        const std::vector<std::string> below =
            namesOf(const_cast<TreeNode*>(path.back().node));  // NOLINT(*-const-cast)
        if (step.kind == StepKind::kRebuildRangeLeaf) {
            EXPECT_EQ(below, std::vector<std::string>{root});
        } else {
            ASSERT_EQ(step.kind, StepKind::kRebuildRange);
            EXPECT_EQ(below.front(), step.names[0]);
            EXPECT_EQ(below.back(), step.names[1]);
        }
        ++told;
    }
    EXPECT_EQ(told, sorted.size());
}

// The names the random cases draw from, in varied letter case.
std::string randomName(std::mt19937& random) {
    static const std::vector<std::string> kNames = {
        "Anna", "Ben",  "Carl", "Dora", "Emil", "Finn", "Greta", "Hugo", "Ida",  "Jana", "Karl",  "Lina", "Mila",
        "Nico", "Olga", "Paul", "Quin", "Rosa", "Sven", "Theo",  "Ute",  "Vera", "Wim",  "Xaver", "Yara", "Zoe"};
    std::string name = kNames[std::uniform_int_distribution<std::size_t>(0, kNames.size() - 1)(random)];
    if (std::uniform_int_distribution<int>(0, 3)(random) == 0) {
        treelib::toLowerInPlace(name.data());
    }
    return name;
}

TEST(CommandSteps, ThousandRandomCommandsTellWhatTheLibraryDoes) {
    std::mt19937 random(20240523);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same cases every run
    treelib_test::MemoryStream out;
    const char* const kCommands[] = {"append", "removeTree", "removePartTree", "isIn", "ord", "sortToBalance"};
    for (int round = 0; round < 1000; ++round) {
        Interpreter interpreter(InterpreterOptions{.drawAfterChanges = false, .out = out.file(), .keepSteps = true});
        const int size = std::uniform_int_distribution<int>(0, 24)(random);
        std::string line = "append";
        for (int at = 0; at < size; ++at) {
            line += " " + randomName(random);
        }
        if (size > 0) {
            ASSERT_EQ(interpreter.interpretLine(line).kind, LineOutcome::Kind::Done);
        }
        const std::string command =
            kCommands[std::uniform_int_distribution<std::size_t>(0, std::size(kCommands) - 1)(random)];
        const bool oneName = command == "isIn" || command == "ord";
        const int names = command == "sortToBalance" ? 0
                          : oneName                  ? 1
                                                     : std::uniform_int_distribution<int>(1, 3)(random);
        std::vector<std::string> arguments;
        line = command;
        for (int at = 0; at < names; ++at) {
            arguments.push_back(randomName(random));
            line += " " + arguments.back();
        }
        SCOPED_TRACE("round " + std::to_string(round) + ": " + preorderNames(interpreter.tree()) + " | " + line);
        Tree model = copyOf(interpreter.tree());
        ASSERT_EQ(interpreter.interpretLine(line).kind, LineOutcome::Kind::Done);
        const std::vector<StepGroup>& groups = interpreter.lastSteps();
        if (command == "sortToBalance") {
            ASSERT_EQ(groups.size(), 1U);
            checkBalance(groups[0], interpreter.tree());
        } else {
            ASSERT_EQ(groups.size(), arguments.size());
        }
        for (std::size_t at = 0; at < arguments.size(); ++at) {
            const char* name = arguments[at].c_str();
            Tree next = copyOf(model);
            if (command == "append") {
                next = treelib::append(name, next);
                checkAppend(groups[at], name, model, next);
            } else if (command == "removeTree") {
                next = treelib::removeTree(name, next);
                checkRemoveTree(groups[at], name, model, next);
            } else if (command == "removePartTree") {
                next = treelib::removePartTree(name, next);
                checkRemovePartTree(groups[at], name, model, next);
            } else {
                checkQuery(groups[at], name, model, command == "ord");
            }
            model = treelib::destroyTree(model);
            model = next;
        }
        if (command != "sortToBalance") {
            EXPECT_EQ(preorderNames(model), preorderNames(interpreter.tree()));
        }
        model = treelib::destroyTree(model);
        if (HasFailure()) {
            return;
        }
    }
}

// The caption lines that `line` wrote after `setup` ran, explaining.
struct Explained {
    std::string text;       // all that was written
    std::size_t lines = 0;  // its caption lines
};

Explained explain(const std::string& setup, const std::string& line, FileHost* files = nullptr) {
    treelib_test::MemoryStream out;
    Interpreter interpreter(InterpreterOptions{.drawAfterChanges = false, .out = out.file(), .files = files});
    EXPECT_EQ(interpreter.interpretLine(setup).kind, LineOutcome::Kind::Done);
    EXPECT_EQ(interpreter.interpretLine("explain on").kind, LineOutcome::Kind::Done);
    (void)out.text();
    EXPECT_EQ(interpreter.interpretLine(line).kind, LineOutcome::Kind::Done);
    Explained explained{.text = out.text()};
    explained.lines = static_cast<std::size_t>(std::count(explained.text.begin(), explained.text.end(), '\n'));
    return explained;
}

// "append n000000 n000001 ...": `count` names, their order shuffled.
std::string appendLine(std::size_t count) {
    std::vector<std::string> names;
    for (std::size_t at = 0; at < count; ++at) {
        std::string digits = std::to_string(at);
        names.push_back("n" + std::string(6 - digits.size(), '0') + digits);
    }
    std::shuffle(names.begin(), names.end(),
                 std::mt19937(7U));  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same tree every run
    std::string line = "append";
    for (const std::string& name : names) {
        line += " " + name;
    }
    return line;
}

TEST(CommandSteps, RebuildsOfAHundredThousandNamesAreOneSummaryLine) {
    const std::string setup = appendLine(100000);
    struct Case {
        const char* command;
        std::string height;
    };
    for (const Case& c : {Case{"sortToBalance", "17"}, Case{"sortToRight", "100000"}, Case{"sortToLeft", "100000"}}) {
        const Explained explained = explain(setup, c.command);
        EXPECT_EQ(explained.text, "  = 100000 names, n000000 to n099999, rebuilt: height " + c.height + "\n")
            << c.command;
    }
}

TEST(CommandSteps, SmallRebuildsTellTheNamesAndTheShape) {
    EXPECT_EQ(explain("append Mila Emil Theo Anna", "sortToRight").text,
              "  = the names in order: Anna, Emil, Mila, Theo\n"
              "  = a chain along the right links, ascending: Anna to Theo\n");
    EXPECT_EQ(explain("append Mila Emil Theo Anna", "sortToLeft").text,
              "  = the names in order: Anna, Emil, Mila, Theo\n"
              "  = a chain along the left links, descending: Theo to Anna\n");
    // 32 names are still told one by one: one line for the order, one for
    // the root, one for each other name.
    const Explained balanced = explain(appendLine(32), "sortToBalance");
    EXPECT_EQ(balanced.lines, 33U);
    EXPECT_EQ(explain(appendLine(33), "sortToBalance").lines, 1U);
}

// The files of a test: one file, "names.txt".
class OneFile final : public FileHost {
public:
    explicit OneFile(std::string text) : text_(std::move(text)) {}
    std::optional<std::string> readFile(const std::string& /*path*/, std::string& text) override {
        text += text_;
        return std::nullopt;
    }
    std::optional<std::string> replaceFile(const std::string& /*path*/, const FileContent& /*content*/) override {
        return "read only";
    }

private:
    std::string text_;
};

TEST(CommandSteps, LoadTellsItsFirstNamesOneByOneAndCountsTheRest) {
    std::string file;
    for (int at = 0; at < 100000; ++at) {
        file += "name" + std::to_string((at * 7919) % 100000) + "\n";
    }
    file += "name0\n";  // there already
    OneFile files(file);
    const Explained explained = explain("append zzz", "load names.txt", &files);
    // The first 20 names' searches, each ending in a line of its own, then
    // the rest counted and the summary: bounded, whatever the file.
    EXPECT_LT(explained.lines, 20U * 40U);
    const std::string end =
        "  = and 99980 more appended, not shown one by one\n"
        "  = load names.txt: 100000 appended, 1 there already\n";
    ASSERT_GE(explained.text.size(), end.size());
    EXPECT_EQ(explained.text.substr(explained.text.size() - end.size()), end);
}

TEST(CommandSteps, NothingIsKeptOrWrittenUnlessAsked) {
    treelib_test::MemoryStream out;
    Interpreter interpreter(InterpreterOptions{.drawAfterChanges = false, .out = out.file()});
    EXPECT_EQ(interpreter.interpretLine("append Mila Theo").kind, LineOutcome::Kind::Done);
    EXPECT_TRUE(interpreter.lastSteps().empty());
    EXPECT_EQ(interpreter.interpretLine("isIn Theo").kind, LineOutcome::Kind::Done);
    // Kept, not written: as the page asks for them.
    interpreter.keepSteps(true, nullptr);
    EXPECT_EQ(interpreter.interpretLine("append Lina Zoe").kind, LineOutcome::Kind::Done);
    EXPECT_EQ(interpreter.lastSteps().size(), 2U);
    EXPECT_EQ(out.text(), "1\n");
    // A failed line leaves no steps of an earlier one.
    EXPECT_EQ(interpreter.interpretLine("append").kind, LineOutcome::Kind::Failed);
    EXPECT_TRUE(interpreter.lastSteps().empty());
}

// Counts the groups' ends and remembers the card of each tree told.
class CountingListener final : public StepGroupListener {
public:
    void groupEnded(const StepGroup& group, Tree tree) override {
        cards.push_back(treelib::card(nullptr, tree));
        steps.push_back(group.steps.size());
    }
    std::vector<int> cards;
    std::vector<std::size_t> steps;
};

TEST(CommandSteps, TheListenerIsToldEachGroupWithTheTreeAfterIt) {
    treelib_test::MemoryStream out;
    CountingListener listener;
    Interpreter interpreter(
        InterpreterOptions{.drawAfterChanges = false, .out = out.file(), .stepListener = &listener});
    EXPECT_EQ(interpreter.interpretLine("append Mila Theo Mila Lina").kind, LineOutcome::Kind::Done);
    EXPECT_EQ(listener.cards, (std::vector<int>{1, 2, 2, 3}));
    EXPECT_EQ(listener.steps, (std::vector<std::size_t>{1, 2, 2, 2}));
    EXPECT_EQ(interpreter.interpretLine("removeTree Mila").kind, LineOutcome::Kind::Done);
    EXPECT_EQ(listener.cards.back(), 2);
    // The queries end their groups too: the page lights each search up.
    EXPECT_EQ(interpreter.interpretLine("isIn Theo").kind, LineOutcome::Kind::Done);
    EXPECT_EQ(interpreter.interpretLine("ord Zoe").kind, LineOutcome::Kind::Done);
    EXPECT_EQ(listener.cards, (std::vector<int>{1, 2, 2, 3, 2, 2, 2}));
    // In Lina(-,Theo), isIn Theo: Lina, Theo found, the answer; ord Zoe:
    // Lina, Theo, no right child there, the answer.
    EXPECT_EQ(listener.steps, (std::vector<std::size_t>{1, 2, 2, 2, 6, 3, 4}));
}

// The interpreter of a test, keeping the steps of each line.
struct KeptSteps {
    treelib_test::MemoryStream out;
    Interpreter interpreter{InterpreterOptions{.drawAfterChanges = false, .out = out.file(), .keepSteps = true}};
};

// removePartTree of the root of a tree of `size` names: the step lists
// every name up to the limit, and only the root past it.
TEST(CommandSteps, ARemovedSubtreeListsItsNamesUpToTheLimit) {
    constexpr std::size_t kLimit = 2000;  // the names the page draws step by step
    for (const std::size_t size : {kLimit, kLimit + 1}) {
        SCOPED_TRACE(size);
        KeptSteps kept;
        ASSERT_EQ(kept.interpreter.interpretLine(appendLine(size)).kind, LineOutcome::Kind::Done);
        const std::string root = kept.interpreter.tree()->name;
        const std::string names = preorderNames(kept.interpreter.tree());
        ASSERT_EQ(kept.interpreter.interpretLine("removePartTree " + root).kind, LineOutcome::Kind::Done);
        ASSERT_EQ(kept.interpreter.lastSteps().size(), 1U);
        const CommandStep& step = kept.interpreter.lastSteps()[0].steps.back();
        ASSERT_EQ(step.kind, StepKind::kRemoveSubtree);
        EXPECT_EQ(step.arguments, (std::vector<std::string>{root, std::to_string(size)}));
        if (size <= kLimit) {
            // In pre-order, as the tree held them.
            std::string listed;
            for (const std::string& name : step.names) {
                listed += name + '\0';
            }
            EXPECT_EQ(listed, names);
        } else {
            EXPECT_EQ(step.names, std::vector<std::string>{root});
        }
    }
}

// A line whose groups reach kMostStepsKept keeps them all; the groups after
// the one that reaches it are neither kept nor told to the listener.
TEST(CommandSteps, TheStepsOfALineAreCutPastTheLimit) {
    for (const std::size_t names : {kMostStepsKept, kMostStepsKept + 1}) {
        SCOPED_TRACE(names);
        treelib_test::MemoryStream out;
        CountingListener listener;
        Interpreter interpreter(InterpreterOptions{
            .drawAfterChanges = false, .out = out.file(), .keepSteps = true, .stepListener = &listener});
        // Each removal from the empty tree is one step.
        std::string line = "removeTree";
        for (std::size_t at = 0; at < names; ++at) {
            line += " x";
        }
        ASSERT_EQ(interpreter.interpretLine(line).kind, LineOutcome::Kind::Done);
        EXPECT_EQ(interpreter.lastSteps().size(), kMostStepsKept);
        EXPECT_EQ(listener.steps.size(), kMostStepsKept);
        EXPECT_EQ(interpreter.lastStepsCut(), names > kMostStepsKept);
    }
}

// A search along a chain of `length` names kept for a front end: up to
// kMostComparedTold nodes told one by one, past it the first and last
// half of them and one kCompareMore step counting those between; written
// captions tell every node. For each command on names, the search to the
// chain's far end (or just past it).
TEST(CommandSteps, ALongSearchKeepsItsEndsAndCountsTheRest) {
    const char* const kLines[] = {"isIn z", "ord z", "append zz", "removeTree z", "removePartTree z"};
    for (const std::size_t length : {kMostComparedTold, kMostComparedTold + 1, 5 * kMostComparedTold}) {
        // "a0000 a0001 ... z": ascending, a chain along the right links.
        std::string setup = "append";
        std::vector<std::string> chain;
        for (std::size_t at = 0; at + 1 < length; ++at) {
            std::string digits = std::to_string(at);
            chain.push_back("a" + std::string(4 - digits.size(), '0') + digits);
            setup += " " + chain.back();
        }
        chain.emplace_back("z");
        setup += " z";
        for (const char* line : kLines) {
            SCOPED_TRACE(std::to_string(length) + ": " + line);
            KeptSteps kept;
            ASSERT_EQ(kept.interpreter.interpretLine(setup).kind, LineOutcome::Kind::Done);
            ASSERT_EQ(kept.interpreter.interpretLine(line).kind, LineOutcome::Kind::Done);
            ASSERT_EQ(kept.interpreter.lastSteps().size(), 1U);
            std::vector<std::string> compared;
            std::size_t counted = 0;
            for (const CommandStep& step : kept.interpreter.lastSteps()[0].steps) {
                if (step.kind == StepKind::kCompareGoRight || step.kind == StepKind::kFound) {
                    compared.push_back(step.names.at(0));
                } else if (step.kind == StepKind::kCompareMore) {
                    ASSERT_EQ(step.arguments.size(), 2U);
                    EXPECT_EQ(counted, 0U) << "one count a search";
                    counted = std::stoul(step.arguments[1]);
                    EXPECT_EQ(compared.size(), kMostComparedTold / 2) << "the count follows the first half";
                }
            }
            const std::size_t half = kMostComparedTold / 2;
            if (length <= kMostComparedTold) {
                EXPECT_EQ(compared, chain);
                EXPECT_EQ(counted, 0U);
            } else {
                std::vector<std::string> ends(chain.begin(), chain.begin() + static_cast<std::ptrdiff_t>(half));
                ends.insert(ends.end(), chain.end() - static_cast<std::ptrdiff_t>(half), chain.end());
                EXPECT_EQ(compared, ends);
                EXPECT_EQ(counted, length - 2 * half);
            }
            // Written, every node is told: one caption line each, and the
            // line that ends the search.
            const Explained explained = explain(setup, line);
            EXPECT_EQ(explained.text.find("more compared"), std::string::npos);
            EXPECT_GE(explained.lines, length);
        }
    }
}

// Two loads told by one recorder, without clear() between them: each counts
// its own names, as the first it has seen.
TEST(CommandSteps, ASecondLoadCountsItsOwnNames) {
    StepRecorder recorder;
    recorder.configure(nullptr, Language::kEnglish, true, nullptr);
    Tree tree = treelib::mkEmpty();
    // `count` names from `first` on, each new, told and appended as load does.
    const auto load = [&recorder, &tree](int first, int count) {
        for (int at = first; at < first + count; ++at) {
            const std::string name = "n" + std::to_string(at);
            recorder.tellLoadName(name.c_str(), tree);
            tree = treelib::append(name.c_str(), tree);
            recorder.endGroup(tree);
        }
        recorder.tellLoadEnd("names.txt", static_cast<std::size_t>(count), 0);
        recorder.endGroup(tree);
    };
    const std::size_t told = kMostLoadNamesTold;
    load(100, static_cast<int>(told) + 1);
    load(200, static_cast<int>(told) + 2);
    const std::vector<StepGroup>& groups = recorder.groups();
    // Each load: its first names as appends, one group each, then its end.
    ASSERT_EQ(groups.size(), 2 * (told + 1));
    for (const std::size_t end : {told, 2 * told + 1}) {
        const std::size_t more = end == told ? 1 : 2;
        ASSERT_EQ(groups[end].steps.size(), 2U);
        EXPECT_EQ(groups[end].steps[0].kind, StepKind::kLoadMore);
        EXPECT_EQ(groups[end].steps[0].arguments, std::vector<std::string>{std::to_string(more)});
        EXPECT_EQ(groups[end].steps[1].kind, StepKind::kLoadSummary);
    }
    EXPECT_EQ(groups[told + 1].steps.back().kind, StepKind::kNewRightChild);
    tree = treelib::destroyTree(tree);
}

}  // namespace
}  // namespace treeshell
