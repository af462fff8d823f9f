// The change a tree's pre-order makes against the tree before: made on the
// kept pre-order, it gives the new tree's pre-order exactly, through random
// sessions of every kind of change, and it is as small as the change for a
// name added or taken away, or none.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "counted_memory_test.h"
#include "treelib/tree.h"
#include "treeshell/core/preorder_change.h"
#include "treeshell/core/tree_history.h"

namespace treeshell {
namespace {

using treelib::Tree;
using namespace std::string_literals;

class PreorderChangeTest : public treelib_test::CountedMemoryTest {};

// `before` with `change` made in it.
std::string changed(std::string before, const PreorderChange& change) {
    return before.replace(change.at, change.removed, change.inserted);
}

// Gives the tracker `tree` and checks that its change turns the pre-order
// it kept into `tree`'s, that it keeps that pre-order now, and that it
// counted the names.
PreorderChange updateChecked(PreorderTracker& tracker, Tree tree) {
    const std::string before(tracker.preorder());
    const PreorderChange change = tracker.update(tree);
    const std::string after = preorderNames(tree);
    EXPECT_EQ(changed(before, change), after);
    EXPECT_EQ(tracker.preorder(), after);
    EXPECT_EQ(change.names, static_cast<std::size_t>(treelib::card(nullptr, tree)));
    return change;
}

TEST_F(PreorderChangeTest, RandomSessionsComeOutExactly) {
    std::mt19937 random(11U);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same sessions every run
    // Short names sharing their letters, so that names end and start alike
    // at the edges of a change.
    const auto randomName = [&random] {
        std::string name;
        for (auto length = 1 + random() % 3; length > 0; --length) {
            name += "abAB"[random() % 4];
        }
        return name;
    };
    for (int session = 0; session < 30; ++session) {
        PreorderTracker tracker;
        Tree tree = treelib::mkEmpty();
        for (int step = 0; step < 60; ++step) {
            switch (random() % 10) {
                case 0:
                    tree = treelib::sortToRight(tree);
                    break;
                case 1:
                    tree = treelib::sortToLeft(tree);
                    break;
                case 2:
                    tree = treelib::sortToBalance(tree);
                    break;
                case 3:
                    tree = treelib::removePartTree(randomName().c_str(), tree);
                    break;
                case 4:
                case 5:
                    tree = treelib::removeTree(randomName().c_str(), tree);
                    break;
                default:
                    tree = treelib::append(randomName().c_str(), tree);
                    break;
            }
            SCOPED_TRACE("session " + std::to_string(session) + ", step " + std::to_string(step));
            updateChecked(tracker, tree);
        }
        tree = treelib::destroyTree(tree);
        updateChecked(tracker, tree);
    }
}

// One change to a tree of "m", "f", "t", "c", "h", "p", "w" (in that
// order, so in pre-order "m", "f", "c", "h", "t", "p", "w"), and the change
// the tracker must tell.
struct SmallChange {
    const char* what;
    Tree (*change)(Tree);
    std::size_t at;
    std::size_t removed;
    std::string inserted;
};

const SmallChange kSmallChanges[] = {
    {"nothing", [](Tree tree) { return tree; }, 14, 0, ""},
    {"a leaf added in the middle", [](Tree tree) { return treelib::append("i", tree); }, 8, 0, "i\0"s},
    {"a leaf added at the end", [](Tree tree) { return treelib::append("x", tree); }, 14, 0, "x\0"s},
    {"a name already there (other case)", [](Tree tree) { return treelib::append("H", tree); }, 14, 0, ""},
    {"a leaf taken away", [](Tree tree) { return treelib::removeTree("h", tree); }, 6, 2, ""},
    {"the root taken away", [](Tree tree) { return treelib::removeTree("m", tree); }, 0, 8, "h\0f\0c\0"s},
    {"everything taken away", [](Tree tree) { return treelib::destroyTree(tree); }, 0, 14, ""},
};

TEST_F(PreorderChangeTest, TellsNoMoreThanTheChange) {
    for (const SmallChange& small : kSmallChanges) {
        SCOPED_TRACE(small.what);
        Tree tree = treelib::mkEmpty();
        for (const char* name : {"m", "f", "t", "c", "h", "p", "w"}) {
            tree = treelib::append(name, tree);
        }
        PreorderTracker tracker;
        updateChecked(tracker, tree);
        tree = small.change(tree);
        const PreorderChange change = updateChecked(tracker, tree);
        EXPECT_EQ(change.at, small.at);
        EXPECT_EQ(change.removed, small.removed);
        EXPECT_EQ(change.inserted, small.inserted);
        tree = treelib::destroyTree(tree);
    }
}

// Names that begin or end with another's bytes. The common start is of
// whole names, each with its zero byte; the common end is of the new
// tree's last names, whose bytes (zero bytes too) end the kept pre-order.
struct PrefixChange {
    const char* what;
    std::vector<const char*> before;  // appended in this order
    std::vector<const char*> after;
    std::size_t at;
    std::size_t removed;
    std::string inserted;
};

const PrefixChange kPrefixChanges[] = {
    {"a root whose name the new root's begins", {"cxab"}, {"c", "ab"}, 0, 2, "c\0"s},
    {"and back", {"c", "ab"}, {"cxab"}, 0, 5, "cxab\0"s},
    {"a root one byte longer", {"ab"}, {"abc"}, 0, 3, "abc\0"s},
    {"a root one byte shorter", {"abc"}, {"ab"}, 0, 4, "ab\0"s},
    {"a last name one byte longer", {"m", "xa"}, {"m", "a", "xa"}, 2, 0, "a\0"s},
    {"a last name that ends another", {"m", "ab"}, {"m", "b"}, 2, 1, ""},
};

TEST_F(PreorderChangeTest, SharesOnlyWholeNamesAtTheStart) {
    for (const PrefixChange& c : kPrefixChanges) {
        SCOPED_TRACE(c.what);
        const auto build = [](const std::vector<const char*>& names) {
            Tree tree = treelib::mkEmpty();
            for (const char* name : names) {
                tree = treelib::append(name, tree);
            }
            return tree;
        };
        Tree before = build(c.before);
        Tree after = build(c.after);
        PreorderTracker tracker;
        updateChecked(tracker, before);
        const PreorderChange change = updateChecked(tracker, after);
        EXPECT_EQ(change.at, c.at);
        EXPECT_EQ(change.removed, c.removed);
        EXPECT_EQ(change.inserted, c.inserted);
        before = treelib::destroyTree(before);
        after = treelib::destroyTree(after);
    }
}

TEST_F(PreorderChangeTest, StartsFromTheEmptyTreeAndAfterClear) {
    Tree tree = treelib::append("b", treelib::append("a", treelib::mkEmpty()));
    PreorderTracker tracker;
    PreorderChange change = updateChecked(tracker, tree);
    EXPECT_EQ(change.at, 0U);
    EXPECT_EQ(change.removed, 0U);
    EXPECT_EQ(change.inserted, "a\0b\0"s);
    tracker.clear();
    EXPECT_EQ(tracker.preorder(), "");
    change = updateChecked(tracker, tree);
    EXPECT_EQ(change.inserted, "a\0b\0"s);
    tree = treelib::destroyTree(tree);
}

}  // namespace
}  // namespace treeshell
