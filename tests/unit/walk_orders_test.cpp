// forEachPostorder and forEachLevelOrder: every node once, in post-order
// or level by level from the left, with ord's level, beside a recursive
// model on small shapes and random trees; deep and wide shapes on a small
// stack, every link and memcount as before afterwards; the level-order
// queue's one counted block, and the end when the heap refuses it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "counted_memory_test.h"
#include "failing_heap.h"
#include "small_stack.h"
#include "test_names.h"
#include "tree_shapes.h"
#include "treelib/counted_memory.h"
#include "treelib/tree.h"

namespace treelib_test {
namespace {

using namespace treelib;

// One call of the visitor: the name pointer it was given and the level.
using Visit = std::pair<const char*, int>;
using Visits = std::vector<Visit>;

// The two walks under test, by their C interface.
using Walk = void (*)(Tree, void (*)(const char*, int, void*), void*);

void record(const char* name, int level, void* context) { static_cast<Visits*>(context)->emplace_back(name, level); }

Visits walked(Walk walk, Tree tree) {
    Visits visits;
    walk(tree, record, &visits);
    return visits;
}

// Post-order by recursion, for trees of modest height.
void modelPostorder(const TreeNode* node, int level, Visits& visits) {
    if (node == nullptr) {
        return;
    }
    modelPostorder(node->left, level + 1, visits);
    modelPostorder(node->right, level + 1, visits);
    visits.emplace_back(node->name, level);
}

// Level order by recursion: each level's nodes are collected left to right
// by a pre-order descent into per-level lists, then joined.
void collectLevels(const TreeNode* node, int level, std::vector<Visits>& levels) {
    if (node == nullptr) {
        return;
    }
    if (levels.size() < static_cast<std::size_t>(level)) {
        levels.resize(static_cast<std::size_t>(level));
    }
    levels[static_cast<std::size_t>(level) - 1].emplace_back(node->name, level);
    collectLevels(node->left, level + 1, levels);
    collectLevels(node->right, level + 1, levels);
}

Visits modelPostorder(Tree tree) {
    Visits visits;
    modelPostorder(tree, 1, visits);
    return visits;
}

Visits modelLevelOrder(Tree tree) {
    std::vector<Visits> levels;
    collectLevels(tree, 1, levels);
    Visits visits;
    for (const Visits& level : levels) {
        visits.insert(visits.end(), level.begin(), level.end());
    }
    return visits;
}

// A walk and its recursive model, for the tables below.
struct Order {
    const char* label;
    Walk walk;
    Visits (*model)(Tree);
};

const Order kPostorder{"Postorder", &forEachPostorder, &modelPostorder};
const Order kLevelOrder{"LevelOrder", &forEachLevelOrder, &modelLevelOrder};

// Small trees, built by appending the names in turn.
struct SmallShape {
    const char* label;
    std::vector<const char*> names;
    std::vector<const char*> postorder;   // the names a post-order walk gives, worked out by hand
    std::vector<const char*> levelOrder;  // the same for level order
};

const std::vector<SmallShape> kSmallShapes{
    {"Empty", {}, {}, {}},
    {"OneNode", {"m"}, {"m"}, {"m"}},
    {"LeftChild", {"m", "f"}, {"f", "m"}, {"m", "f"}},
    {"RightChild", {"m", "t"}, {"t", "m"}, {"m", "t"}},
    {"BothChildren", {"m", "f", "t"}, {"f", "t", "m"}, {"m", "f", "t"}},
    {"LeftThenRight", {"m", "f", "h"}, {"h", "f", "m"}, {"m", "f", "h"}},
    {"RightThenLeft", {"m", "t", "p"}, {"p", "t", "m"}, {"m", "t", "p"}},
    {"Full7",
     {"d", "b", "f", "a", "c", "e", "g"},
     {"a", "c", "b", "e", "g", "f", "d"},
     {"d", "b", "f", "a", "c", "e", "g"}},
    {"Uneven",
     {"m", "c", "t", "a", "f", "e", "d", "s"},
     {"a", "d", "e", "f", "c", "s", "t", "m"},
     {"m", "c", "t", "a", "f", "s", "e", "d"}},
    {"MixedCase",
     {"Hallo", "Berok", "Lotrix", "bemla", "hALLO", "lotte"},
     {"bemla", "Berok", "lotte", "Lotrix", "Hallo"},
     {"Hallo", "Berok", "Lotrix", "bemla", "lotte"}},
};

std::vector<const char*> namesOf(const Visits& visits) {
    std::vector<const char*> names;
    for (const Visit& visit : visits) {
        names.push_back(visit.first);
    }
    return names;
}

using WalkOrdersTest = CountedMemoryTest;

TEST_F(WalkOrdersTest, SmallShapesGiveTheNamesByHandAndTheModelsCalls) {
    for (const SmallShape& shape : kSmallShapes) {
        SCOPED_TRACE(shape.label);
        Tree tree = mkEmpty();
        for (const char* name : shape.names) {
            tree = append(name, tree);
        }
        for (const auto& [order, byHand] : {std::pair{kPostorder, shape.postorder}, {kLevelOrder, shape.levelOrder}}) {
            SCOPED_TRACE(order.label);
            const Visits visits = walked(order.walk, tree);
            EXPECT_EQ(visits, order.model(tree));
            const std::vector<const char*> names = namesOf(visits);
            ASSERT_EQ(names.size(), byHand.size());
            for (std::size_t at = 0; at < names.size(); ++at) {
                EXPECT_STREQ(names[at], byHand[at]) << at;
                EXPECT_EQ(visits[at].second, ord(names[at], tree)) << names[at];
            }
        }
        tree = destroyTree(tree);
    }
}

TEST_F(WalkOrdersTest, RandomTreesGiveTheModelsCalls) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (int round = 0; round < 100; ++round) {
        Tree tree = mkEmpty();
        for (int i = static_cast<int>(random() % 400); i > 0; --i) {
            tree = append(mixedCaseName(random).c_str(), tree);
        }
        for (const Order& order : {kPostorder, kLevelOrder}) {
            EXPECT_EQ(walked(order.walk, tree), order.model(tree)) << order.label << " round " << round;
        }
        tree = destroyTree(tree);
    }
}

// Shapes deep enough to thread the post-order walk (more than its 128
// pending nodes) and wide enough to move the level-order queue to the heap,
// walked on a stack far too small for a walk that recurses per level.
struct Shape {
    const char* label;
    std::function<Tree()> make;
};

const std::vector<Shape> kLargeShapes{
    {"RightChainOf1000000", [] { return rightChain(1000000); }},
    {"LeftChainOf1000000", [] { return leftChain(1000000); }},
    {"LeftChainOf129", [] { return leftChain(129); }},
    {"RightChainOf130", [] { return rightChain(130); }},
    {"ZigZagOf2000", [] { return zigzagChain(2000); }},
    {"Random20000", [] { return randomDenseTree(2026U, 20000); }},
};

// Post-order checked without recursion: each node comes after both its
// children (their positions are looked up by pointer), the root last, the
// level one more than the parent's, every node once.
void expectPostorder(Tree tree, const Visits& visits) {
    const Links links = linksOf(tree);
    ASSERT_EQ(visits.size(), links.size());
    std::unordered_map<const char*, std::size_t> at;
    for (std::size_t place = 0; place < visits.size(); ++place) {
        ASSERT_TRUE(at.emplace(visits[place].first, place).second) << "twice: " << place;
    }
    for (const auto& [node, left, right] : links) {
        const std::size_t mine = at.at(node->name);
        for (const TreeNode* child : {left, right}) {
            if (child != nullptr) {
                const std::size_t theirs = at.at(child->name);
                ASSERT_LT(theirs, mine) << node->name;
                ASSERT_EQ(visits[theirs].second, visits[mine].second + 1) << child->name;
            }
        }
        if (left != nullptr && right != nullptr) {
            ASSERT_LT(at.at(left->name), at.at(right->name)) << node->name;
        }
    }
    ASSERT_EQ(visits.back(), Visit(tree->name, 1));
}

// Level order checked without recursion: a walk on the heap level by level.
Visits levelsOnTheHeap(Tree tree) {
    Visits visits;
    std::vector<const TreeNode*> level;
    if (tree != nullptr) {
        level.push_back(tree);
    }
    for (int depth = 1; !level.empty(); ++depth) {
        std::vector<const TreeNode*> next;
        for (const TreeNode* node : level) {
            visits.emplace_back(node->name, depth);
            for (const TreeNode* child : {node->left, node->right}) {
                if (child != nullptr) {
                    next.push_back(child);
                }
            }
        }
        level = std::move(next);
    }
    return visits;
}

TEST_F(WalkOrdersTest, DeepAndWideShapesOnASmallStackLeaveLinksAndMemcount) {
    for (const Shape& shape : kLargeShapes) {
        SCOPED_TRACE(shape.label);
        Tree tree = shape.make();
        const Links linksBefore = linksOf(tree);
        const int memcountBefore = memcount();
        Visits post;
        Visits levels;
        onSmallStack([&] {
            post = walked(forEachPostorder, tree);
            levels = walked(forEachLevelOrder, tree);
        });
        EXPECT_EQ(memcount(), memcountBefore);
        EXPECT_EQ(linksOf(tree), linksBefore);
        expectPostorder(tree, post);
        EXPECT_EQ(levels, levelsOnTheHeap(tree));
        tree = destroyTree(tree);
    }
}

TEST_F(WalkOrdersTest, TheEmptyTreeGivesNoCall) {
    for (const Order& order : {kPostorder, kLevelOrder}) {
        EXPECT_TRUE(walked(order.walk, mkEmpty()).empty()) << order.label;
    }
}

// memcount as the first call of each level of a level-order walk sees it,
// less memcount before the walk: the queue's block shows only on a tree
// whose queue outgrows its own 256 slots (a full tree of 511 names just
// fits: its last level is 256 wide).
struct QueueCase {
    const char* label;
    std::function<Tree()> make;
    int during;  // memcount during every call, less the count before
};

TEST_F(WalkOrdersTest, LevelOrderQueueTakesOneCountedBlockOnlyWhenWide) {
    const std::vector<QueueCase> cases{
        {"Balanced511", [] { return sortToBalance(rightChain(511)); }, 0},
        {"Balanced1023", [] { return sortToBalance(rightChain(1023)); }, 1},
        {"RightChainOf5000", [] { return rightChain(5000); }, 0},
        {"Random20000", [] { return randomDenseTree(2026U, 20000); }, 1},
    };
    for (const QueueCase& queueCase : cases) {
        SCOPED_TRACE(queueCase.label);
        Tree tree = queueCase.make();
        const int before = memcount();
        std::vector<int> seen;
        forEachLevelOrder(tree, [&seen, before](const char* /*name*/, int level) {
            if (seen.size() < static_cast<std::size_t>(level)) {
                seen.push_back(memcount() - before);
            }
        });
        EXPECT_EQ(memcount(), before);
        ASSERT_FALSE(seen.empty());
        // The first levels fit the slots of the queue itself.
        EXPECT_EQ(seen.front(), 0);
        EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), queueCase.during);
        tree = destroyTree(tree);
    }
}

// The callable forms walk as the C ones, and may keep the names.
TEST_F(WalkOrdersTest, CallableFormsGiveTheSameCalls) {
    Tree tree = build({"Hallo", "Berok", "Lotrix", "bemla", "Mira", "Kai"});
    Visits post;
    forEachPostorder(tree, [&post](const char* name, int level) { post.emplace_back(name, level); });
    EXPECT_EQ(post, modelPostorder(tree));
    Visits levels;
    forEachLevelOrder(tree, [&levels](const char* name, int level) { levels.emplace_back(name, level); });
    EXPECT_EQ(levels, modelLevelOrder(tree));
    tree = destroyTree(tree);
}

// A walk of a tree whose widest levels need the heap, with allocation
// `failAt` refused: the first block of the queue, or the block it grows
// into. Standard output is sent to standard error, where the death test
// looks.
void levelOrderWithRefusal(long failAt) {
    std::fflush(stdout);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    Tree tree = randomDenseTree(2026U, 20000);
    const FailingHeap heap(failAt);
    forEachLevelOrder(tree, [](const char* /*name*/, int /*level*/) {});
    std::fputs("walk returned\n", stdout);
}

using LevelOrderDeathTest = CountedMemoryTest;

TEST_F(LevelOrderDeathTest, RefusedQueueEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const long failAt : {1L, 2L}) {
        EXPECT_EXIT(levelOrderWithRefusal(failAt), ::testing::ExitedWithCode(1), "^\nmkOne: malloc failed\n$")
            << failAt;
    }
}

}  // namespace
}  // namespace treelib_test
