// A step's tree as the page keeps it (shell_trees.js): the names in
// pre-order that preorderNames gives (each ended by a zero byte; appending
// them in this order to the empty tree builds the same tree), whole or as
// the change against the pre-order given before, from which the page draws
// an earlier step's tree again without the interpreter.
#include <emscripten/emscripten.h>

#include "treeshell/core/preorder_change.h"
#include "web/bindings/exports.h"
#include "web/bindings/page_session.h"

namespace {

// The pre-order of the tree treeshell_preorder or treeshell_tree_change
// gave last, and the last change told against the one before it.
struct GivenTree {
    treeshell::PreorderTracker tracker;
    treeshell::PreorderChange change;
};

GivenTree& givenTree() {
    static GivenTree given;
    return given;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* treeshell_preorder() {
    GivenTree& given = givenTree();
    given.change = given.tracker.update(page::interpreter().tree());
    return given.tracker.preorder().data();
}

EMSCRIPTEN_KEEPALIVE std::size_t treeshell_preorder_length() { return givenTree().tracker.preorder().size(); }

// Counted by the same walk that made the pre-order.
EMSCRIPTEN_KEEPALIVE std::size_t treeshell_preorder_names() { return givenTree().change.names; }

// Only the names between the common start and end of the two pre-orders
// are written out.
EMSCRIPTEN_KEEPALIVE const char* treeshell_tree_change(int fromEmpty) {
    GivenTree& given = givenTree();
    if (fromEmpty == 1) {
        given.tracker.clear();
    }
    given.change = given.tracker.update(page::interpreter().tree());
    return given.change.inserted.data();
}

EMSCRIPTEN_KEEPALIVE std::size_t treeshell_change_at() { return givenTree().change.at; }

EMSCRIPTEN_KEEPALIVE std::size_t treeshell_change_removed() { return givenTree().change.removed; }

EMSCRIPTEN_KEEPALIVE std::size_t treeshell_change_length() { return givenTree().change.inserted.size(); }

EMSCRIPTEN_KEEPALIVE const char* treeshell_given_preorder() { return givenTree().tracker.preorder().data(); }

}  // extern "C"
