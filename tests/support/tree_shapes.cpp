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

}  // namespace treelib_test
