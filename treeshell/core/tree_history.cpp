#include "treeshell/core/tree_history.h"

#include <cstring>
#include <string_view>
#include <utility>

#include "treelib/counted_memory.h"
#include "treeshell/picture/preorder.h"

namespace treeshell {
namespace {

using treelib::Tree;
using treelib::TreeNode;

// Whether the names of `tree` in pre-order are exactly `names` (as
// preorderNames gives them): the same names, spelt alike, in the same
// shape.
bool hasPreorder(Tree tree, std::string_view names) {
    const bool allMatched = forEachPreorder(tree, [&names](const PreorderStep& step) {
        const TreeNode& node = step.node;
        const std::size_t length = std::strlen(node.name);
        if (names.size() <= length || names.compare(0, length, node.name) != 0 || names[length] != '\0') {
            return false;
        }
        names.remove_prefix(length + 1);
        return true;
    });
    return allMatched && names.empty();
}

}  // namespace

std::string preorderNames(Tree tree) {
    std::string names;
    forEachPreorder(tree, [&names](const PreorderStep& step) {
        names += step.node.name;
        names += '\0';
        return true;
    });
    return names;
}

void TreeHistory::beginStep(std::string_view line) {
    open_.emplace();
    open_->line = line;
    open_->bytes += line.size();
}

std::string_view TreeHistory::newestLine() const {
    return steps_.empty() ? std::string_view() : std::string_view(steps_.back().line);
}

bool TreeHistory::applyNameOperation(treelib::NameTreeOp operation, const char* name, Tree& tree, bool removes) {
    // An operation that only adds changes nothing or adds `name` as a new
    // leaf, which removing it takes back.
    if (!removes) {
        const int blocks = treelib::memcount();
        tree = operation(name, tree);
        if (treelib::memcount() == blocks) {
            return false;
        }
        if (open_) {
            Restore restore;
            restore.remove = name;
            open_->bytes += restore.remove->size() + 1;
            open_->restores.push_back(std::move(restore));
        }
        return true;
    }
    // The place of `name`: the link to its node, or the empty link where it
    // would be appended. The nodes above it stay as they are.
    TreeNode* parent = nullptr;
    bool onTheLeft = false;
    TreeNode* node = tree;
    while (node != nullptr) {
        const int order = treelib::compareIgnoreCase(name, node->name);
        if (order == 0) {
            break;
        }
        parent = node;
        onTheLeft = order < 0;
        node = onTheLeft ? node->left : node->right;
    }
    std::string before = open_ && node != nullptr ? preorderNames(node) : std::string();
    const int blocks = treelib::memcount();
    tree = operation(name, tree);
    if (treelib::memcount() == blocks) {
        return false;
    }
    if (open_) {
        const TreeNode* now = parent == nullptr ? tree : onTheLeft ? parent->left : parent->right;
        Restore restore;
        if (now != nullptr) {
            restore.remove = now->name;
            open_->bytes += restore.remove->size() + 1;
        }
        open_->bytes += before.size();
        restore.names = std::move(before);
        open_->restores.push_back(std::move(restore));
    }
    return true;
}

void TreeHistory::recordWholeTree(Tree tree) {
    if (!open_) {
        return;
    }
    Restore restore;
    restore.wholeTree = true;
    restore.names = preorderNames(tree);
    open_->bytes += restore.names.size();
    open_->restores.push_back(std::move(restore));
}

void TreeHistory::endStep(Tree tree) {
    if (!open_) {
        return;
    }
    Step step = std::move(*open_);
    open_.reset();
    // A change of names shows in memcount; a rebuilt tree may look as it
    // did before, and then it is no change.
    const bool unchanged = step.restores.empty() || (step.restores.size() == 1 && step.restores[0].wholeTree &&
                                                     hasPreorder(tree, step.restores[0].names));
    if (!unchanged) {
        keep(std::move(step));
    }
}

void TreeHistory::cancelStep() { open_.reset(); }

void TreeHistory::keep(Step step) {
    if (step.bytes > kMaxUndoBytes) {
        steps_.clear();
        bytes_ = 0;
        dropped_ = true;
        return;
    }
    bytes_ += step.bytes;
    steps_.push_back(std::move(step));
    while (steps_.size() > kMaxUndoSteps || bytes_ > kMaxUndoBytes) {
        bytes_ -= steps_.front().bytes;
        steps_.pop_front();
        dropped_ = true;
    }
}

bool TreeHistory::undo(Tree& tree) {
    open_.reset();
    if (steps_.empty()) {
        return false;
    }
    const Step step = std::move(steps_.back());
    steps_.pop_back();
    bytes_ -= step.bytes;
    for (auto restore = step.restores.rbegin(); restore != step.restores.rend(); ++restore) {
        if (restore->wholeTree) {
            tree = treelib::destroyTree(tree);
        } else if (restore->remove) {
            tree = treelib::removePartTree(restore->remove->c_str(), tree);
        }
        // The names fall into the one empty place the part left, in
        // pre-order: the library hangs them there in linear time.
        tree = treelib::appendNames(restore->names.data(), restore->names.size(), tree);
    }
    return true;
}

}  // namespace treeshell
