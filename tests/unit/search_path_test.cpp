// forEachOnSearchPath: the nodes a search compares, against the path a
// model of the insertion order predicts, and its agreement with isIn, ord
// and storedName.
#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "counted_memory_test.h"
#include "tree_model.h"
#include "tree_shapes.h"
#include "treelib/tree.h"

namespace treelib_test {
namespace {

using namespace treelib;

// One call of the visitor: the name it was given and the comparison.
using Compared = std::pair<const char*, int>;

std::vector<Compared> searchPath(const char* name, Tree tree) {
    std::vector<Compared> path;
    forEachOnSearchPath(name, tree,
                        [&path](const char* nodeName, int comparison) { path.emplace_back(nodeName, comparison); });
    return path;
}

// A tree of appends and, beside it, when each stored name came first: with
// no rebalancing, that is all that decides the path of a search.
class InsertionModel {
public:
    void append(const std::string& name) {
        if (stored_.insert(name).second) {
            arrival_.emplace(name, arrival_.size());
        }
    }

    // The path a search for `name` takes, worked out from the arrivals: a
    // name v is compared exactly when it came before every other stored
    // name between v and `name` (both included), and the path goes down in
    // the order of arrival. Each with the sign of name against v.
    [[nodiscard]] std::vector<std::pair<std::string, int>> path(const std::string& name) const {
        const FoldedLess less;
        std::map<std::size_t, std::pair<std::string, int>> byArrival;
        for (const std::string& candidate : stored_) {
            const bool nameFirst = less(name, candidate);
            const std::string& low = nameFirst ? name : candidate;
            const std::string& high = nameFirst ? candidate : name;
            bool first = true;
            for (auto other = stored_.lower_bound(low); other != stored_.end() && !less(high, *other); ++other) {
                first = first && arrival_.at(*other) >= arrival_.at(candidate);
            }
            if (first) {
                const int sign = nameFirst ? -1 : (less(candidate, name) ? 1 : 0);
                byArrival.emplace(arrival_.at(candidate), std::make_pair(candidate, sign));
            }
        }
        std::vector<std::pair<std::string, int>> path;
        path.reserve(byArrival.size());
        for (const auto& [arrival, compared] : byArrival) {
            path.push_back(compared);
        }
        return path;
    }

private:
    std::set<std::string, FoldedLess> stored_;
    std::map<std::string, std::size_t, FoldedLess> arrival_;
};

using SearchPathTest = CountedMemoryTest;

TEST_F(SearchPathTest, FollowsTheModelsPathAndAgreesWithTheQueries) {
    std::mt19937 random(22);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same cases every run
    for (int round = 0; round < 40; ++round) {
        Tree tree = mkEmpty();
        InsertionModel model;
        const int size = static_cast<int>(random() % 60);
        for (int i = 0; i < size; ++i) {
            const std::string name = treelib_test::mixedCaseName(random);
            tree = append(name.c_str(), tree);
            model.append(name);
        }
        for (int query = 0; query < 30; ++query) {
            std::string name = treelib_test::mixedCaseName(random);
            if (query % 3 == 0 && storedName(name.c_str(), tree) != nullptr) {
                // A present name in another spelling: flip the case of every letter.
                for (char& c : name) {
                    c = static_cast<char>(c ^ 0x20);
                }
            }
            const std::vector<Compared> path = searchPath(name.c_str(), tree);
            const auto expected = model.path(name);
            ASSERT_EQ(path.size(), expected.size()) << "search for " << name << " in round " << round;
            for (std::size_t i = 0; i < path.size(); ++i) {
                EXPECT_EQ(path[i].first, expected[i].first) << "step " << i << " of the search for " << name;
                EXPECT_EQ(path[i].second, expected[i].second) << "step " << i << " of the search for " << name;
            }
            const bool found = !path.empty() && path.back().second == 0;
            EXPECT_EQ(found, isIn(name.c_str(), tree) == 1) << name;
            EXPECT_EQ(found ? static_cast<int>(path.size()) : 0, ord(name.c_str(), tree)) << name;
            // The name given is the node's own: a found name is storedName's pointer.
            EXPECT_EQ(found ? path.back().first : nullptr, storedName(name.c_str(), tree)) << name;
        }
        tree = destroyTree(tree);
    }
}

TEST_F(SearchPathTest, NoCallForANullNameOrTheEmptyTree) {
    Tree tree = build({"m", "c", "t"});
    EXPECT_TRUE(searchPath(nullptr, tree).empty());
    EXPECT_TRUE(searchPath("m", mkEmpty()).empty());
    tree = destroyTree(tree);
}

TEST_F(SearchPathTest, TheContextReachesTheVisitor) {
    Tree tree = build({"m", "c", "t"});
    int calls = 0;
    forEachOnSearchPath(
        "d", tree, [](const char* /*nodeName*/, int /*comparison*/, void* context) { ++*static_cast<int*>(context); },
        &calls);
    EXPECT_EQ(calls, 2);
    tree = destroyTree(tree);
}

}  // namespace
}  // namespace treelib_test
