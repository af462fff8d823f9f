// The preconditions the headers state are checked in debug builds: a
// broken one stops the program with an assertion naming it. Release builds
// (NDEBUG) do not check, and these tests skip themselves there.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <ostream>
#include <string>

#include "process_capture.h"
#include "test_names.h"
#include "treelib/counted_memory.h"
#include "treelib/tree.h"

namespace treelib_test {
namespace {

using namespace treelib;

struct Precondition {
    const char* label;
    std::function<void()> breakIt;  // calls a function with the argument it must not get
    const char* checked;            // what the assertion message names
};

using treelib_test::PrintTo;

class PreconditionTest : public ::testing::TestWithParam<Precondition> {};

TEST_P(PreconditionTest, BrokenOneStopsADebugBuild) {
#ifdef NDEBUG
    GTEST_SKIP() << "a release build: preconditions are not checked";
#else
    const Precondition& precondition = GetParam();
    EXPECT_DEATH(precondition.breakIt(), precondition.checked);
#endif
}

// Drops a result the header marks [[nodiscard]].
template <typename T>
void discard(T value) {
    static_cast<void>(value);
}

INSTANTIATE_TEST_SUITE_P(
    Functions, PreconditionTest,
    ::testing::Values(
        Precondition{"ApplyTreeOp", [] { discard(applyTreeOp(nullptr, mkEmpty())); }, "op != nullptr"},
        Precondition{"ApplyNameTreeOp", [] { discard(applyNameTreeOp(nullptr, "a", mkEmpty())); }, "op != nullptr"},
        Precondition{"ApplyNameQuery", [] { discard(applyNameQuery(nullptr, "a", mkEmpty())); }, "op != nullptr"},
        Precondition{"CompareIgnoreCaseLeft", [] { discard(compareIgnoreCase(nullptr, "a")); }, "nullptr"},
        Precondition{"CompareIgnoreCaseRight", [] { discard(compareIgnoreCase("a", nullptr)); }, "nullptr"},
        Precondition{"EqualIgnoreCase", [] { discard(equalIgnoreCase("a", nullptr)); }, "nullptr"},
        Precondition{"ToLowerInPlace", [] { toLowerInPlace(nullptr); }, "s != nullptr"},
        Precondition{"CountedFree", [] { countedFree(nullptr); }, "block != nullptr"},
        Precondition{"OutputTo", [] { outputTo(nullptr, mkEmpty()); }, "stream != nullptr"},
        Precondition{"ForEachInOrder", [] { forEachInOrder(mkEmpty(), nullptr, nullptr); }, "visit != nullptr"},
        Precondition{"ForEachOnSearchPath", [] { forEachOnSearchPath("a", mkEmpty(), nullptr, nullptr); },
                     "visit != nullptr"},
        Precondition{"ForEachPreorder", [] { forEachPreorder(mkEmpty(), nullptr, nullptr); }, "visit != nullptr"},
        Precondition{"ForEachPostorder", [] { forEachPostorder(mkEmpty(), nullptr, nullptr); }, "visit != nullptr"},
        Precondition{"ForEachLevelOrder", [] { forEachLevelOrder(mkEmpty(), nullptr, nullptr); }, "visit != nullptr"},
        Precondition{"ForEachPreorderOfPart", [] { forEachPreorderOfPart("a", mkEmpty(), nullptr, nullptr); },
                     "visit != nullptr"},
        Precondition{"ForEachRemovalStep", [] { forEachRemovalStep("a", mkEmpty(), nullptr, nullptr); },
                     "visit != nullptr"},
        Precondition{"AppendNamesUnended", [] { discard(appendNames("ab", 2, mkEmpty())); }, "names != nullptr"}),
    treelib_test::labelOf);

// ---- No tree operation inside a drawing's writer ----------------------------

#ifndef NDEBUG
// A chain deeper than the drawing walk's fixed stack, so that the drawing
// threads part of it while it writes.
Tree deepChain() {
    Tree tree = mkEmpty();
    for (int i = 0; i < 300; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "n%04d", i);
        tree = append(name, tree);
    }
    return tree;
}

// The tree drawn, and what the stream's write function does with it.
struct Drawn {
    Tree tree;
    void (*inside)(Tree tree);
};

// Draws `tree` on an unbuffered stream whose write function runs
// `inside` on the tree each time it is called.
void drawCalling(Tree tree, void (*inside)(Tree tree)) {
    Drawn drawn{tree, inside};
    cookie_io_functions_t functions{};
    functions.write = [](void* cookie, const char* /*bytes*/, std::size_t size) -> ssize_t {
        const auto* context = static_cast<const Drawn*>(cookie);
        context->inside(context->tree);
        return static_cast<ssize_t>(size);
    };
    std::FILE* const stream = fopencookie(&drawn, "w", functions);
    ASSERT_NE(stream, nullptr);
    std::setvbuf(stream, nullptr, _IONBF, 0);
    outputTo(stream, tree);
    std::fclose(stream);
}
#endif

struct InsideTheWriter {
    const char* label;
    void (*inside)(Tree tree);  // an operation on the tree being drawn, or on another
};

class DrawingWriterTest : public ::testing::TestWithParam<InsideTheWriter> {};

// Any operation on a tree inside the writer stops a debug build: the tree
// drawn is threaded part of the time, and a drawing of any tree would
// overwrite the one under way. The same operations outside it are fine.
TEST_P(DrawingWriterTest, AnOperationOnATreeStopsADebugBuild) {
#ifdef NDEBUG
    GTEST_SKIP() << "a release build: preconditions are not checked";
#else
    const InsideTheWriter& c = GetParam();
    Tree tree = deepChain();
    c.inside(tree);
    EXPECT_DEATH(drawCalling(tree, c.inside), "no tree operation may run inside the write function");
    drawCalling(tree, [](Tree) {});
    tree = destroyTree(tree);
    EXPECT_EQ(memcount(), 0);
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Operations, DrawingWriterTest,
    ::testing::Values(InsideTheWriter{"Card", [](Tree tree) { discard(card(nullptr, tree)); }},
                      InsideTheWriter{"IsIn", [](Tree tree) { discard(isIn("n0299", tree)); }},
                      InsideTheWriter{"StoredName", [](Tree tree) { discard(storedName("n0001", tree)); }},
                      InsideTheWriter{"ForEachInOrder",
                                      [](Tree tree) {
                                          forEachInOrder(
                                              tree, [](const char*, int, void*) {}, nullptr);
                                      }},
                      InsideTheWriter{"ForEachPostorder",
                                      [](Tree tree) {
                                          forEachPostorder(
                                              tree, [](const char*, int, void*) {}, nullptr);
                                      }},
                      InsideTheWriter{"ForEachLevelOrder",
                                      [](Tree tree) {
                                          forEachLevelOrder(
                                              tree, [](const char*, int, void*) {}, nullptr);
                                      }},
                      InsideTheWriter{"Append", [](Tree tree) { discard(append("n0000", tree)); }},
                      InsideTheWriter{"OutputOfAnotherTree",
                                      [](Tree /*tree*/) { discardStdout([] { output(mkEmpty()); }); }},
                      InsideTheWriter{"CardOfAnotherTree", [](Tree /*tree*/) { discard(card(nullptr, mkEmpty())); }}),
    treelib_test::labelOf);

}  // namespace
}  // namespace treelib_test
