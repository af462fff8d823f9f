// The current tree, or a tree given by its names in pre-order, drawn
// (shell.js, views.js): the drawing of "output", the SVG document of
// "svg", or the layout.
#include <emscripten/emscripten.h>

#include <string>
#include <utility>

#include "treeshell/core/svg_picture.h"
#include "treeshell/core/tree_drawing.h"
#include "treeshell/picture/svg_writer.h"
#include "treeshell/picture/tree_layout.h"
#include "web/bindings/exports.h"
#include "web/bindings/layout.h"
#include "web/bindings/page_session.h"
#include "web/bindings/page_text.h"

namespace {

// `tree` drawn as "output" draws it, when the drawing is at most 1 MiB
// (kMaxDrawingAfterChange); a larger one is announced by the line that a
// change prints in its place. A chain's drawing grows with the square of
// its length: 6.4 GB for 40,000 names, far beyond the module's memory. The
// announcement is in the session's language.
std::string drawingOf(treelib::Tree tree, int /*arrangement*/) {
    page::PageSession& page = page::session();
    treeshell::drawOrAnnounce(page.out.file(), tree, treeshell::kMaxDrawingAfterChange, page.language);
    return page::shown(page.out.take());
}

// `tree`'s SVG document, as "svg" writes it ("svg --tidy" for the tidy
// arrangement), by the same layout and writer, its words in the session's
// language.
std::string svgOf(treelib::Tree tree, int arrangement) {
    page::PageSession& page = page::session();
    const treeshell::TreeLayout layout = treeshell::layOutTree(tree, page::arrangementOf(arrangement));
    treeshell::writeSvgDocument(layout, page.out.file(), treeshell::svgWords(layout.boxes.size(), page.language));
    return page.out.take();
}

// What treeshell_preorder_view gives for a tree, by its number `view`.
using TreeView = std::string (*)(treelib::Tree tree, int arrangement);
constexpr TreeView kTreeViews[] = {&drawingOf, &page::layoutJson, &svgOf};

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* treeshell_drawing() { return page::give(drawingOf(page::interpreter().tree(), 0)); }

EMSCRIPTEN_KEEPALIVE const char* treeshell_svg(int arrangement) {
    return page::give(svgOf(page::interpreter().tree(), arrangement));
}

// The tree is built for the call and released after it; the
// interpreter's tree and memcount stay as they are.
EMSCRIPTEN_KEEPALIVE const char* treeshell_preorder_view(int view, int arrangement) {
    const std::string& names = page::session().input;
    treelib::Tree tree = treelib::appendNames(names.data(), names.size(), treelib::mkEmpty());
    std::string text = kTreeViews[view](tree, arrangement);
    tree = treelib::destroyTree(tree);
    return page::give(std::move(text));
}

}  // extern "C"
