// forEachRemovalStep beside removeTree: what it tells of a removal is what
// removeTree then does, on random trees and small ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "counted_memory_test.h"
#include "tree_model.h"
#include "tree_shapes.h"
#include "treelib/counted_memory.h"
#include "treelib/tree.h"

namespace treelib_test {
namespace {

using namespace treelib;

// One call of forEachRemovalStep's visitor.
using Told = std::pair<RemovalStep, std::string>;

std::vector<Told> toldFor(const char* name, Tree tree) {
    std::vector<Told> told;
    forEachRemovalStep(name, tree,
                       [&told](RemovalStep step, const char* nodeName) { told.emplace_back(step, nodeName); });
    return told;
}

// The names of `tree` in pre-order, packed for appendNames, which rebuilds
// the very shape from them.
std::string packedPreorder(Tree tree) {
    std::string names;
    forEachPreorder(tree, [&names](const char* name, int /*level*/, int /*links*/) {
        names += name;
        names += '\0';
        return true;
    });
    return names;
}

// Each name of `tree` with its level.
std::map<std::string, int, FoldedLess> levelsOf(Tree tree) {
    std::map<std::string, int, FoldedLess> levels;
    forEachInOrder(tree, [&levels](const char* name, int level) { levels.emplace(name, level); });
    return levels;
}

// The names of the subtree rooted at `name`.
std::set<std::string, FoldedLess> partNames(const char* name, Tree tree) {
    std::set<std::string, FoldedLess> names;
    forEachPreorderOfPart(name, tree, [&names](const char* partName, int /*level*/, int /*links*/) {
        names.insert(partName);
        return true;
    });
    return names;
}

// Checks what forEachRemovalStep tells for `name` against what
// removeTree(name, tree) does to a copy of `tree` of the same shape, and
// against `model`, the tree's names in order: the search told as
// forEachOnSearchPath tells it; the case, and for two children the
// predecessor (the greatest name below the one removed) and the way to it
// one level further down at each step; and afterwards every name at the
// level the told case gives it: the name that takes the place of the
// removed one at its level, the subtree that moves up one level higher,
// every other name where it was. Names and levels fix a tree's shape.
::testing::AssertionResult toldIsDone(const char* name, Tree tree, const std::set<std::string, FoldedLess>& model) {
    const std::vector<Told> told = toldFor(name, tree);
    std::vector<Told> search;
    forEachOnSearchPath(name, tree, [&search](const char* nodeName, int comparison) {
        search.emplace_back(comparison < 0   ? kRemovalGoLeft
                            : comparison > 0 ? kRemovalGoRight
                                             : kRemovalFound,
                            nodeName);
    });
    if (told.size() < search.size() || !std::equal(search.begin(), search.end(), told.begin())) {
        return ::testing::AssertionFailure() << "the search differs from forEachOnSearchPath's";
    }
    const bool found = !search.empty() && search.back().first == kRemovalFound;
    if (!found) {
        return told.size() == search.size() ? ::testing::AssertionSuccess()
                                            : ::testing::AssertionFailure() << "a case told for an absent name";
    }
    if (told.size() == search.size()) {
        return ::testing::AssertionFailure() << "no case told";
    }

    const std::map<std::string, int, FoldedLess> before = levelsOf(tree);
    const std::string removed = search.back().second;
    const int removedLevel = before.at(removed);
    std::map<std::string, int, FoldedLess> expected = before;
    expected.erase(removed);
    // The subtree that moves up one level, and the name that takes the
    // removed one's place (none for a leaf).
    std::set<std::string, FoldedLess> movesUp;
    std::string takesPlace;
    const Told& chosen = told[search.size()];
    const std::vector<Told> after(told.begin() + static_cast<std::ptrdiff_t>(search.size()) + 1, told.end());
    switch (chosen.first) {
        case kRemovalLeaf:
            if (chosen.second != removed || !after.empty()) {
                return ::testing::AssertionFailure() << "a leaf told oddly";
            }
            break;
        case kRemovalOneChild:
            if (!after.empty() || before.at(chosen.second) != removedLevel + 1) {
                return ::testing::AssertionFailure() << "one child told oddly";
            }
            movesUp = partNames(chosen.second.c_str(), tree);
            break;
        case kRemovalTwoChildren: {
            if (chosen.second != removed || after.empty() || after.front().first != kRemovalPredecessorLeft) {
                return ::testing::AssertionFailure() << "two children told without the way left";
            }
            std::size_t at = 0;
            while (at < after.size() &&
                   after[at].first == (at == 0 ? kRemovalPredecessorLeft : kRemovalPredecessorRight)) {
                if (before.at(after[at].second) != removedLevel + 1 + static_cast<int>(at)) {
                    return ::testing::AssertionFailure() << "the way to the predecessor skips a level";
                }
                ++at;
            }
            const std::string predecessor = after[at - 1].second;
            auto below = model.find(removed);
            if (below == model.begin() || *std::prev(below) != predecessor) {
                return ::testing::AssertionFailure() << predecessor << " is not the predecessor of " << removed;
            }
            takesPlace = predecessor;
            expected[predecessor] = removedLevel;
            if (at < after.size()) {
                if (after[at].first != kRemovalChildMovesUp || at + 1 != after.size() ||
                    before.at(after[at].second) != before.at(predecessor) + 1) {
                    return ::testing::AssertionFailure() << "the predecessor's child told oddly";
                }
                movesUp = partNames(after[at].second.c_str(), tree);
            }
            break;
        }
        default:
            return ::testing::AssertionFailure() << "step " << chosen.first << " is no case";
    }
    for (const std::string& moved : movesUp) {
        --expected.at(moved);
    }

    Tree copy = appendNames(packedPreorder(tree).data(), packedPreorder(tree).size(), mkEmpty());
    copy = removeTree(name, copy);
    const std::map<std::string, int, FoldedLess> actual = levelsOf(copy);
    copy = destroyTree(copy);
    if (actual != expected) {
        return ::testing::AssertionFailure() << "removeTree left other levels than told for " << name;
    }
    return ::testing::AssertionSuccess();
}

using RemovalStepsTest = CountedMemoryTest;

TEST_F(RemovalStepsTest, RandomTreesDoWhatIsToldForEveryName) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (int round = 0; round < 60; ++round) {
        ModelledTree subject;
        for (int i = static_cast<int>(random() % 120); i > 0; --i) {
            ASSERT_TRUE(
                subject.apply(random() % 5 == 0 ? Step::RemoveTree : Step::Append, mixedCaseName(random).c_str()));
        }
        for (const std::string& name : subject.model()) {
            ASSERT_TRUE(toldIsDone(name.c_str(), subject.tree(), subject.model()));
        }
        // Absent names, told as a search that ends without a case.
        for (int i = 0; i < 10; ++i) {
            const std::string name = mixedCaseName(random) + "~";
            ASSERT_TRUE(toldIsDone(name.c_str(), subject.tree(), subject.model()));
        }
    }
}

TEST_F(RemovalStepsTest, TellsEachCaseOfASmallTree) {
    // Hallo(Berok(Arne,Dora(Carl,-)),Lotrix): every case, and a
    // predecessor with a left child that moves up.
    Tree tree = build({"Hallo", "Berok", "Lotrix", "Arne", "Dora", "Carl"});
    struct Case {
        const char* name;
        std::vector<Told> told;
    };
    const std::vector<Case> cases = {
        {"HALLO",
         {{kRemovalFound, "Hallo"},
          {kRemovalTwoChildren, "Hallo"},
          {kRemovalPredecessorLeft, "Berok"},
          {kRemovalPredecessorRight, "Dora"},
          {kRemovalChildMovesUp, "Carl"}}},
        {"Berok",
         {{kRemovalGoLeft, "Hallo"},
          {kRemovalFound, "Berok"},
          {kRemovalTwoChildren, "Berok"},
          {kRemovalPredecessorLeft, "Arne"}}},
        {"Dora",
         {{kRemovalGoLeft, "Hallo"}, {kRemovalGoRight, "Berok"}, {kRemovalFound, "Dora"}, {kRemovalOneChild, "Carl"}}},
        {"Lotrix", {{kRemovalGoRight, "Hallo"}, {kRemovalFound, "Lotrix"}, {kRemovalLeaf, "Lotrix"}}},
        {"Zora", {{kRemovalGoRight, "Hallo"}, {kRemovalGoRight, "Lotrix"}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toldFor(c.name, tree), c.told) << c.name;
    }
    EXPECT_TRUE(toldFor(nullptr, tree).empty());
    EXPECT_TRUE(toldFor("Hallo", mkEmpty()).empty());
    tree = destroyTree(tree);
}

TEST_F(RemovalStepsTest, ALongWayToThePredecessorIsToldWhole) {
    // The root's left child heads a right chain: the way to the
    // predecessor is the whole chain.
    Tree tree = rightChain(200000);
    tree = append("~", tree);  // sorts after every digit: the right child of the chain's end
    const std::string root = chainName(0);
    // Hang the chain below a new root that sorts after it.
    Tree top = mkOne("~~");
    top = appendNames(packedPreorder(tree).data(), packedPreorder(tree).size(), top);
    top = append("~~~", top);
    const std::vector<Told> told = toldFor("~~", top);
    ASSERT_EQ(told.size(), 2U + 200001U);  // found, its case, then the whole spine
    EXPECT_EQ(told[2], Told(kRemovalPredecessorLeft, root));
    EXPECT_EQ(told.back(), Told(kRemovalPredecessorRight, "~"));
    tree = destroyTree(tree);
    top = destroyTree(top);
}

}  // namespace
}  // namespace treelib_test
