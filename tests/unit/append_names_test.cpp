// appendNames: the same tree, spellings and memcount as appending the names
// in turn, for subtrees' pre-orders hung back into their place and for any
// other sequence; the same end when the heap refuses; deep shapes in linear
// time without stack per level.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "counted_memory_test.h"
#include "failing_heap.h"
#include "small_stack.h"
#include "tree_checker.h"
#include "tree_shapes.h"
#include "treelib/counted_memory.h"
#include "treelib/tree.h"

namespace treelib_test {
namespace {

using namespace treelib;

// The names of `tree` in pre-order, each ended by '\0', by a walk on the heap.
std::string packedPreorder(const TreeNode* tree) {
    std::string names;
    std::vector<const TreeNode*> pending;
    if (tree != nullptr) {
        pending.push_back(tree);
    }
    while (!pending.empty()) {
        const TreeNode* node = pending.back();
        pending.pop_back();
        names.append(node->name).push_back('\0');
        for (const TreeNode* child : {node->right, node->left}) {
            if (child != nullptr) {
                pending.push_back(child);
            }
        }
    }
    return names;
}

// Whether the two trees have the same shape and the same names byte for
// byte, by a walk on the heap (chains here are too deep for shapeOf).
::testing::AssertionResult sameTree(Tree actual, Tree expected) {
    std::vector<std::pair<const TreeNode*, const TreeNode*>> pending{{actual, expected}};
    while (!pending.empty()) {
        const auto [a, b] = pending.back();
        pending.pop_back();
        if ((a == nullptr) != (b == nullptr)) {
            return ::testing::AssertionFailure()
                   << (a == nullptr ? "missing " : "extra ") << (a == nullptr ? b->name : a->name);
        }
        if (a == nullptr) {
            continue;
        }
        if (std::strcmp(a->name, b->name) != 0) {
            return ::testing::AssertionFailure() << a->name << " where " << b->name << " belongs";
        }
        pending.emplace_back(a->left, b->left);
        pending.emplace_back(a->right, b->right);
    }
    return ::testing::AssertionSuccess();
}

// Appends each of the packed `names` in turn.
Tree appendInTurn(const std::string& names, Tree tree) {
    for (std::size_t start = 0; start < names.size(); start += std::strlen(names.c_str() + start) + 1) {
        tree = append(names.c_str() + start, tree);
    }
    return tree;
}

// The packed form of `names`.
std::string packed(const std::vector<std::string>& names) {
    std::string result;
    for (const std::string& name : names) {
        result.append(name).push_back('\0');
    }
    return result;
}

// Appends `names` to two trees built by appending `start` in turn, once
// with appendNames and once in turn; the same tree and 2 blocks per name
// added.
::testing::AssertionResult agreesWithAppendsInTurn(const std::string& start, const std::string& names) {
    Tree expected = appendInTurn(start, mkEmpty());
    const int startNodes = card(nullptr, expected);
    expected = appendInTurn(names, expected);
    Tree actual = appendInTurn(start, mkEmpty());
    const int before = memcount();
    actual = appendNames(names.data(), names.size(), actual);
    const int added = memcount() - before;
    ::testing::AssertionResult result = sameTree(actual, expected);
    if (result && added != 2 * (card(nullptr, expected) - startNodes)) {
        result = ::testing::AssertionFailure()
                 << "memcount rose by " << added << " for " << card(nullptr, expected) - startNodes << " names added";
    }
    actual = destroyTree(actual);
    expected = destroyTree(expected);
    return result;
}

using AppendNamesTest = CountedMemoryTest;

TEST_F(AppendNamesTest, ASubtreesPreorderHangsBackIntoItsPlace) {
    std::mt19937 random(7);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same cases every run
    for (unsigned seed = 1; seed <= 30; ++seed) {
        Tree tree = randomTree(seed, 300);
        const std::vector<const TreeNode*> nodes = inOrderNodes(tree);
        const TreeNode* part = nodes[random() % nodes.size()];
        const std::string names = packedPreorder(part);
        const std::string root = part->name;
        tree = removePartTree(root.c_str(), tree);
        EXPECT_TRUE(agreesWithAppendsInTurn(packedPreorder(tree), names)) << "seed " << seed << ", part " << root;
        // The whole tree into the empty one, as undo rebuilds a reordered tree.
        EXPECT_TRUE(agreesWithAppendsInTurn("", packedPreorder(tree))) << "seed " << seed;
        tree = destroyTree(tree);
    }
}

TEST_F(AppendNamesTest, AnySequenceGivesTheTreeOfAppendsInTurn) {
    std::mt19937 random(11);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same cases every run
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> start(random() % 20);
        for (std::string& name : start) {
            name = treelib_test::mixedCaseName(random);
        }
        std::vector<std::string> names(random() % 30);
        for (std::string& name : names) {
            name = treelib_test::mixedCaseName(random);
        }
        EXPECT_TRUE(agreesWithAppendsInTurn(packed(start), packed(names))) << "round " << round;
    }
}

TEST_F(AppendNamesTest, APreorderBrokenAnywhereStillGivesAppendsInTurn) {
    // A pre-order with one name changed: a name of the tree around the
    // place, the same name again in other letter case, a name beside the
    // place, or the empty name.
    std::mt19937 random(13);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same cases every run
    for (unsigned seed = 1; seed <= 40; ++seed) {
        Tree tree = randomTree(seed, 60);
        const std::vector<const TreeNode*> nodes = inOrderNodes(tree);
        const TreeNode* part = nodes[random() % nodes.size()];
        std::vector<std::string> names;
        const std::string partNames = packedPreorder(part);
        for (std::size_t at = 0; at < partNames.size(); at += std::strlen(partNames.c_str() + at) + 1) {
            names.emplace_back(partNames.c_str() + at);
        }
        const std::string root = part->name;
        const std::string other = nodes[random() % nodes.size()]->name;
        tree = removePartTree(root.c_str(), tree);
        const std::string around = packedPreorder(tree);
        const std::string strangers[] = {
            other,
            names[random() % names.size()],
            std::to_string(random()),
            "",
        };
        for (const std::string& stranger : strangers) {
            std::vector<std::string> changed = names;
            changed.insert(changed.begin() + static_cast<long>(random() % (changed.size() + 1)), stranger);
            EXPECT_TRUE(agreesWithAppendsInTurn(around, packed(changed)))
                << "seed " << seed << ", part " << root << ", with " << stranger;
        }
        std::vector<std::string> reversed(names.rbegin(), names.rend());
        EXPECT_TRUE(agreesWithAppendsInTurn(around, packed(reversed))) << "seed " << seed << " reversed";
        tree = destroyTree(tree);
    }
}

TEST_F(AppendNamesTest, NoNamesChangeNothing) {
    Tree tree = build({"m", "c", "t"});
    const std::string shape = shapeOf(tree);
    tree = appendNames(nullptr, 0, tree);
    EXPECT_EQ(shapeOf(tree), shape);
    EXPECT_TRUE(verifyTree(tree, baseline()));
    tree = destroyTree(tree);
    EXPECT_EQ(appendNames(nullptr, 0, mkEmpty()), nullptr);
}

// Appends `names` with the heap refusing from allocation `failAt` on, then
// says that it returned. Standard output is sent to standard error, where
// the death test looks.
void appendNamesWithRefusal(long failAt, bool inTurn) {
    std::fflush(stdout);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    const std::string names = packed({"m", "c", "a", "t"});
    Tree tree = append("q", mkEmpty());
    const FailingHeap heap(failAt);
    tree = inTurn ? appendInTurn(names, tree) : appendNames(names.data(), names.size(), tree);
    // Released, so that a leak checker at the exit has nothing to report.
    tree = destroyTree(tree);
    std::fputs("returned\n", stdout);
}

using AppendNamesDeathTest = CountedMemoryTest;

TEST_F(AppendNamesDeathTest, ARefusedBlockEndsTheProcessAsAppendDoes) {
    // Four names of two blocks each: every one of the eight allocations,
    // refused, ends the process as append does; a ninth is never asked for.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (long failAt = 1; failAt <= 9; ++failAt) {
        for (const bool inTurn : {true, false}) {
            if (failAt <= 8) {
                EXPECT_EXIT(appendNamesWithRefusal(failAt, inTurn), ::testing::ExitedWithCode(1),
                            "^\nmkOne: malloc failed\n$")
                    << "allocation " << failAt << (inTurn ? " appending in turn" : "");
            } else {
                EXPECT_EXIT(
                    {
                        appendNamesWithRefusal(failAt, inTurn);
                        std::exit(0);
                    },
                    ::testing::ExitedWithCode(0), "^returned\n$")
                    << (inTurn ? "appending in turn" : "");
            }
        }
    }
}

TEST_F(AppendNamesTest, DeepShapesInLinearTimeWithoutStackPerLevel) {
    constexpr int kLength = 100000;
    // A right chain (ascending names), a left chain (descending), and a
    // left chain whose every node has a right leaf: its pre-order climbs
    // back up the whole chain, one leaf at a time.
    struct Case {
        const char* label;
        Tree expected;
    } cases[] = {
        {.label = "right chain", .expected = rightChain(kLength)},
        {.label = "left chain", .expected = nullptr},
        {.label = "left chain with right leaves", .expected = nullptr},
    };
    {
        Tree* end = &cases[1].expected;
        for (int i = kLength - 1; i >= 0; --i) {
            *end = mkOne(chainName(2 * i).c_str());
            end = &(*end)->left;
        }
        Tree* spine = &cases[2].expected;
        for (int i = kLength - 1; i >= 0; --i) {
            *spine = mkOne(chainName(2 * i).c_str());
            (*spine)->right = mkOne(chainName(2 * i + 1).c_str());
            spine = &(*spine)->left;
        }
    }
    for (Case& shape : cases) {
        const std::string names = packedPreorder(shape.expected);
        const int before = memcount();
        Tree built = mkEmpty();
        onSmallStack([&built, &names] { built = appendNames(names.data(), names.size(), built); });
        EXPECT_TRUE(sameTree(built, shape.expected)) << shape.label;
        EXPECT_EQ(memcount() - before, 2 * card(nullptr, shape.expected)) << shape.label;
        built = destroyTree(built);
        shape.expected = destroyTree(shape.expected);
    }
}

}  // namespace
}  // namespace treelib_test
