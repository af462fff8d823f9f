// forEachPreorder and forEachPreorderOfPart: every node once, in the order
// output draws them, with ord's level and the node's links, on trees of
// every shape; a walk the visitor stops; the tree as it was afterwards.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "counted_memory_test.h"
#include "small_stack.h"
#include "test_names.h"
#include "tree_checker.h"
#include "tree_shapes.h"
#include "treelib/counted_memory.h"
#include "treelib/tree.h"

namespace treelib_test {
namespace {

using namespace treelib;

// One call of the visitor: the name pointer it was given, the level and
// the links.
using Visit = std::tuple<const char*, int, int>;

// The calls the walk must make below `node`, whose level is `level` and
// which is a left child when `isLeft`: worked out by recursion, for trees
// of modest height.
void modelVisits(const TreeNode* node, int level, bool isLeft, std::vector<Visit>& visits) {
    if (node == nullptr) {
        return;
    }
    const int links = (node->left != nullptr ? kHasLeftChild : 0) | (node->right != nullptr ? kHasRightChild : 0) |
                      (isLeft ? kIsLeftChild : 0);
    visits.emplace_back(node->name, level, links);
    modelVisits(node->left, level + 1, true, visits);
    modelVisits(node->right, level + 1, false, visits);
}

std::vector<Visit> modelVisits(Tree tree) {
    std::vector<Visit> visits;
    modelVisits(tree, 1, false, visits);
    return visits;
}

// What the walk passes to a visitor of the C interface that stops after
// `most` calls, and what it returns.
struct Walked {
    std::vector<Visit> visits;
    std::size_t most;
    int result = -1;
};

int record(const char* name, int level, int links, void* context) {
    Walked& walked = *static_cast<Walked*>(context);
    walked.visits.emplace_back(name, level, links);
    return walked.visits.size() < walked.most ? 1 : 0;
}

Walked preorderOf(Tree tree, std::size_t most = static_cast<std::size_t>(-1)) {
    Walked walked{.visits = {}, .most = most};
    walked.result = forEachPreorder(tree, record, &walked);
    return walked;
}

Walked partOf(const char* name, Tree tree) {
    Walked walked{.visits = {}, .most = static_cast<std::size_t>(-1)};
    walked.result = forEachPreorderOfPart(name, tree, record, &walked);
    return walked;
}

// Small trees, built by appending the names in turn: each way a node can
// hang and each mix of present and missing children.
struct SmallShape {
    const char* label;
    std::vector<const char*> names;
};

using treelib_test::PrintTo;

class PreorderSmallShapesTest : public CountedMemoryTest, public ::testing::WithParamInterface<SmallShape> {};

TEST_P(PreorderSmallShapesTest, GivesTheModelsCallsAndEveryPart) {
    Tree tree = mkEmpty();
    for (const char* name : GetParam().names) {
        tree = append(name, tree);
    }
    const std::vector<Visit> expected = modelVisits(tree);
    const Walked walked = preorderOf(tree);
    EXPECT_EQ(walked.visits, expected);
    EXPECT_EQ(walked.result, 1);
    // Each part is the run of the whole walk that starts at its root and
    // holds as many calls as the part has nodes; levels and the root's
    // side are those of the whole tree.
    for (std::size_t at = 0; at < expected.size(); ++at) {
        const char* const root = std::get<0>(expected[at]);
        const Walked part = partOf(root, tree);
        const std::size_t size = part.visits.size();
        ASSERT_LE(at + size, expected.size()) << root;
        EXPECT_EQ(part.visits, std::vector<Visit>(expected.begin() + static_cast<std::ptrdiff_t>(at),
                                                  expected.begin() + static_cast<std::ptrdiff_t>(at + size)))
            << root;
        // The part ends where the whole walk leaves the root's level.
        const int rootLevel = std::get<1>(expected[at]);
        EXPECT_TRUE(at + size == expected.size() || std::get<1>(expected[at + size]) <= rootLevel) << root;
        EXPECT_EQ(part.result, 1);
    }
    tree = destroyTree(tree);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PreorderSmallShapesTest,
    ::testing::Values(SmallShape{"OneNode", {"m"}}, SmallShape{"LeftChild", {"m", "f"}},
                      SmallShape{"RightChild", {"m", "t"}}, SmallShape{"BothChildren", {"m", "f", "t"}},
                      SmallShape{"LeftThenRight", {"m", "f", "h"}}, SmallShape{"RightThenLeft", {"m", "t", "p"}},
                      SmallShape{"Full15", {"h", "d", "l", "b", "f", "j", "n", "a", "c", "e", "g", "i", "k", "m", "o"}},
                      SmallShape{"LeftSubtreeEndsDeep", {"m", "c", "t", "a", "f", "e", "d", "s"}},
                      SmallShape{"MixedCase", {"Hallo", "Berok", "Lotrix", "bemla", "hALLO", "lotte"}}),
    treelib_test::labelOf);

// Deep shapes and large ones, walked on a stack far too small for a walk
// that needs stack per level.
struct Shape {
    const char* label;
    std::function<Tree()> make;
};

class PreorderShapesTest : public CountedMemoryTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(PreorderShapesTest, GivesEveryNodeWithLevelAndLinksAndRestoresEveryLink) {
    Tree tree = GetParam().make();
    const Links linksBefore = linksOf(tree);
    const int memcountBefore = memcount();
    Walked walked;
    onSmallStack([&] { walked = preorderOf(tree); });
    EXPECT_EQ(memcount(), memcountBefore);
    EXPECT_EQ(linksOf(tree), linksBefore);
    EXPECT_EQ(walked.result, 1);
    // The order and fields, checked against the links as they stand: the
    // nodes in the order of linksOf (itself pre-order), each with its own
    // name, its links, and the level ord gives it.
    ASSERT_EQ(walked.visits.size(), linksBefore.size());
    bool previousHadLeft = false;
    for (std::size_t at = 0; at < linksBefore.size(); ++at) {
        const auto [node, left, right] = linksBefore[at];
        const int links = (left != nullptr ? kHasLeftChild : 0) | (right != nullptr ? kHasRightChild : 0) |
                          (previousHadLeft ? kIsLeftChild : 0);
        ASSERT_EQ(walked.visits[at], Visit(node->name, std::get<1>(walked.visits[at]), links)) << at;
        previousHadLeft = left != nullptr;
    }
    // ord searches from the root: too slow for every node of a long chain.
    for (std::size_t at = 0; at < walked.visits.size(); at += 1 + walked.visits.size() / 64) {
        EXPECT_EQ(std::get<1>(walked.visits[at]), ord(std::get<0>(walked.visits[at]), tree)) << at;
    }
    EXPECT_TRUE(verifyTree(tree, baseline()));
    tree = destroyTree(tree);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PreorderShapesTest,
                         ::testing::Values(Shape{"Empty", [] { return mkEmpty(); }},
                                           Shape{"RightChainOf1000000", [] { return rightChain(1000000); }},
                                           Shape{"LeftChainOf1000000", [] { return leftChain(1000000); }},
                                           Shape{"LeftChainOf129", [] { return leftChain(129); }},
                                           Shape{"LeftChainOf130", [] { return leftChain(130); }},
                                           Shape{"ZigZagOf2000", [] { return zigzagChain(2000); }},
                                           Shape{"Random20000", [] { return randomDenseTree(2026U, 20000); }}),
                         treelib_test::labelOf);

using PreorderTest = CountedMemoryTest;

TEST_F(PreorderTest, RandomTreesGiveTheModelsCalls) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (int round = 0; round < 100; ++round) {
        Tree tree = mkEmpty();
        for (int i = static_cast<int>(random() % 300); i > 0; --i) {
            tree = append(mixedCaseName(random).c_str(), tree);
        }
        const std::vector<Visit> expected = modelVisits(tree);
        EXPECT_EQ(preorderOf(tree).visits, expected);
        if (!expected.empty()) {
            const std::size_t at = random() % expected.size();
            const Walked part = partOf(std::get<0>(expected[at]), tree);
            ASSERT_LE(at + part.visits.size(), expected.size());
            EXPECT_TRUE(
                std::equal(part.visits.begin(), part.visits.end(), expected.begin() + static_cast<std::ptrdiff_t>(at)));
        }
        tree = destroyTree(tree);
    }
}

TEST_F(PreorderTest, AnAbsentOrNullNameOrTheEmptyTreeGivesNoPart) {
    Tree tree = build({"Hallo", "Berok", "Lotrix"});
    for (const char* name : {"Bemla", "", "Lotrixx", static_cast<const char*>(nullptr)}) {
        const Walked part = partOf(name, tree);
        EXPECT_TRUE(part.visits.empty()) << (name != nullptr ? name : "null");
        EXPECT_EQ(part.result, 1);
    }
    EXPECT_TRUE(partOf("Hallo", mkEmpty()).visits.empty());
    EXPECT_EQ(partOf("Hallo", mkEmpty()).result, 1);
    // A part is found ignoring case, and gives the stored spelling.
    const Walked berok = partOf("BEROK", tree);
    EXPECT_EQ(berok.visits, std::vector<Visit>({Visit(storedName("Berok", tree), 2, kIsLeftChild)}));
    tree = destroyTree(tree);
}

// A visitor that stops: the calls up to the one that said so, the result
// 0, and every link back as it was, also when it stops inside a threaded
// part (the chains are deeper than the walk's pending stack).
class PreorderStopTest : public CountedMemoryTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(PreorderStopTest, StopsAtTheCallThatSaysSoAndRestoresEveryLink) {
    Tree tree = GetParam().make();
    const Links linksBefore = linksOf(tree);
    const std::vector<Visit> all = preorderOf(tree).visits;
    ASSERT_FALSE(all.empty());
    for (const std::size_t most : {std::size_t{1}, std::size_t{2}, std::size_t{130}, std::size_t{131}, all.size() / 2,
                                   all.size() - 1, all.size()}) {
        Walked walked;
        onSmallStack([&] { walked = preorderOf(tree, most); });
        EXPECT_EQ(walked.visits, std::vector<Visit>(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(most)))
            << most;
        EXPECT_EQ(walked.result, 0) << most;
        EXPECT_EQ(linksOf(tree), linksBefore) << most;
    }
    EXPECT_TRUE(verifyTree(tree, baseline()));
    tree = destroyTree(tree);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PreorderStopTest,
                         ::testing::Values(Shape{"LeftChainOf300", [] { return leftChain(300); }},
                                           Shape{"ZigZagOf600", [] { return zigzagChain(600); }},
                                           Shape{"Random2000", [] { return randomDenseTree(7U, 2000); }}),
                         treelib_test::labelOf);

TEST_F(PreorderTest, CallableOverloadGoesOnWhileTrueAndTellsTheStop) {
    Tree tree = build({"Hallo", "Berok", "Lotrix", "bemla"});
    const std::vector<Visit> expected = modelVisits(tree);
    std::vector<Visit> visits;
    const bool whole = forEachPreorder(tree, [&visits](const char* name, int level, int links) {
        visits.emplace_back(name, level, links);
        return true;
    });
    EXPECT_TRUE(whole);
    EXPECT_EQ(visits, expected);

    int calls = 0;
    const bool stopped = !forEachPreorderOfPart(
        "berok", tree, [&calls](const char* /*name*/, int /*level*/, int /*links*/) { return ++calls < 1; });
    EXPECT_TRUE(stopped);
    EXPECT_EQ(calls, 1);
    tree = destroyTree(tree);
}

}  // namespace
}  // namespace treelib_test
