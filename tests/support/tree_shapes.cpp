/*
 * Random trees grow through append, while the chains are linked by hand from mkOne nodes, so their
 * order rests entirely on chainName and on the sequence in which positions are used. The two walks
 * only read the tree and keep unfinished nodes in a vector, so depth costs no call stack.
 */
#include "tree_shapes.h"

#include <random>
#include <string>

namespace treelib_test {

treelib::Tree randomTree(unsigned seed, int size) {
    std::mt19937 random(seed);
    treelib::Tree tree = treelib::mkEmpty();
    for (int i = 0; i < size; ++i) {
        tree = treelib::append(std::to_string(random()).c_str(), tree);
    }
    return tree;
}

treelib::Tree randomDenseTree(unsigned seed, int size) {
    std::mt19937 random(seed);
    treelib::Tree tree = treelib::mkEmpty();
    for (int i = 0; i < size; ++i) {
        // With size 10 the names run from "0" to "40" and sort as text, "10" before "9".
        tree = treelib::append(std::to_string(random() % (4U * static_cast<unsigned>(size) + 1U)).c_str(), tree);
    }
    return tree;
}

// cppcheck-suppress constParameter ; drawing from the engine changes it
std::string mixedCaseName(std::mt19937& random) {
    static constexpr char kLetters[] = "aBcDeFgh";
    std::string name(1 + random() % 3, ' ');
    for (char& c : name) {
        // The array's size counts its closing NUL; without the - 1 a NUL could land in the name.
        c = kLetters[random() % (sizeof kLetters - 1)];
    }
    return name;
}

std::string chainName(int i) { return std::to_string(1000000 + i); }

treelib::Tree rightChain(int length) {
    treelib::Tree tree = treelib::mkEmpty();
    // Holds the address of the empty link to fill next, starting at the root, so the first node
    // needs no special case.
    treelib::Tree* end = &tree;
    for (int i = 0; i < length; ++i) {
        *end = treelib::mkOne(chainName(i).c_str());
        end = &(*end)->right;
    }
    return tree;
}

treelib::Tree leftChain(int length) {
    treelib::Tree tree = treelib::mkEmpty();
    treelib::Tree* end = &tree;
    for (int i = length - 1; i >= 0; --i) {
        *end = treelib::mkOne(chainName(i).c_str());
        end = &(*end)->left;
    }
    return tree;
}

treelib::Tree zigzagChain(int length) {
    int low = 0;
    int high = length - 1;
    treelib::Tree tree = treelib::mkEmpty();
    treelib::Tree* end = &tree;
    for (int i = 0; i < length; ++i) {
        // Length 4 takes positions 3, 0, 2, 1: each new node lies between the two before it, which
        // keeps the search order.
        const bool fromTop = i % 2 == 0;
        *end = treelib::mkOne(chainName(fromTop ? high-- : low++).c_str());
        end = fromTop ? &(*end)->left : &(*end)->right;
    }
    return tree;
}

std::vector<const treelib::TreeNode*> inOrderNodes(treelib::Tree tree) {
    std::vector<const treelib::TreeNode*> nodes;
    std::vector<const treelib::TreeNode*> pending;
    const treelib::TreeNode* node = tree;
    while (node != nullptr || !pending.empty()) {
        for (; node != nullptr; node = node->left) {
            pending.push_back(node);
        }
        node = pending.back();
        pending.pop_back();
        nodes.push_back(node);
        node = node->right;
    }
    return nodes;
}

Links linksOf(treelib::Tree tree) {
    Links links;
    std::vector<const treelib::TreeNode*> pending;
    if (tree != nullptr) {
        pending.push_back(tree);
    }
    while (!pending.empty()) {
        const treelib::TreeNode* const node = pending.back();
        pending.pop_back();
        links.emplace_back(node, node->left, node->right);
        // The right child is pushed first so that the left one is popped first.
        for (const treelib::TreeNode* child : {node->right, node->left}) {
            if (child != nullptr) {
                pending.push_back(child);
            }
        }
    }
    return links;
}

}  // namespace treelib_test
