// "Do it yourself"'s tree: every name and every empty place a target
// (practice_view.js's picture), one of them in the Tab order at a time;
// the arrow keys go between them as the tree's links do (up to the parent,
// left and right to the children or their empty places, and from an empty
// place left and right to the next empty place), Enter or Space chooses,
// and the target reached is told through a polite live region.

import { childrenOf } from "./practice_questions.js";
import { practiceSvg } from "./practice_view.js";
import { choiceKey } from "./do_it_tasks.js";
import { named } from "./do_it_view.js";
import { word } from "./words.js";

/**
 * `layout` drawn with its targets, each choosing calls `onChoose(key)`
 * (do_it_tasks.js's choiceKey of the name or empty place); `tell(text)`
 * says a text in the live region. Returns the SVG, `focusOn(from)`, which
 * puts the focus on a name (the root when null), `element(key)` and
 * `relabel()`, which names the targets in the page's language.
 * @param {import("./layout_columns.js").Layout} layout
 * @param {(key: string) => void} onChoose
 * @param {(text: string) => void} tell
 */
export function doItSvg(layout, onChoose, tell) {
  const children = childrenOf(layout);
  const parentOf = new Map(layout.links.map(([parent, child]) => [child, parent]));
  const label = (index) => layout.boxes[index].label;
  const svg = practiceSvg(layout, {
    target: (box) => ({ name: box.label, key: choiceKey.node(box.label) }),
    place: (box, side) => ({ name: word(`place.${side}`, box.label), key: choiceKey.place(side, box.label) }),
    onChoose,
  });
  svg.classList.add("do-it-svg");
  /** @type {Map<string, SVGElement>} */
  const byKey = new Map();
  for (const element of /** @type {NodeListOf<SVGElement>} */ (svg.querySelectorAll("[data-choice]"))) {
    byKey.set(element.dataset.choice, element);
    element.setAttribute("tabindex", "-1");
    element.dataset.name = element.getAttribute("aria-label");
  }
  // The empty places from left to right, as the in-order layout draws
  // them (a name's left place before its right one).
  const places = layout.boxes.flatMap((box) =>
    ["left", "right"].filter((side) => children[box.index][side] === null).map((side) => choiceKey.place(side, box.label)),
  );
  const root = layout.boxes.findIndex((box) => !parentOf.has(box.index));
  const indexOf = new Map(layout.boxes.map((box) => [box.label, box.index]));

  // What a target is told as: a name with its children, or an empty place.
  function told(key) {
    const [kind, side, name] = key.split(":");
    if (kind === "place") {
      return word(`place.${side}`, name);
    }
    const index = indexOf.get(side);
    const child = (which) => (children[index][which] === null ? word("doIt.empty") : label(children[index][which]));
    return word("doIt.nodeTold", label(index), child("left"), child("right"));
  }

  // The target the arrow key `key` goes to from `from`, or null.
  function neighbour(from, key) {
    const [kind, side, name] = from.split(":");
    if (kind === "place") {
      const at = places.indexOf(from);
      const next = { ArrowUp: choiceKey.node(name), ArrowLeft: places[at - 1], ArrowRight: places[at + 1] }[key];
      return next ?? null;
    }
    const index = indexOf.get(side);
    if (key === "ArrowUp") {
      return parentOf.has(index) ? choiceKey.node(label(parentOf.get(index))) : null;
    }
    const which = { ArrowLeft: "left", ArrowRight: "right", ArrowDown: "left" }[key];
    if (!which) {
      return null;
    }
    const child = children[index][which];
    return child === null ? choiceKey.place(which, label(index)) : choiceKey.node(label(child));
  }

  // Makes `key`'s target the one in the Tab order and, with `focus`, takes
  // the focus there.
  let current = null;
  function rove(key, focus) {
    const element = byKey.get(key);
    if (!element) {
      return;
    }
    byKey.get(current)?.setAttribute("tabindex", "-1");
    element.setAttribute("tabindex", "0");
    current = key;
    if (focus) {
      element.focus({ preventScroll: false });
    }
  }
  svg.addEventListener("keydown", (event) => {
    const next = current === null ? null : neighbour(current, event.key);
    if (event.key.startsWith("Arrow")) {
      event.preventDefault();
      if (next) {
        rove(next, true);
      }
    }
  });
  svg.addEventListener("focusin", (event) => {
    const key = /** @type {SVGElement} */ (event.target).closest?.("[data-choice]")?.getAttribute("data-choice");
    if (key) {
      rove(key, false);
      tell(told(key));
    }
  });
  if (root >= 0) {
    rove(choiceKey.node(label(root)), false);
  }
  return {
    svg,
    // Takes the focus to the name `from` (the root when null).
    focusOn: (from) => rove(choiceKey.node(from ?? label(root)), true),
    element: (key) => byKey.get(key) ?? null,
    // Names every target anew in the page's language, with its marks.
    relabel() {
      for (const [key, element] of byKey) {
        const [kind, side, name] = key.split(":");
        element.dataset.name = kind === "place" ? word(`place.${side}`, name) : side;
        named(element);
      }
    },
  };
}
