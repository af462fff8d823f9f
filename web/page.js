// The page around treeshell's interpreter (bindings.cpp): it sends each
// command line to the interpreter and shows what comes back. What a command
// does, prints or reports, where each name is drawn and which names a
// search compares, is decided there; this script only puts it on the page
// and moves the pictures from one tree's numbers to the next.
"use strict";

(async () => {
  const module = await createTreeshell();
  const shell = {
    run: () => module._treeshell_run(),
    output: module.cwrap("treeshell_output", "string", []),
    error: module.cwrap("treeshell_error", "string", []),
    search: module.cwrap("treeshell_search", "string", []),
    drawing: module.cwrap("treeshell_drawing", "string", []),
    svg: module.cwrap("treeshell_svg", "string", ["number"]),
    layout: module.cwrap("treeshell_layout", "string", ["number"]),
    card: () => module._treeshell_card(),
    memcount: () => module._treeshell_memcount(),
    reset: (quiet = false) => module._treeshell_reset(quiet ? 1 : 0),
  };
  // What treeshell_run returns.
  const DONE = 0, QUIT = 1;
  // How long a step's animation and each name of a search's path take.
  const MOVE_MS = 330;
  const SEARCH_STEP_MS = 260;
  const SVG_NS = "http://www.w3.org/2000/svg";

  const $ = (id) => document.getElementById(id);
  const transcript = $("transcript");
  const commandLine = $("command");
  const nameField = $("name");
  const errorLine = $("error");
  const stepList = $("steps");
  const backButton = $("back");
  const figure = $("picture");
  const searchLine = $("search");
  const reducedMotion = window.matchMedia("(prefers-reduced-motion: reduce)");

  const encoder = new TextEncoder();
  const utf8 = new TextDecoder("utf-8", { fatal: true });
  const latin1 = new TextDecoder("latin1");

  // Puts `bytes` into the interpreter's input buffer.
  function putInput(bytes) {
    const at = module._treeshell_buffer(bytes.length);
    module.HEAPU8.set(bytes, at);
  }

  // A line's bytes as text for the list of steps: as UTF-8 when they are
  // UTF-8 (every typed line is), else byte for byte.
  function lineText(bytes) {
    try {
      return utf8.decode(bytes);
    } catch {
      return latin1.decode(bytes);
    }
  }

  // The lines of a script, split by the interpreter's own line reader.
  function scriptLines(bytes) {
    putInput(bytes);
    const count = module._treeshell_split_script();
    const lines = [];
    for (let at = 0; at < count; ++at) {
      const start = module._treeshell_script_line(at);
      lines.push(module.HEAPU8.slice(start, start + module._treeshell_script_line_length(at)));
    }
    return lines;
  }

  // Every step of the session, the first being the empty tree at the start:
  // the line's bytes (null for the start) and the tree it left.
  let steps = [];
  // The step whose tree is shown.
  let shownStep = 0;
  // Lines entered, for the up and down keys; `recall` is the one shown
  // (history.length: the line being typed, kept in `draft`).
  const history = [];
  let recall = 0;
  let draft = "";

  // The picture's arrangement, as the bindings number it: 0 in-order, 1 tidy.
  const arrangementChoice = $("arrangement");
  const arrangement = () => Number(arrangementChoice.value);

  // The tree as the interpreter has it now; its layouts by arrangement,
  // the shown one computed now, any other when it is first asked for.
  function snapshot() {
    return {
      drawing: shell.drawing(),
      layouts: { [arrangement()]: JSON.parse(shell.layout(arrangement())) },
      card: shell.card(),
      memcount: shell.memcount(),
    };
  }

  // Step `index`'s layout in the arrangement chosen.
  function layoutOf(index) {
    const layouts = steps[index].state.layouts;
    if (!(arrangement() in layouts)) {
      atStep(index, () => {
        layouts[arrangement()] = JSON.parse(shell.layout(arrangement()));
      });
    }
    return layouts[arrangement()];
  }

  // ---- The picture: drawn from the layout's numbers, panned and zoomed.

  const svg = document.createElementNS(SVG_NS, "svg");
  svg.setAttribute("class", "canvas");
  const view = document.createElementNS(SVG_NS, "g");
  const background = document.createElementNS(SVG_NS, "rect");
  background.setAttribute("class", "background");
  const linkLayer = document.createElementNS(SVG_NS, "g");
  linkLayer.setAttribute("class", "links");
  const nodeLayer = document.createElementNS(SVG_NS, "g");
  nodeLayer.setAttribute("class", "nodes");
  const markLayer = document.createElementNS(SVG_NS, "g");
  markLayer.setAttribute("class", "marks");
  view.append(background, linkLayer, nodeLayer, markLayer);
  svg.append(view);
  figure.append(svg);

  // The layout drawn last, its nodes' elements by key, and the running
  // animation's frame.
  let drawnLayout = null;
  let nodeElements = new Map();
  let animation = 0;
  let searchTimers = [];

  const svgElement = (name, attributes, text) => {
    const element = document.createElementNS(SVG_NS, name);
    for (const [key, value] of Object.entries(attributes)) {
      element.setAttribute(key, String(value));
    }
    if (text !== undefined) {
      element.textContent = text;
    }
    return element;
  };

  function placeNode(element, box) {
    const [rect, text] = element.children;
    rect.setAttribute("x", box.x);
    rect.setAttribute("y", box.y);
    rect.setAttribute("width", box.width);
    rect.setAttribute("height", box.height);
    text.setAttribute("x", box.x + box.width / 2);
    text.setAttribute("y", box.y + drawnLayout.baseline);
  }

  function newNode(box) {
    const element = svgElement("g", { class: "node", "data-key": box.key });
    element.append(svgElement("rect", { rx: 5 }), svgElement("text", { "xml:space": "preserve" }, box.label));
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
      svgElement("text", { x: layout.margin + layout.markSize + layout.captionGap, y: c + layout.fontSize / 3 }, "empty tree"),
    );
    linkLayer.append(mark);
  }

  const lerp = (from, to, t) => from + (to - from) * t;
  const ease = (t) => (t < 0.5 ? 2 * t * t : 1 - (-2 * t + 2) ** 2 / 2);

  // Draws `layout`. With `animate`, each name moves from where the last
  // picture had it (matched by key), new names fade in and names that are
  // gone fade out; otherwise the picture is simply replaced.
  function drawLayout(layout, animate) {
    cancelAnimationFrame(animation);
    clearSearch();
    const before = drawnLayout ? new Map(drawnLayout.boxes.map((box) => [box.key, box])) : new Map();
    const oldElements = nodeElements;
    drawnLayout = layout;
    nodeElements = new Map();
    linkLayer.replaceChildren();
    background.setAttribute("width", layout.width);
    background.setAttribute("height", layout.height);

    const moves = [];
    const nodes = [];
    for (const box of layout.boxes) {
      const element = oldElements.get(box.key) ?? newNode(box);
      oldElements.delete(box.key);
      element.children[1].textContent = box.label;
      element.classList.remove("leaving", "entering");
      nodeElements.set(box.key, element);
      nodes.push(element);
      const from = before.get(box.key);
      moves.push({ element, from, to: box });
      if (!from && animate) {
        element.classList.add("entering");
      }
    }
    const leaving = animate ? [...oldElements.entries()].map(([key, element]) => ({ element, box: before.get(key) })) : [];
    for (const { element } of leaving) {
      element.classList.add("leaving");
      nodes.push(element);
    }
    nodeLayer.replaceChildren(...nodes);
    const lines = layout.links.map(([parent, child]) => {
      const line = svgElement("line", {});
      linkLayer.append(line);
      return { line, parent: moves[parent], child: moves[child] };
    });
    if (layout.boxes.length === 0) {
      drawEmptyMark(layout);
    }
    fitIfAuto();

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
        if (!move.from && t < 1) {
          move.element.style.opacity = String(t);
        } else {
          move.element.style.opacity = "";
        }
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
      delete document.body.dataset.animating;
      return;
    }
    document.body.dataset.animating = "true";
    const start = performance.now();
    const tick = (now) => {
      const t = Math.min(1, (now - start) / MOVE_MS);
      frame(t);
      if (t < 1) {
        animation = requestAnimationFrame(tick);
      } else {
        for (const { element } of leaving) {
          element.remove();
        }
        for (const move of moves) {
          move.element.classList.remove("entering");
        }
        delete document.body.dataset.animating;
      }
    };
    frame(0);
    animation = requestAnimationFrame(tick);
  }

  // Pan and zoom: the view's scale and where the picture's origin is in
  // the figure. Until the user pans or zooms, the picture is fitted to the
  // figure, but never below a scale at which labels stay readable.
  const MIN_SCALE = 0.05, MAX_SCALE = 4, READABLE_SCALE = 0.6;
  const camera = { scale: 1, x: 0, y: 0, auto: true };

  function applyCamera() {
    view.setAttribute("transform", `translate(${camera.x} ${camera.y}) scale(${camera.scale})`);
  }

  // The figure's size, kept by a ResizeObserver so that drawing a step
  // never waits for the browser to lay the page out.
  const figureSize = { width: figure.clientWidth, height: figure.clientHeight };
  new ResizeObserver(([entry]) => {
    figureSize.width = entry.contentRect.width;
    figureSize.height = entry.contentRect.height;
    fitIfAuto();
  }).observe(figure);

  function fit(readable) {
    const width = figureSize.width || 600;
    const height = figureSize.height || 300;
    const layout = drawnLayout;
    let scale = Math.min(1, width / layout.width, height / layout.height);
    if (readable) {
      scale = Math.max(scale, READABLE_SCALE);
    }
    camera.scale = scale;
    camera.x = Math.max(0, (width - layout.width * scale) / 2);
    camera.y = Math.max(0, (height - layout.height * scale) / 2);
    applyCamera();
  }

  function fitIfAuto() {
    if (camera.auto) {
      fit(true);
    }
  }

  // Zooms by `factor` around the point (x, y) of the figure.
  function zoom(factor, x = figureSize.width / 2, y = figureSize.height / 2) {
    const scale = Math.min(MAX_SCALE, Math.max(MIN_SCALE, camera.scale * factor));
    camera.x = x - ((x - camera.x) * scale) / camera.scale;
    camera.y = y - ((y - camera.y) * scale) / camera.scale;
    camera.scale = scale;
    camera.auto = false;
    applyCamera();
  }

  function pan(dx, dy) {
    camera.x += dx;
    camera.y += dy;
    camera.auto = false;
    applyCamera();
  }

  figure.addEventListener(
    "wheel",
    (event) => {
      event.preventDefault();
      const area = figure.getBoundingClientRect();
      zoom(Math.exp(-event.deltaY / 500), event.clientX - area.left, event.clientY - area.top);
    },
    { passive: false },
  );
  let drag = null;
  figure.addEventListener("pointerdown", (event) => {
    drag = { x: event.clientX, y: event.clientY };
    figure.setPointerCapture(event.pointerId);
  });
  figure.addEventListener("pointermove", (event) => {
    if (drag) {
      pan(event.clientX - drag.x, event.clientY - drag.y);
      drag = { x: event.clientX, y: event.clientY };
    }
  });
  figure.addEventListener("pointerup", () => {
    drag = null;
  });
  const PAN_STEP = 60;
  const pictureKeys = {
    "+": () => zoom(1.25),
    "=": () => zoom(1.25),
    "-": () => zoom(0.8),
    0: () => {
      camera.auto = true;
      fit(false);
    },
    ArrowLeft: () => pan(PAN_STEP, 0),
    ArrowRight: () => pan(-PAN_STEP, 0),
    ArrowUp: () => pan(0, PAN_STEP),
    ArrowDown: () => pan(0, -PAN_STEP),
  };
  figure.addEventListener("keydown", (event) => {
    const action = pictureKeys[event.key];
    if (action) {
      event.preventDefault();
      action();
    }
  });
  $("zoom-in").addEventListener("click", () => zoom(1.25));
  $("zoom-out").addEventListener("click", () => zoom(0.8));
  $("zoom-fit").addEventListener("click", () => {
    camera.auto = true;
    fit(false);
  });

  // ---- Searches: the names isIn and ord compare, one after the other.

  function clearSearch() {
    for (const timer of searchTimers) {
      clearTimeout(timer);
    }
    searchTimers = [];
    for (const element of nodeLayer.querySelectorAll(".compared, .found")) {
      element.classList.remove("compared", "found");
    }
    markLayer.replaceChildren();
    delete document.body.dataset.searching;
  }

  // Highlights the path of `search` (bindings.cpp's searchJson) in the
  // drawn picture and says what it found; `result` is what was printed.
  function showSearch(search, result) {
    const boxes = drawnLayout.boxes;
    const names = search.path.map((index) => boxes[index].label);
    const last = boxes[search.path[search.path.length - 1]];
    const answer = search.found
      ? `found at level ${search.path.length}`
      : last
        ? `not found: its place would be the empty ${search.side} child of ${last.label}`
        : "not found: the tree is empty";
    searchLine.textContent = `${search.command} ${search.name} printed ${result.trim()}; compared ${names.join(", ") || "nothing"}; ${answer}`;
    const stepMs = reducedMotion.matches ? 0 : SEARCH_STEP_MS;
    document.body.dataset.searching = "true";
    search.path.forEach((index, at) => {
      searchTimers.push(
        setTimeout(() => nodeElements.get(boxes[index].key).classList.add("compared"), at * stepMs),
      );
    });
    searchTimers.push(
      setTimeout(() => {
        if (search.found) {
          nodeElements.get(last.key).classList.add("found");
        } else if (last) {
          // The empty place: a dashed circle below the last name compared.
          const offset = search.side === "left" ? -1 : 1;
          const cx = last.x + last.width / 2 + (offset * last.width) / 2;
          const cy = last.y + last.height + 22;
          markLayer.append(
            svgElement("line", { x1: last.x + last.width / 2, y1: last.y + last.height, x2: cx, y2: cy - 9 }),
            svgElement("circle", { class: "empty-place", cx, cy, r: 9 }),
          );
        }
        delete document.body.dataset.searching;
      }, search.path.length * stepMs),
    );
  }

  // ---- Steps, the transcript and the command line.

  function showStep(index, animate = true) {
    shownStep = index;
    const state = steps[index].state;
    $("card").value = String(state.card);
    $("memcount").value = String(state.memcount);
    $("drawing").textContent = state.drawing;
    drawLayout(layoutOf(index), animate);
    for (const [at, item] of [...stepList.children].entries()) {
      item.firstElementChild.setAttribute("aria-current", at === index ? "step" : "false");
    }
    backButton.disabled = index === steps.length - 1;
  }

  function addStep(bytes, state) {
    steps.push({ bytes, state, fragment: bytes === null ? "" : fragmentOf(bytes) + "%0A" });
    const item = document.createElement("li");
    const button = document.createElement("button");
    button.type = "button";
    button.textContent = bytes === null ? "start: the empty tree" : lineText(bytes);
    button.title = button.textContent;
    const index = steps.length - 1;
    button.addEventListener("click", () => showStep(index));
    item.append(button);
    stepList.append(item);
    scrollSoon();
    updateLink();
  }

  // Scrolls the transcript and the list of steps to their ends, once, in
  // the next frame, when the browser lays the page out anyway.
  let scrollPending = false;
  function scrollSoon() {
    if (scrollPending) {
      return;
    }
    scrollPending = true;
    requestAnimationFrame(() => {
      scrollPending = false;
      transcript.scrollTop = transcript.scrollHeight;
      stepList.scrollTop = stepList.scrollHeight;
    });
  }

  // Starts the list of steps over on the empty tree (a new session).
  function newSession() {
    steps = [];
    stepList.replaceChildren();
    addStep(null, snapshot());
  }

  // Appends what one line wrote to the transcript: its output, or its error
  // in its place. The line itself is shown beside, not as part of the text.
  function addToTranscript(line, output, error) {
    const entry = document.createElement("div");
    entry.className = "entry";
    entry.dataset.command = line;
    if (output) {
      const text = document.createElement("span");
      text.textContent = output;
      entry.append(text);
    }
    if (error) {
      const text = document.createElement("span");
      text.className = "error";
      text.textContent = error;
      entry.append(text);
    }
    transcript.append(entry);
  }

  // Runs one line of bytes and shows everything it did; `show` false draws
  // nothing (the steps of a replay but the last). Returns what
  // treeshell_run returned.
  function enter(bytes, show = true) {
    putInput(bytes);
    const result = shell.run();
    const output = shell.output();
    const error = shell.error();
    addToTranscript(lineText(bytes), output, error);
    errorLine.textContent = error;
    if (result === QUIT) {
      // The session is over, as treeshell ends; a new one starts.
      shell.reset();
      newSession();
    } else if (result === DONE) {
      addStep(bytes, snapshot());
    }
    if (show) {
      scrollSoon();
      if (result !== DONE && result !== QUIT) {
        return result;
      }
      showStep(steps.length - 1);
      const search = JSON.parse(shell.search());
      if (search) {
        showSearch(search, output);
      } else {
        searchLine.textContent = "";
      }
    }
    return result;
  }

  // Runs the lines of steps 1..index again on a new session, without
  // showing their output; returns nothing.
  function replaySilently(index) {
    shell.reset();
    for (const step of steps.slice(1, index + 1)) {
      putInput(step.bytes);
      shell.run();
    }
  }

  // Goes back to step `index`: the interpreter's tree is that step's
  // again, and the steps after it are dropped.
  function goBack(index) {
    replaySilently(index);
    steps = steps.slice(0, index + 1);
    stepList.replaceChildren(...[...stepList.children].slice(0, index + 1));
    steps[index].state = snapshot();
    showStep(index, false);
    errorLine.textContent = "";
    updateLink();
  }

  // ---- Export: the session as a script, the picture as SVG, a link.

  // The session's lines, each ended by a newline, as they were entered.
  function sessionScript() {
    const lines = steps.slice(1).map((step) => step.bytes);
    const script = new Uint8Array(lines.reduce((sum, line) => sum + line.length + 1, 0));
    let at = 0;
    for (const line of lines) {
      script.set(line, at);
      at += line.length;
      script[at++] = 0x0a;
    }
    return script;
  }

  // Runs `action` with the interpreter's tree at step `index`, and then
  // back at the last step.
  function atStep(index, action) {
    if (index === steps.length - 1) {
      return action();
    }
    replaySilently(index);
    const result = action();
    replaySilently(steps.length - 1);
    return result;
  }

  // The SVG document that the "svg" command ("svg --tidy" when the tidy
  // arrangement is chosen) writes for the shown step's tree.
  const shownSvg = () => atStep(shownStep, () => shell.svg(arrangement()));

  // Bytes for a link's fragment: each one outside the URL's unreserved
  // characters as %HH.
  const UNRESERVED = /[A-Za-z0-9._~-]/;
  function fragmentOf(bytes) {
    let fragment = "";
    for (const byte of bytes) {
      const c = String.fromCharCode(byte);
      fragment += byte < 0x80 && UNRESERVED.test(c) ? c : `%${byte.toString(16).toUpperCase().padStart(2, "0")}`;
    }
    return fragment;
  }

  // The bytes of a fragment's script: %HH as that byte, any other character
  // as its UTF-8.
  function scriptOfFragment(fragment) {
    const text = fragment.slice("#script=".length);
    const bytes = [];
    for (let at = 0; at < text.length; ++at) {
      const hex = text.slice(at + 1, at + 3);
      if (text[at] === "%" && /^[0-9A-Fa-f]{2}$/.test(hex)) {
        bytes.push(parseInt(hex, 16));
        at += 2;
      } else {
        const code = text.codePointAt(at);
        bytes.push(...encoder.encode(String.fromCodePoint(code)));
        if (code > 0xffff) {
          ++at;
        }
      }
    }
    return new Uint8Array(bytes);
  }

  function updateLink() {
    const url = new URL(window.location.href);
    url.hash = "";
    $("link").value = `${url.href.replace(/#$/, "")}#script=${steps.map((step) => step.fragment).join("")}`;
  }

  function download(name, type, content) {
    const url = URL.createObjectURL(new Blob([content], { type }));
    const anchor = document.createElement("a");
    anchor.href = url;
    anchor.download = name;
    document.body.append(anchor);
    anchor.click();
    anchor.remove();
    setTimeout(() => URL.revokeObjectURL(url), 1000);
  }

  $("export-script").addEventListener("click", () => download("session.tree", "text/plain", sessionScript()));
  $("export-svg").addEventListener("click", () => download("tree.svg", "image/svg+xml", shownSvg()));
  $("link").addEventListener("focus", (event) => event.target.select());

  // Runs the script of the page's fragment, as treeshell runs a script up
  // to "quit" (the lines after it are not read), but with each error shown
  // in its place and the session going on, as at the terminal.
  function replayFragment() {
    if (!window.location.hash.startsWith("#script=")) {
      return;
    }
    const lines = scriptLines(scriptOfFragment(window.location.hash));
    for (const line of lines) {
      if (enter(line, false) === QUIT) {
        break;
      }
    }
    scrollSoon();
  }

  // ---- The command line, its history and the buttons.

  $("command-form").addEventListener("submit", (event) => {
    event.preventDefault();
    const line = commandLine.value;
    if (line.trim() !== "" && history[history.length - 1] !== line) {
      history.push(line);
    }
    recall = history.length;
    draft = "";
    commandLine.value = "";
    enter(encoder.encode(line));
  });

  commandLine.addEventListener("keydown", (event) => {
    if (event.key !== "ArrowUp" && event.key !== "ArrowDown") {
      return;
    }
    event.preventDefault();
    if (recall === history.length) {
      draft = commandLine.value;
    }
    recall = Math.max(0, Math.min(history.length, recall + (event.key === "ArrowUp" ? -1 : 1)));
    commandLine.value = recall === history.length ? draft : history[recall];
    commandLine.setSelectionRange(commandLine.value.length, commandLine.value.length);
  });

  for (const button of document.querySelectorAll("#operations button")) {
    button.addEventListener("click", () => {
      const takesName = button.closest(".with-name") !== null;
      const line = takesName ? `${button.dataset.command} ${nameField.value}` : button.dataset.command;
      enter(encoder.encode(line.trim()));
      (takesName ? nameField : commandLine).focus();
    });
  }
  nameField.addEventListener("keydown", (event) => {
    if (event.key === "Enter") {
      event.preventDefault();
      document.querySelector('#operations button[data-command="append"]').click();
    }
  });

  backButton.addEventListener("click", () => goBack(shownStep));
  arrangementChoice.addEventListener("change", () => showStep(shownStep));

  // For the page's tests and the browser's console: the shown step's
  // layout, the session's script and the shown picture's SVG.
  window.treeshellPage = {
    layout: () => structuredClone(layoutOf(shownStep)),
    script: () => sessionScript(),
    svg: () => shownSvg(),
    module,
  };

  newSession();
  replayFragment();
  showStep(steps.length - 1, false);
  commandLine.disabled = false;
  $("operations").disabled = false;
  commandLine.focus();
  document.body.dataset.readyAt = String(Math.round(performance.now()));
  document.body.dataset.ready = "true";
})();
