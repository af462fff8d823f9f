// Pan and zoom of the picture. Until the user pans or zooms, the picture is
// fitted to the figure, but never below a scale at which labels stay
// readable.

const MIN_SCALE = 0.05, MAX_SCALE = 4, READABLE_SCALE = 0.6;
// How far an arrow key pans.
const PAN_STEP = 60;

// The camera of `view` (the picture's group) in `figure`, with its zoom
// buttons; kept in `state.camera`, fitted to `state.picture.layout`.
function createCamera(figure, view, state, buttons) {
  const camera = state.camera;

  function apply() {
    view.setAttribute("transform", `translate(${camera.x} ${camera.y}) scale(${camera.scale})`);
  }

  function fit(readable) {
    const width = camera.figure.width || 600;
    const height = camera.figure.height || 300;
    const layout = state.picture.layout;
    let scale = Math.min(1, width / layout.width, height / layout.height);
    if (readable) {
      scale = Math.max(scale, READABLE_SCALE);
    }
    camera.scale = scale;
    camera.x = Math.max(0, (width - layout.width * scale) / 2);
    camera.y = Math.max(0, (height - layout.height * scale) / 2);
    apply();
  }

  // Fits the picture unless the user has panned or zoomed.
  function fitIfAuto() {
    if (camera.auto && state.picture.layout) {
      fit(true);
    }
  }

  function fitWhole() {
    camera.auto = true;
    fit(false);
  }

  // Zooms by `factor` around the point (x, y) of the figure.
  function zoom(factor, x = camera.figure.width / 2, y = camera.figure.height / 2) {
    const scale = Math.min(MAX_SCALE, Math.max(MIN_SCALE, camera.scale * factor));
    camera.x = x - ((x - camera.x) * scale) / camera.scale;
    camera.y = y - ((y - camera.y) * scale) / camera.scale;
    camera.scale = scale;
    camera.auto = false;
    apply();
  }

  function pan(dx, dy) {
    camera.x += dx;
    camera.y += dy;
    camera.auto = false;
    apply();
  }

  // The figure's size, kept by a ResizeObserver so that drawing a step
  // never waits for the browser to lay the page out.
  camera.figure = { width: figure.clientWidth, height: figure.clientHeight };
  new ResizeObserver(([entry]) => {
    camera.figure.width = entry.contentRect.width;
    camera.figure.height = entry.contentRect.height;
    fitIfAuto();
  }).observe(figure);

  figure.addEventListener(
    "wheel",
    (event) => {
      event.preventDefault();
      const area = figure.getBoundingClientRect();
      zoom(Math.exp(-event.deltaY / 500), event.clientX - area.left, event.clientY - area.top);
    },
    { passive: false },
  );
  figure.addEventListener("pointerdown", (event) => {
    camera.drag = { x: event.clientX, y: event.clientY };
    figure.setPointerCapture(event.pointerId);
  });
  figure.addEventListener("pointermove", (event) => {
    if (camera.drag) {
      pan(event.clientX - camera.drag.x, event.clientY - camera.drag.y);
      camera.drag = { x: event.clientX, y: event.clientY };
    }
  });
  figure.addEventListener("pointerup", () => {
    camera.drag = null;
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

  return { fitIfAuto };
}
