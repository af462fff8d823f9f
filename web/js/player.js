// The player: the steps of each command, one after another, in the
// picture. A command's steps are a list of {kind, names, caption} records
// (the kinds named as the core names them; see LOOKS), kept with the
// session's step as `told`. Each step marks its names in the picture and
// shows its caption; the step that changes the tree moves the tree from
// the one before the command to the one after it. The player plays,
// pauses, steps forward and back (across commands too) and skips to a
// command's end, at a quarter to four times the normal pace.

// How long a step stays at the normal pace, and a step that changes the
// tree after its move.
const STEP_MS = 900;
const CHANGE_PAUSE_MS = 500;
// The speeds offered, as factors of the normal pace.
const SPEEDS = [0.25, 0.5, 1, 2, 4];

// How each kind of step looks: the mark of each of its names in order
// (null: not marked, as the searched name that is not in the tree; several
// marks apart by spaces), whether
// it changes the tree (the first such step of a command shows the tree
// after the command), the mark of names past those listed (`every`),
// whether its first name is a name appended by it
// (hidden until its step), and the side of an empty place below its second
// name. Kinds are matched in lower case without "k" and punctuation.
const LOOKS = new Map(
  Object.entries({
    comparegoleft: { marks: [null, "compared"] },
    comparegoright: { marks: [null, "compared"] },
    found: { marks: [null, "compared found"] },
    newroot: { marks: ["new"], changes: true, appends: true },
    newleftchild: { marks: ["new", "compared"], changes: true, appends: true },
    newrightchild: { marks: ["new", "compared"], changes: true, appends: true },
    alreadythere: { marks: ["found"] },
    alreadythereas: { marks: [null, "found"] },
    notfoundemptytree: { marks: [] },
    notfoundnoleftchild: { marks: [null, "compared"], emptyPlace: "left" },
    notfoundnorightchild: { marks: [null, "compared"], emptyPlace: "right" },
    removeleaf: { marks: ["removed"], changes: true },
    removeonechild: { marks: ["removed", "moved"], changes: true },
    removetwochildren: { marks: ["removed"] },
    predecessorleftonce: { marks: ["path", "path"] },
    predecessorright: { marks: ["path", "path"] },
    predecessorfound: { marks: ["moved", "removed"] },
    predecessormovesup: { marks: ["moved", "removed"], changes: true },
    predecessorleafunlinked: { marks: ["moved"] },
    predecessorchildmovesup: { marks: [null, "moved"] },
    removesubtree: { marks: ["removed"], changes: true },
    removesubtreeleaf: { marks: ["removed"], changes: true },
    rebuildinorder: { marks: [] },
    rebuildrightchain: { marks: ["found", "found"], changes: true },
    rebuildleftchain: { marks: ["found", "found"], changes: true },
    rebuildbalanced: { marks: ["found"], changes: true },
    rebuildrange: { marks: ["path", "path", "found"] },
    rebuildrangeleaf: { marks: ["found"] },
    rebuildsummary: { marks: [], changes: true },
    destroytree: { marks: [], changes: true },
    destroyemptytree: { marks: [] },
    loadsummary: { marks: [], changes: true },
    loadmore: { marks: [] },
    undo: { marks: [], changes: true },
    isinfound: { marks: [null, "found"] },
    isinabsent: { marks: [] },
    ordlevel: { marks: [null, null, "found"] },
    ordabsent: { marks: [] },
    // The one step the page tells of a line whose steps it has not been
    // told: the tree as the line leaves it.
    change: { marks: [], every: "new", changes: true },
  }),
);
const lookOf = (kind) => LOOKS.get(String(kind).replace(/^k(?=[A-Z])/, "").toLowerCase().replace(/[^a-z]/g, "")) ?? { marks: [] };

// `page` holds the picture, the camera, the state, the views and the
// elements of the player (see main.js); `arrangement()` is the
// arrangement chosen, `reducedMotion` the media query that stills the
// picture. connect() gives it the session's steps (steps.js), through
// which it shows another command's step.
function createPlayer(page, arrangement, reducedMotion) {
  const { picture, camera, state, views, elements } = page;
  const player = state.player;
  let steps = null;
  // What the picture shows now: the session's step, before or after its
  // command, in which arrangement.
  let drawnAs = "";

  const toldOf = (index) => state.steps[index]?.told ?? [];
  const endOf = (index) => Math.max(0, toldOf(index).length - 1);
  const firstChange = (told) => {
    const at = told.findIndex((step) => lookOf(step.kind).changes);
    return at === -1 ? 0 : at;
  };
  const sameTree = (a, b) => a.length === b.length && a.every((byte, at) => byte === b[at]);

  // The steps of the line that made the session's last step, told when it
  // ran: the core's steps if the interpreter gives them, else the page's
  // own: a search's comparisons, or one step for a change of the tree.
  // `output` is what the line printed, `search` the search it made.
  function tell(search, output, line) {
    const index = state.steps.length - 1;
    const step = state.steps[index];
    if (search) {
      const boxes = views.layout(index, 0).boxes;
      step.told = stepsOfSearch(search, boxes);
      step.said = searchSentence(search, boxes, output);
    } else if (index > 0 && !sameTree(state.steps[index - 1].tree.preorder, step.tree.preorder)) {
      // The names the line added, to be marked and kept in view.
      const before = new Set(views.layout(index - 1, 0).boxes.map((box) => box.key));
      const added = views.layout(index, 0).boxes.filter((box) => !before.has(box.key)).map((box) => box.label);
      step.told = [{ kind: "change", names: added, caption: word("treeChanged", line) }];
    } else {
      step.told = [];
    }
  }

  // The marks of step `at` of `told`: those of the steps since the last
  // change of the tree (a search's path stays marked down to its end), the
  // current step's names marked "current", and the names that later steps
  // append hidden.
  function marksAt(told, at) {
    const marks = new Map();
    const add = (name, mark) => {
      const box = picture.boxOf(name);
      if (box) {
        marks.set(box.key, [...(marks.get(box.key) ?? []).filter((old) => old !== "pending"), ...mark.split(" ")]);
      }
    };
    let from = 0;
    for (let i = 0; i <= at; ++i) {
      if (lookOf(told[i].kind).changes) {
        from = i;
      }
    }
    for (let i = from; i <= at; ++i) {
      const look = lookOf(told[i].kind);
      told[i].names.forEach((name, n) => (look.marks[n] ?? look.every) && add(name, look.marks[n] ?? look.every));
    }
    for (const name of told[at]?.names ?? []) {
      add(name, "current");
    }
    for (const step of told.slice(at + 1)) {
      if (lookOf(step.kind).appends && step.names[0] !== undefined) {
        const box = picture.boxOf(step.names[0]);
        if (box) {
          marks.set(box.key, ["pending"]);
        }
      }
    }
    return marks;
  }

  const duration = (ms) => ms / player.speed;

  // Shows step `player.at` of the command of session step `player.index`:
  // its tree (moving to it with `animate`), its marks, its caption, and the
  // view on its names.
  function render(animate) {
    const { index, at } = player;
    const told = toldOf(index);
    const before = index > 0 && told.length > 0 && at < firstChange(told);
    const treeIndex = before ? index - 1 : index;
    const as = `${treeIndex}:${arrangement()}`;
    if (as !== drawnAs) {
      picture.draw(views.layout(treeIndex, arrangement()), animate, duration(MOVE_MS));
      drawnAs = as;
    }
    const step = told[at];
    picture.mark(step ? marksAt(told, at) : new Map());
    const look = step ? lookOf(step.kind) : null;
    const placeBelow = look?.emptyPlace && picture.boxOf(step.names[1]);
    if (placeBelow) {
      drawEmptyPlace(picture.markLayer, placeBelow, look.emptyPlace);
    }
    const line = index === 0 ? "" : lineText(state.steps[index].bytes);
    elements.caption.textContent = step ? step.caption : index === 0 ? word("atStart") : word("noSteps", line);
    elements.position.textContent = step ? word("stepOf", at + 1, told.length, line) : "";
    elements.search.textContent = state.steps[index].said ?? "";
    elements.captions.replaceChildren(
      ...told.map((told, n) => {
        const item = document.createElement("li");
        item.textContent = told.caption;
        if (n === at) {
          item.setAttribute("aria-current", "step");
        }
        return item;
      }),
    );
    camera.show((step?.names ?? []).filter((name) => picture.boxOf(name)));
    updateControls();
  }

  function updateControls() {
    const { index, at } = player;
    elements.play.setAttribute("aria-pressed", String(player.playing));
    elements.play.title = `${player.playing ? word("pause") : word("play")} (p)`;
    elements.stepBack.disabled = index === 0 && at === 0;
    elements.stepForward.disabled = index === state.steps.length - 1 && at >= endOf(index);
    elements.toTheEnd.disabled = at >= endOf(index);
    if (player.playing) {
      document.body.dataset.playing = "true";
    } else {
      delete document.body.dataset.playing;
    }
    updateBusy();
  }

  function stopTimer() {
    clearTimeout(player.timer);
    player.timer = 0;
  }

  // Plays on from the step shown: the next step after this one's time.
  function schedule() {
    stopTimer();
    const step = toldOf(player.index)[player.at];
    const ms = step && lookOf(step.kind).changes ? MOVE_MS + CHANGE_PAUSE_MS : STEP_MS;
    player.timer = setTimeout(() => {
      if (player.at < endOf(player.index)) {
        ++player.at;
        render(true);
        schedule();
      } else {
        pause();
      }
    }, duration(ms));
  }

  function pause() {
    stopTimer();
    player.playing = false;
    updateControls();
  }

  // Plays the shown command from the step shown, or from its start when
  // its end is shown.
  function play() {
    if (player.at >= endOf(player.index)) {
      if (toldOf(player.index).length < 2) {
        return;
      }
      player.at = 0;
      render(false);
    }
    player.playing = true;
    player.held = false;
    updateControls();
    schedule();
  }

  // Shows session step `index` (steps.js's showStep): a command just
  // entered (`play`) from its first step, playing unless the learner has
  // paused, or at once at its end with reduced motion; any other step at
  // step `at` of its command, else at its end.
  function show(index, { animate = true, play: playing = false, at } = {}) {
    stopTimer();
    player.index = index;
    player.playing = false;
    if (playing && !reducedMotion.matches && toldOf(index).length > 0) {
      player.at = 0;
      player.playing = !player.held;
    } else {
      player.at = at ?? endOf(index);
    }
    render(animate);
    if (player.playing) {
      schedule();
    }
  }

  function stepForward() {
    player.held = player.held || player.playing;
    pause();
    if (player.at < endOf(player.index)) {
      ++player.at;
      render(true);
    } else if (player.index < state.steps.length - 1) {
      steps.showStep(player.index + 1, true, { at: 0 });
    }
  }

  function stepBack() {
    player.held = player.held || player.playing;
    pause();
    if (player.at > 0) {
      --player.at;
      render(true);
    } else if (player.index > 0) {
      steps.showStep(player.index - 1, true, {});
    }
  }

  function toTheEnd() {
    pause();
    player.at = endOf(player.index);
    render(true);
  }

  function setSpeed(speed) {
    player.speed = speed;
    elements.speed.value = String(speed);
    if (player.playing) {
      schedule();
    }
  }
  const nudgeSpeed = (by) => {
    const at = SPEEDS.indexOf(player.speed) + by;
    setSpeed(SPEEDS[Math.max(0, Math.min(SPEEDS.length - 1, at))]);
  };

  // The controls: their words, shown with a sign, their shortcuts and what
  // they do; the speeds; and the shortcuts listed.
  const controls = [
    [elements.play, word("play"), "\u25b6 ", "", "p", () => (player.playing ? (player.held = true, pause()) : play())],
    [elements.stepBack, word("stepBack"), "\u25c0 ", "", "b", stepBack],
    [elements.stepForward, word("stepForward"), "", " \u25b6", "n", stepForward],
    [elements.toTheEnd, word("toTheEnd"), "", " \u21e5", "e", toTheEnd],
  ];
  const shortcuts = new Map([
    ...controls.map(([, , , , key, action]) => [key, action]),
    ["[", () => nudgeSpeed(-1)],
    ["]", () => nudgeSpeed(1)],
  ]);
  for (const [button, name, before, after, key, action] of controls) {
    button.textContent = `${before}${name}${after}`;
    button.setAttribute("aria-label", name);
    button.setAttribute("aria-keyshortcuts", key);
    button.title = `${name} (${key})`;
    button.addEventListener("click", action);
  }
  elements.speed.setAttribute("aria-label", word("speed"));
  elements.speed.setAttribute("aria-keyshortcuts", "[ ]");
  elements.speed.replaceChildren(
    ...SPEEDS.map((speed) => new Option(word("speedTimes", speed), String(speed), speed === 1, speed === 1)),
  );
  elements.speed.addEventListener("change", () => setSpeed(Number(elements.speed.value)));
  elements.shortcuts.replaceChildren(
    `${word("shortcuts")}: `,
    ...[...controls.map(([, name, , , key]) => [key, name]), ["[ ]", `${word("slower")}, ${word("faster")}`]].flatMap(
      ([key, name], at) => {
        const kbd = document.createElement("kbd");
        kbd.textContent = key;
        return [at === 0 ? "" : " \u00b7 ", kbd, ` ${name}`];
      },
    ),
  );
  // The shortcuts work anywhere on the page but in a field being typed in.
  document.addEventListener("keydown", (event) => {
    const target = event.target;
    const typing = target instanceof HTMLInputElement || target instanceof HTMLTextAreaElement ||
      target instanceof HTMLSelectElement || target.isContentEditable;
    const action = shortcuts.get(event.key);
    if (action && !typing && !event.ctrlKey && !event.metaKey && !event.altKey) {
      event.preventDefault();
      action();
    }
  });

  return {
    tell,
    show,
    connect(stepsModule) {
      steps = stepsModule;
    },
    // The picture of the arrangement chosen is drawn again.
    redraw() {
      drawnAs = "";
      render(false);
    },
  };
}
