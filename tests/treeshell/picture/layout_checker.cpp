/*
 * Turns a tree into flat vectors of boxes joined by index, and judges drawn boxes and links with
 * gtest assertion results. The box check works from the numbers alone: rows and parents first,
 * then spacing and name order, then centring, and compactness last, stopping at the first rule
 * broken. Later steps lean on earlier ones, since the parent and depth rules must hold before
 * outlines can be built upwards. The link check instead matches nodes by address. Node lists and
 * box lists come from one shared walk, so an index means the same node in both.
 */
#include "layout_checker.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "treelib/counted_memory.h"

namespace svg_test {

namespace {

// Slack for comparing coordinates read back from text.
constexpr double kEpsilon = 1e-6;

double centre(const PlacedBox& box) { return box.left + box.width / 2; }
double right(const PlacedBox& box) { return box.left + box.width; }

// The extent of a subtree on one row.
struct Extent {
    double left;   // the leftmost box's left side
    double right;  // the rightmost box's right side
};

// Indices of the boxes in an order that puts every parent before its
// children (parents are found by walking up; boxes may come in any order).
std::vector<std::size_t> parentsFirst(const std::vector<PlacedBox>& boxes) {
    // Sorting by depth is enough, because the caller has already made sure that each child's depth
    // is its parent's plus one. Boxes of equal depth keep their index order.
    std::vector<std::size_t> order(boxes.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(),
                     [&boxes](std::size_t a, std::size_t b) { return boxes[a].depth < boxes[b].depth; });
    return order;
}

}  // namespace

::testing::AssertionResult isTidyLayout(const std::vector<PlacedBox>& boxes, double gap, bool tight) {
    using ::testing::AssertionFailure;
    // Children by side, and each child one row down.
    std::vector<std::size_t> leftChild(boxes.size(), kNoParentBox);
    // kNoParentBox also marks a missing child here; as the largest size_t it cannot be the index
    // of a real box.
    std::vector<std::size_t> rightChild(boxes.size(), kNoParentBox);
    std::size_t roots = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const PlacedBox& box = boxes[i];
        // A root must be set aside before its parent field is used as an index. Any other parent
        // value has to be a valid position in `boxes`.
        if (box.parent == kNoParentBox) {
            ++roots;
            continue;
        }
        if (box.depth != boxes[box.parent].depth + 1) {
            return AssertionFailure() << "box " << i << " is not one row below its parent";
        }
        // The reference picks the side once, so the test for a second child and the store below
        // reach the same entry.
        std::size_t& slot = box.isLeftChild ? leftChild[box.parent] : rightChild[box.parent];
        if (slot != kNoParentBox) {
            return AssertionFailure() << "box " << box.parent << " has two children on one side";
        }
        slot = i;
    }
    // No boxes at all pass. Otherwise one root, together with depths that grow by one per link,
    // rules out cycles and separate pieces: the boxes form a single tree.
    if (!boxes.empty() && roots != 1) {
        return AssertionFailure() << roots << " roots";
    }

    // Every row: boxes apart by the gap, names in order.
    std::map<long, std::vector<std::size_t>> rows;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        rows[boxes[i].depth].push_back(i);
    }
    for (auto& [depth, row] : rows) {
        // Once a row is sorted by x, comparing neighbours covers the row: rising ranks between
        // neighbours mean rising ranks throughout.
        std::sort(row.begin(), row.end(),
                  [&boxes](std::size_t a, std::size_t b) { return boxes[a].left < boxes[b].left; });
        for (std::size_t k = 1; k < row.size(); ++k) {
            const PlacedBox& before = boxes[row[k - 1]];
            const PlacedBox& after = boxes[row[k]];
            // With gap 10, a box at 0 of width 30 needs its neighbour at 40 or beyond; one at 39.9
            // fails.
            if (right(before) + gap > after.left + kEpsilon) {
                return AssertionFailure()
                       << "on row " << depth << ", boxes " << row[k - 1] << " and " << row[k] << " are closer than "
                       << gap << ": " << right(before) << " and " << after.left;
            }
            // Equal ranks fail too, so a name may not appear twice on a row.
            if (before.rank >= after.rank) {
                return AssertionFailure()
                       << "on row " << depth << ", name " << before.rank << " stands left of name " << after.rank;
            }
        }
    }

    // Parents over their children.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const std::size_t l = leftChild[i];
        const std::size_t r = rightChild[i];
        const double c = centre(boxes[i]);
        if (l != kNoParentBox && r != kNoParentBox) {
            const double midpoint = (centre(boxes[l]) + centre(boxes[r])) / 2;
            // Children centred at 10 and 31 have their midpoint at 20.5, so a parent centred at 20
            // or 21 passes and one at 22 fails.
            if (std::abs(c - midpoint) > 0.5 + kEpsilon) {
                return AssertionFailure() << "box " << i << " at " << c << " is not centred over its children at "
                                          << centre(boxes[l]) << " and " << centre(boxes[r]);
            }
        } else if (l != kNoParentBox && right(boxes[l]) > c + 0.5 + kEpsilon) {
            // The child's right side is measured, not its centre, so the whole box must lie left
            // of the parent's centre. How far out it lies is not limited.
            return AssertionFailure() << "the only child of box " << i << " is not to the left of " << c;
        } else if (r != kNoParentBox && boxes[r].left < c - 0.5 - kEpsilon) {
            return AssertionFailure() << "the only child of box " << i << " is not to the right of " << c;
        }
    }

    if (!tight) {
        return ::testing::AssertionSuccess();
    }
    // Each subtree's extent per row, children before parents; where a
    // parent has two subtrees, they must come close on some row.
    std::vector<std::size_t> order = parentsFirst(boxes);
    // outline[v][k] is the extent of v's subtree k rows below v; entry 0 is v's own box.
    std::vector<std::vector<Extent>> outline(boxes.size());
    // Walking the order backwards completes both children's outlines before their parent reads
    // them, so entry 0 exists in each.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const std::size_t v = *it;
        const std::size_t l = leftChild[v];
        const std::size_t r = rightChild[v];
        if (l != kNoParentBox && r != kNoParentBox) {
            // Below the shorter subtree's last row there is nothing to face, so only shared rows
            // count.
            const std::size_t common = std::min(outline[l].size(), outline[r].size());
            double closest = outline[r][0].left - outline[l][0].right;
            for (std::size_t k = 1; k < common; ++k) {
                closest = std::min(closest, outline[r][k].left - outline[l][k].right);
            }
            // With gap 10, shared rows 25 and 11 apart pass, as the closest is 11; 25 and 12 fail.
            if (closest > gap + 1 + kEpsilon) {
                return AssertionFailure() << "the subtrees of box " << v << " are " << closest
                                          << " apart on their closest row, more than the gap " << gap << " + 1";
            }
        }
        std::vector<Extent>& mine = outline[v];
        mine.push_back(Extent{boxes[v].left, right(boxes[v])});
        for (const std::size_t child : {l, r}) {
            if (child == kNoParentBox) {
                continue;
            }
            std::vector<Extent>& theirs = outline[child];
            for (std::size_t k = 0; k < theirs.size(); ++k) {
                // Row k of a child is row k + 1 of its parent. When that row is new, `mine` holds
                // exactly k + 1 entries, so push_back puts it in the right place.
                if (k + 1 < mine.size()) {
                    mine[k + 1].left = std::min(mine[k + 1].left, theirs[k].left);
                    mine[k + 1].right = std::max(mine[k + 1].right, theirs[k].right);
                } else {
                    mine.push_back(theirs[k]);
                }
            }
            // Only the parent reads a child's outline. Swapping with an empty vector gives the
            // memory back, which clear() need not do.
            std::vector<Extent>().swap(theirs);
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult linksAreParentChildPairs(const treeshell::TreeLayout& layout,
                                                    const std::vector<const treelib::TreeNode*>& inOrder) {
    std::map<const treelib::TreeNode*, std::size_t> indexOf;
    for (std::size_t i = 0; i < inOrder.size(); ++i) {
        indexOf[inOrder[i]] = i;
    }
    std::vector<std::pair<std::size_t, std::size_t>> expected;
    for (std::size_t i = 0; i < inOrder.size(); ++i) {
        for (const treelib::TreeNode* child : {inOrder[i]->left, inOrder[i]->right}) {
            if (child != nullptr) {
                // `inOrder` must hold every node of the tree, since operator[] would give a child
                // absent from the map index 0.
                expected.emplace_back(i, indexOf[child]);
            }
        }
    }
    std::vector<std::pair<std::size_t, std::size_t>> links;
    for (const treeshell::LayoutLink& link : layout.links) {
        links.emplace_back(link.parent, link.child);
    }
    // Sorting both lists makes the order of links irrelevant, but duplicates stay, so a link
    // listed twice fails.
    std::sort(links.begin(), links.end());
    std::sort(expected.begin(), expected.end());
    if (links != expected) {
        return ::testing::AssertionFailure()
               << layout.links.size() << " links, not the tree's " << expected.size() << " parent-child pairs";
    }
    return ::testing::AssertionSuccess();
}

namespace {

// One node of the checker's own pre-order walk, with where it hangs.
struct Hanging {
    // Borrowed from the tree, which must outlive this record.
    const treelib::TreeNode* node;
    std::size_t parent;  // kNoParentBox for the root
    bool isLeft;
    long depth;
};

// The nodes of `tree` in pre-order by the links, on a stack on the heap:
// the checker's own walk, apart from the library's.
std::vector<Hanging> preorderHangings(treelib::Tree tree) {
    std::vector<Hanging> order;
    std::vector<Hanging> pending;
    if (tree != nullptr) {
        pending.push_back(Hanging{tree, kNoParentBox, false, 0});
    }
    while (!pending.empty()) {
        // A copy, because the pop and the pushes below would leave a reference into `pending`
        // dangling.
        const Hanging next = pending.back();
        pending.pop_back();
        // Taken before the push, this is the position the node is about to get, and what its
        // children store as parent.
        const std::size_t index = order.size();
        order.push_back(next);
        // The right child goes on the stack first so that the left one comes off first, with its
        // whole subtree, before the right is reached.
        if (next.node->right != nullptr) {
            pending.push_back(Hanging{next.node->right, index, false, next.depth + 1});
        }
        if (next.node->left != nullptr) {
            pending.push_back(Hanging{next.node->left, index, true, next.depth + 1});
        }
    }
    return order;
}

}  // namespace

std::vector<const treelib::TreeNode*> preorderNodes(treelib::Tree tree) {
    std::vector<const treelib::TreeNode*> nodes;
    for (const Hanging& hanging : preorderHangings(tree)) {
        nodes.push_back(hanging.node);
    }
    return nodes;
}

std::vector<PlacedBox> preorderBoxes(treelib::Tree tree) {
    std::vector<const treelib::TreeNode*> nodes;
    std::vector<PlacedBox> boxes;
    for (const Hanging& hanging : preorderHangings(tree)) {
        nodes.push_back(hanging.node);
        // This reference holds only until the next emplace_back, which may move the boxes.
        PlacedBox& box = boxes.emplace_back();
        box.parent = hanging.parent;
        box.isLeftChild = hanging.isLeft;
        box.depth = hanging.depth;
    }
    // Ranks by the library's order of names.
    std::vector<std::size_t> sorted(nodes.size());
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        sorted[i] = i;
    }
    // Indices are sorted rather than boxes, because moving the boxes would break their parent
    // indices.
    std::sort(sorted.begin(), sorted.end(), [&nodes](std::size_t a, std::size_t b) {
        return treelib::compareIgnoreCase(nodes[a]->name, nodes[b]->name) < 0;
    });
    for (std::size_t k = 0; k < sorted.size(); ++k) {
        // This inverts the sorted order into a rank per box. Pre-order names C, A, B give sorted =
        // {1, 2, 0} and so ranks 2, 0, 1.
        boxes[sorted[k]].rank = k;
    }
    return boxes;
}

}  // namespace svg_test
