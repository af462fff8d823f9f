/*
 * Ties the steps a command tells to numbered lines of its pseudo-code. Two constant tables hold
 * the data: one names the catalog text for each shape, the other gives the line for a pair of
 * shape and kind. The lookups scan these tables from the front, and algorithmLines cuts a catalog
 * text into the lines that the numbers count. The numbers therefore follow the layout of the
 * catalog texts: when a line is added to or taken out of a text, the rows of that shape have to
 * move with it, in step with each language.
 */
#include "treeshell/core/algorithms.h"

#include <algorithm>
#include <array>

namespace treeshell {
namespace {

// One row a shape: algorithmOf stops at the first match, so a second row for the same shape would
// never be found by it. The array takes its size from the rows, so a new one needs no count
// changed.
constexpr std::array kAlgorithms{
    Algorithm{.shape = StepShape::kAppend, .command = "append", .text = TextKey::algorithm_append},
    Algorithm{.shape = StepShape::kIsIn, .command = "isIn", .text = TextKey::algorithm_isIn},
    Algorithm{.shape = StepShape::kOrd, .command = "ord", .text = TextKey::algorithm_ord},
    Algorithm{.shape = StepShape::kRemoveTree, .command = "removeTree", .text = TextKey::algorithm_removeTree},
    Algorithm{
        .shape = StepShape::kRemovePartTree, .command = "removePartTree", .text = TextKey::algorithm_removePartTree},
    Algorithm{.shape = StepShape::kRightChain, .command = "sortToRight", .text = TextKey::algorithm_sortToRight},
    Algorithm{.shape = StepShape::kLeftChain, .command = "sortToLeft", .text = TextKey::algorithm_sortToLeft},
    Algorithm{.shape = StepShape::kBalanced, .command = "sortToBalance", .text = TextKey::algorithm_sortToBalance},
    Algorithm{.shape = StepShape::kDestroy, .command = "destroyTree", .text = TextKey::algorithm_destroyTree},
    Algorithm{.shape = StepShape::kWalkInOrder, .command = "walk inorder", .text = TextKey::algorithm_walk_inorder},
    Algorithm{.shape = StepShape::kWalkPreorder, .command = "walk preorder", .text = TextKey::algorithm_walk_preorder},
    Algorithm{
        .shape = StepShape::kWalkPostorder, .command = "walk postorder", .text = TextKey::algorithm_walk_postorder},
    Algorithm{
        .shape = StepShape::kWalkLevelOrder, .command = "walk levelorder", .text = TextKey::algorithm_walk_levelorder},
};

// A row of kStepLines, short to write.
constexpr StepLine at(StepShape shape, StepKind kind, std::size_t line) {
    return StepLine{.shape = shape, .kind = kind, .line = line};
}

using enum StepKind;
// The kinds come in whole through the using enum above, while the shapes get aliases one by one,
// some shorter than the enumerator (kRight is kRightChain, kRemove is kRemoveTree). Both sets of
// names live in this namespace, so an alias can't have the name of a StepKind enumerator.
constexpr StepShape kAppend = StepShape::kAppend;
constexpr StepShape kIsIn = StepShape::kIsIn;
constexpr StepShape kOrd = StepShape::kOrd;
constexpr StepShape kRemove = StepShape::kRemoveTree;
constexpr StepShape kRemovePart = StepShape::kRemovePartTree;
constexpr StepShape kRight = StepShape::kRightChain;
constexpr StepShape kLeft = StepShape::kLeftChain;
constexpr StepShape kBalance = StepShape::kBalanced;
constexpr StepShape kDestroy = StepShape::kDestroy;
constexpr StepShape kInOrder = StepShape::kWalkInOrder;
constexpr StepShape kPreorder = StepShape::kWalkPreorder;
constexpr StepShape kPostorder = StepShape::kWalkPostorder;
constexpr StepShape kLevelOrder = StepShape::kWalkLevelOrder;

// The line of each step, by the lines of the catalogs' algorithm.* texts.
// The searches of isIn, ord, removeTree and removePartTree share their
// first four lines: the loop's test (line 2) is where a search finds its
// name, its two branches where it goes left or right. The step that
// counts the middle of a long search is at its loop's head.
constexpr std::array kStepLines{
    at(kAppend, kNewRoot, 1),
    at(kAppend, kFound, 4),
    at(kAppend, kAlreadyThere, 5),
    at(kAppend, kAlreadyThereAs, 5),
    at(kAppend, kCompareGoLeft, 6),
    at(kAppend, kNewLeftChild, 7),
    at(kAppend, kCompareGoRight, 9),
    at(kAppend, kNewRightChild, 10),
    at(kAppend, kCompareMore, 3),

    at(kIsIn, kFound, 2),
    at(kIsIn, kCompareGoLeft, 3),
    at(kIsIn, kCompareGoRight, 4),
    at(kIsIn, kNotFoundEmptyTree, 5),
    at(kIsIn, kNotFoundNoLeftChild, 5),
    at(kIsIn, kNotFoundNoRightChild, 5),
    at(kIsIn, kIsInAbsent, 6),
    at(kIsIn, kIsInFound, 7),
    at(kIsIn, kCompareMore, 2),

    at(kOrd, kFound, 2),
    at(kOrd, kCompareGoLeft, 3),
    at(kOrd, kCompareGoRight, 4),
    at(kOrd, kNotFoundEmptyTree, 6),
    at(kOrd, kNotFoundNoLeftChild, 6),
    at(kOrd, kNotFoundNoRightChild, 6),
    at(kOrd, kOrdAbsent, 7),
    at(kOrd, kOrdLevel, 8),
    at(kOrd, kCompareMore, 2),

    at(kRemove, kFound, 2),
    at(kRemove, kCompareGoLeft, 3),
    at(kRemove, kCompareGoRight, 4),
    at(kRemove, kNotFoundEmptyTree, 5),
    at(kRemove, kNotFoundNoLeftChild, 5),
    at(kRemove, kNotFoundNoRightChild, 5),
    at(kRemove, kRemoveLeaf, 6),
    at(kRemove, kRemoveOneChild, 7),
    at(kRemove, kRemoveTwoChildren, 8),
    at(kRemove, kPredecessorLeftOnce, 9),
    at(kRemove, kPredecessorRight, 10),
    at(kRemove, kPredecessorFound, 10),
    at(kRemove, kPredecessorMovesUp, 11),
    at(kRemove, kPredecessorLeafUnlinked, 12),
    at(kRemove, kPredecessorChildMovesUp, 12),
    at(kRemove, kCompareMore, 2),

    at(kRemovePart, kFound, 2),
    at(kRemovePart, kCompareGoLeft, 3),
    at(kRemovePart, kCompareGoRight, 4),
    at(kRemovePart, kNotFoundEmptyTree, 5),
    at(kRemovePart, kNotFoundNoLeftChild, 5),
    at(kRemovePart, kNotFoundNoRightChild, 5),
    at(kRemovePart, kRemoveSubtree, 6),
    at(kRemovePart, kRemoveSubtreeLeaf, 6),
    at(kRemovePart, kCompareMore, 2),

    at(kRight, kRebuildInOrder, 1),
    at(kRight, kRebuildRightChain, 4),
    at(kRight, kRebuildSummary, 4),

    at(kLeft, kRebuildInOrder, 1),
    at(kLeft, kRebuildLeftChain, 4),
    at(kLeft, kRebuildSummary, 4),

    at(kBalance, kRebuildInOrder, 1),
    at(kBalance, kRebuildBalanced, 3),
    at(kBalance, kRebuildSummary, 3),
    at(kBalance, kRebuildRangeLeaf, 6),
    at(kBalance, kRebuildRange, 7),

    at(kDestroy, kDestroyEmptyTree, 1),
    at(kDestroy, kDestroyTree, 2),

    // The walks: line 2 the empty tree, then the line that visits a node,
    // which also stands for the visits counted past the steps told.
    at(kInOrder, kWalkEmpty, 2),
    at(kInOrder, kWalkInOrderVisit, 4),
    at(kInOrder, kWalkMore, 4),
    at(kPreorder, kWalkEmpty, 2),
    at(kPreorder, kWalkPreorderVisit, 3),
    at(kPreorder, kWalkMore, 3),
    at(kPostorder, kWalkEmpty, 2),
    at(kPostorder, kWalkPostorderVisit, 5),
    at(kPostorder, kWalkMore, 5),
    at(kLevelOrder, kWalkEmpty, 2),
    at(kLevelOrder, kWalkLevelOrderVisit, 5),
    at(kLevelOrder, kWalkMore, 5),
};

// No shape and kind twice, and no line 0 (which means none).
constexpr bool eachRowOnce() {
    for (std::size_t first = 0; first < kStepLines.size(); ++first) {
        if (kStepLines[first].line == 0) {
            return false;
        }
        // Starting after `first` compares each pair of rows once and never a row with itself.
        for (std::size_t second = first + 1; second < kStepLines.size(); ++second) {
            if (kStepLines[first].shape == kStepLines[second].shape &&
                kStepLines[first].kind == kStepLines[second].kind) {
                return false;
            }
        }
    }
    return true;
}
// Checked while compiling, so a repeated pair stops the build instead of leaving the later row
// unreachable. The check sees only the rows; whether a line number fits its catalog text is for
// whoever edits either one to keep right.
static_assert(eachRowOnce(), "a step's line is given once, counted from 1");

}  // namespace

// The span views a constant table of static storage, so it stays valid for the whole run, as do
// the pointers algorithmOf returns into it.
std::span<const Algorithm> algorithms() { return kAlgorithms; }

std::span<const StepLine> stepLines() { return kStepLines; }

const Algorithm* algorithmOf(StepShape shape) {
    // Declaring the result as a pointer relies on std::array iterators being plain pointers, as
    // they are in libstdc++ and libc++.
    const auto* const found = std::find_if(kAlgorithms.begin(), kAlgorithms.end(),
                                           [shape](const Algorithm& algorithm) { return algorithm.shape == shape; });
    // The end iterator points past the last row and must not be read, so it is turned into null,
    // which callers have to test for.
    return found != kAlgorithms.end() ? found : nullptr;
}

std::size_t stepLine(StepShape shape, StepKind kind) {
    // At most one row can match, since eachRowOnce holds. For example, kCompareGoLeft gives 6
    // under kAppend but 3 under kIsIn, and kFound under kDestroy has no row and gives 0.
    const auto* const found = std::find_if(kStepLines.begin(), kStepLines.end(), [shape, kind](const StepLine& row) {
        return row.shape == shape && row.kind == kind;
    });
    return found != kStepLines.end() ? found->line : 0;
}

std::vector<std::string_view> algorithmLines(StepShape shape, Language language) {
    std::vector<std::string_view> lines;
    const Algorithm* const algorithm = algorithmOf(shape);
    // A shape without a row has no text key to look up, so the list is returned empty.
    if (algorithm == nullptr) {
        return lines;
    }
    std::string_view rest = text(algorithm->text, language);
    while (!rest.empty()) {
        // With "a\nb" the first pass finds the break at 1, adds "a" and leaves "b"; the second
        // finds none, adds "b" and leaves nothing. An empty line in the middle is kept, so that
        // line n of the text stays at index n - 1, while a newline at the very end adds no empty
        // last line.
        const std::size_t end = rest.find('\n');
        lines.push_back(rest.substr(0, end));
        // The test for npos is needed: npos + 1 wraps to 0, so substr would give the last line
        // back again and the loop would not end.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return lines;
}

}  // namespace treeshell
