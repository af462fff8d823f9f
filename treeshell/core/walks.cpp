/*
 * Translates between walk orders and their typed words, and collects a tree's nodes in a chosen
 * order. Exact and nearest-word lookup both go through kOrders and walkWord, so they share one
 * vocabulary. walkOf gathers what the library's visitors report into one vector.
 */
#include "treeshell/core/walks.h"

#include <array>
#include <cstddef>

#include "treeshell/core/edit_distance.h"
#include "treeshell/core/suggestions.h"

namespace treeshell {
namespace {

constexpr std::array kOrders{WalkOrder::kInOrder, WalkOrder::kPreorder, WalkOrder::kPostorder, WalkOrder::kLevelOrder};
// Indexed by the enumerator's value, so the words must keep WalkOrder's order: kLevelOrder, value
// 3, picks "levelorder".
constexpr std::array<std::string_view, kOrders.size()> kWords{"inorder", "preorder", "postorder", "levelorder"};

}  // namespace

std::string_view walkWord(WalkOrder order) { return kWords.at(static_cast<std::size_t>(order)); }

std::span<const WalkOrder> walkOrders() { return kOrders; }

std::optional<WalkOrder> walkOrderOf(std::string_view word) {
    for (const WalkOrder order : kOrders) {
        if (walkWord(order) == word) {
            return order;
        }
    }
    return std::nullopt;
}

std::optional<WalkOrder> nearestWalkOrder(std::string_view word) {
    if (word.size() > kMaxEditWordLength) {
        return std::nullopt;
    }
    std::optional<WalkOrder> nearest;
    // One past the limit, so the strict comparison below takes only distances within it: with 2
    // edits allowed, 3 is refused. On a tie the earlier order stays.
    std::size_t nearestDistance = allowedEdits(word.size()) + 1;
    for (const WalkOrder order : kOrders) {
        if (const std::size_t distance = editDistanceIgnoreCase(word, walkWord(order)); distance < nearestDistance) {
            nearest = order;
            nearestDistance = distance;
        }
    }
    return nearest;
}

std::vector<WalkVisit> walkOf(WalkOrder order, treelib::Tree tree) {
    std::vector<WalkVisit> visits;
    auto keep = [&visits](const char* name, int level) { visits.push_back(WalkVisit{.name = name, .level = level}); };
    switch (order) {
        case WalkOrder::kInOrder:
            treelib::forEachInOrder(tree, keep);
            break;
        case WalkOrder::kPreorder:
            // This visitor also passes links and stops on false, so keep is wrapped to drop the
            // links and return true.
            treelib::forEachPreorder(tree, [&keep](const char* name, int level, int /*links*/) {
                keep(name, level);
                return true;
            });
            break;
        case WalkOrder::kPostorder:
            treelib::forEachPostorder(tree, keep);
            break;
        case WalkOrder::kLevelOrder:
            treelib::forEachLevelOrder(tree, keep);
            break;
    }
    return visits;
}

}  // namespace treeshell
