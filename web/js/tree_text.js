// A tree as a screen reader reads it: level by level from the root, each
// level's names from left to right, each with its parent and its side,
// then its height and mean level ("Level 1: Mila. Level 2: Emil, left
// child of Mila; ... Height 2; ..."), in the page's language.

import { childrenOf } from "./practice_questions.js";
import { pageLanguage, word } from "./words.js";

// The mean level of the names of `layout`, the average number of
// comparisons of a successful search, as the bindings summed the levels,
// with at most two decimals in the page's language.
/** @param {import("./layout_columns.js").Layout} layout */
export const meanLevelText = (layout) =>
  (layout.levelSum / layout.boxes.length).toLocaleString(pageLanguage(), { maximumFractionDigits: 2 });

// The height and the mean level of the tree of `layout`, as a sentence
// (not for the empty tree, whose text says it is empty).
/** @param {import("./layout_columns.js").Layout} layout */
export const levelsText = (layout) =>
  layout.boxes.length === 0 ? word("treeText.empty") : word("treeText.height", layout.treeHeight, meanLevelText(layout));

// The text of the tree of `layout`: each level in the order of a walk
// that takes a level's left child before its right one, so that a level
// reads left to right.
/** @param {import("./layout_columns.js").Layout} layout */
export function treeText(layout) {
  if (layout.boxes.length === 0) {
    return word("treeText.empty");
  }
  const children = childrenOf(layout);
  const parentOf = new Map(layout.links.map(([parent, child]) => [child, parent]));
  const root = layout.boxes.findIndex((box) => !parentOf.has(box.index));
  const levels = [];
  for (let level = [root]; level.length > 0; ) {
    levels.push(level);
    level = level.flatMap((index) => [children[index].left, children[index].right].filter((child) => child !== null));
  }
  const named = (index) => {
    const label = layout.boxes[index].label;
    if (!parentOf.has(index)) {
      return label;
    }
    const parent = parentOf.get(index);
    return word(children[parent].left === index ? "treeText.left" : "treeText.right", label, layout.boxes[parent].label);
  };
  return [...levels.map((level, at) => word("treeText.level", at + 1, level.map(named).join("; "))), levelsText(layout)].join(" ");
}

// A hidden element of id `id` holding the text of the tree of `layout`,
// made the description of `element` (its aria-describedby): put it in the
// page beside `element`.
/**
 * @param {Element} element
 * @param {string} id
 * @param {import("./layout_columns.js").Layout} layout
 */
export function describedBy(element, id, layout) {
  const text = document.createElement("p");
  text.id = id;
  text.hidden = true;
  text.textContent = treeText(layout);
  element.setAttribute("aria-describedby", id);
  return text;
}
