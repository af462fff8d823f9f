// forEachInOrder: every node once, in ascending order, with ord's level,
// on trees of every shape, and the tree as it was afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "counted_memory_test.h"
#include "small_stack.h"
#include "test_names.h"
#include "tree_checker.h"
#include "tree_model.h"
#include "tree_shapes.h"
#include "treelib/counted_memory.h"
#include "treelib/tree.h"

namespace treelib_test {
namespace {

using namespace treelib;

// One call of the visitor: the name pointer it was given and the level.
using Visit = std::pair<const char*, int>;

// The calls forEachInOrder must make, worked out with a stack of the
// test's own: each node's own name and its level, the root at 1.
std::vector<Visit> expectedVisits(Tree tree) {
    std::vector<Visit> visits;
    std::vector<std::pair<const TreeNode*, int>> pending;  // nodes whose left subtree comes first
    const TreeNode* node = tree;
    int level = 1;
    while (node != nullptr || !pending.empty()) {
        for (; node != nullptr; node = node->left, ++level) {
            pending.emplace_back(node, level);
        }
        node = pending.back().first;
        level = pending.back().second;
        pending.pop_back();
        visits.emplace_back(node->name, level);
        node = node->right;
        ++level;
    }
    return visits;
}

// What forEachInOrder passes to a visitor of the C interface.
std::vector<Visit> visitsOf(Tree tree) {
    std::vector<Visit> visits;
    forEachInOrder(
        tree,
        [](const char* name, int level, void* context) {
            static_cast<std::vector<Visit>*>(context)->emplace_back(name, level);
        },
        &visits);
    return visits;
}

// A left spine `length` deep whose every node has a random subtree on its
// right: deep enough to be threaded, with subtrees that make the walk come
// back along threads of every length.
Tree leftSpineWithRandomSubtrees(int length, unsigned seed) {
    std::mt19937 random(seed);
    Tree tree = mkEmpty();
    Tree* end = &tree;
    for (int i = length; i > 0; --i) {
        *end = mkOne(chainName(1000 * i).c_str());
        for (int extra = static_cast<int>(random() % 8); extra > 0; --extra) {
            (*end)->right = append(chainName(1000 * i + 1 + static_cast<int>(random() % 999)).c_str(), (*end)->right);
        }
        end = &(*end)->left;
    }
    return tree;
}

// Shapes the walk takes its different ways through: shallow enough for
// its stack alone, or deeper than it keeps pending nodes for.
struct Shape {
    const char* label;
    std::function<Tree()> make;
};

using treelib_test::PrintTo;

class InOrderShapesTest : public CountedMemoryTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(InOrderShapesTest, VisitsEveryNodeInOrderWithItsLevelAndRestoresEveryLink) {
    Tree tree = GetParam().make();
    const std::vector<Visit> expected = expectedVisits(tree);
    const Links linksBefore = linksOf(tree);
    std::vector<Visit> visits;
    // Deep shapes are walked on a stack far too small for a walk that
    // needs stack per level. A left chain of 129 is the longest that the
    // walk's pending stack takes alone; one of 130 is threaded below it.
    onSmallStack([&] { visits = visitsOf(tree); });
    EXPECT_EQ(visits, expected);
    EXPECT_EQ(linksOf(tree), linksBefore);
    EXPECT_TRUE(verifyTree(tree, baseline()));
    tree = destroyTree(tree);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, InOrderShapesTest,
    ::testing::Values(Shape{"Empty", [] { return mkEmpty(); }}, Shape{"OneNode", [] { return mkOne("test"); }},
                      Shape{"RightChainOf100000", [] { return rightChain(100000); }},
                      Shape{"LeftChainOf100000", [] { return leftChain(100000); }},
                      Shape{"LeftChainOf129", [] { return leftChain(129); }},
                      Shape{"LeftChainOf130", [] { return leftChain(130); }},
                      Shape{"LeftSpineOf400WithRandomSubtrees", [] { return leftSpineWithRandomSubtrees(400, 3U); }},
                      Shape{"ZigZagOf2000", [] { return zigzagChain(2000); }},
                      Shape{"Random20000", [] { return randomDenseTree(2026U, 20000); }}),
    treelib_test::labelOf);

using InOrderTest = CountedMemoryTest;

TEST_F(InOrderTest, RandomTreesGiveTheModelsOrderAndOrdsLevels) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const char* const letters[] = {"a", "A", "b", "B", "c", "\xFC", ""};
    for (int round = 0; round < 100; ++round) {
        ModelledTree subject;
        const int steps = static_cast<int>(random() % 200);
        for (int i = 0; i < steps; ++i) {
            std::string name;
            for (int length = static_cast<int>(random() % 4); length > 0; --length) {
                name += letters[random() % std::size(letters)];
            }
            // Mostly insertions, with removals and reshapings among them.
            const auto pick = random() % 20;
            const Step step = pick < 14   ? Step::Append
                              : pick < 17 ? Step::RemoveTree
                              : pick < 18 ? Step::RemovePartTree
                              : pick < 19 ? Step::SortToBalance
                                          : Step::SortToLeft;
            ASSERT_TRUE(subject.apply(step, name.c_str()));
        }
        const std::vector<Visit> visits = visitsOf(subject.tree());
        std::vector<std::string> names;
        for (const Visit& visit : visits) {
            names.emplace_back(visit.first);
            EXPECT_EQ(visit.second, ord(visit.first, subject.tree())) << visit.first;
        }
        // The model keeps the first spelling of each name, as the tree must.
        EXPECT_EQ(names, std::vector<std::string>(subject.model().begin(), subject.model().end()));
        EXPECT_EQ(visits, expectedVisits(subject.tree()));
    }
}

TEST_F(InOrderTest, CallableOverloadTakesLambdasFunctionsAndObjects) {
    Tree tree = build({"Hallo", "Berok", "Lotrix", "bemla"});
    const std::vector<Visit> expected = visitsOf(tree);

    std::vector<Visit> fromLambda;
    forEachInOrder(tree, [&fromLambda](const char* name, int level) { fromLambda.emplace_back(name, level); });
    EXPECT_EQ(fromLambda, expected);

    // An object with state of its own, passed as an lvalue: the very object
    // is called, so its state shows afterwards.
    struct Counter {
        int calls = 0;
        int levels = 0;
        void operator()(const char* /*name*/, int level) {
            ++calls;
            levels += level;
        }
    } counter;
    forEachInOrder(tree, counter);
    EXPECT_EQ(counter.calls, 4);
    EXPECT_EQ(counter.levels, 1 + 2 + 3 + 2);

    // A plain function, by name and by pointer.
    static std::vector<Visit> fromFunction;
    fromFunction.clear();
    struct Plain {
        static void visit(const char* name, int level) { fromFunction.emplace_back(name, level); }
    };
    forEachInOrder(tree, Plain::visit);
    forEachInOrder(tree, &Plain::visit);
    std::vector<Visit> twice = expected;
    twice.insert(twice.end(), expected.begin(), expected.end());
    EXPECT_EQ(fromFunction, twice);

    // A std::function, const.
    std::vector<Visit> fromFunctionObject;
    const std::function<void(const char*, int)> function = [&fromFunctionObject](const char* name, int level) {
        fromFunctionObject.emplace_back(name, level);
    };
    forEachInOrder(tree, function);
    EXPECT_EQ(fromFunctionObject, expected);

    int emptyCalls = 0;
    forEachInOrder(mkEmpty(), [&emptyCalls](const char* /*name*/, int /*level*/) { ++emptyCalls; });
    EXPECT_EQ(emptyCalls, 0);
    tree = destroyTree(tree);
}

// What the contract lets a visitor do: keep the names, build, query, walk
// and free other trees. Run on a deep shape, so that the visitor runs while
// the tree walked is threaded, and on a random one.
class InOrderVisitorTest : public CountedMemoryTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(InOrderVisitorTest, MayKeepNamesAndUseOtherTrees) {
    Tree tree = GetParam().make();
    const Links linksBefore = linksOf(tree);
    const std::vector<std::string> namesBefore = namesInOrder(tree);

    struct Copier {
        Tree copy = mkEmpty();
        std::vector<const char*> kept;
        int memcountBefore = 0;
        bool allFine = true;
        void operator()(const char* name, int /*level*/) {
            if (!kept.empty() && compareIgnoreCase(kept.back(), name) >= 0) {
                allFine = false;
            }
            kept.push_back(name);
            // Every name into a tree of its own: it allocates, walks and
            // queries that tree while the walked one may be threaded.
            copy = append(name, copy);
            allFine = allFine && ord(name, copy) == static_cast<int>(kept.size()) && storedName(name, copy) != name &&
                      equalIgnoreCase(storedName(name, copy), name) == 1 &&
                      memcount() == memcountBefore + 2 * static_cast<int>(kept.size());
            int innerCalls = 0;
            forEachInOrder(copy, [&innerCalls](const char* /*inner*/, int /*level*/) { ++innerCalls; });
            allFine = allFine && innerCalls == static_cast<int>(kept.size());
            Tree scratch = mkOne(name);
            scratch = destroyTree(scratch);
        }
    } copier;
    copier.memcountBefore = memcount();
    forEachInOrder(tree, copier);

    EXPECT_TRUE(copier.allFine);
    EXPECT_EQ(linksOf(tree), linksBefore);
    // Each kept pointer is the node's own name, as storedName gives it.
    ASSERT_EQ(copier.kept.size(), namesBefore.size());
    for (const char* name : copier.kept) {
        ASSERT_EQ(storedName(name, tree), name);
    }
    // Appended in ascending order, the copy is a right chain of the names.
    EXPECT_TRUE(isRightChain(copier.copy));
    EXPECT_EQ(namesInOrder(copier.copy), namesBefore);
    copier.copy = destroyTree(copier.copy);
    EXPECT_TRUE(verifyTree(tree, baseline(), namesBefore));
    tree = destroyTree(tree);
}

INSTANTIATE_TEST_SUITE_P(Shapes, InOrderVisitorTest,
                         ::testing::Values(Shape{"LeftChainOf300", [] { return leftChain(300); }},
                                           Shape{"LeftSpineOf200WithRandomSubtrees",
                                                 [] { return leftSpineWithRandomSubtrees(200, 5U); }},
                                           Shape{"Random2000", [] { return randomDenseTree(7U, 2000); }}),
                         treelib_test::labelOf);

TEST_F(InOrderTest, AnExceptionFromTheCallableEndsTheProgram) {
    // Leaving the walk early would leave a deep tree threaded: the
    // callable overload turns the exception into std::terminate.
    Tree tree = leftChain(300);
    EXPECT_DEATH(forEachInOrder(tree, [](const char* /*name*/, int /*level*/) { throw std::runtime_error("out"); }),
                 "");
    EXPECT_TRUE(verifyTree(tree, baseline()));
    tree = destroyTree(tree);
}

}  // namespace
}  // namespace treelib_test
