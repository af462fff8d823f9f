#include "tree_model.h"

#include <algorithm>
#include <string>
#include <vector>

#include "tree_checker.h"
#include "treelib/counted_memory.h"

namespace treelib_test {
namespace {

using treelib::Tree;
using treelib::TreeNode;

unsigned char folded(char byte) {
    const auto value = static_cast<unsigned char>(byte);
    return (value >= 'A' && value <= 'Z') ? static_cast<unsigned char>(value + ('a' - 'A')) : value;
}

// The node whose name equals `name` in the order, found along the search
// path with the model's order, or null.
const TreeNode* findByModelOrder(Tree tree, const std::string& name) {
    const FoldedLess less;
    const TreeNode* node = tree;
    while (node != nullptr) {
        if (less(name, node->name)) {
            node = node->left;
        } else if (less(node->name, name)) {
            node = node->right;
        } else {
            return node;
        }
    }
    return nullptr;
}

// The level of the node equal to `name`, found by looking at every node
// (the library finds it along the search path; both must agree).
int levelBySearchingAll(const TreeNode* node, const std::string& name, int level) {
    if (node == nullptr) {
        return 0;
    }
    const FoldedLess less;
    if (!less(name, node->name) && !less(node->name, name)) {
        return level;
    }
    const int left = levelBySearchingAll(node->left, name, level + 1);
    return left > 0 ? left : levelBySearchingAll(node->right, name, level + 1);
}

// Writes the shape of a tree, unambiguous whatever bytes the names hold:
// each node as "(" length ":" name left right ")", an empty subtree as ".".
// It can also write the shape the tree must have after a removal: with
// `cut` set, that node's subtree shows as empty (removePartTree); with
// `removed` set, that node goes as removeTree takes it out. A node with at
// most one child gives its place to that child (a leaf to the empty
// tree); one with two children takes over the name of its predecessor,
// the greatest node on its left, and the predecessor's place goes to the
// predecessor's left subtree.
class ShapeWriter {
public:
    // The shape as it is.
    ShapeWriter() = default;

    // The shape without the subtree at `cut` (if not null), or without the
    // node `removed` (if not null).
    ShapeWriter(const TreeNode* cut, const TreeNode* removed) : cut_(cut), removed_(removed) {
        if (removed != nullptr && removed->left != nullptr && removed->right != nullptr) {
            predecessor_ = removed->left;
            while (predecessor_->right != nullptr) {
                predecessor_ = predecessor_->right;
            }
        }
    }

    [[nodiscard]] std::string shapeOf(const TreeNode* tree) const {
        std::string shape;
        append(tree, shape);
        return shape;
    }

private:
    void append(const TreeNode* node, std::string& shape) const {
        if (node == nullptr || node == cut_) {
            shape += '.';
            return;
        }
        if (node == predecessor_) {
            append(node->left, shape);
            return;
        }
        if (node == removed_ && predecessor_ == nullptr) {
            append(node->left != nullptr ? node->left : node->right, shape);
            return;
        }
        const char* const name = node == removed_ ? predecessor_->name : node->name;
        shape += '(';
        shape += std::to_string(std::char_traits<char>::length(name));
        shape += ':';
        shape += name;
        append(node->left, shape);
        append(node->right, shape);
        shape += ')';
    }

    const TreeNode* cut_ = nullptr;          // shown as an empty subtree
    const TreeNode* removed_ = nullptr;      // taken out as removeTree does it
    const TreeNode* predecessor_ = nullptr;  // its predecessor, when it has two children
};

std::string exactShape(const TreeNode* tree) { return ShapeWriter().shapeOf(tree); }

void eraseSubtree(const TreeNode* node, std::set<std::string, FoldedLess>& model) {
    std::vector<const TreeNode*> stack{node};
    while (!stack.empty()) {
        const TreeNode* next = stack.back();
        stack.pop_back();
        if (next != nullptr) {
            model.erase(next->name);
            stack.push_back(next->left);
            stack.push_back(next->right);
        }
    }
}

::testing::AssertionResult expectValue(const char* what, int actual, int expected) {
    if (actual == expected) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << what << " returned " << actual << ", the model says " << expected;
}

}  // namespace

bool FoldedLess::operator()(const std::string& a, const std::string& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return folded(x) < folded(y); });
}

const char* stepName(Step step) {
    switch (step) {
        case Step::Append:
            return "append";
        case Step::RemoveTree:
            return "removeTree";
        case Step::RemovePartTree:
            return "removePartTree";
        case Step::SortToRight:
            return "sortToRight";
        case Step::SortToLeft:
            return "sortToLeft";
        case Step::SortToBalance:
            return "sortToBalance";
        case Step::IsIn:
            return "isIn";
        case Step::Ord:
            return "ord";
        case Step::Card:
            return "card";
    }
    return "?";
}

ModelledTree::ModelledTree() : tree_(treelib::mkEmpty()), baseline_(treelib::memcount()) {}

ModelledTree::~ModelledTree() { tree_ = treelib::destroyTree(tree_); }

::testing::AssertionResult ModelledTree::apply(Step step, const char* name) {
    // The shape the tree must have afterwards, where the model knows it:
    // the one it has, unless the step inserts, reorders or removes.
    std::string expectedShape = exactShape(tree_);
    bool shapeKnown = true;
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    switch (step) {
        case Step::Append: {
            const Tree root = tree_;
            const bool inserts = name != nullptr && model_.insert(name).second;
            shapeKnown = !inserts;
            tree_ = treelib::append(name, tree_);
            if (root != nullptr && tree_ != root) {
                return ::testing::AssertionFailure() << "append moved the root of a non-empty tree";
            }
            break;
        }
        case Step::RemoveTree:
            if (name != nullptr) {
                if (const TreeNode* removed = findByModelOrder(tree_, name)) {
                    expectedShape = ShapeWriter(nullptr, removed).shapeOf(tree_);
                    model_.erase(name);
                }
            }
            tree_ = treelib::removeTree(name, tree_);
            break;
        case Step::RemovePartTree:
            if (name != nullptr) {
                if (const TreeNode* cut = findByModelOrder(tree_, name)) {
                    expectedShape = ShapeWriter(cut, nullptr).shapeOf(tree_);
                    eraseSubtree(cut, model_);
                }
            }
            tree_ = treelib::removePartTree(name, tree_);
            break;
        case Step::SortToRight:
            shapeKnown = false;
            tree_ = treelib::sortToRight(tree_);
            result = isRightChain(tree_);
            break;
        case Step::SortToLeft:
            shapeKnown = false;
            tree_ = treelib::sortToLeft(tree_);
            result = isLeftChain(tree_);
            break;
        case Step::SortToBalance:
            shapeKnown = false;
            tree_ = treelib::sortToBalance(tree_);
            result = hasUpperMiddleShape(tree_);
            break;
        case Step::IsIn:
            result =
                expectValue("isIn", treelib::isIn(name, tree_), (name != nullptr && model_.count(name) != 0) ? 1 : 0);
            break;
        case Step::Ord:
            result = expectValue("ord", treelib::ord(name, tree_),
                                 name != nullptr ? levelBySearchingAll(tree_, name, 1) : 0);
            break;
        case Step::Card:
            result = expectValue("card", treelib::card(nullptr, tree_), static_cast<int>(model_.size()));
            break;
    }
    if (!result) {
        return result;
    }
    const std::vector<std::string> expected(model_.begin(), model_.end());
    if (::testing::AssertionResult structure = verifyTree(tree_, baseline_, expected); !structure) {
        return structure;
    }
    if (shapeKnown) {
        const std::string after = exactShape(tree_);
        if (after != expectedShape) {
            return ::testing::AssertionFailure() << stepName(step) << " left the shape " << shapeOf(tree_)
                                                 << " (exactly " << after << "), expected " << expectedShape;
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace treelib_test
