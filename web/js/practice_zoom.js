// Zoom and pan of a practice picture. The picture's SVG is drawn at a
// scale (CSS pixels a layout unit) inside a frame that scrolls, so that a
// finger, the wheel, the scroll bars and the arrow keys pan it; two
// buttons and ctrl+wheel (a touchpad's pinch) zoom it, two fingers pinch
// it. A label is never drawn smaller than MIN_LABEL_PX; on a touch screen
// the picture starts at its full size, where every target is TOUCH_PX.

import { word } from "./words.js";

export const MIN_LABEL_PX = 11;
// The size of a target's hit area in layout units: TOUCH_PX at scale 1.
export const TOUCH_PX = 44;
const MAX_SCALE = 3, ZOOM_STEP = 1.25;

// Whether the page is used with a finger: the screen's main pointer is
// coarse.
export const touchScreen = () => window.matchMedia?.("(pointer: coarse)").matches ?? false;

// `svg` (a practice picture of a layout `width` x `height` units, labels
// `fontSize` units high) in a zoomable frame; `name` names the picture in
// the zoom buttons' names. Returns {element, fit(width), rename(name)}:
// rename() names it anew (see there); fit() draws it
// at the scale that fits `width` CSS pixels (the frame's own width when not
// given), no smaller than readable (full size on a touch screen) and no
// larger than full size, its root in the middle.
export function zoomablePicture(svg, { width, height, fontSize, boxes }, name) {
  const lowest = MIN_LABEL_PX / (fontSize || 14);
  let scale = 1;
  const element = document.createElement("div");
  element.className = "practice-zoom";
  const frame = document.createElement("div");
  frame.className = "practice-frame";
  frame.append(svg);
  // A picture without targets of its own is reached with the Tab key, so
  // that the arrow keys pan it; one with targets is panned as they take
  // the focus.
  if (!svg.querySelector("[tabindex]")) {
    frame.tabIndex = 0;
    frame.setAttribute("role", "group");
    frame.setAttribute("aria-label", word("practice.pan", name));
  }
  const tools = document.createElement("div");
  tools.className = "practice-zoom-tools";
  const button = (text, label, factor) => {
    const made = document.createElement("button");
    made.type = "button";
    made.textContent = text;
    made.setAttribute("aria-label", label);
    made.addEventListener("click", () => zoomTo(scale * factor));
    tools.append(made);
    return made;
  };
  const zoomOut = button("\u2212", word("practice.zoomOut", name), 1 / ZOOM_STEP);
  const zoomIn = button("+", word("practice.zoomIn", name), ZOOM_STEP);
  // Names the picture `next` in the frame's and the buttons' names, in
  // the page's language (a switch of language); the zoom stays.
  function rename(next) {
    if (frame.hasAttribute("aria-label")) {
      frame.setAttribute("aria-label", word("practice.pan", next));
    }
    zoomOut.setAttribute("aria-label", word("practice.zoomOut", next));
    zoomIn.setAttribute("aria-label", word("practice.zoomIn", next));
  }
  element.append(tools, frame);

  // Draws the picture at `next` (clamped), keeping the point at (x, y) of
  // the frame (its middle when not given) where it is.
  function zoomTo(next, x = frame.clientWidth / 2, y = frame.clientHeight / 2) {
    const clamped = Math.min(MAX_SCALE, Math.max(lowest, next));
    const unitX = (frame.scrollLeft + x) / scale;
    const unitY = (frame.scrollTop + y) / scale;
    draw(clamped);
    frame.scrollLeft = unitX * scale - x;
    frame.scrollTop = unitY * scale - y;
  }

  function draw(next) {
    scale = next;
    const [, , units, unitsHigh] = svg.getAttribute("viewBox").split(" ").map(Number);
    svg.style.width = `${(units || width) * scale}px`;
    svg.style.height = `${(unitsHigh || height) * scale}px`;
    element.dataset.scale = String(scale);
  }

  function fit(room = frame.clientWidth) {
    const fitting = room > 0 ? room / width : 1;
    draw(touchScreen() ? 1 : Math.min(1, Math.max(lowest, fitting)));
    const root = boxes.reduce((top, box) => (box.depth < top.depth ? box : top), boxes[0]);
    if (root) {
      frame.scrollLeft = (root.x + root.width / 2) * scale - frame.clientWidth / 2;
    }
  }

  frame.addEventListener(
    "wheel",
    (event) => {
      if (event.ctrlKey) {
        event.preventDefault();
        const box = frame.getBoundingClientRect();
        zoomTo(scale * Math.exp(-event.deltaY / 200), event.clientX - box.left, event.clientY - box.top);
      }
    },
    { passive: false },
  );

  // Two fingers: the scale follows the distance between them, about their
  // middle; one finger pans (the frame scrolls).
  let pinch = null;
  const spread = (touches) => Math.hypot(touches[0].clientX - touches[1].clientX, touches[0].clientY - touches[1].clientY);
  frame.addEventListener("touchstart", (event) => {
    if (event.touches.length === 2) {
      pinch = { distance: spread(event.touches), scale };
    }
  });
  frame.addEventListener(
    "touchmove",
    (event) => {
      if (pinch && event.touches.length === 2) {
        event.preventDefault();
        const box = frame.getBoundingClientRect();
        const x = (event.touches[0].clientX + event.touches[1].clientX) / 2 - box.left;
        const y = (event.touches[0].clientY + event.touches[1].clientY) / 2 - box.top;
        zoomTo((pinch.scale * spread(event.touches)) / pinch.distance, x, y);
      }
    },
    { passive: false },
  );
  frame.addEventListener("touchend", (event) => {
    if (event.touches.length < 2) {
      pinch = null;
    }
  });

  draw(1);
  return { element, fit, rename };
}
