// mkEmpty, isEmpty, mkOne, append and destroyTree, and how every operation
// reads a caller's name.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "counted_memory_test.h"
#include "failing_heap.h"
#include "test_names.h"
#include "tree_checker.h"
#include "tree_shapes.h"
#include "treelib/counted_memory.h"
#include "treelib/tree.h"

namespace treelib_test {
namespace {

using namespace treelib;

using TreeCoreTest = CountedMemoryTest;

TEST_F(TreeCoreTest, EmptyTree) {
    EXPECT_EQ(mkEmpty(), nullptr);
    EXPECT_EQ(isEmpty(nullptr, mkEmpty()), 1);
    EXPECT_EQ(isEmpty("ignored", mkEmpty()), 1);
    EXPECT_EQ(destroyTree(mkEmpty()), nullptr);
}

TEST_F(TreeCoreTest, MkOneCopiesTheName) {
    char name[] = "Hallo";
    Tree tree = mkOne(name);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(isEmpty(nullptr, tree), 0);
    EXPECT_NE(tree->name, name);
    name[0] = 'X';
    EXPECT_STREQ(tree->name, "Hallo");
    EXPECT_TRUE(verifyTree(tree, baseline(), {"Hallo"}));
    tree = destroyTree(tree);
    EXPECT_EQ(tree, nullptr);
}

TEST_F(TreeCoreTest, MkOneOfTheEmptyNameIsARealNode) {
    Tree tree = mkOne("");
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(verifyTree(tree, baseline(), {""}));
    tree = destroyTree(tree);
}

TEST_F(TreeCoreTest, MkOneOfNullAllocatesNothing) {
    EXPECT_EQ(mkOne(nullptr), nullptr);
    EXPECT_EQ(memcount(), baseline());
}

// Names appended in order to the empty tree and the shape they must make.
struct AppendCase {
    const char* label;
    std::vector<const char*> names;
    std::string shape;
    std::vector<std::string> inOrder;
};

using treelib_test::PrintTo;

class AppendTest : public CountedMemoryTest, public ::testing::WithParamInterface<AppendCase> {};

TEST_P(AppendTest, BuildsTheSearchTree) {
    const AppendCase& c = GetParam();
    Tree tree = mkEmpty();
    std::vector<std::string> seen;
    for (const char* name : c.names) {
        Tree const before = tree;
        tree = append(name, tree);
        if (before != nullptr) {
            EXPECT_EQ(tree, before) << "the root of a non-empty tree never changes";
        }
        ASSERT_TRUE(verifyTree(tree, baseline())) << "after appending " << (name != nullptr ? name : "(null)");
    }
    EXPECT_EQ(shapeOf(tree), c.shape);
    EXPECT_TRUE(verifyTree(tree, baseline(), c.inOrder));
    tree = destroyTree(tree);
    EXPECT_EQ(tree, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, AppendTest,
    ::testing::Values(AppendCase{"MixedCase",
                                 {"test", "zwei", "jovik", "hier", "LANGSAM"},
                                 "test(jovik(hier,LANGSAM),zwei)",
                                 {"hier", "jovik", "LANGSAM", "test", "zwei"}},
                      AppendCase{"SevenNames",
                                 {"Hallo", "Berok", "Lotrix", "bemla", "Lavunda", "pirla", "RAVO"},
                                 "Hallo(Berok(bemla,-),Lotrix(Lavunda,pirla(-,RAVO)))",
                                 {"bemla", "Berok", "Hallo", "Lavunda", "Lotrix", "pirla", "RAVO"}},
                      AppendCase{"AscendingIsARightChain", {"a", "b", "c"}, "a(-,b(-,c))", {"a", "b", "c"}},
                      AppendCase{"DescendingIsALeftChain", {"c", "b", "a"}, "c(b(a,-),-)", {"a", "b", "c"}},
                      AppendCase{"DuplicateKeepsFirstCase", {"Hallo", "HaLLo", "hallo", "HALLO"}, "Hallo", {"Hallo"}},
                      AppendCase{"NullChangesNothing", {"b", nullptr, "a", nullptr}, "b(a,-)", {"a", "b"}},
                      AppendCase{"NullIntoEmpty", {nullptr}, "-", {}},
                      AppendCase{"EmptyNameSortsFirst", {"m", "", "a"}, "m((-,a),-)", {"", "a", "m"}},
                      AppendCase{"HighBytesAfterLetters", {"m", "\xFC", "Z"}, "m(-,\xFC(Z,-))", {"m", "Z", "\xFC"}}),
    treelib_test::labelOf);

TEST_F(TreeCoreTest, AppendingAPresentNameAllocatesNothing) {
    Tree tree = build({"Hallo", "Berok"});
    const int before = memcount();
    tree = append("HaLLo", tree);
    tree = append("BEROK", tree);
    EXPECT_EQ(memcount(), before);
    EXPECT_STREQ(tree->name, "Hallo");
    tree = destroyTree(tree);
}

TEST_F(TreeCoreTest, DestroyReleasesEveryBlockOfALongChain) {
    // A sorted insertion makes a chain as deep as it is long; destroying it
    // must not need a stack as deep.
    constexpr int kNames = 200000;
    Tree tree = rightChain(kNames);
    EXPECT_EQ(memcount(), baseline() + 2 * kNames);
    tree = destroyTree(tree);
    EXPECT_EQ(tree, nullptr);
}

// The heap refusing the node or the name copy ends the process with the
// message on standard output and status 1. Standard output is sent to
// standard error, where the death test looks.
void appendWithRefusal(long failAt, bool intoEmpty) {
    std::fflush(stdout);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    Tree tree = intoEmpty ? mkEmpty() : mkOne("root");
    const FailingHeap heap(failAt);
    tree = append("name", tree);
    std::fputs("append returned\n", stdout);
}

using MkOneDeathTest = CountedMemoryTest;

TEST_F(MkOneDeathTest, RefusedNodeOrNameEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const long failAt : {1L, 2L}) {
        for (const bool intoEmpty : {true, false}) {
            EXPECT_EXIT(appendWithRefusal(failAt, intoEmpty), ::testing::ExitedWithCode(1),
                        "^\nmkOne: malloc failed\n$")
                << "allocation " << failAt << (intoEmpty ? " into the empty tree" : " below a root");
        }
    }
}

// A caller's name whose terminating zero is the last byte of a readable,
// read-only page, with a page after it that cannot be touched at all: an
// operation that reads one byte past the name, or writes into it, faults.
class NameAtPageEdge {
public:
    explicit NameAtPageEdge(const std::string& text) : pageSize_(static_cast<std::size_t>(sysconf(_SC_PAGESIZE))) {
        if (text.size() >= pageSize_) {
            throw std::invalid_argument("name longer than a page");
        }
        void* const pages = mmap(nullptr, 2 * pageSize_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages == MAP_FAILED) {
            throw std::runtime_error("mmap failed");
        }
        pages_ = static_cast<char*>(pages);
        name_ = pages_ + pageSize_ - (text.size() + 1);  // NOLINT(*-pointer-arithmetic)
        std::memcpy(name_, text.c_str(), text.size() + 1);
        if (mprotect(pages_, pageSize_, PROT_READ) != 0 ||
            mprotect(pages_ + pageSize_, pageSize_, PROT_NONE) != 0) {  // NOLINT(*-pointer-arithmetic)
            munmap(pages_, 2 * pageSize_);
            throw std::runtime_error("mprotect failed");
        }
    }
    ~NameAtPageEdge() { munmap(pages_, 2 * pageSize_); }
    NameAtPageEdge(const NameAtPageEdge&) = delete;
    NameAtPageEdge& operator=(const NameAtPageEdge&) = delete;

    [[nodiscard]] const char* name() const { return name_; }

private:
    std::size_t pageSize_;
    char* pages_ = nullptr;
    char* name_ = nullptr;
};

// The names in the tree each operation below is run on: neighbours of the
// keys, so that every search compares a key to its very last byte.
const std::vector<const char*> kStoredNames{"m", "", "edge", "edgeway", "z"};

// The keys, each at the page edge in turn, and whether the tree holds it.
struct EdgeKey {
    const char* text;  // the key's bytes
    bool present;      // whether kStoredNames holds it, ignoring case
};
const std::vector<EdgeKey> kEdgeKeys{{"", true}, {"edge", true}, {"EDGEWAY", true}, {"edgy", false}, {"edg", false}};

// An operation that reads a caller's name, run with `key` on `tree` (built
// from kStoredNames and destroyed afterwards): true when it did what it
// should.
struct NameReader {
    const char* label;                                       // names the case in the test's name
    bool (*run)(Tree& tree, const char* key, bool present);  // the operation and its check
};

class NameAtPageEdgeTest : public CountedMemoryTest, public ::testing::WithParamInterface<NameReader> {};

TEST_P(NameAtPageEdgeTest, ReadsNoFurtherThanTheZero) {
    for (const EdgeKey& key : kEdgeKeys) {
        const NameAtPageEdge edge(key.text);
        Tree tree = mkEmpty();
        for (const char* name : kStoredNames) {
            tree = append(name, tree);
        }
        EXPECT_TRUE(GetParam().run(tree, edge.name(), key.present)) << "key \"" << key.text << "\"";
        EXPECT_TRUE(verifyTree(tree, baseline())) << "key \"" << key.text << "\"";
        tree = destroyTree(tree);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Operations, NameAtPageEdgeTest,
    ::testing::Values(NameReader{"MkOne",
                                 [](Tree& /*tree*/, const char* key, bool /*present*/) {
                                     Tree one = mkOne(key);
                                     const bool copied =
                                         one != nullptr && one->name != key && std::strcmp(one->name, key) == 0;
                                     one = destroyTree(one);
                                     return copied;
                                 }},
                      NameReader{"Append",
                                 [](Tree& tree, const char* key, bool present) {
                                     const int before = card(nullptr, tree);
                                     tree = append(key, tree);
                                     return card(nullptr, tree) == before + (present ? 0 : 1) && isIn(key, tree) == 1;
                                 }},
                      NameReader{"IsIn", [](Tree& tree, const char* key,
                                            bool present) { return isIn(key, tree) == (present ? 1 : 0); }},
                      NameReader{"Ord", [](Tree& tree, const char* key,
                                           bool present) { return (ord(key, tree) > 0) == present; }},
                      NameReader{"RemoveTree",
                                 [](Tree& tree, const char* key, bool present) {
                                     const int before = card(nullptr, tree);
                                     tree = removeTree(key, tree);
                                     return card(nullptr, tree) == before - (present ? 1 : 0) && isIn(key, tree) == 0;
                                 }},
                      NameReader{"RemovePartTree",
                                 [](Tree& tree, const char* key, bool /*present*/) {
                                     tree = removePartTree(key, tree);
                                     return isIn(key, tree) == 0;
                                 }},
                      NameReader{"CompareIgnoreCase",
                                 [](Tree& /*tree*/, const char* key, bool /*present*/) {
                                     const int forward = compareIgnoreCase(key, "edge");
                                     const int backward = compareIgnoreCase("edge", key);
                                     return (forward < 0) == (backward > 0) && (forward == 0) == (backward == 0) &&
                                            equalIgnoreCase(key, key) == 1;
                                 }},
                      NameReader{"Adapters",
                                 [](Tree& tree, const char* key, bool /*present*/) {
                                     tree = applyNameTreeOp(append, key, tree);
                                     return applyNameQuery(isIn, key, tree) == 1;
                                 }}),
    treelib_test::labelOf);

}  // namespace
}  // namespace treelib_test
