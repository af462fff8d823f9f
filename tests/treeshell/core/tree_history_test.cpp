// undo: random sessions undone step by step back to the empty tree, each
// step giving back the exact tree before it; the pre-order rebuild; the
// steps that are passed over; what a step counts toward the limit on bytes,
// and the limits on what is kept.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "counted_memory_test.h"
#include "memory_stream.h"
#include "tree_checker.h"
#include "treelib/tree.h"
#include "treeshell/core/interpreter.h"
#include "treeshell/core/tree_history.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// The bytes of the blocks that operator new handed out and delete has not
// had back, as the heap sizes them (malloc_usable_size): what a history's
// vectors and deque hold for real, whatever their size says.
std::atomic<std::size_t> liveBlockBytes{0};

}  // namespace

void* operator new(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    liveBlockBytes += malloc_usable_size(block);
    return block;
}

void operator delete(void* block) noexcept {
    if (block != nullptr) {
        liveBlockBytes -= malloc_usable_size(block);
        std::free(block);
    }
}

void operator delete(void* block, std::size_t /*size*/) noexcept { operator delete(block); }

namespace treeshell {
namespace {

using treelib::Tree;

class TreeHistoryTest : public treelib_test::CountedMemoryTest {};

// An interpreter that draws nothing, writing to a stream of the test's.
struct QuietInterpreter {
    treelib_test::MemoryStream out;
    Interpreter interpreter{InterpreterOptions{false, nullptr, out.file()}};

    LineOutcome run(const std::string& line) { return interpreter.interpretLine(line); }
};

// The tree that appending the names in pre-order to the empty tree builds.
Tree appendedInTurn(const std::string& names) {
    Tree tree = treelib::mkEmpty();
    for (std::size_t start = 0; start < names.size();) {
        const char* name = names.c_str() + start;
        tree = treelib::append(name, tree);
        start += std::string(name).size() + 1;
    }
    return tree;
}

TEST_F(TreeHistoryTest, ThePreorderRebuildsTheTreeAsAppendingItDoes) {
    std::mt19937 random(7U);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same trees every run
    for (int round = 0; round < 40; ++round) {
        Tree tree = treelib::mkEmpty();
        const int size = round * 5;
        for (int i = 0; i < size; ++i) {
            tree = treelib::append(("n" + std::to_string(random() % 1000)).c_str(), tree);
        }
        if (round % 4 == 1) {
            tree = treelib::sortToRight(tree);
        } else if (round % 4 == 2) {
            tree = treelib::sortToLeft(tree);
        }
        const std::string names = preorderNames(tree);
        Tree rebuilt = treelib::appendNames(names.data(), names.size(), treelib::mkEmpty());
        Tree appended = appendedInTurn(names);
        EXPECT_EQ(treelib_test::shapeOf(rebuilt), treelib_test::shapeOf(tree)) << "round " << round;
        EXPECT_EQ(treelib_test::shapeOf(appended), treelib_test::shapeOf(tree)) << "round " << round;
        EXPECT_TRUE(treelib_test::verifyTree(rebuilt, baseline() + 4 * treelib::card(nullptr, tree)));
        tree = treelib::destroyTree(tree);
        rebuilt = treelib::destroyTree(rebuilt);
        appended = treelib::destroyTree(appended);
    }
}

TEST_F(TreeHistoryTest, PreorderNamesKeepTheStoredSpelling) {
    Tree tree = build({"Hallo", "berok", "LOTRIX"});
    tree = treelib::append("hallo", tree);
    EXPECT_EQ(preorderNames(tree), std::string("Hallo\0berok\0LOTRIX\0", 19));
    EXPECT_EQ(preorderNames(treelib::mkEmpty()), "");
    tree = treelib::destroyTree(tree);
}

// A random command line that can change the tree.
std::string randomChange(std::mt19937& random) {
    static const std::vector<std::string> kWholeTree{"sortToRight", "sortToLeft", "sortToBalance", "destroyTree"};
    auto name = [&random] {
        std::string text = "n" + std::to_string(random() % 40);
        if (random() % 3 == 0) {
            text[0] = 'N';  // the same name in another spelling
        }
        return text;
    };
    const auto pick = random() % 20;
    if (pick == 0) {
        return kWholeTree[random() % kWholeTree.size()];
    }
    const char* command = pick < 11 ? "append" : pick < 16 ? "removeTree" : "removePartTree";
    std::string line = command;
    for (auto count = 1 + random() % 3; count > 0; --count) {
        line += " " + name();
    }
    return line;
}

TEST_F(TreeHistoryTest, UndoGivesBackEachTreeBeforeAChangeBackToTheEmptyTree) {
    for (unsigned seed = 1; seed <= 30; ++seed) {
        std::mt19937 random(seed);
        QuietInterpreter session;
        // The tree before each change that changed it, as shapeOf writes it,
        // which shows spelling too.
        std::vector<std::string> before;
        for (int i = 0; i < 60; ++i) {
            const std::string shape = treelib_test::shapeOf(session.interpreter.tree());
            const std::string line = randomChange(random);
            ASSERT_EQ(session.run(line).kind, LineOutcome::Kind::Done) << line;
            if (treelib_test::shapeOf(session.interpreter.tree()) != shape) {
                before.push_back(shape);
            }
        }
        while (!before.empty()) {
            ASSERT_EQ(session.run("undo").kind, LineOutcome::Kind::Done) << "seed " << seed;
            ASSERT_EQ(treelib_test::shapeOf(session.interpreter.tree()), before.back()) << "seed " << seed;
            ASSERT_TRUE(treelib_test::verifyTree(session.interpreter.tree(), baseline()));
            before.pop_back();
        }
        const LineOutcome outcome = session.run("undo");
        EXPECT_EQ(outcome.kind, LineOutcome::Kind::Failed) << "seed " << seed;
        EXPECT_EQ(outcome.message, "nothing to undo");
    }
}

TEST_F(TreeHistoryTest, CommandsThatChangedNothingArePassedOver) {
    QuietInterpreter session;
    ASSERT_EQ(session.run("append b a c").kind, LineOutcome::Kind::Done);
    ASSERT_EQ(session.run("sortToBalance").kind, LineOutcome::Kind::Done);  // already balanced
    for (const char* line : {"append B", "removeTree x", "removePartTree y", "sortToBalance", "card", "output", "help",
                             "load /nonexistent/names", "undo extra"}) {
        (void)session.run(line);
    }
    ASSERT_EQ(session.run("removeTree a").kind, LineOutcome::Kind::Done);
    EXPECT_EQ(treelib_test::shapeOf(session.interpreter.tree()), "b(-,c)");
    ASSERT_EQ(session.run("undo").kind, LineOutcome::Kind::Done);
    EXPECT_EQ(treelib_test::shapeOf(session.interpreter.tree()), "b(a,c)");
    ASSERT_EQ(session.run("undo").kind, LineOutcome::Kind::Done);
    EXPECT_EQ(treelib_test::shapeOf(session.interpreter.tree()), "-");
    EXPECT_EQ(session.run("undo").message, "nothing to undo");
}

// A name of `length` bytes: `tag` and then 'x'.
std::string longName(const std::string& tag, std::size_t length) { return tag + std::string(length - tag.size(), 'x'); }

// Runs one step of appends of `names` on `history` and `tree`.
void appendStep(TreeHistory& history, Tree& tree, std::span<const std::string> names) {
    history.beginStep();
    for (const std::string& name : names) {
        (void)history.applyNameOperation(treelib::append, name.c_str(), tree, false);
    }
    history.endStep(tree);
}

// The names "n000001".. of nine bytes each, `count` of them.
std::vector<std::string> nineByteNames(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        std::string name = std::to_string(1000000 + i);
        name[0] = 'n';
        names.push_back(name + "xx");
    }
    return names;
}

// What one step of appends counts, by hand: each name with its '\0', its
// length (one byte below 128, two from there) and its flags; the block
// rounded up to 16, 16 for its heap header, and 64 for the step.
TEST_F(TreeHistoryTest, AStepOfAppendsCountsItsNamesTheirRecordsAndItsPlace) {
    struct Case {
        const char* what;
        std::vector<std::string> names;
        std::size_t bytes;
    };
    const std::vector<Case> cases{
        {.what = "one name of one byte, 4 in all", .names = {"a"}, .bytes = 16 + 16 + 64},
        {.what = "one name of 9 bytes, 12", .names = {"abcdefghi"}, .bytes = 16 + 16 + 64},
        {.what = "two of 9, 24", .names = nineByteNames(2), .bytes = 32 + 16 + 64},
        {.what = "a name again in another spelling adds nothing", .names = {"abc", "ABC"}, .bytes = 16 + 16 + 64},
        {.what = "125 bytes, 128", .names = {longName("a", 125)}, .bytes = 128 + 16 + 64},
        {.what = "126 bytes, 129", .names = {longName("a", 126)}, .bytes = 144 + 16 + 64},
        {.what = "141 bytes and a length of two, 145", .names = {longName("a", 141)}, .bytes = 160 + 16 + 64},
        {.what = "1,000 of 9, 12,000", .names = nineByteNames(1000), .bytes = 12000 + 16 + 64},
    };
    for (const Case& test : cases) {
        TreeHistory history;
        Tree tree = treelib::mkEmpty();
        appendStep(history, tree, test.names);
        EXPECT_EQ(history.bytes(), test.bytes) << test.what;
        EXPECT_EQ(history.size(), 1U) << test.what;
        // A second step adds its own count, and undo takes it off again.
        appendStep(history, tree, std::vector<std::string>{"second"});
        EXPECT_EQ(history.bytes(), test.bytes + 16 + 16 + 64) << test.what;
        ASSERT_TRUE(history.undo(tree));
        EXPECT_EQ(history.bytes(), test.bytes) << test.what;
        ASSERT_TRUE(history.undo(tree));
        EXPECT_EQ(history.bytes(), 0U) << test.what;
        EXPECT_EQ(tree, nullptr) << test.what;
        EXPECT_FALSE(history.droppedSteps()) << test.what;
    }
}

// A step keeps the first kMostUndoLineBytes bytes of its command's line,
// counted with its records, and undo of the newest step tells the line of
// the one before it next.
TEST_F(TreeHistoryTest, AStepKeepsItsLineCountedWithItsRecords) {
    struct Case {
        const char* what;
        std::string line;
        std::string kept;
        std::size_t bytes;  // "a" and 3 bytes after the line, its block and the step
    };
    const std::string longLine = "append " + std::string(300, 'y');
    const std::vector<Case> cases{
        {.what = "no line", .line = "", .kept = "", .bytes = 16 + 16 + 64},
        {.what = "12 bytes of line, 16 in all", .line = "append a # x", .kept = "append a # x", .bytes = 16 + 16 + 64},
        {.what = "13 bytes of line, 17", .line = "append a # xy", .kept = "append a # xy", .bytes = 32 + 16 + 64},
        {.what = "a long line, cut",
         .line = longLine,
         .kept = longLine.substr(0, kMostUndoLineBytes),
         .bytes = 272 + 16 + 64},
    };
    for (const Case& test : cases) {
        TreeHistory history;
        Tree tree = treelib::mkEmpty();
        history.beginStep("append first");
        (void)history.applyNameOperation(treelib::append, "first", tree, false);
        history.endStep(tree);
        const std::size_t before = history.bytes();
        history.beginStep(test.line);
        (void)history.applyNameOperation(treelib::append, "a", tree, false);
        history.endStep(tree);
        EXPECT_EQ(history.newestLine(), test.kept) << test.what;
        EXPECT_EQ(history.bytes() - before, test.bytes) << test.what;
        ASSERT_TRUE(history.undo(tree));
        EXPECT_EQ(history.newestLine(), "append first") << test.what;
        EXPECT_EQ(treelib_test::shapeOf(tree), "first") << test.what;
        tree = treelib::destroyTree(tree);
    }
}

TEST_F(TreeHistoryTest, ARemovalCountsThePartsNamesAndTheNameNowAtItsPlace) {
    // removeTree b of b(a,c): the part is the whole tree, "b\0a\0c\0" and
    // the name now at its root "c\0" (a hung below it), their lengths and
    // the flags: 12 bytes.
    TreeHistory history;
    Tree tree = build({"b", "a", "c"});
    history.beginStep();
    ASSERT_TRUE(history.applyNameOperation(treelib::removeTree, "b", tree, true));
    history.endStep(tree);
    EXPECT_EQ(history.bytes(), std::size_t{16 + 16 + 64});
    ASSERT_TRUE(history.undo(tree));
    EXPECT_EQ(treelib_test::shapeOf(tree), "b(a,c)");
    tree = treelib::destroyTree(tree);
}

// Steps of appends (each step a list of names) against small limits: how
// many steps stay, the oldest dropped first; then undo of every step kept
// leaves the names of the steps dropped.
TEST_F(TreeHistoryTest, TheLimitsKeepAStepOfExactlyTheLimitAndDropTheOldestFirst) {
    const std::vector<std::string> one{"abcdefghi"};             // counts 96
    const std::vector<std::string> two = nineByteNames(2);       // 112
    const std::vector<std::string> long141{longName("l", 141)};  // 240
    const std::vector<std::string> twenty = nineByteNames(20);   // 240 of records: 336
    struct Case {
        const char* what;
        UndoLimits limits;
        std::vector<std::vector<std::string>> steps;
        std::size_t kept;  // the newest steps kept
        bool dropped;
    };
    const std::vector<Case> cases{
        {.what = "a step of exactly the limit", .limits = {.bytes = 96}, .steps = {one}, .kept = 1, .dropped = false},
        {.what = "a byte less", .limits = {.bytes = 95}, .steps = {one}, .kept = 0, .dropped = true},
        {.what = "a long step of exactly the limit",
         .limits = {.bytes = 240},
         .steps = {long141},
         .kept = 1,
         .dropped = false},
        {.what = "a long step a byte beyond", .limits = {.bytes = 239}, .steps = {long141}, .kept = 0, .dropped = true},
        {.what = "three steps of exactly the limit",
         .limits = {.bytes = 288},
         .steps = {{"a1"}, {"a2"}, {"a3"}},
         .kept = 3,
         .dropped = false},
        {.what = "the fourth drops the first",
         .limits = {.bytes = 288},
         .steps = {{"a1"}, {"a2"}, {"a3"}, {"a4"}},
         .kept = 3,
         .dropped = true},
        {.what = "a larger step drops the oldest two",
         .limits = {.bytes = 200},
         .steps = {{"a1"}, {"a2"}, two},
         .kept = 1,
         .dropped = true},
        {.what = "a step beyond the limit drops them all",
         .limits = {.bytes = 200},
         .steps = {{"a1"}, long141},
         .kept = 0,
         .dropped = true},
        {.what = "a step that goes beyond it while recorded",
         .limits = {.bytes = 300},
         .steps = {{"a1"}, twenty},
         .kept = 0,
         .dropped = true},
        {.what = "the limit of steps",
         .limits = {.steps = 2},
         .steps = {{"a1"}, {"a2"}, {"a3"}},
         .kept = 2,
         .dropped = true},
        {.what = "exactly the limit of steps",
         .limits = {.steps = 3},
         .steps = {{"a1"}, {"a2"}, {"a3"}},
         .kept = 3,
         .dropped = false},
    };
    for (const Case& test : cases) {
        TreeHistory history(test.limits);
        Tree tree = treelib::mkEmpty();
        for (const std::vector<std::string>& step : test.steps) {
            appendStep(history, tree, step);
        }
        EXPECT_EQ(history.size(), test.kept) << test.what;
        EXPECT_EQ(history.droppedSteps(), test.dropped) << test.what;
        EXPECT_LE(history.bytes(), test.limits.bytes) << test.what;
        while (history.undo(tree)) {
        }
        EXPECT_EQ(history.bytes(), 0U) << test.what;
        Tree oldest = treelib::mkEmpty();
        for (std::size_t i = 0; i + test.kept < test.steps.size(); ++i) {
            for (const std::string& name : test.steps[i]) {
                oldest = treelib::append(name.c_str(), oldest);
            }
        }
        EXPECT_EQ(treelib_test::shapeOf(tree), treelib_test::shapeOf(oldest)) << test.what;
        tree = treelib::destroyTree(tree);
        oldest = treelib::destroyTree(oldest);
    }
}

// A reordering of a tree of 141-byte names, whose record of the whole
// tree cannot be dropped while recorded (it may turn out no change), against
// limits about its count: 3 names of 142 bytes with their ends, a length of
// two bytes and the flags, 429 bytes: 432 + 16 + 64.
TEST_F(TreeHistoryTest, AReorderingOfExactlyTheLimitIsKeptAndOneBeyondDropsAll) {
    struct Case {
        std::size_t limit;
        std::size_t kept;
        bool dropped;
    };
    for (const Case test :
         {Case{.limit = 512, .kept = 1, .dropped = false}, Case{.limit = 511, .kept = 0, .dropped = true}}) {
        TreeHistory history(UndoLimits{.bytes = test.limit});
        Tree tree = treelib::mkEmpty();
        for (const char* first : {"b", "a", "c"}) {
            tree = treelib::append(longName(first, 141).c_str(), tree);
        }
        const std::string balanced = treelib_test::shapeOf(tree);
        history.beginStep();
        history.recordWholeTree(tree);
        tree = treelib::sortToRight(tree);
        history.endStep(tree);
        EXPECT_EQ(history.size(), test.kept) << test.limit;
        EXPECT_EQ(history.droppedSteps(), test.dropped) << test.limit;
        EXPECT_LE(history.bytes(), test.limit);
        EXPECT_EQ(history.undo(tree), test.kept != 0) << test.limit;
        if (test.kept != 0) {
            EXPECT_EQ(treelib_test::shapeOf(tree), balanced);
        }
        tree = treelib::destroyTree(tree);
    }
}

// What the heap gives back when `history` is destroyed.
std::size_t heapHeldBy(std::optional<TreeHistory>& history) {
    const std::size_t before = liveBlockBytes.load();
    history.reset();
    return before - liveBlockBytes.load();
}

// One change to a tree, made through the history as the commands make it.
struct ChangeCase {
    const char* what;
    std::vector<const char*> before;                  // appended in this order
    std::function<void(TreeHistory&, Tree&)> change;  // between beginStep and endStep
    bool changes;                                     // whether the step is kept
};

// The commands' ways of changing a tree.
auto byName(treelib::NameTreeOp operation, std::vector<const char*> names, bool removes) {
    return [operation, names = std::move(names), removes](TreeHistory& history, Tree& tree) {
        for (const char* name : names) {
            (void)history.applyNameOperation(operation, name, tree, removes);
        }
    };
}
auto wholeTree(treelib::TreeOp operation) {
    return [operation](TreeHistory& history, Tree& tree) {
        history.recordWholeTree(tree);
        tree = operation(tree);
    };
}
// As load does: the whole tree first, then each name appended.
auto loading(std::vector<const char*> names) {
    return [names = std::move(names)](TreeHistory& history, Tree& tree) {
        history.recordWholeTree(tree);
        for (const char* name : names) {
            tree = treelib::append(name, tree);
        }
    };
}

const std::vector<const char*> kSeven{"m", "f", "t", "c", "h", "p", "w"};

// n000 to n099, shuffled: appended in one step, their records grow the
// step's block past their size.
std::vector<const char*> hundredNames() {
    static std::vector<std::string> names;
    if (names.empty()) {
        names.reserve(100);
        for (int at = 0; at < 100; ++at) {
            names.push_back("n" + std::to_string(1000 + (at * 37) % 100).substr(1));
        }
    }
    std::vector<const char*> pointers;
    pointers.reserve(names.size());
    for (const std::string& name : names) {
        pointers.push_back(name.c_str());
    }
    return pointers;
}

const std::vector<ChangeCase>& changeCases() {
    static const std::vector<ChangeCase> cases{
        {"removeTree of a leaf", kSeven, byName(treelib::removeTree, {"c"}, true), true},
        {"removeTree of a node with one child", {"m", "f", "c"}, byName(treelib::removeTree, {"f"}, true), true},
        {"removeTree of a node with two children", kSeven, byName(treelib::removeTree, {"f"}, true), true},
        {"removeTree of the root", kSeven, byName(treelib::removeTree, {"M"}, true), true},
        {"removeTree of several names", kSeven, byName(treelib::removeTree, {"t", "m", "x", "c"}, true), true},
        {"removeTree of a name not there", kSeven, byName(treelib::removeTree, {"x"}, true), false},
        {"removePartTree of a subtree", kSeven, byName(treelib::removePartTree, {"t"}, true), true},
        {"removePartTree of the root", kSeven, byName(treelib::removePartTree, {"m"}, true), true},
        {"removePartTree of a name not there", kSeven, byName(treelib::removePartTree, {"a"}, true), false},
        {"append of a hundred names", {"n050"}, byName(treelib::append, hundredNames(), false), true},
        {"append of names there", kSeven, byName(treelib::append, {"M", "w"}, false), false},
        {"sortToRight", kSeven, wholeTree(treelib::sortToRight), true},
        {"sortToLeft", kSeven, wholeTree(treelib::sortToLeft), true},
        {"sortToBalance of a chain", {"a", "b", "c", "d"}, wholeTree(treelib::sortToBalance), true},
        {"sortToBalance of a balanced tree", kSeven, wholeTree(treelib::sortToBalance), false},
        {"destroyTree", kSeven, wholeTree(treelib::destroyTree), true},
        {"destroyTree of the empty tree", {}, wholeTree(treelib::destroyTree), false},
        {"load onto the empty tree", {}, loading({"b", "a", "c"}), true},
        {"load of a name after every other", {"a"}, loading({"b"}), true},
        {"load of names in the middle", kSeven, loading({"g", "n", "x"}), true},
        {"load of names there", kSeven, loading({"h", "P"}), false},
        // A name's record, then the whole tree's, which a rebuild leaves as
        // it was: the step still changed the tree.
        {"append, then a rebuild that changes nothing",
         {"b", "a"},
         [](TreeHistory& history, Tree& tree) {
             (void)history.applyNameOperation(treelib::append, "c", tree, false);
             history.recordWholeTree(tree);
             tree = treelib::sortToBalance(tree);
         },
         true},
    };
    return cases;
}

// Each change is kept exactly when it changed the tree, undo gives back the
// tree before it, name for name and in its spelling, and the history counts
// at least the heap blocks it holds for the step's records.
TEST_F(TreeHistoryTest, EachChangeIsKeptUndoneAndCountedAsTheHeapHoldsIt) {
    // What a history of one step appending "a" holds beyond that step's
    // block of 4 bytes (its usable size): the deque's own blocks.
    const std::size_t kSmallBlock = [] {
        void* block = std::malloc(4);
        const std::size_t size = malloc_usable_size(block);
        std::free(block);
        return size;
    }();
    std::optional<TreeHistory> small(std::in_place);
    Tree tree = treelib::mkEmpty();
    appendStep(*small, tree, std::vector<std::string>{"a"});
    tree = treelib::destroyTree(tree);
    const std::size_t smallHeld = heapHeldBy(small);
    for (const ChangeCase& c : changeCases()) {
        SCOPED_TRACE(c.what);
        // The tree before, the change made in a step of a history of its own.
        const auto changed = [&c](std::optional<TreeHistory>& history) {
            Tree changedTree = treelib::mkEmpty();
            for (const char* name : c.before) {
                changedTree = treelib::append(name, changedTree);
            }
            history.emplace();
            history->beginStep("the change");
            c.change(*history, changedTree);
            history->endStep(changedTree);
            return changedTree;
        };
        std::optional<TreeHistory> history;
        tree = changed(history);
        const std::size_t counted = history->bytes();
        EXPECT_EQ(history->size(), c.changes ? 1U : 0U);
        const std::size_t held = heapHeldBy(history);
        if (c.changes) {
            // Both deques hold the same blocks: what differs is the step's
            // block of records, which must be counted at no less than the
            // heap holds for it.
            EXPECT_LE(held - (smallHeld - kSmallBlock), counted - kUndoStepBytes);
        }
        tree = treelib::destroyTree(tree);
        tree = changed(history);
        ASSERT_EQ(history->undo(tree), c.changes);
        Tree before = treelib::mkEmpty();
        for (const char* name : c.before) {
            before = treelib::append(name, before);
        }
        EXPECT_EQ(preorderNames(tree), preorderNames(before));
        EXPECT_FALSE(history->undo(tree));
        before = treelib::destroyTree(before);
        EXPECT_TRUE(treelib_test::verifyTree(tree, baseline()));
        tree = treelib::destroyTree(tree);
    }
}

TEST_F(TreeHistoryTest, TheOldestStepsGoBeyondAThousand) {
    QuietInterpreter session;
    for (int i = 0; i < static_cast<int>(kMaxUndoSteps) + 5; ++i) {
        ASSERT_EQ(session.run("append n" + std::to_string(i)).kind, LineOutcome::Kind::Done);
    }
    for (std::size_t i = 0; i < kMaxUndoSteps; ++i) {
        ASSERT_EQ(session.run("undo").kind, LineOutcome::Kind::Done) << i;
    }
    EXPECT_EQ(treelib::card(nullptr, session.interpreter.tree()), 5);
    EXPECT_EQ(session.run("undo").message, "nothing more to undo: older changes were not kept (see help undo)");
}

TEST_F(TreeHistoryTest, TheOldestStepsGoBeyond64MiBOfNames) {
    // 8,000 names of 1,000 bytes: each step keeps 8,008,000 bytes of names
    // and 64 more, so 8 steps fit in 64 MiB (67,108,864 bytes) and 9 do not.
    QuietInterpreter session;
    std::string line = "append";
    for (int i = 0; i < 8000; ++i) {
        line += " " + std::to_string(10000 + i) + std::string(995, 'x');
    }
    ASSERT_EQ(session.run(line).kind, LineOutcome::Kind::Done);
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(session.run(i % 2 == 0 ? "sortToRight" : "sortToLeft").kind, LineOutcome::Kind::Done);
    }
    for (int i = 0; i < 8; ++i) {
        ASSERT_EQ(session.run("undo").kind, LineOutcome::Kind::Done) << i;
    }
    // Back before the third reordering, a left chain.
    EXPECT_TRUE(treelib_test::isLeftChain(session.interpreter.tree()));
    EXPECT_EQ(session.run("undo").kind, LineOutcome::Kind::Failed);
    EXPECT_EQ(treelib::card(nullptr, session.interpreter.tree()), 8000);
}

}  // namespace
}  // namespace treeshell
