// The picture: a tree's layout (the numbers bindings/layout.cpp computes) drawn as
// SVG elements, and moved from one tree's numbers to the next; a large
// tree is drawn as far as it is in view (picture_cull.js).

import { isLargeLayout, keysOf } from "./layout_index.js";
import { createCulledPicture } from "./picture_cull.js";
import { setDrawn } from "./state_views.js";
import { word } from "./words.js";

const SVG_NS = "http://www.w3.org/2000/svg";
// How long a tree's change takes at the player's normal pace, and how long
// before it the names about to go are shown marked, still where they are.
export const MOVE_MS = 600;
export const MARK_MS = 500;
// The classes that mark a name for a step (see player.js), all taken off
// before a step's own are put on.
const MARKS = ["compared", "found", "new", "moved", "removed", "path", "current", "pending"];

// An SVG element `name` with `attributes` and, if given, `text`.
export function svgElement(name, attributes, text) {
  const element = document.createElementNS(SVG_NS, name);
  for (const [key, value] of Object.entries(attributes)) {
    element.setAttribute(key, String(value));
  }
  if (text !== undefined) {
    element.textContent = text;
  }
  return element;
}

// The page is busy while a tree moves (data-moving) or the player plays a
// command's steps (data-playing): data-animating says either, and
// data-searching the same while the steps played are a search's.
export function updateBusy() {
  const body = document.body.dataset;
  const busy = body.moving === "true" || body.playing === "true";
  for (const name of ["animating", "searching"]) {
    if (busy) {
      body[name] = "true";
    } else {
      delete body[name];
    }
  }
}

const lerp = (from, to, t) => from + (to - from) * t;
const ease = (t) => (t < 0.5 ? 2 * t * t : 1 - (-2 * t + 2) ** 2 / 2);

// The picture in `figure`; what it has drawn is kept in `state.picture`.
// `reducedMotion` is the media query that turns the animation off.
export function createPicture(figure, state, reducedMotion) {
  const svg = svgElement("svg", { class: "canvas" });
  const view = svgElement("g", {});
  const background = svgElement("rect", { class: "background" });
  const summaryLayer = svgElement("g", { class: "summary" });
  const linkLayer = svgElement("g", { class: "links" });
  const nodeLayer = svgElement("g", { class: "nodes" });
  const markLayer = svgElement("g", { class: "marks" });
  view.append(background, summaryLayer, linkLayer, nodeLayer, markLayer);
  svg.append(view);
  figure.append(svg);
  const drawn = state.picture;

  // Places a name's element at `box`; given a box of a layout (with its
  // depth), not a point between two during a move, its title says the
  // name's level, shown on hover.
  function placeNode(element, box) {
    const [rect, text, title] = element.children;
    if (box.depth !== undefined) {
      const level = word("levelOf", box.depth + 1);
      if (title.textContent !== level) {
        title.textContent = level;
      }
    }
    rect.setAttribute("x", box.x);
    rect.setAttribute("y", box.y);
    rect.setAttribute("width", box.width);
    rect.setAttribute("height", box.height);
    text.setAttribute("x", box.x + box.width / 2);
    text.setAttribute("y", box.y + drawn.layout.baseline);
  }

  function newNode(box) {
    const element = svgElement("g", { class: "node", "data-key": box.key });
    element.append(svgElement("rect", { rx: 5 }), svgElement("text", { "xml:space": "preserve" }, box.label), svgElement("title", {}));
    return element;
  }

  function placeLink(line, parent, child) {
    line.setAttribute("x1", parent.x + parent.width / 2);
    line.setAttribute("y1", parent.y + parent.height);
    line.setAttribute("x2", child.x + child.width / 2);
    line.setAttribute("y2", child.y);
  }

  // The empty tree's mark: a crossed-out circle and its caption, where the
  // layout leaves room for them.
  function drawEmptyMark(layout) {
    const c = layout.margin + layout.markSize / 2;
    const r = layout.markSize / 2 - 2;
    const mark = svgElement("g", { class: "empty" });
    mark.append(
      svgElement("circle", { cx: c, cy: c, r }),
      svgElement("path", { d: `M ${c - r} ${c + r} L ${c + r} ${c - r}` }),
      svgElement("text", { x: layout.margin + layout.markSize + layout.captionGap, y: c + layout.fontSize / 3 }, word("emptyTree")),
    );
    linkLayer.append(mark);
  }

  const culled = createCulledPicture({ linkLayer, nodeLayer, summaryLayer, newNode, placeNode, placeLink }, state);

  // Draws `layout`. With `animate`, each name moves from where the last
  // picture had it (matched by key), new names fade in and names that are
  // gone fade out, in `ms`, after `hold` ms in which the names about to go
  // are marked "removed" where they are; otherwise the picture is simply
  // replaced. A large tree is drawn at once, as far as it is in view.
  function draw(layout, animate, ms = MOVE_MS, hold = 0) {
    cancelAnimationFrame(drawn.animation);
    const last = drawn.layout;
    if (isLargeLayout(layout)) {
      if (!last || !isLargeLayout(last)) {
        nodeLayer.replaceChildren();
        linkLayer.replaceChildren();
        setDrawn(state, { elements: new Map() });
      }
      setDrawn(state, { layout, extent: null });
      background.setAttribute("width", layout.width);
      background.setAttribute("height", layout.height);
      culled.draw();
      delete document.body.dataset.moving;
      updateBusy();
      return;
    }
    culled.stop();
    const lastKeys = last ? keysOf(last) : new Map();
    const before = { get: (key) => (lastKeys.has(key) ? last.boxes[lastKeys.get(key)] : undefined) };
    const oldElements = drawn.elements;
    setDrawn(state, { layout, elements: new Map(), extent: null });
    linkLayer.replaceChildren();
    background.setAttribute("width", layout.width);
    background.setAttribute("height", layout.height);

    const moves = [];
    const nodes = [];
    for (const box of layout.boxes) {
      const element = oldElements.get(box.key) ?? newNode(box);
      oldElements.delete(box.key);
      element.children[1].textContent = box.label;
      // A node whose name has moved away (see player.js) keeps it dimmed.
      element.children[1].style.opacity = box.old ? "0.45" : "";
      element.classList.remove("leaving", "entering");
      drawn.elements.set(box.key, element);
      nodes.push(element);
      const from = before.get(box.key);
      moves.push({ element, from, to: box });
      if (!from && animate && !reducedMotion.matches) {
        element.classList.add("entering");
      }
    }
    const leaving = animate ? [...oldElements.entries()].map(([key, element]) => ({ element, box: before.get(key) })) : [];
    for (const { element } of leaving) {
      element.classList.remove(...MARKS);
      element.classList.add("leaving", "removed");
      nodes.push(element);
    }
    const placed = document.createDocumentFragment();
    for (const node of nodes) {
      placed.append(node);
    }
    nodeLayer.replaceChildren(placed);
    const lines = layout.links.map(([parent, child]) => {
      const line = svgElement("line", { "data-child": layout.boxes[child].key });
      linkLayer.append(line);
      return { line, parent: moves[parent], child: moves[child] };
    });
    if (layout.boxes.length === 0) {
      drawEmptyMark(layout);
    }

    const frame = (t) => {
      const at = (move) => {
        if (!move.from || t >= 1) {
          return move.to;
        }
        const s = ease(t);
        return {
          x: lerp(move.from.x, move.to.x, s),
          y: lerp(move.from.y, move.to.y, s),
          width: lerp(move.from.width, move.to.width, s),
          height: lerp(move.from.height, move.to.height, s),
        };
      };
      for (const move of moves) {
        placeNode(move.element, at(move));
        move.element.style.opacity = !move.from && t < 1 ? String(t) : "";
      }
      for (const { line, parent, child } of lines) {
        placeLink(line, at(parent), at(child));
      }
      for (const { element, box } of leaving) {
        placeNode(element, box);
        element.style.opacity = String(1 - t);
      }
    };

    if (!animate || reducedMotion.matches) {
      for (const { element } of leaving) {
        element.remove();
      }
      frame(1);
      delete document.body.dataset.moving;
      updateBusy();
      return;
    }
    document.body.dataset.moving = "true";
    updateBusy();
    if (last) {
      setDrawn(state, { extent: { width: Math.max(last.width, layout.width), height: Math.max(last.height, layout.height) } });
    }
    // Only a change that takes names away waits, with them marked.
    const start = performance.now() + (leaving.length > 0 ? hold : 0);
    const tick = (now) => {
      const t = Math.max(0, Math.min(1, (now - start) / ms));
      frame(t);
      if (t < 1) {
        setDrawn(state, { animation: requestAnimationFrame(tick) });
      } else {
        for (const { element } of leaving) {
          element.remove();
        }
        for (const move of moves) {
          move.element.classList.remove("entering");
        }
        setDrawn(state, { extent: null });
        delete document.body.dataset.moving;
        updateBusy();
      }
    };
    frame(0);
    setDrawn(state, { animation: requestAnimationFrame(tick) });
  }

  // The box of the key `key` in the layout drawn, or undefined.
  function boxOfKey(key) {
    return drawn.layout ? drawn.layout.boxes[keysOf(drawn.layout).get(key)] : undefined;
  }

  // Marks the names of a step: `marks` maps a key to its classes (MARKS);
  // a name marked "pending" is hidden with the link above it, as a name
  // the command has not appended yet.
  function mark(marks) {
    setDrawn(state, { marks });
    culled.mark(marks);
    for (const [key, element] of drawn.elements) {
      element.classList.remove(...MARKS);
      element.classList.add(...(marks.get(key) ?? []));
    }
    for (const line of linkLayer.querySelectorAll("line[data-child]")) {
      line.classList.toggle("pending", marks.get(line.dataset.child)?.includes("pending") ?? false);
    }
    markLayer.replaceChildren();
  }

  // `view` is the group that the camera moves; marks are drawn in
  // `markLayer`; viewChanged(view) takes the camera's view ({scale, x, y,
  // width, height, labelScale}: see camera.js) after each move.
  return { draw, mark, boxOfKey, view, nodeLayer, markLayer, viewChanged: culled.viewChanged };
}
