// The tidy layout in three passes over arrays indexed in pre-order:
//
// 1. The library's pre-order walk numbers the nodes and records each
//    node's children, parent, depth and box width.
// 2. The nodes in reverse pre-order, which meets every child before its
//    parent: each parent joins its two subtrees. It walks down the right
//    contour of the left subtree and the left contour of the right subtree
//    together, row by row, and finds the least distance between the two
//    roots that keeps every row apart by the gap. The walk stops at the
//    shorter subtree's bottom, so it costs the smaller of the two heights;
//    summed over all parents this is linear in the number of nodes. Where
//    one subtree is deeper, the bottom node on the shorter one's outer
//    contour gets a thread to the next contour node of the deeper one, so
//    that later walks along the joined contour can go on past it.
//    It also counts each subtree's nodes.
// 3. A pre-order pass adds up the offsets from the root down into
//    absolute centres, gives each node its in-order position (after its
//    left subtree's nodes), and moves the whole picture so it starts at 0.
//
// Every x is a whole number: children sit at an even distance, half to
// each side of their parent, so a parent is exactly at their midpoint.
#include "treeshell/picture/tidy_layout.h"

#include <algorithm>
#include <limits>

#include "treeshell/picture/preorder_places.h"

namespace treeshell {
namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// What the passes know of one node.
struct Work {
    std::size_t left = kNone;       // index of the left child
    std::size_t right = kNone;      // index of the right child
    std::size_t thread = kNone;     // for a node without children: the next node of its contour, one row down
    std::size_t leftmost = kNone;   // the leftmost node on the subtree's deepest row
    std::size_t rightmost = kNone;  // the rightmost node on the subtree's deepest row
    long width = 0;                 // the box's width
    long offset = 0;                // the centre's distance from the parent's centre
    long threadOffset = 0;          // the thread's target's centre less this centre
    long leftmostX = 0;             // the leftmost's centre less this centre
    long rightmostX = 0;            // the rightmost's centre less this centre
    long height = 0;                // rows below this node
    std::size_t size = 1;           // nodes in the subtree
};

// The box's part left of its centre, and right of it (see TidyPlace).
long leftHalf(long width) { return width / 2; }
long rightHalf(long width) { return width - width / 2; }

// The next node one row down on the left contour of the subtree `u` is the
// leftmost node of, and its centre less u's in `dx`; kNone at the bottom.
std::size_t nextOnLeft(const std::vector<Work>& work, std::size_t u, long& dx) {
    const Work& node = work[u];
    const std::size_t next = node.left != kNone ? node.left : node.right != kNone ? node.right : node.thread;
    if (next != kNone) {
        dx = next == node.thread ? node.threadOffset : work[next].offset;
    }
    return next;
}

// As nextOnLeft, along the right contour.
std::size_t nextOnRight(const std::vector<Work>& work, std::size_t u, long& dx) {
    const Work& node = work[u];
    const std::size_t next = node.right != kNone ? node.right : node.left != kNone ? node.left : node.thread;
    if (next != kNone) {
        dx = next == node.thread ? node.threadOffset : work[next].offset;
    }
    return next;
}

// Places the two subtrees of `v` side by side as close as `gap` allows,
// threads the shorter one's outer contour into the deeper one, and records
// v's extremes.
void joinChildren(std::vector<Work>& work, std::size_t v, long gap) {
    const std::size_t leftRoot = work[v].left;
    const std::size_t rightRoot = work[v].right;
    // l on the left subtree's right contour, r on the right subtree's left
    // contour, always on the same row; xl and xr relative to their roots.
    std::size_t l = leftRoot;
    std::size_t r = rightRoot;
    long xl = 0;
    long xr = 0;
    long distance = rightHalf(work[l].width) + gap + leftHalf(work[r].width);
    long dl = 0;
    long dr = 0;
    std::size_t nextL = nextOnRight(work, l, dl);
    std::size_t nextR = nextOnLeft(work, r, dr);
    while (nextL != kNone && nextR != kNone) {
        l = nextL;
        r = nextR;
        xl += dl;
        xr += dr;
        distance = std::max(distance, xl + rightHalf(work[l].width) + gap + leftHalf(work[r].width) - xr);
        nextL = nextOnRight(work, l, dl);
        nextR = nextOnLeft(work, r, dr);
    }
    distance += distance % 2;
    Work& leftChild = work[leftRoot];
    Work& rightChild = work[rightRoot];
    leftChild.offset = -distance / 2;
    rightChild.offset = distance / 2;

    Work& node = work[v];
    if (nextL == kNone && nextR != kNone) {
        // The right subtree is deeper: the left contour goes on in it.
        Work& bottom = work[leftChild.leftmost];
        bottom.thread = nextR;
        bottom.threadOffset = (rightChild.offset + xr + dr) - (leftChild.offset + leftChild.leftmostX);
    } else if (nextL != kNone && nextR == kNone) {
        // The left subtree is deeper: the right contour goes on in it.
        Work& bottom = work[rightChild.rightmost];
        bottom.thread = nextL;
        bottom.threadOffset = (leftChild.offset + xl + dl) - (rightChild.offset + rightChild.rightmostX);
    }
    const Work& leftSource = leftChild.height >= rightChild.height ? leftChild : rightChild;
    const Work& rightSource = rightChild.height >= leftChild.height ? rightChild : leftChild;
    node.leftmost = leftSource.leftmost;
    node.leftmostX = leftSource.offset + leftSource.leftmostX;
    node.rightmost = rightSource.rightmost;
    node.rightmostX = rightSource.offset + rightSource.rightmostX;
    node.height = 1 + std::max(leftChild.height, rightChild.height);
}

// Hangs the only child of `v` to its side, and records v's extremes.
void hangChild(std::vector<Work>& work, std::size_t v, long gap) {
    const bool isLeft = work[v].left != kNone;
    Work& child = work[isLeft ? work[v].left : work[v].right];
    const long halfGap = gap - gap / 2;
    child.offset = isLeft ? -(rightHalf(child.width) + halfGap) : leftHalf(child.width) + halfGap;
    Work& node = work[v];
    node.leftmost = child.leftmost;
    node.leftmostX = child.offset + child.leftmostX;
    node.rightmost = child.rightmost;
    node.rightmostX = child.offset + child.rightmostX;
    node.height = 1 + child.height;
}

}  // namespace

TidyLayout tidyPlaces(treelib::Tree tree, const std::function<long(const char* name)>& boxWidth, long gap) {
    TidyLayout layout;
    if (tree == nullptr) {
        return layout;
    }

    // Pass 1: number the nodes in pre-order.
    std::vector<Work> work;
    std::vector<TidyPlace>& places = layout.places;
    PreorderParents parents;
    forEachPreorderThrowing(tree, [&](const char* name, int level, int links) {
        const PreorderPlace step = parents.next(links);
        const long depth = level - 1;
        work.emplace_back();
        work.back().width = boxWidth(name);
        places.push_back(TidyPlace{name, 0, 0, depth, step.parent});
        layout.rows = std::max(layout.rows, depth + 1);
        if (step.parent != kNoPreorderParent) {
            (step.isLeft ? work[step.parent].left : work[step.parent].right) = step.index;
        }
        return true;
    });

    // Pass 2: join subtrees, children before parents.
    for (std::size_t v = work.size(); v-- > 0;) {
        Work& node = work[v];
        if (node.left != kNone && node.right != kNone) {
            joinChildren(work, v, gap);
        } else if (node.left != kNone || node.right != kNone) {
            hangChild(work, v, gap);
        } else {
            node.leftmost = v;
            node.rightmost = v;
        }
        for (const std::size_t child : {node.left, node.right}) {
            if (child != kNone) {
                node.size += work[child].size;
            }
        }
    }

    // Pass 3: absolute centres and in-order positions, parents before
    // children, then the centres moved so that the leftmost box begins at 0.
    long lowest = std::numeric_limits<long>::max();
    long highest = std::numeric_limits<long>::min();
    for (std::size_t v = 0; v < places.size(); ++v) {
        TidyPlace& place = places[v];
        place.centre = place.parent == kNoTidyParent ? 0 : places[place.parent].centre + work[v].offset;
        // A node comes after its left subtree; a left child's subtree ends
        // just before its parent, a right child's begins just after it.
        const Work& node = work[v];
        const std::size_t before = node.left != kNone ? work[node.left].size : 0;
        if (place.parent == kNoTidyParent) {
            place.inOrder = before;
        } else if (work[place.parent].left == v) {
            place.inOrder = places[place.parent].inOrder - node.size + before;
        } else {
            place.inOrder = places[place.parent].inOrder + 1 + before;
        }
        lowest = std::min(lowest, place.centre - leftHalf(work[v].width));
        highest = std::max(highest, place.centre + rightHalf(work[v].width));
    }
    for (TidyPlace& place : places) {
        place.centre -= lowest;
    }
    layout.width = highest - lowest;
    return layout;
}

}  // namespace treeshell
