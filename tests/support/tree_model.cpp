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

// The shape of the tree, unambiguous whatever bytes the names hold: each
// node as "(" length ":" name left right ")", an empty subtree as ".". The
// subtree at `cut` (if any) is shown as empty.
void appendExactShape(const TreeNode* node, const TreeNode* cut, std::string& shape) {
    if (node == nullptr || node == cut) {
        shape += '.';
        return;
    }
    shape += '(';
    shape += std::to_string(std::char_traits<char>::length(node->name));
    shape += ':';
    shape += node->name;
    appendExactShape(node->left, cut, shape);
    appendExactShape(node->right, cut, shape);
    shape += ')';
}

std::string exactShape(const TreeNode* tree, const TreeNode* cut = nullptr) {
    std::string shape;
    appendExactShape(tree, cut, shape);
    return shape;
}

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
    const std::string before = exactShape(tree_);
    std::string expectedShape = before;  // for the steps that must keep the shape
    bool keepsShape = true;
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    switch (step) {
        case Step::Append: {
            const Tree root = tree_;
            const bool inserts = name != nullptr && model_.insert(name).second;
            keepsShape = !inserts;
            tree_ = treelib::append(name, tree_);
            if (root != nullptr && tree_ != root) {
                return ::testing::AssertionFailure() << "append moved the root of a non-empty tree";
            }
            break;
        }
        case Step::RemoveTree:
            keepsShape = name == nullptr || model_.erase(name) == 0;
            tree_ = treelib::removeTree(name, tree_);
            break;
        case Step::RemovePartTree:
            if (name != nullptr) {
                if (const TreeNode* cut = findByModelOrder(tree_, name)) {
                    expectedShape = exactShape(tree_, cut);
                    eraseSubtree(cut, model_);
                }
            }
            tree_ = treelib::removePartTree(name, tree_);
            break;
        case Step::SortToRight:
            keepsShape = false;
            tree_ = treelib::sortToRight(tree_);
            result = isRightChain(tree_);
            break;
        case Step::SortToLeft:
            keepsShape = false;
            tree_ = treelib::sortToLeft(tree_);
            result = isLeftChain(tree_);
            break;
        case Step::SortToBalance:
            keepsShape = false;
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
    if (keepsShape) {
        const std::string after = exactShape(tree_);
        if (after != expectedShape) {
            return ::testing::AssertionFailure() << stepName(step) << " left the shape " << shapeOf(tree_)
                                                 << " (exactly " << after << "), expected " << expectedShape;
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace treelib_test
