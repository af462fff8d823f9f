/*
 * Checks trees and describes their form without changing them. The basic verifyTree derives from
 * memcount how many nodes there may be and uses that number to bound its walk; the overload with
 * expected names runs it first and compares the order only on a sound tree. The other walks have
 * no such bound and rely on a tree without cycles. Except for shapeOf, which recurses, they keep
 * their pending nodes on the heap or follow a single chain, so depth costs no call stack.
 */
#include "tree_checker.h"

#include <algorithm>
#include <initializer_list>
#include <unordered_map>
#include <utility>

#include "treelib/counted_memory.h"

namespace treelib_test {
namespace {

using treelib::Tree;
using treelib::TreeNode;

// A node still to visit, with the exclusive bounds its ancestors set (null
// for no bound) and its depth.
struct Pending {
    const TreeNode* node;
    // Both bounds borrow the name of an ancestor node, so they hold as long as the tree is not
    // changed during the walk.
    const char* lower;
    const char* upper;
    int depth;
};

}  // namespace

::testing::AssertionResult verifyTree(Tree tree, int baseline) {
    // Each node accounts for two counted blocks: baseline + 6 allows exactly 3 nodes, while
    // baseline + 5 cannot belong to a whole tree.
    const int blocks = treelib::memcount() - baseline;
    if (blocks < 0 || blocks % 2 != 0) {
        return ::testing::AssertionFailure() << "memcount is baseline + " << blocks << ", not an even count";
    }
    const int maxNodes = blocks / 2;
    int nodes = 0;
    std::vector<Pending> stack;
    if (tree != nullptr) {
        stack.push_back({tree, nullptr, nullptr, 1});
    }
    while (!stack.empty()) {
        // Copied rather than referenced, because the pop and the pushes below would invalidate a
        // reference into the stack.
        const Pending item = stack.back();
        stack.pop_back();
        // This limit is what ends the walk on a cycle. With 2 nodes accounted for, a link back to
        // the root fails at the third visit.
        if (++nodes > maxNodes) {
            return ::testing::AssertionFailure() << "walk passes more than the " << maxNodes
                                                 << " nodes memcount accounts for: a cycle, a shared node "
                                                 << "or an uncounted node";
        }
        const char* name = item.node->name;
        if (name == nullptr) {
            return ::testing::AssertionFailure() << "node at depth " << item.depth << " has no name";
        }
        // Equality fails as well, so two names that differ only in case are reported as misplaced.
        if (item.lower != nullptr && treelib::compareIgnoreCase(item.lower, name) >= 0) {
            return ::testing::AssertionFailure()
                   << "\"" << name << "\" at depth " << item.depth << " is not after \"" << item.lower << "\"";
        }
        if (item.upper != nullptr && treelib::compareIgnoreCase(name, item.upper) >= 0) {
            return ::testing::AssertionFailure()
                   << "\"" << name << "\" at depth " << item.depth << " is not before \"" << item.upper << "\"";
        }
        // A child takes its parent's name as one bound and inherits the other. Under root "M" with
        // left child "F", the right child of "F" must lie between "F" and "M". The right side is
        // pushed first so that the left is visited first.
        if (item.node->right != nullptr) {
            stack.push_back({item.node->right, name, item.upper, item.depth + 1});
        }
        if (item.node->left != nullptr) {
            stack.push_back({item.node->left, item.lower, name, item.depth + 1});
        }
    }
    // Too many nodes already failed inside the loop, so a difference here means counted blocks
    // that the walk did not reach, such as a subtree that was unlinked but not freed.
    if (nodes != maxNodes) {
        return ::testing::AssertionFailure() << "tree has " << nodes << " nodes but memcount accounts for " << maxNodes;
    }
    // card runs last, on a tree already known to have no cycle.
    const int counted = treelib::card(nullptr, tree);
    if (counted != nodes) {
        return ::testing::AssertionFailure() << "card says " << counted << " but the tree has " << nodes << " nodes";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult verifyTree(Tree tree, int baseline, const std::vector<std::string>& expected) {
    ::testing::AssertionResult structure = verifyTree(tree, baseline);
    // Must come before namesInOrder, which would not end on a cycle and needs every name to be
    // non-null.
    if (!structure) {
        return structure;
    }
    const std::vector<std::string> actual = namesInOrder(tree);
    if (actual != expected) {
        ::testing::AssertionResult failure = ::testing::AssertionFailure();
        failure << "names in order differ:\n  actual:  ";
        for (const std::string& name : actual) {
            failure << '"' << name << "\" ";
        }
        failure << "\n  expected:";
        for (const std::string& name : expected) {
            failure << " \"" << name << '"';
        }
        return failure;
    }
    return ::testing::AssertionSuccess();
}

std::vector<std::string> namesInOrder(Tree tree) {
    std::vector<std::string> names;
    std::vector<const TreeNode*> stack;
    const TreeNode* node = tree;
    while (node != nullptr || !stack.empty()) {
        // Goes down the left links and stacks the nodes passed, so the top is the next name in
        // order. For "Hallo(Berok(bemla,-),Lotrix)" it stacks Hallo, Berok and bemla, then emits
        // bemla, Berok, Hallo and, after the step to the right, Lotrix.
        while (node != nullptr) {
            stack.push_back(node);
            node = node->left;
        }
        node = stack.back();
        stack.pop_back();
        names.emplace_back(node->name);
        node = node->right;
    }
    return names;
}

std::string shapeOf(Tree tree) {
    if (tree == nullptr) {
        return "-";
    }
    std::string shape = tree->name;
    // A node with one child still shows both sides, with "-" for the empty one, so left and right
    // stay distinguishable.
    if (tree->left != nullptr || tree->right != nullptr) {
        shape += "(" + shapeOf(tree->left) + "," + shapeOf(tree->right) + ")";
    }
    return shape;
}

int heightOf(Tree tree) {
    int height = 0;
    std::vector<std::pair<const TreeNode*, int>> stack;
    if (tree != nullptr) {
        stack.emplace_back(tree, 1);
    }
    while (!stack.empty()) {
        const auto [node, depth] = stack.back();
        stack.pop_back();
        // The root counts as depth 1, so an empty tree, which never gets here, keeps height 0.
        height = std::max(height, depth);
        for (const TreeNode* child : {node->left, node->right}) {
            if (child != nullptr) {
                stack.emplace_back(child, depth + 1);
            }
        }
    }
    return height;
}

namespace {

::testing::AssertionResult isChain(Tree tree, bool alongRight) {
    // Counts from 1 and serves the failure message alone. An empty tree passes as a chain in both
    // directions.
    int position = 1;
    for (const TreeNode* node = tree; node != nullptr; node = alongRight ? node->right : node->left, ++position) {
        if ((alongRight ? node->left : node->right) != nullptr) {
            return ::testing::AssertionFailure()
                   << "node " << position << " (\"" << node->name << "\") of the " << (alongRight ? "right" : "left")
                   << " chain has a " << (alongRight ? "left" : "right") << " child";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

::testing::AssertionResult isRightChain(Tree tree) { return isChain(tree, true); }

::testing::AssertionResult isLeftChain(Tree tree) { return isChain(tree, false); }

::testing::AssertionResult hasUpperMiddleShape(Tree tree) {
    // Post-order with an explicit stack: a node is sized once both of its
    // subtrees are.
    std::unordered_map<const TreeNode*, int> size{{nullptr, 0}};
    // The flag tells whether the children have been handled. A node goes back with true beneath
    // its children, so it surfaces again after both subtrees have their sizes.
    std::vector<std::pair<const TreeNode*, bool>> stack;
    if (tree != nullptr) {
        stack.emplace_back(tree, false);
    }
    while (!stack.empty()) {
        const auto [node, childrenDone] = stack.back();
        stack.pop_back();
        if (!childrenDone) {
            stack.emplace_back(node, true);
            for (const TreeNode* child : {node->left, node->right}) {
                if (child != nullptr) {
                    stack.emplace_back(child, false);
                }
            }
            continue;
        }
        // A missing child finds the entry for nullptr, which is 0; a real child was sized earlier,
        // so at() finds it.
        const int left = size.at(node->left);
        const int right = size.at(node->right);
        const int total = left + right + 1;
        // Integer division gives the left side the extra node: 4 nodes split into 2 left and 1
        // right, 5 nodes into 2 and 2.
        if (left != total / 2) {
            return ::testing::AssertionFailure() << "subtree of \"" << node->name << "\" with " << total
                                                 << " nodes has " << left << " on its left, not " << total / 2;
        }
        size[node] = total;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace treelib_test
