// The command "walk" on random trees: pre-order prints what save writes,
// in-order the chain that sortToRight builds, post-order and level order
// what walks of the links worked out here give; each visit told as a step
// with the level ord gives and its place; the empty tree and a walk longer
// than the steps told one by one; memcount as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "memory_stream.h"
#include "treelib/counted_memory.h"
#include "treelib/tree.h"
#include "treeshell/core/command_steps.h"
#include "treeshell/core/interpreter.h"
#include "treeshell/core/tree_history.h"

namespace treeshell {
namespace {

using treelib::Tree;
using treelib::TreeNode;

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// What save writes for `tree`: its names in pre-order, one a line.
std::vector<std::string> savedNames(Tree tree) {
    std::string names = preorderNames(tree);
    std::replace(names.begin(), names.end(), '\0', '\n');
    return linesOf(names);
}

// The chain that sortToRight makes of a copy of `tree`, from the root down
// its right links.
std::vector<std::string> rightChainOf(Tree tree) {
    const std::string names = preorderNames(tree);
    Tree chain = treelib::sortToRight(treelib::appendNames(names.data(), names.size(), treelib::mkEmpty()));
    std::vector<std::string> lines;
    for (const TreeNode* node = chain; node != nullptr; node = node->right) {
        EXPECT_EQ(node->left, nullptr);
        lines.emplace_back(node->name);
    }
    chain = treelib::destroyTree(chain);
    return lines;
}

void postorderOf(const TreeNode* node, std::vector<std::string>& names) {
    if (node != nullptr) {
        postorderOf(node->left, names);
        postorderOf(node->right, names);
        names.emplace_back(node->name);
    }
}

std::vector<std::string> postorderOf(Tree tree) {
    std::vector<std::string> names;
    postorderOf(tree, names);
    return names;
}

std::vector<std::string> levelOrderOf(Tree tree) {
    std::vector<std::string> names;
    std::vector<const TreeNode*> level;
    if (tree != nullptr) {
        level.push_back(tree);
    }
    while (!level.empty()) {
        std::vector<const TreeNode*> next;
        for (const TreeNode* node : level) {
            names.emplace_back(node->name);
            for (const TreeNode* child : {node->left, node->right}) {
                if (child != nullptr) {
                    next.push_back(child);
                }
            }
        }
        level = std::move(next);
    }
    return names;
}

// Each order, the line that walks it, the step kind of its visits, and
// what it must print, worked out without the library's walks.
struct OrderCase {
    const char* line;
    StepKind visit;
    std::vector<std::string> (*expected)(Tree tree);
};

const std::vector<OrderCase> kOrders{
    {"walk inorder", StepKind::kWalkInOrderVisit, &rightChainOf},
    {"walk preorder", StepKind::kWalkPreorderVisit, &savedNames},
    {"walk postorder", StepKind::kWalkPostorderVisit, &postorderOf},
    {"walk levelorder", StepKind::kWalkLevelOrderVisit, &levelOrderOf},
};

// An interpreter that keeps its steps, writing to `out`.
InterpreterOptions keeping(std::FILE* out) {
    return InterpreterOptions{.drawAfterChanges = false, .out = out, .keepSteps = true};
}

TEST(WalkCommand, RandomTreesPrintEachOrderAndTellEachVisit) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (int round = 0; round < 40; ++round) {
        treelib_test::MemoryStream out;
        Interpreter interpreter(keeping(out.file()));
        std::string append = "append";
        for (int i = static_cast<int>(random() % 60) + 1; i > 0; --i) {
            append += " n" + std::to_string(random() % 100);
        }
        ASSERT_EQ(interpreter.interpretLine(append).kind, LineOutcome::Kind::Done);
        const Tree tree = interpreter.tree();
        const int blocks = treelib::memcount();
        for (const OrderCase& order : kOrders) {
            SCOPED_TRACE(append + " | " + order.line);
            const std::size_t before = out.text().size();
            ASSERT_EQ(interpreter.interpretLine(order.line).kind, LineOutcome::Kind::Done);
            EXPECT_EQ(treelib::memcount(), blocks);
            EXPECT_EQ(interpreter.tree(), tree);
            const std::vector<std::string> printed = linesOf(out.text().substr(before));
            EXPECT_EQ(printed, order.expected(tree));
            const std::vector<StepGroup>& groups = interpreter.lastSteps();
            ASSERT_EQ(groups.size(), 1U);
            const std::vector<CommandStep>& steps = groups[0].steps;
            ASSERT_EQ(steps.size(), printed.size());
            for (std::size_t at = 0; at < steps.size(); ++at) {
                const std::string& name = printed[at];
                EXPECT_EQ(steps[at].kind, order.visit);
                EXPECT_EQ(steps[at].names, std::vector<std::string>{name});
                EXPECT_EQ(steps[at].arguments,
                          (std::vector<std::string>{name, std::to_string(treelib::ord(name.c_str(), tree)),
                                                    std::to_string(at + 1)}));
            }
        }
    }
}

TEST(WalkCommand, TheEmptyTreePrintsNothingAndTellsOneStep) {
    for (const OrderCase& order : kOrders) {
        treelib_test::MemoryStream out;
        Interpreter interpreter(keeping(out.file()));
        ASSERT_EQ(interpreter.interpretLine(order.line).kind, LineOutcome::Kind::Done);
        EXPECT_EQ(out.text(), "");
        const std::vector<StepGroup>& groups = interpreter.lastSteps();
        ASSERT_EQ(groups.size(), 1U);
        ASSERT_EQ(groups[0].steps.size(), 1U);
        EXPECT_EQ(groups[0].steps[0].kind, StepKind::kWalkEmpty);
        EXPECT_EQ(groups[0].steps[0].arguments, std::vector<std::string>{std::string(order.line).substr(5)});
    }
}

// Past kMostWalkNamesTold names the visits are told up to it, then one
// step counts the rest and names the last; every name is still printed.
TEST(WalkCommand, ALongWalkTellsItsFirstNamesAndCountsTheRest) {
    treelib_test::MemoryStream out;
    Interpreter interpreter(keeping(out.file()));
    const std::size_t names = kMostWalkNamesTold + 234;
    // Distinct names in a scrambled order (7919 is prime to their number),
    // a hundred a line.
    for (std::size_t at = 0; at < names;) {
        std::string line = "append";
        for (std::size_t end = std::min(names, at + 100); at < end; ++at) {
            line += " x" + std::to_string(100000 + (at * 7919) % names);
        }
        ASSERT_EQ(interpreter.interpretLine(line).kind, LineOutcome::Kind::Done);
    }
    for (const OrderCase& order : kOrders) {
        SCOPED_TRACE(order.line);
        const std::size_t before = out.text().size();
        ASSERT_EQ(interpreter.interpretLine(order.line).kind, LineOutcome::Kind::Done);
        const std::vector<std::string> printed = linesOf(out.text().substr(before));
        ASSERT_EQ(printed.size(), names);
        const std::vector<CommandStep>& steps = interpreter.lastSteps().at(0).steps;
        ASSERT_EQ(steps.size(), kMostWalkNamesTold + 1);
        EXPECT_EQ(steps[kMostWalkNamesTold - 1].kind, order.visit);
        EXPECT_EQ(steps[kMostWalkNamesTold - 1].names, std::vector<std::string>{printed[kMostWalkNamesTold - 1]});
        EXPECT_EQ(steps.back().kind, StepKind::kWalkMore);
        EXPECT_EQ(steps.back().arguments, (std::vector<std::string>{"234", printed.back()}));
    }
}

}  // namespace
}  // namespace treeshell
