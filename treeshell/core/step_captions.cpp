/*
 * Keeps the English and German caption templates in one compile-time table and fills them with a
 * step's arguments. formatCaption gets its template from captionTemplate, which uses the kind's
 * value as the row index, then copies it front to back, asking placeholderAt at each position
 * whether a numbered placeholder starts there. That index is not checked at run time;
 * captionsInOrder, evaluated in a static_assert, ties the rows to StepKind instead. The table is
 * constant and the functions share no other state, so they may be called in any order.
 */
#include "treeshell/core/step_captions.h"

#include <array>
#include <cstddef>

namespace treeshell {
namespace {

// Letters outside ASCII are universal character names, meant as UTF-8.
static_assert(std::string_view("\u00e4") == "\xC3\xA4", "ordinary string literals must be UTF-8");

// The array takes its length from the rows, so a forgotten row is no error here; captionsInOrder
// has to find it. Arguments are picked by number, so a template may repeat a placeholder or
// reorder them: the German kPredecessorFound uses {1} twice, the English once.
constexpr std::array kCaptions{
    StepCaption{.kind = StepKind::kCompareGoLeft, .english = "{1} < {2}: left", .german = "{1} < {2}: nach links"},
    StepCaption{.kind = StepKind::kCompareGoRight, .english = "{1} > {2}: right", .german = "{1} > {2}: nach rechts"},
    StepCaption{.kind = StepKind::kFound, .english = "{1} = {2}: found", .german = "{1} = {2}: gefunden"},
    StepCaption{.kind = StepKind::kNewRoot,
                .english = "{1} becomes the root of the empty tree",
                .german = "{1} wird Wurzel des leeren Baums"},
    StepCaption{.kind = StepKind::kNewLeftChild,
                .english = "{1} becomes the left child of {2}",
                .german = "{1} wird linkes Kind von {2}"},
    StepCaption{.kind = StepKind::kNewRightChild,
                .english = "{1} becomes the right child of {2}",
                .german = "{1} wird rechtes Kind von {2}"},
    StepCaption{.kind = StepKind::kAlreadyThere,
                .english = "{1} is in the tree already: nothing changes",
                .german = "{1} ist schon im Baum: nichts \u00e4ndert sich"},
    StepCaption{.kind = StepKind::kAlreadyThereAs,
                .english = "{1} is in the tree already, as {2}: nothing changes",
                .german = "{1} ist schon im Baum, als {2}: nichts \u00e4ndert sich"},
    StepCaption{.kind = StepKind::kNotFoundEmptyTree,
                .english = "{1} is not in the tree: the tree is empty",
                .german = "{1} ist nicht im Baum: der Baum ist leer"},
    StepCaption{.kind = StepKind::kNotFoundNoLeftChild,
                .english = "{1} is not in the tree: {2} has no left child",
                .german = "{1} ist nicht im Baum: {2} hat kein linkes Kind"},
    StepCaption{.kind = StepKind::kNotFoundNoRightChild,
                .english = "{1} is not in the tree: {2} has no right child",
                .german = "{1} ist nicht im Baum: {2} hat kein rechtes Kind"},
    StepCaption{.kind = StepKind::kRemoveLeaf,
                .english = "{1} is a leaf: its node is unlinked",
                .german = "{1} ist ein Blatt: sein Knoten wird ausgeh\u00e4ngt"},
    StepCaption{.kind = StepKind::kRemoveOneChild,
                .english = "{1} has one child: {2} takes its place",
                .german = "{1} hat ein Kind: {2} r\u00fcckt an seine Stelle"},
    StepCaption{.kind = StepKind::kRemoveTwoChildren,
                .english = "{1} has two children: its node takes the in-order predecessor's name",
                .german = "{1} hat zwei Kinder: der Knoten erh\u00e4lt den Namen des Inorder-Vorg\u00e4ngers"},
    StepCaption{.kind = StepKind::kPredecessorLeftOnce,
                .english = "predecessor: left once, from {1} to {2}",
                .german = "Vorg\u00e4nger: einmal nach links, von {1} zu {2}"},
    StepCaption{.kind = StepKind::kPredecessorRight,
                .english = "predecessor: right, from {1} to {2}",
                .german = "Vorg\u00e4nger: nach rechts, von {1} zu {2}"},
    StepCaption{.kind = StepKind::kPredecessorFound,
                .english = "{1} has no right child: it is the in-order predecessor of {2}",
                .german = "{1} hat kein rechtes Kind: {1} ist der Inorder-Vorg\u00e4nger von {2}"},
    StepCaption{.kind = StepKind::kPredecessorMovesUp,
                .english = "{1} moves up into the node of {2}",
                .german = "{1} r\u00fcckt in den Knoten von {2} auf"},
    StepCaption{.kind = StepKind::kPredecessorLeafUnlinked,
                .english = "the old node of {1}, a leaf, is unlinked",
                .german = "der alte Knoten von {1}, ein Blatt, wird ausgeh\u00e4ngt"},
    StepCaption{.kind = StepKind::kPredecessorChildMovesUp,
                .english = "the old node of {1} is unlinked: its left child {2} takes its place",
                .german = "der alte Knoten von {1} wird ausgeh\u00e4ngt: sein linkes Kind {2} r\u00fcckt nach"},
    StepCaption{.kind = StepKind::kRemoveSubtree,
                .english = "the subtree rooted at {1} goes: {2} names",
                .german = "der Teilbaum mit der Wurzel {1} wird entfernt: {2} Namen"},
    StepCaption{.kind = StepKind::kRemoveSubtreeLeaf,
                .english = "{1} is a leaf: only {1} goes",
                .german = "{1} ist ein Blatt: nur {1} wird entfernt"},
    StepCaption{.kind = StepKind::kRebuildInOrder,
                .english = "the names in order: {1}",
                .german = "die Namen aufsteigend sortiert: {1}"},
    StepCaption{.kind = StepKind::kRebuildRightChain,
                .english = "a chain along the right links, ascending: {1} to {2}",
                .german = "eine Kette \u00fcber die rechten Verweise, aufsteigend: {1} bis {2}"},
    StepCaption{.kind = StepKind::kRebuildLeftChain,
                .english = "a chain along the left links, descending: {1} to {2}",
                .german = "eine Kette \u00fcber die linken Verweise, absteigend: {1} bis {2}"},
    StepCaption{.kind = StepKind::kRebuildBalanced,
                .english = "each range rooted at its upper middle: {1} is the root",
                .german = "jeder Bereich mit seiner oberen Mitte als Wurzel: {1} ist die Wurzel"},
    StepCaption{.kind = StepKind::kRebuildRange,
                .english = "{1} to {2}: the upper middle {3} is the root",
                .german = "{1} bis {2}: die obere Mitte {3} wird Wurzel"},
    StepCaption{.kind = StepKind::kRebuildRangeLeaf, .english = "{1} alone: a leaf", .german = "{1} allein: ein Blatt"},
    StepCaption{.kind = StepKind::kRebuildSummary,
                .english = "{1} names, {2} to {3}, rebuilt: height {4}",
                .german = "{1} Namen, {2} bis {3}, neu aufgebaut: H\u00f6he {4}"},
    StepCaption{.kind = StepKind::kDestroyTree,
                .english = "every node and name released: card {1}, now 0",
                .german = "alle Knoten und Namen freigegeben: card {1}, jetzt 0"},
    StepCaption{.kind = StepKind::kDestroyEmptyTree,
                .english = "the tree is empty already",
                .german = "der Baum ist schon leer"},
    StepCaption{.kind = StepKind::kLoadSummary,
                .english = "load {1}: {2} appended, {3} there already",
                .german = "load {1}: {2} eingef\u00fcgt, {3} schon vorhanden"},
    StepCaption{.kind = StepKind::kLoadMore,
                .english = "and {1} more appended, not shown one by one",
                .german = "und {1} weitere eingef\u00fcgt, nicht einzeln gezeigt"},
    StepCaption{.kind = StepKind::kUndo, .english = "undo takes back: {1}", .german = "undo nimmt zur\u00fcck: {1}"},
    StepCaption{.kind = StepKind::kIsInFound,
                .english = "isIn {1}: 1, found as {2}",
                .german = "isIn {1}: 1, gefunden als {2}"},
    StepCaption{.kind = StepKind::kIsInAbsent,
                .english = "isIn {1}: 0, not in the tree",
                .german = "isIn {1}: 0, nicht im Baum"},
    StepCaption{.kind = StepKind::kOrdLevel,
                .english = "ord {1}: {2}, the level of {3}",
                .german = "ord {1}: {2}, die Ebene von {3}"},
    StepCaption{
        .kind = StepKind::kOrdAbsent, .english = "ord {1}: 0, not in the tree", .german = "ord {1}: 0, nicht im Baum"},
};

// The rows stand in the order of StepKind, so that a kind is its row's
// index, and the last kind has a row.
constexpr bool captionsInOrder() {
    for (std::size_t index = 0; index < kCaptions.size(); ++index) {
        // A row left out, swapped or doubled puts a kind off its index: without the row of kFound,
        // index 2 would hold kNewRoot, whose value is 3.
        if (static_cast<std::size_t>(kCaptions[index].kind) != index) {
            return false;
        }
    }
    // The loop alone would pass a table that stops early, since the rows present still match. A
    // kind added after kOrdAbsent must be named here as well as given a row; until then a missing
    // row for it goes unnoticed.
    return kCaptions.back().kind == StepKind::kOrdAbsent;
}
static_assert(captionsInOrder(), "the captions' rows must follow the order of StepKind");

// The number N of a placeholder "{N}" (N from 1, at most kMostPlaceholders)
// at the start of `text`, and the characters it takes; no number when
// `text` does not start with one.
struct Placeholder {
    std::size_t number = 0;  // 1 for "{1}"; 0 for no placeholder
    std::size_t length = 0;  // the characters of "{N}"
};

// More placeholders than any caption needs; a longer number is text.
constexpr std::size_t kMostPlaceholders = 99;

// `text` must not be empty, as front() is read unchecked; formatCaption's loop condition sees to
// that. Leading zeros are accepted: "{01}" gives number 1 and length 4. "{}", "{0}", "{x}" and an
// unclosed "{1" give no placeholder.
Placeholder placeholderAt(std::string_view text) {
    if (text.front() != '{') {
        return {};
    }
    std::size_t end = 1;
    std::size_t number = 0;
    // The limit is tested before each further digit, so number never passes 999 and cannot
    // overflow, however many digits follow. For "{1000}" the loop stops after "100", with `end` on
    // the last 0.
    while (end < text.size() && text[end] >= '0' && text[end] <= '9' && number <= kMostPlaceholders) {
        number = number * 10 + static_cast<std::size_t>(text[end] - '0');
        ++end;
    }
    // The size test comes first so that text[end] is not read past the end. A number of 0 means
    // either no digits or "{0}", and both are rejected. "{100}" arrives with `end` on its closing
    // brace, so only the upper limit turns it away.
    if (end == text.size() || text[end] != '}' || number == 0 || number > kMostPlaceholders) {
        return {};
    }
    return {.number = number, .length = end + 1};
}

}  // namespace

// The span refers to the constant table itself, so it stays valid for the whole run of the
// program.
std::span<const StepCaption> stepCaptions() { return kCaptions; }

std::string_view captionTemplate(StepKind kind, Language language) {
    // operator[] checks no bounds: `kind` must be one of the enumerators, as a value cast from any
    // other number could read outside the table.
    const StepCaption& caption = kCaptions[static_cast<std::size_t>(kind)];
    // Every language but kGerman falls back to English.
    return language == Language::kGerman ? caption.german : caption.english;
}

// `rest` is the part of the template still to be copied. For kCompareGoLeft in English, "Ada" and
// "Bob" turn "{1} < {2}: left" into "Ada < Bob: left"; "Ada" alone gives "Ada < {2}: left".
std::string formatCaption(StepKind kind, Language language, std::span<const std::string> arguments) {
    std::string_view rest = captionTemplate(kind, language);
    std::string caption;
    while (!rest.empty()) {
        const Placeholder placeholder = placeholderAt(rest);
        // Number 0 has to be ruled out, because number - 1 would wrap around to a huge index.
        if (placeholder.number != 0 && placeholder.number <= arguments.size()) {
            // The argument goes into `caption` and never back into `rest`, so an argument spelt
            // "{2}" comes out as these three characters.
            caption += arguments[placeholder.number - 1];
            rest.remove_prefix(placeholder.length);
        } else {
            // A placeholder without an argument is copied from its brace on, one character per
            // pass. The bytes of a letter outside ASCII also pass singly but in order, so the
            // letter arrives whole.
            caption += rest.front();
            rest.remove_prefix(1);
        }
    }
    return caption;
}

}  // namespace treeshell
