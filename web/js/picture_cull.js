// The picture of a large tree (more names than MOST_NAMES_DRAWN_WHOLE): only
// what is in view is drawn, with some room around it, so that its elements
// are a few thousand at most whatever the tree's size. At a scale where the
// labels are readable each name in that room is a node of its own, as in a
// small tree's picture; below it the names are summarised
// (picture_summary.js). The camera tells each new view; the picture draws
// again only when the view leaves the room drawn or, in a summary, the
// scale changes by more than SUMMARY_ZOOM.

import { isLargeLayout, layoutIndex, visitRow } from "./layout_index.js";
import { svgElement } from "./picture.js";
import { drawSummary, markSummary, rowsInRoom } from "./picture_summary.js";
import { setDrawn } from "./state_views.js";
import { pageLanguage, word } from "./words.js";

// The room drawn around the view on each side, as a share of its size.
const VIEW_MARGIN = 0.5;
// How much the scale may change before a summary is drawn again.
const SUMMARY_ZOOM = 1.5;

// `layers` holds the picture's groups (linkLayer, nodeLayer, summaryLayer)
// and its ways of making and placing nodes and links (see picture.js);
// What is drawn is kept in `state.picture`. Returns {draw, viewChanged,
// mark, stop}.
export function createCulledPicture(layers, state) {
  const drawn = state.picture;
  const { linkLayer, nodeLayer, summaryLayer, newNode, placeNode, placeLink } = layers;
  // What is drawn: the room {x0, y0, x1, y1} in the layout's numbers, the
  // scale and whether the names are nodes; null: nothing yet.
  let room = null;
  // The camera's last view: {scale, x, y, width, height, labelScale}.
  let view = null;
  // The links drawn, by their child's key.
  let lines = new Map();

  // Starts drawing `layout` (drawn.layout): drawn at the camera's next view,
  // or at the end of this task with the last one.
  function draw() {
    room = null;
    queueMicrotask(() => room === null && view !== null && cull());
  }

  function viewChanged(next) {
    view = next;
    cull();
  }

  // Takes the nodes and lines away.
  function clearNames() {
    for (const element of drawn.elements.values()) {
      element.remove();
    }
    setDrawn(state, { elements: new Map() });
    for (const line of lines.values()) {
      line.remove();
    }
    lines = new Map();
  }

  // Takes the summary away.
  function clearSummary() {
    summaryLayer.replaceChildren();
    summaryLayer.removeAttribute("role");
    summaryLayer.removeAttribute("aria-label");
  }

  // Forgets what is drawn when a small tree's picture takes the place of
  // this one (picture.js takes its nodes and lines away).
  function stop() {
    room = null;
    lines = new Map();
    clearSummary();
  }

  // Draws what is in view again unless the room drawn still holds it.
  function cull() {
    const layout = drawn.layout;
    if (!layout || !isLargeLayout(layout) || view === null) {
      return;
    }
    const { scale, x, y, width, height } = view;
    const names = scale >= view.labelScale - 1e-9;
    const seen = { x0: -x / scale, y0: -y / scale, x1: (width - x) / scale, y1: (height - y) / scale };
    const holds =
      room !== null && room.names === names && seen.x0 >= room.x0 && seen.x1 <= room.x1 && seen.y0 >= room.y0 && seen.y1 <= room.y1;
    if (holds && (names || (scale < room.scale * SUMMARY_ZOOM && scale > room.scale / SUMMARY_ZOOM))) {
      return;
    }
    const marginX = (seen.x1 - seen.x0) * VIEW_MARGIN;
    const marginY = (seen.y1 - seen.y0) * VIEW_MARGIN;
    room = { x0: seen.x0 - marginX, y0: seen.y0 - marginY, x1: seen.x1 + marginX, y1: seen.y1 + marginY, scale, names };
    clearSummary();
    if (names) {
      drawNames(layout, layoutIndex(layout));
    } else {
      clearNames();
      const summarised = drawSummary(summaryLayer, layout, layoutIndex(layout), room);
      summaryLayer.setAttribute("role", "img");
      summaryLayer.setAttribute("aria-label", word("pictureSummary", summarised.toLocaleString(pageLanguage())));
      markSummary(summaryLayer, layout, room, drawn.marks);
    }
  }

  // Each name in the room as a node and each link as a line, the elements
  // already drawn for the same keys kept.
  function drawNames(layout, index) {
    const marks = drawn.marks;
    const [first, end] = rowsInRoom(index, room);
    const kept = new Map();
    for (let row = first; row < end; ++row) {
      visitRow(index.boxes, row, room.x0, room.x1, (id) => {
        const box = layout.boxes[id];
        let element = drawn.elements.get(box.key);
        if (element === undefined) {
          element = newNode(box);
          element.classList.add(...(marks.get(box.key) ?? []));
          nodeLayer.append(element);
        } else if (element.children[1].textContent !== box.label) {
          element.children[1].textContent = box.label;
        }
        element.classList.remove("entering", "leaving");
        element.style.opacity = "";
        element.children[1].style.opacity = box.old ? "0.45" : "";
        placeNode(element, box);
        kept.set(box.key, element);
      });
    }
    for (const [key, element] of drawn.elements) {
      if (!kept.has(key)) {
        element.remove();
      }
    }
    setDrawn(state, { elements: kept });
    const keptLines = new Map();
    for (let row = Math.max(1, first); row < index.rows && index.bottom[row - 1] <= room.y1; ++row) {
      visitRow(index.links, row, room.x0, room.x1, (link) => {
        const [parent, child] = layout.links[link];
        const key = layout.boxes[child].key;
        let line = lines.get(key);
        if (line === undefined) {
          line = svgElement("line", { "data-child": key });
          line.classList.toggle("pending", marks.get(key)?.includes("pending") ?? false);
          linkLayer.append(line);
        }
        placeLink(line, layout.boxes[parent], layout.boxes[child]);
        keptLines.set(key, line);
      });
    }
    for (const [key, line] of lines) {
      if (!keptLines.has(key)) {
        line.remove();
      }
    }
    lines = keptLines;
  }

  // In a summary, draws the names `marks` marks over it (picture.js's mark
  // marks the nodes and lines).
  function mark(marks) {
    if (room !== null && !room.names) {
      markSummary(summaryLayer, drawn.layout, room, marks);
    }
  }

  return { draw, viewChanged, mark, stop };
}
