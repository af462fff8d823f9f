/*
 * Turns a kind of step into its caption text, through a compile-time table that pairs each
 * StepKind with a catalog key. Two paths read that table. A caption for one step goes from
 * formatCaption through captionTemplate to a lookup by index, and the placeholders are filled
 * last. The full list from stepCaptions is built once, in both languages, and kept. Both count on
 * a row's index being the numeric value of its kind, which a static_assert checks at compile time.
 */
#include "treeshell/core/step_captions.h"

#include <array>
#include <cstddef>

namespace treeshell {
namespace {

// The catalogs' key of each kind's caption.
struct CaptionKey {
    // cppcheck-suppress unusedStructMember ; read through captionsInOrder
    StepKind kind;
    // The row holds only the key; the wording is fetched through text() for the language asked
    // for, so a change of wording leaves this table alone.
    TextKey key;
};

// The array's size is deduced from the rows, and captionRows takes its own size from it. A new
// kind needs its row at the same position as in the enum: a row inserted elsewhere shifts those
// after it and stops the build.
constexpr std::array kCaptions{
    CaptionKey{.kind = StepKind::kCompareGoLeft, .key = TextKey::caption_compare_left},
    CaptionKey{.kind = StepKind::kCompareGoRight, .key = TextKey::caption_compare_right},
    CaptionKey{.kind = StepKind::kFound, .key = TextKey::caption_found},
    CaptionKey{.kind = StepKind::kNewRoot, .key = TextKey::caption_new_root},
    CaptionKey{.kind = StepKind::kNewLeftChild, .key = TextKey::caption_new_left_child},
    CaptionKey{.kind = StepKind::kNewRightChild, .key = TextKey::caption_new_right_child},
    CaptionKey{.kind = StepKind::kAlreadyThere, .key = TextKey::caption_already_there},
    CaptionKey{.kind = StepKind::kAlreadyThereAs, .key = TextKey::caption_already_there_as},
    CaptionKey{.kind = StepKind::kNotFoundEmptyTree, .key = TextKey::caption_not_found_empty},
    CaptionKey{.kind = StepKind::kNotFoundNoLeftChild, .key = TextKey::caption_not_found_no_left},
    CaptionKey{.kind = StepKind::kNotFoundNoRightChild, .key = TextKey::caption_not_found_no_right},
    CaptionKey{.kind = StepKind::kRemoveLeaf, .key = TextKey::caption_remove_leaf},
    CaptionKey{.kind = StepKind::kRemoveOneChild, .key = TextKey::caption_remove_one_child},
    CaptionKey{.kind = StepKind::kRemoveTwoChildren, .key = TextKey::caption_remove_two_children},
    CaptionKey{.kind = StepKind::kPredecessorLeftOnce, .key = TextKey::caption_predecessor_left_once},
    CaptionKey{.kind = StepKind::kPredecessorRight, .key = TextKey::caption_predecessor_right},
    CaptionKey{.kind = StepKind::kPredecessorFound, .key = TextKey::caption_predecessor_found},
    CaptionKey{.kind = StepKind::kPredecessorMovesUp, .key = TextKey::caption_predecessor_moves_up},
    CaptionKey{.kind = StepKind::kPredecessorLeafUnlinked, .key = TextKey::caption_predecessor_leaf_unlinked},
    CaptionKey{.kind = StepKind::kPredecessorChildMovesUp, .key = TextKey::caption_predecessor_child_moves_up},
    CaptionKey{.kind = StepKind::kRemoveSubtree, .key = TextKey::caption_remove_subtree},
    CaptionKey{.kind = StepKind::kRemoveSubtreeLeaf, .key = TextKey::caption_remove_subtree_leaf},
    CaptionKey{.kind = StepKind::kRebuildInOrder, .key = TextKey::caption_rebuild_in_order},
    CaptionKey{.kind = StepKind::kRebuildRightChain, .key = TextKey::caption_rebuild_right_chain},
    CaptionKey{.kind = StepKind::kRebuildLeftChain, .key = TextKey::caption_rebuild_left_chain},
    CaptionKey{.kind = StepKind::kRebuildBalanced, .key = TextKey::caption_rebuild_balanced},
    CaptionKey{.kind = StepKind::kRebuildRange, .key = TextKey::caption_rebuild_range},
    CaptionKey{.kind = StepKind::kRebuildRangeLeaf, .key = TextKey::caption_rebuild_range_leaf},
    CaptionKey{.kind = StepKind::kRebuildSummary, .key = TextKey::caption_rebuild_summary},
    CaptionKey{.kind = StepKind::kDestroyTree, .key = TextKey::caption_destroy_tree},
    CaptionKey{.kind = StepKind::kDestroyEmptyTree, .key = TextKey::caption_destroy_empty_tree},
    CaptionKey{.kind = StepKind::kLoadSummary, .key = TextKey::caption_load_summary},
    CaptionKey{.kind = StepKind::kLoadMore, .key = TextKey::caption_load_more},
    CaptionKey{.kind = StepKind::kUndo, .key = TextKey::caption_undo},
    CaptionKey{.kind = StepKind::kIsInFound, .key = TextKey::caption_isin_found},
    CaptionKey{.kind = StepKind::kIsInAbsent, .key = TextKey::caption_isin_absent},
    CaptionKey{.kind = StepKind::kOrdLevel, .key = TextKey::caption_ord_level},
    CaptionKey{.kind = StepKind::kOrdAbsent, .key = TextKey::caption_ord_absent},
    CaptionKey{.kind = StepKind::kCompareMore, .key = TextKey::caption_compare_more},
    CaptionKey{.kind = StepKind::kWalkInOrderVisit, .key = TextKey::caption_walk_inorder},
    CaptionKey{.kind = StepKind::kWalkPreorderVisit, .key = TextKey::caption_walk_preorder},
    CaptionKey{.kind = StepKind::kWalkPostorderVisit, .key = TextKey::caption_walk_postorder},
    CaptionKey{.kind = StepKind::kWalkLevelOrderVisit, .key = TextKey::caption_walk_levelorder},
    CaptionKey{.kind = StepKind::kWalkEmpty, .key = TextKey::caption_walk_empty},
    CaptionKey{.kind = StepKind::kWalkMore, .key = TextKey::caption_walk_more},
};

// The rows stand in the order of StepKind, so that a kind is its row's
// index, and the last kind has a row.
constexpr bool captionsInOrder() {
    for (std::size_t index = 0; index < kCaptions.size(); ++index) {
        // With the row of kFound (value 2) left out, kNewRoot (value 3) would stand at index 2,
        // and the check fails there.
        if (static_cast<std::size_t>(kCaptions[index].kind) != index) {
            return false;
        }
    }
    // The loop alone would accept a table that lacks its last rows, since those present still
    // match their indexes. This comparison catches that, but it names the last kind by hand: a
    // kind added after kWalkMore must take its place here.
    return kCaptions.back().kind == StepKind::kWalkMore;
}
static_assert(captionsInOrder(), "the captions' rows must follow the order of StepKind");

// A row of each kind's texts, in the order of StepKind.
const std::array<StepCaption, kCaptions.size()>& captionRows() {
    // A function-local static: the lambda runs on the first call only, even when several threads
    // make it at once, and later calls get the same array.
    static const std::array<StepCaption, kCaptions.size()> rows = [] {
        std::array<StepCaption, kCaptions.size()> built{};
        for (std::size_t index = 0; index < kCaptions.size(); ++index) {
            // The rows keep views, not copies, so the characters that text() gives must outlive
            // this table. A further language needs a field in StepCaption and a line here.
            built[index] = StepCaption{.kind = kCaptions[index].kind,
                                       .english = text(kCaptions[index].key, Language::kEnglish),
                                       .german = text(kCaptions[index].key, Language::kGerman)};
        }
        return built;
    }();
    return rows;
}

}  // namespace

// The span refers to the static array, so it stays valid after the return, and a kind's value
// indexes it directly.
std::span<const StepCaption> stepCaptions() { return captionRows(); }

std::string_view captionTemplate(StepKind kind, Language language) {
    // at() checks the index: a value cast to StepKind from beyond the table throws
    // std::out_of_range instead of reading past the end.
    return text(kCaptions.at(static_cast<std::size_t>(kind)).key, language);
}

std::string formatCaption(StepKind kind, Language language, std::span<const std::string> arguments) {
    // Arguments go by position, so their order must be the one listed at StepKind: for
    // kCompareGoLeft, "ant" then "bee" makes ant the name searched and bee the one compared, and
    // swapping them would reverse the statement.
    return fillPlaceholders(captionTemplate(kind, language), arguments);
}

}  // namespace treeshell
