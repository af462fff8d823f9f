// Pan and zoom of the picture. Until the learner pans or zooms, the whole
// tree is fitted to the figure after every step, its labels as small as
// SMALLEST_FIT_PX if it must (twice that with the projector setting);
// when the whole tree cannot fit even so, labels are drawn MIN_LABEL_PX
// high (or twice) and the view follows the names of the player's current
// step, with an overview of the whole tree in a corner (picture_overview.js).
// The learner's zoom goes down to a quarter of the whole tree's fit; a
// large tree (layout_index.js) is drawn as a summary where labels would be
// smaller than readable; the picture is told each view, to draw what is in it.

import { rootBox } from "./layout_index.js";
import { createOverview } from "./picture_overview.js";
import { setCamera } from "./state_views.js";

// The readable label, the smallest a fit of the whole tree draws, and how
// far out the learner's zoom goes past the whole tree's fit.
const MIN_LABEL_PX = 11, SMALLEST_FIT_PX = 5, MAX_SCALE = 4, ZOOM_OUT_PAST_FIT = 4;
// How far an arrow key pans.
const PAN_STEP = 60;
// The room kept around the names followed, in the figure's pixels.
const FOLLOW_MARGIN = 24;

// The camera of the picture's group `picture.view` in `figure`, with its zoom
// buttons; kept in `state.camera`, fitted to `state.picture.layout`.
// `projector()` says whether labels are shown twice the size; `shown(fits,
// names)` is told after each step's view whether the tree shown fits the
// figure whole with readable labels, and how many names it has.
/** @param {(fits: boolean, names: number) => void} [shown] */
export function createCamera(figure, picture, state, buttons, projector = () => false, shown = () => {}) {
  const camera = state.camera;
  const view = picture.view;
  const overview = createOverview(figure);

  function apply() {
    view.setAttribute("transform", `translate(${camera.x} ${camera.y}) scale(${camera.scale})`);
    picture.viewChanged({ scale: camera.scale, x: camera.x, y: camera.y, ...size(), labelScale: minScale() });
    overview.update(state.picture.layout, { scale: camera.scale, x: camera.x, y: camera.y, ...size() });
  }

  const size = () => ({ width: camera.figure.width || 600, height: camera.figure.height || 300 });
  const labelFactor = () => (projector() ? 2 : 1);
  // The smallest scale at which a label is MIN_LABEL_PX high (or twice).
  const minScale = () => (MIN_LABEL_PX * labelFactor()) / (state.picture.layout?.fontSize || 14);
  // The scale at which the whole of `layout` (or of what the picture
  // spans while it moves: `extent`) fits the figure, at most the label
  // factor.
  const wholeScale = (layout, extent = layout) => {
    const { width, height } = size();
    return Math.min(labelFactor(), width / extent.width, height / extent.height);
  };
  // Whether `layout` fits the figure whole with labels at least readable.
  const fitsReadable = (layout) => wholeScale(layout) >= (MIN_LABEL_PX * labelFactor()) / (layout.fontSize || 14);
  // The smallest scale a zoom goes to: well past the whole tree's fit, and
  // past the readable scale, so that a zoom out is never refused.
  const lowestScale = () => {
    const layout = state.picture.layout;
    return (layout ? Math.min(minScale(), wholeScale(layout)) : minScale()) / ZOOM_OUT_PAST_FIT;
  };
  const clampScale = (scale, lowest) => Math.min(Math.max(MAX_SCALE, lowest), Math.max(lowest, scale));

  // The boxes of the names followed (by key), in the layout drawn.
  const focusBoxes = () => camera.focus.map((key) => picture.boxOfKey(key)).filter(Boolean);

  // Pans so that `boxes` are inside the figure, if they are not: their
  // middle to the figure's middle, or the first of them (the step's own
  // name: the name compared, appended, or moving up) when together they
  // are larger than the figure.
  function follow(boxes) {
    if (boxes.length === 0) {
      return;
    }
    const { width, height } = size();
    const s = camera.scale;
    // In a loop, not an argument list: the names followed may be a million.
    const around = (list) => {
      const area = { left: Infinity, top: Infinity, right: -Infinity, bottom: -Infinity };
      for (const box of list) {
        area.left = Math.min(area.left, box.x * s + camera.x);
        area.top = Math.min(area.top, box.y * s + camera.y);
        area.right = Math.max(area.right, (box.x + box.width) * s + camera.x);
        area.bottom = Math.max(area.bottom, (box.y + box.height) * s + camera.y);
      }
      return area;
    };
    let area = around(boxes);
    if (area.right - area.left > width - 2 * FOLLOW_MARGIN || area.bottom - area.top > height - 2 * FOLLOW_MARGIN) {
      area = around(boxes.slice(0, 1));
    }
    const inside = area.left >= FOLLOW_MARGIN && area.top >= FOLLOW_MARGIN &&
      area.right <= width - FOLLOW_MARGIN && area.bottom <= height - FOLLOW_MARGIN;
    if (!inside) {
      setCamera(state, { x: camera.x + width / 2 - (area.left + area.right) / 2, y: camera.y + height / 2 - (area.top + area.bottom) / 2 });
    }
  }

  // Shows the tree after a step: fitted whole while the camera is auto and
  // the whole tree fits with labels of at least SMALLEST_FIT_PX (all that
  // the picture spans while it moves, so that names about to go stay in
  // view), else the names followed (`keys`, the keys of the player's step)
  // kept in the frame at the readable scale, and without names the root.
  function show(keys = camera.focus) {
    setCamera(state, { focus: keys });
    const layout = state.picture.layout;
    if (!layout) {
      return;
    }
    const { width, height } = size();
    if (camera.auto) {
      const extent = state.picture.extent ?? layout;
      const whole = wholeScale(layout, extent);
      if (whole >= (SMALLEST_FIT_PX * labelFactor()) / (layout.fontSize || 14)) {
        setCamera(state, { scale: whole, x: (width - extent.width * whole) / 2, y: (height - extent.height * whole) / 2 });
        apply();
        shown(fitsReadable(layout), layout.boxes.length);
        return;
      }
      const scale = minScale();
      setCamera(state, { scale, x: (width - layout.width * scale) / 2, y: 0 });
    }
    const boxes = focusBoxes();
    const root = rootBox(layout);
    follow(boxes.length > 0 ? boxes : root ? [root] : []);
    apply();
    shown(fitsReadable(layout), layout.boxes.length);
  }

  // Fits the picture unless the user has panned or zoomed.
  function fitIfAuto() {
    show();
  }

  function fitWhole() {
    setCamera(state, { auto: true });
    show();
  }

  // Zooms by `factor` around the point (x, y) of the figure.
  function zoom(factor, x = camera.figure.width / 2, y = camera.figure.height / 2) {
    const scale = clampScale(camera.scale * factor, lowestScale());
    setCamera(state, {
      x: x - ((x - camera.x) * scale) / camera.scale,
      y: y - ((y - camera.y) * scale) / camera.scale,
      scale,
      auto: false,
    });
    apply();
  }

  function pan(dx, dy) {
    setCamera(state, { x: camera.x + dx, y: camera.y + dy, auto: false });
    apply();
  }

  // The figure's size, kept by a ResizeObserver so that drawing a step
  // never waits for the browser to lay the page out.
  setCamera(state, { figure: { width: figure.clientWidth, height: figure.clientHeight } });
  new ResizeObserver(([entry]) => {
    setCamera(state, { figure: { width: entry.contentRect.width, height: entry.contentRect.height } });
    show();
  }).observe(figure);

  figure.addEventListener(
    "wheel",
    (event) => {
      event.preventDefault();
      // Around the point under the pointer, inside the figure's border: a
      // pixel off is thousands of the layout's when zoomed far out.
      const area = figure.getBoundingClientRect();
      const [x, y] = [event.clientX - area.left - figure.clientLeft, event.clientY - area.top - figure.clientTop];
      zoom(Math.exp(-event.deltaY / 500), x, y);
    },
    { passive: false },
  );
  figure.addEventListener("pointerdown", (event) => {
    setCamera(state, { drag: { x: event.clientX, y: event.clientY } });
    figure.setPointerCapture(event.pointerId);
  });
  figure.addEventListener("pointermove", (event) => {
    if (camera.drag) {
      pan(event.clientX - camera.drag.x, event.clientY - camera.drag.y);
      setCamera(state, { drag: { x: event.clientX, y: event.clientY } });
    }
  });
  figure.addEventListener("pointerup", () => {
    setCamera(state, { drag: null });
  });
  const keys = {
    "+": () => zoom(1.25),
    "=": () => zoom(1.25),
    "-": () => zoom(0.8),
    0: fitWhole,
    ArrowLeft: () => pan(PAN_STEP, 0),
    ArrowRight: () => pan(-PAN_STEP, 0),
    ArrowUp: () => pan(0, PAN_STEP),
    ArrowDown: () => pan(0, -PAN_STEP),
  };
  figure.addEventListener("keydown", (event) => {
    const action = keys[event.key];
    if (action) {
      event.preventDefault();
      action();
    }
  });
  buttons.zoomIn.addEventListener("click", () => zoom(1.25));
  buttons.zoomOut.addEventListener("click", () => zoom(0.8));
  buttons.fit.addEventListener("click", fitWhole);

  return { fitIfAuto, show, minScale, fitsReadable };
}
