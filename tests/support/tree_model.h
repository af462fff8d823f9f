// A tree run beside a std::set of the same names, for differential tests
// and the fuzz target: every step is applied to both and the two are
// compared afterwards.
#ifndef TESTS_SUPPORT_TREE_MODEL_H
#define TESTS_SUPPORT_TREE_MODEL_H

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "treelib/tree.h"

namespace treelib_test {

// The library's order, written independently of it: 'A'..'Z' fold to
// 'a'..'z', every other byte compares as unsigned, a prefix sorts first.
struct FoldedLess {
    bool operator()(const std::string& a, const std::string& b) const;
};

// One operation of the library, as a step of a differential run.
enum class Step { Append, RemoveTree, RemovePartTree, SortToRight, SortToLeft, SortToBalance, IsIn, Ord, Card };
inline constexpr int kStepKinds = 9;

// The operation's name, for failure messages.
const char* stepName(Step step);

// A tree and its model. Starts empty; the destructor destroys the tree.
class ModelledTree {
public:
    ModelledTree();
    ~ModelledTree();
    ModelledTree(const ModelledTree&) = delete;
    ModelledTree& operator=(const ModelledTree&) = delete;

    // Applies `step` with `name` (null allowed; ignored by the steps that
    // take no name) to the tree and to the model, then checks the tree
    // with verifyTree against the model, the result of a query against
    // the model, the shape a reordering must leave, the exact shape a
    // removal must leave (worked out from the tree before it), and that a
    // step that must not change the tree left its shape alone.
    ::testing::AssertionResult apply(Step step, const char* name);

    [[nodiscard]] treelib::Tree tree() const { return tree_; }
    [[nodiscard]] const std::set<std::string, FoldedLess>& model() const { return model_; }

private:
    treelib::Tree tree_;
    std::set<std::string, FoldedLess> model_;
    int baseline_;
};

}  // namespace treelib_test

#endif  // TESTS_SUPPORT_TREE_MODEL_H
