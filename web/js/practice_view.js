// The practice picture: a tree drawn with its names and empty places to
// choose as answers.

import { svgElement } from "./picture.js";
import { childrenOf } from "./practice_questions.js";
import { TOUCH_PX } from "./practice_zoom.js";

// `layout` drawn as an SVG element, each name a box; `target(box)` and
// `place(box, side)` say which names and which empty places are targets to
// choose (a {name, key} for a target, null for none), `onChoose(key)` what
// choosing one does. Each target has a hit area at least TOUCH_PX units
// high and wide (an empty place: as wide as there is room beside its
// neighbour on the other side of the same name).
/**
 * @typedef {{name: string, key: string} | null} Choice
 * @param {import("./layout_columns.js").Layout} layout
 * @param {{target?: (box: import("./layout_columns.js").LayoutBox) => Choice, place?: (box: import("./layout_columns.js").LayoutBox, side: string) => Choice, onChoose?: (key: string) => void}} [choosing]
 */
export function practiceSvg(layout, { target = () => null, place = () => null, onChoose = () => {} } = {}) {
  const below = 28;
  const svg = svgElement("svg", {
    viewBox: `0 0 ${layout.width} ${layout.height + below}`,
    class: "practice-svg",
    role: "presentation",
  });
  const children = childrenOf(layout);
  const centre = (box) => box.x + box.width / 2;
  for (const [parent, child] of layout.links) {
    const from = layout.boxes[parent];
    const to = layout.boxes[child];
    svg.append(svgElement("line", { x1: centre(from), y1: from.y + from.height, x2: centre(to), y2: to.y }));
  }
  // An invisible rect from `left` to `right`, TOUCH_PX high about `middle`.
  const hit = (left, right, middle) =>
    svgElement("rect", { class: "practice-hit", x: left, y: middle - TOUCH_PX / 2, width: right - left, height: TOUCH_PX });
  const chooser = (element, choice) => {
    element.setAttribute("role", "button");
    element.setAttribute("tabindex", "0");
    element.setAttribute("aria-label", choice.name);
    element.dataset.choice = choice.key;
    element.classList.add("target");
    element.addEventListener("click", () => onChoose(choice.key));
    element.addEventListener("keydown", (event) => {
      if (event.key === "Enter" || event.key === " ") {
        event.preventDefault();
        onChoose(choice.key);
      }
    });
  };
  for (const box of layout.boxes) {
    const node = svgElement("g", { class: "practice-node" });
    node.append(
      svgElement("rect", { x: box.x, y: box.y, width: box.width, height: box.height, rx: 5 }),
      svgElement("text", { x: centre(box), y: box.y + layout.baseline, "xml:space": "preserve" }, box.label),
    );
    const choice = target(box);
    if (choice) {
      const wide = Math.max(box.width, TOUCH_PX);
      node.prepend(hit(centre(box) - wide / 2, centre(box) + wide / 2, box.y + box.height / 2));
      chooser(node, choice);
    }
    svg.append(node);
    for (const side of ["left", "right"]) {
      const empty = children[box.index][side] === null ? place(box, side) : null;
      if (empty) {
        const x = side === "left" ? box.x + 6 : box.x + box.width - 6;
        const y = box.y + box.height + 16;
        const mark = svgElement("g", { class: "practice-place" });
        mark.append(
          svgElement("line", { x1: side === "left" ? box.x + 12 : box.x + box.width - 12, y1: box.y + box.height, x2: x, y2: y - 7 }),
          svgElement("circle", { cx: x, cy: y, r: 7 }),
        );
        const reach = TOUCH_PX / 2;
        mark.prepend(side === "left" ? hit(x - reach, Math.min(x + reach, centre(box)), y) : hit(Math.max(x - reach, centre(box)), x + reach, y));
        chooser(mark, empty);
        svg.append(mark);
      }
    }
  }
  return svg;
}
