// The overview: the whole tree small in a corner of the picture, with the
// part in view outlined, shown while part of the tree is outside the
// frame. It repeats what the picture shows, so it is hidden from
// assistive technology.

import { svgElement } from "./picture.js";

// The overview's largest share of the figure's width and height, and the
// most names drawn one by one (a larger tree is drawn as its outline).
const MOST_WIDTH = 0.3, MOST_HEIGHT = 0.3;
const MOST_NAMES_DRAWN = 5000;

// The overview in `figure`; update(layout, view) takes the layout drawn
// and the camera's view ({scale, x, y, width, height}) after each move.
export function createOverview(figure) {
  const svg = svgElement("svg", { class: "overview", "aria-hidden": "true" });
  const tree = svgElement("path", { class: "overview-tree" });
  const outline = svgElement("rect", { class: "overview-view" });
  svg.append(tree, outline);
  svg.style.display = "none";
  figure.append(svg);
  let drawnLayout = null;

  // The names' boxes and the links between them as one path.
  function drawTree(layout) {
    if (layout.boxes.length > MOST_NAMES_DRAWN) {
      tree.setAttribute("d", `M 0 0 H ${layout.width} V ${layout.height} H 0 Z`);
      return;
    }
    const parts = layout.boxes.map((box) => `M ${box.x} ${box.y} h ${box.width} v ${box.height} h ${-box.width} Z`);
    for (const [parent, child] of layout.links) {
      const [from, to] = [layout.boxes[parent], layout.boxes[child]];
      parts.push(`M ${from.x + from.width / 2} ${from.y + from.height} L ${to.x + to.width / 2} ${to.y}`);
    }
    tree.setAttribute("d", parts.join(" "));
  }

  function update(layout, view) {
    const { scale, x, y, width, height } = view;
    const whole = layout && layout.boxes.length > 0 &&
      x >= -0.5 && y >= -0.5 && x + layout.width * scale <= width + 0.5 && y + layout.height * scale <= height + 0.5;
    if (!layout || layout.boxes.length === 0 || whole) {
      svg.style.display = "none";
      return;
    }
    if (layout !== drawnLayout) {
      drawTree(layout);
      svg.setAttribute("viewBox", `0 0 ${layout.width} ${layout.height}`);
      drawnLayout = layout;
    }
    // The overview's size: the tree's proportions within its share of the
    // figure.
    const small = Math.min((width * MOST_WIDTH) / layout.width, (height * MOST_HEIGHT) / layout.height);
    svg.style.width = `${Math.max(24, layout.width * small)}px`;
    svg.style.height = `${Math.max(12, layout.height * small)}px`;
    svg.style.display = "";
    // The part in view, in the layout's units, within the tree's bounds.
    const left = Math.max(0, -x / scale), top = Math.max(0, -y / scale);
    const right = Math.min(layout.width, (width - x) / scale), bottom = Math.min(layout.height, (height - y) / scale);
    outline.setAttribute("x", String(left));
    outline.setAttribute("y", String(top));
    outline.setAttribute("width", String(Math.max(0, right - left)));
    outline.setAttribute("height", String(Math.max(0, bottom - top)));
  }

  return { update };
}
