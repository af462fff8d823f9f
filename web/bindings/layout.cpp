// A tree's layout (layout_columns.js, the picture): the numbers the picture
// is drawn from, as JSON or as columns of 32-bit integers in memory that
// the page reads without the cost of JSON at a large tree.
#include "web/bindings/layout.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "treeshell/core/tree_drawing.h"
#include "treeshell/core/tree_levels.h"
#include "treeshell/picture/name_text.h"
#include "treeshell/picture/svg_writer.h"
#include "treeshell/picture/tree_layout.h"
#include "web/bindings/exports.h"
#include "web/bindings/page_session.h"
#include "web/bindings/page_text.h"

namespace page {
namespace {

// A layout as the page reads it from the module's memory: the numbers of
// layoutJson as 32-bit integers and its labels and keys as texts each
// ended by a zero byte (no label or key holds one).
struct LayoutColumns {
    std::vector<std::int32_t> numbers;  // the header, then the boxes' and the links' numbers
    std::string labels;                 // in box order
    std::string keys;                   // in box order
};

// The columns layoutColumns gave last.
LayoutColumns& givenColumns() {
    static LayoutColumns columns;
    return columns;
}

// The address of `bytes` as a number of the header (memory is 32-bit).
std::int32_t addressOf(const std::string& bytes) {
    return static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(bytes.data()));  // NOLINT(*-reinterpret-cast)
}

// Appends the label and the key of `name` (labelOf, keyOf), each ended by
// a zero byte, to `columns`. A name of printable ASCII bytes other than the
// backslash, as most are, shows as it is and folds by its letters, with no
// string made for it.
void appendLabelAndKey(LayoutColumns& columns, std::string_view name) {
    const bool plain = std::all_of(name.begin(), name.end(), [](char c) { return c >= ' ' && c <= '~' && c != '\\'; });
    if (!plain) {
        columns.labels += labelOf(name);
        columns.keys += keyOf(name);
    } else {
        columns.labels += name;
        for (const char c : name) {
            columns.keys += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
    }
    columns.labels += '\0';
    columns.keys += '\0';
}

// The levels of the tree that `layout` lays out: its boxes' depths are the
// levels that treelib's pre-order visitor gave layOutTree, less one, so
// the height and the level sum come with the layout, without another walk.
treeshell::TreeLevels levelsOf(const treeshell::TreeLayout& layout) {
    treeshell::TreeLevels levels;
    for (const treeshell::LayoutBox& box : layout.boxes) {
        const int level = static_cast<int>(box.depth) + 1;
        ++levels.names;
        levels.height = std::max(levels.height, level);
        levels.levelSum += level;
    }
    return levels;
}

}  // namespace

std::string layoutJson(treelib::Tree tree, int arrangement) {
    const treeshell::TreeLayout layout = treeshell::layOutTree(tree, arrangementOf(arrangement));
    const treeshell::TreeLevels levels = levelsOf(layout);
    std::string json = "{\"width\":" + std::to_string(layout.width) + ",\"height\":" + std::to_string(layout.height) +
                       ",\"margin\":" + std::to_string(treeshell::kPictureMargin) +
                       ",\"markSize\":" + std::to_string(treeshell::kEmptyMarkSize) +
                       ",\"captionGap\":" + std::to_string(treeshell::kEmptyCaptionGap) +
                       ",\"baseline\":" + std::to_string(treeshell::kLabelBaseline) +
                       ",\"fontSize\":" + std::to_string(treeshell::kLabelFontSize) +
                       ",\"treeHeight\":" + std::to_string(levels.height) +
                       ",\"levelSum\":" + std::to_string(levels.levelSum) + ",\"boxes\":[";
    for (const treeshell::LayoutBox& box : layout.boxes) {
        json += (box.index == 0 ? "{\"label\":" : ",{\"label\":") + jsonString(labelOf(box.name)) +
                ",\"key\":" + jsonString(keyOf(box.name)) + ",\"x\":" + std::to_string(box.x) +
                ",\"y\":" + std::to_string(box.y) + ",\"width\":" + std::to_string(box.width) +
                ",\"height\":" + std::to_string(box.height) + ",\"depth\":" + std::to_string(box.depth) +
                ",\"index\":" + std::to_string(box.index) + "}";
    }
    json += "],\"links\":[";
    for (std::size_t at = 0; at < layout.links.size(); ++at) {
        json += (at == 0 ? "[" : ",[") + std::to_string(layout.links[at].parent) + "," +
                std::to_string(layout.links[at].child) + "]";
    }
    json += "]}";
    return json;
}

const std::int32_t* layoutColumns(treelib::Tree tree, int arrangement) {
    const treeshell::TreeLayout layout = treeshell::layOutTree(tree, arrangementOf(arrangement));
    LayoutColumns& columns = givenColumns();
    const treeshell::TreeLevels levels = levelsOf(layout);
    constexpr std::size_t kHeader = 16;
    columns.numbers.assign(kHeader + 5 * layout.boxes.size() + 2 * layout.links.size(), 0);
    columns.labels.clear();
    columns.keys.clear();
    std::size_t at = kHeader;
    for (const treeshell::LayoutBox& box : layout.boxes) {
        for (const long value : {box.x, box.y, box.width, box.height, box.depth}) {
            columns.numbers[at++] = static_cast<std::int32_t>(value);
        }
        appendLabelAndKey(columns, box.name);
    }
    for (const treeshell::LayoutLink& link : layout.links) {
        columns.numbers[at++] = static_cast<std::int32_t>(link.parent);
        columns.numbers[at++] = static_cast<std::int32_t>(link.child);
    }
    const auto number = [](auto value) { return static_cast<std::int32_t>(value); };
    const std::array<std::int32_t, kHeader> header = {number(layout.boxes.size()),
                                                      number(layout.links.size()),
                                                      number(layout.width),
                                                      number(layout.height),
                                                      number(treeshell::kPictureMargin),
                                                      number(treeshell::kEmptyMarkSize),
                                                      number(treeshell::kEmptyCaptionGap),
                                                      number(treeshell::kLabelBaseline),
                                                      number(treeshell::kLabelFontSize),
                                                      addressOf(columns.labels),
                                                      number(columns.labels.size()),
                                                      addressOf(columns.keys),
                                                      number(columns.keys.size()),
                                                      number(levels.height),
                                                      number(levels.levelSum & 0xFFFFFFFF),
                                                      number(levels.levelSum >> 32)};
    std::copy(header.begin(), header.end(), columns.numbers.begin());
    return columns.numbers.data();
}

}  // namespace page

extern "C" {

// The boxes of treeshell_layout's JSON carry "label" (the name as
// name_text shows it) and "key" (page_text.h's keyOf); the measures are
// those of tree_layout.h.
EMSCRIPTEN_KEEPALIVE const char* treeshell_layout(int arrangement) {
    return page::give(page::layoutJson(page::interpreter().tree(), arrangement));
}

// The columns: the address of 32-bit integers, a header {boxes, links,
// width, height, margin, markSize, captionGap, baseline, fontSize, the
// labels' address, their length in bytes, the keys' address, their
// length, the tree's height, the low and the high 32 bits of the sum of
// its names' levels}, then each box's x, y, width, height and depth in in-order (its
// index is its place), then each link's parent and child box. The labels
// and keys are UTF-8, each ended by a zero byte, in box order. Valid until
// the next call of this function or of treeshell_preorder_layout.
EMSCRIPTEN_KEEPALIVE const std::int32_t* treeshell_layout_columns(int arrangement) {
    return page::layoutColumns(page::interpreter().tree(), arrangement);
}

EMSCRIPTEN_KEEPALIVE const std::int32_t* treeshell_preorder_layout(int arrangement) {
    const std::string& names = page::session().input;
    treelib::Tree tree = treelib::appendNames(names.data(), names.size(), treelib::mkEmpty());
    const std::int32_t* numbers = page::layoutColumns(tree, arrangement);
    tree = treelib::destroyTree(tree);
    return numbers;
}

}  // extern "C"
