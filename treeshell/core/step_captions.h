// The captions of the steps that explain a command, in English and German:
// one short line for each kind of step, a template whose numbered
// placeholders {1}, {2}, ... the step's names and numbers fill. Every front
// end shows the same captions. The templates come from the catalogs
// (texts.h), the keys caption.*.
#ifndef TREESHELL_CORE_STEP_CAPTIONS_H
#define TREESHELL_CORE_STEP_CAPTIONS_H

#include <span>
#include <string>
#include <string_view>

#include "treeshell/core/command_guide.h"

namespace treeshell {

// What one step of a command does. After each kind, its placeholders: a
// NAME is a name as the caller shows it (typed or stored, as said), a
// number is written in decimal.
enum class StepKind {
    kCompareGoLeft,            // {1} searched, {2} compared: {1} is smaller, the search goes left
    kCompareGoRight,           // {1} searched, {2} compared: {1} is greater, the search goes right
    kFound,                    // {1} searched equals {2} as stored, ignoring case
    kNewRoot,                  // {1} appended to the empty tree: the root
    kNewLeftChild,             // {1} appended: hangs as the left child of {2}
    kNewRightChild,            // {1} appended: hangs as the right child of {2}
    kAlreadyThere,             // {1} appended is in the tree in this very spelling
    kAlreadyThereAs,           // {1} appended is in the tree spelt {2}
    kNotFoundEmptyTree,        // {1} searched: the tree is empty
    kNotFoundNoLeftChild,      // {1} searched: the search ended left of {2}, which has no left child
    kNotFoundNoRightChild,     // {1} searched: the search ended right of {2}, which has no right child
    kRemoveLeaf,               // {1} removed is a leaf: its node is unlinked
    kRemoveOneChild,           // {1} removed has one child, {2}, which takes its place
    kRemoveTwoChildren,        // {1} removed has two children: its node takes its predecessor's name
    kPredecessorLeftOnce,      // the predecessor search goes left once, from {1} to {2}
    kPredecessorRight,         // the predecessor search goes right, from {1} to {2}
    kPredecessorFound,         // {1} has no right child: it is the in-order predecessor of {2}
    kPredecessorMovesUp,       // the name {1} moves up into the node of {2}
    kPredecessorLeafUnlinked,  // the old node of {1}, a leaf, is unlinked
    kPredecessorChildMovesUp,  // the old node of {1} is unlinked; its left child {2} takes its place
    kRemoveSubtree,            // the subtree rooted at {1} goes, with {2} names (2 or more)
    kRemoveSubtreeLeaf,        // the subtree rooted at {1} is {1} alone
    kRebuildInOrder,           // the names in ascending order, {1}: the caller's list of them
    kRebuildRightChain,        // rebuilt as a chain along the right links, from {1} up to {2}
    kRebuildLeftChain,         // rebuilt as a chain along the left links, from {1} down to {2}
    kRebuildBalanced,          // rebuilt with each range rooted at its upper middle; {1} the root
    kRebuildRange,             // the range {1} to {2} is rooted at its upper middle, {3}
    kRebuildRangeLeaf,         // the range of {1} alone: a leaf
    kRebuildSummary,           // {1} names (many), {2} to {3}, rebuilt; the height is now {4}
    kDestroyTree,              // every node and name released: card was {1}, is 0
    kDestroyEmptyTree,         // destroyTree of the empty tree
    kLoadSummary,              // load of file {1}: {2} names appended, {3} there already
    kLoadMore,                 // load: {1} more names appended past the steps shown
    kUndo,                     // undo takes back the command {1}, as its script line
    kIsInFound,                // isIn {1}: 1, the name is stored as {2}
    kIsInAbsent,               // isIn {1}: 0
    kOrdLevel,                 // ord {1}: {2}, the level of {3} as stored
    kOrdAbsent,                // ord {1}: 0
    kCompareMore,              // {1} searched: {2} more nodes compared on the way down, not told one by one
    kWalkInOrderVisit,         // walk inorder visits {1}, at level {2}, {3} its place in the walk
    kWalkPreorderVisit,        // walk preorder visits {1}, at level {2}, {3} its place in the walk
    kWalkPostorderVisit,       // walk postorder visits {1}, at level {2}, {3} its place in the walk
    kWalkLevelOrderVisit,      // walk levelorder visits {1}, at level {2}, {3} its place in the walk
    kWalkEmpty,                // walk {1} of the empty tree: no name
    kWalkMore,                 // {1} more names of the walk past the steps shown, the last {2}
};

// One kind's caption, a row of the table that stepCaptions() gives.
struct StepCaption {
    StepKind kind;             // the step it tells
    std::string_view english;  // the template in English
    std::string_view german;   // the same template in German, with the same placeholders
};

// Every kind's caption, in the order of StepKind: one row each.
[[nodiscard]] std::span<const StepCaption> stepCaptions();

// The template of `kind` in `language`: one line, no newline, holding the
// placeholders that StepKind lists for it.
[[nodiscard]] std::string_view captionTemplate(StepKind kind, Language language);

// The caption of `kind` in `language` with each placeholder {N} replaced
// by arguments[N - 1]. A placeholder without an argument stays as written,
// arguments beyond the placeholders are unused, and the arguments' own
// text is never searched for placeholders.
[[nodiscard]] std::string formatCaption(StepKind kind, Language language, std::span<const std::string> arguments);

}  // namespace treeshell

#endif  // TREESHELL_CORE_STEP_CAPTIONS_H
