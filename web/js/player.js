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
// (the nodes the step concerns, as the core lists them; null: not marked;
// several marks apart by spaces) and the mark of names past those listed
// (`every`); whether it changes the tree (the picture shows the tree after
// its group from this step on); `midway`: the predecessor's name moves up
// while its old node stays, for the step after it to unlink; `appends`:
// its first name is appended by it (hidden until its step when the picture
// shows a later tree); `emptyPlace`: the side of the empty place below its
// first name, where a name not found would hang. Kinds are matched in
// lower case without punctuation (the bindings write "compare-left").
const LOOKS = new Map(
  Object.entries({
    compareleft: { marks: ["compared"] },
    compareright: { marks: ["compared"] },
    found: { marks: ["compared found"] },
    newroot: { marks: ["new"], changes: true, appends: true },
    newleftchild: { marks: ["new", "compared"], changes: true, appends: true },
    newrightchild: { marks: ["new", "compared"], changes: true, appends: true },
    alreadythere: { marks: ["found"] },
    alreadythereas: { marks: ["found"] },
    notfoundempty: { marks: [] },
    notfoundnoleft: { marks: ["compared"], emptyPlace: "left" },
    notfoundnoright: { marks: ["compared"], emptyPlace: "right" },
    removeleaf: { marks: ["removed"], changes: true },
    removeonechild: { marks: ["removed", "moved"], changes: true },
    removetwochildren: { marks: ["removed"] },
    predecessorleftonce: { marks: ["path", "path"] },
    predecessorright: { marks: ["path", "path"] },
    predecessorfound: { marks: ["moved", "removed"] },
    predecessormovesup: { marks: ["moved", "removed"], midway: true },
    predecessorleafunlinked: { marks: ["moved"], changes: true },
    predecessorchildmovesup: { marks: [null, "moved"], changes: true },
    removesubtree: { marks: [], every: "removed", changes: true },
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
    isinfound: { marks: ["found"] },
    isinabsent: { marks: [] },
    ordlevel: { marks: ["found"] },
    ordabsent: { marks: [] },
    // The one step the page tells of a line that changed the tree past the
    // steps it was told (the core keeps a bounded number): the tree as the
    // line leaves it.
    change: { marks: [], every: "new", changes: true },
  }),
);
const lookOf = (kind) => LOOKS.get(String(kind).toLowerCase().replace(/[^a-z]/g, "")) ?? { marks: [] };

// The key of the predecessor's old node while its name has moved up (no
// name's key has a space).
const oldNodeKey = (key) => ` old ${key}`;

// The tree midway through a two-child removal, from `layout` before it:
// the predecessor's name (key `moved`) in the node of the name removed
// (key `removed`), and the predecessor's old node, still linked, under its
// own key (oldNodeKey), to be unlinked by the next step.
function midwayLayout(layout, moved, removed) {
  const from = layout.boxes.findIndex((box) => box.key === moved);
  const into = layout.boxes.findIndex((box) => box.key === removed);
  if (from === -1 || into === -1) {
    return layout;
  }
  const boxes = [...layout.boxes];
  boxes[into] = { ...layout.boxes[into], key: moved, label: layout.boxes[from].label };
  boxes[from] = { ...layout.boxes[from], key: oldNodeKey(moved), old: true };
  return { ...layout, boxes };
}

// The languages of the captions, as treeshell_steps numbers them, and the
// page's (its root element's lang): English unless German.
const CAPTION_LANGUAGES = [0, 1];
const captionLanguage = () => (document.documentElement.lang.startsWith("de") ? 1 : 0);

// The caption of a step told (see tell) in the page's language.
const captionOf = (told) => (told.captions ? told.captions[captionLanguage()] : word("treeChanged", told.line));

// `page` holds the picture, the camera, the state, the views and the
// elements of the player (see main.js); `arrangement()` is the
// arrangement chosen, `reducedMotion` the media query that stills the
// picture. connect() gives it the session's steps (steps.js), through
// which it shows another command's step.
function createPlayer(page, arrangement, reducedMotion) {
  const { picture, camera, state, views, elements } = page;
  const player = state.player;
  let steps = null;
  // The interpreter's treeshell_steps, once the first line is run.
  let stepsOfLine = null;
  // What the picture shows now: the frame's id (see frameOf).
  let drawnAs = "";

  const toldOf = (index) => state.steps[index]?.told ?? [];
  const endOf = (index) => Math.max(0, toldOf(index).length - 1);
  const sameTree = (a, b) => a.length === b.length && a.every((byte, at) => byte === b[at]);

  // Readies `shell` (shell.js) to keep the steps of the line it runs next,
  // with the layouts of the arrangement chosen.
  function beforeLine(shell) {
    shell.module._treeshell_collect_steps(arrangement());
  }

  // The steps of the line just run, as the core told them (bindings.cpp's
  // treeshell_steps), kept with session step `index` (the last one unless
  // given) as `told`: {kind, names (labels), keys, captions (one a
  // language of CAPTION_LANGUAGES, both told at once, so that the switch
  // of language shows any step's in the other), group}, and the layout
  // after each group in `toldLayouts`. A line whose change of the tree the
  // core told only in part (a line cut short) ends with one step that
  // shows the tree as it left it (its caption the page's, from `line`). A
  // `query` (a line that changed no tree) makes no step of its own: the
  // steps it was told (isIn and ord tell their searches) are played for
  // the step it follows in place of that step's command's, and a query
  // told none gives the command's back; `line` names the line played.
  // `output` is what the line printed; after isIn and ord the line under
  // the picture says what the search found (`searched`). Returns whether
  // the line was told any step.
  function tell(shell, output, line, { index = state.steps.length - 1, query = false } = {}) {
    const step = state.steps[index];
    const search = shell.search();
    const searched = search ? { search, output } : undefined;
    stepsOfLine ??= shell.module.cwrap("treeshell_steps", "string", ["number"]);
    const [{ groups, cut }, ...others] = CAPTION_LANGUAGES.map((language) => JSON.parse(stepsOfLine(language)));
    const told = groups.flatMap((group, at) =>
      group.steps.map((one, n) => ({
        kind: one.kind,
        names: one.labels,
        keys: one.keys,
        captions: [one.caption, ...others.map((other) => other.groups[at].steps[n].caption)],
        group: at,
      })),
    );
    if (query) {
      step.command ??= { told: step.told ?? [], toldLayouts: step.toldLayouts, searched: step.searched, toldLine: step.toldLine };
      Object.assign(step, told.length > 0 ? { told, toldLayouts: null, searched, toldLine: line, query: true } : { ...step.command, query: false });
      return told.length > 0;
    }
    Object.assign(step, { told, searched, toldLine: line, query: false });
    step.toldLayouts = { arrangement: arrangement(), layouts: groups.map((group) => group.layout) };
    const changed = index > 0 && !sameTree(state.steps[index - 1].tree.preorder, step.tree.preorder);
    if (changed && (cut || !told.some((one) => lookOf(one.kind).changes))) {
      // The names the line added, to be marked and kept in view.
      const before = new Set(views.layout(index - 1, 0).boxes.map((box) => box.key));
      const added = views.layout(index, 0).boxes.filter((box) => !before.has(box.key));
      told.push({
        kind: "change",
        names: added.map((box) => box.label),
        keys: added.map((box) => box.key),
        captions: null,
        line,
        group: groups.length,
      });
    }
    return told.length > 0;
  }

  // The tree after group `group` of session step `index`'s command (-1:
  // the tree before the command) in the arrangement `as`: the layout told
  // with the group, or else the tree the command left (then `last`, and
  // the names later steps append are hidden). {id, layout, last}.
  function treeAfter(index, group, as) {
    if (group < 0) {
      return { id: `${index - 1}:end:${as}`, layout: views.layout(index - 1, as), last: false };
    }
    const told = state.steps[index].toldLayouts;
    const layout = told?.arrangement === as && group < told.layouts.length - 1 ? told.layouts[group] : null;
    return layout
      ? { id: `${index}:${group}:${as}`, layout, last: false }
      : { id: `${index}:end:${as}`, layout: views.layout(index, as), last: true };
  }

  // What step `at` of session step `index`'s command shows: the tree
  // before its group up to the group's change, the tree after it from
  // there on, and midway through a two-child removal the predecessor's
  // name moved up.
  function frameOf(index, at) {
    const told = toldOf(index);
    const step = told[at];
    const as = arrangement();
    // A query's steps (and the start's) show the step's own tree.
    if (!step || index === 0 || state.steps[index].query) {
      return treeAfter(index, Infinity, as);
    }
    const change = told.findIndex((other) => other.group === step.group && lookOf(other.kind).changes);
    if (change !== -1 && at >= change) {
      return treeAfter(index, step.group, as);
    }
    const before = treeAfter(index, step.group - 1, as);
    if (lookOf(step.kind).midway) {
      const [moved, removed] = step.keys;
      return { ...before, id: `${before.id}:midway:${at}`, layout: midwayLayout(before.layout, moved, removed) };
    }
    return before;
  }

  // The first step of the group of step `at` of `told`.
  const groupStart = (told, at) => {
    let from = at;
    while (from > 0 && told[from - 1].group === told[at].group) {
      --from;
    }
    return from;
  };

  // The marks of step `at` of `told` in the frame `frame`: those of the
  // group's steps since its change of the tree (a search's path stays
  // marked down to its end), the current step's names marked "current",
  // the predecessor's old node as a path, and, when the frame is the tree
  // the command left, the names that later steps append hidden.
  function marksAt(told, at, frame) {
    const marks = new Map();
    const keys = new Set(frame.layout.boxes.map((box) => box.key));
    const add = (key, mark) => {
      if (keys.has(key)) {
        marks.set(key, [...(marks.get(key) ?? []), ...mark.split(" ")]);
      }
    };
    let from = groupStart(told, at);
    for (let i = from; i <= at; ++i) {
      if (lookOf(told[i].kind).changes) {
        from = i;
      }
    }
    for (let i = from; i <= at; ++i) {
      const look = lookOf(told[i].kind);
      told[i].keys.forEach((key, n) => (look.marks[n] ?? look.every) && add(key, look.marks[n] ?? look.every));
    }
    for (const box of frame.layout.boxes) {
      if (box.old) {
        add(box.key, "path");
      }
    }
    for (const key of told[at]?.keys ?? []) {
      add(key, "current");
    }
    if (frame.last) {
      for (const step of told.slice(at + 1)) {
        if (lookOf(step.kind).appends && keys.has(step.keys[0])) {
          marks.set(step.keys[0], ["pending"]);
        }
      }
    }
    // The empty place of a search that ended, from its step on.
    const ended = told.slice(from, at + 1).findLast((step) => lookOf(step.kind).emptyPlace);
    return { marks, emptyPlace: ended && keys.has(ended.keys[0]) ? { key: ended.keys[0], side: lookOf(ended.kind).emptyPlace } : null };
  }

  const duration = (ms) => ms / player.speed;

  // The most captions listed at once: those around the current step.
  const MOST_CAPTIONS_LISTED = 200;

  // Shows step `player.at` of the command of session step `player.index`:
  // its tree (moving to it with `animate`), its marks, its caption, and the
  // view on its names.
  function render(animate) {
    const { index, at } = player;
    const told = toldOf(index);
    const frame = frameOf(index, at);
    if (frame.id !== drawnAs) {
      picture.draw(frame.layout, animate, duration(MOVE_MS));
      drawnAs = frame.id;
    }
    const step = told[at];
    const look = step ? lookOf(step.kind) : null;
    const { marks, emptyPlace } = step ? marksAt(told, at, frame) : { marks: new Map(), emptyPlace: null };
    picture.mark(marks);
    if (emptyPlace) {
      drawEmptyPlace(picture.markLayer, picture.boxOfKey(emptyPlace.key), emptyPlace.side);
    }
    const line = index === 0 ? "" : (state.steps[index].toldLine ?? lineText(state.steps[index].bytes));
    elements.caption.textContent = step ? captionOf(step) : index === 0 ? word("atStart") : word("noSteps", line);
    elements.position.textContent = step ? word("stepOf", at + 1, told.length, line) : "";
    const { searched } = state.steps[index];
    elements.search.textContent = searched ? searchSentence(searched.search, views.layout(index, 0).boxes, searched.output) : "";
    const first = Math.max(0, Math.min(at - MOST_CAPTIONS_LISTED / 2, told.length - MOST_CAPTIONS_LISTED));
    if (elements.captions instanceof HTMLOListElement) {
      elements.captions.start = first + 1;
    }
    elements.captions.replaceChildren(
      ...told.slice(first, first + MOST_CAPTIONS_LISTED).map((listed, n) => {
        const item = document.createElement("li");
        item.textContent = captionOf(listed);
        if (first + n === at) {
          item.setAttribute("aria-current", "step");
        }
        return item;
      }),
    );
    // The view follows the step's names, and midway through a two-child
    // removal the predecessor's old node too.
    const followed = step ? [...step.keys, ...(look?.midway ? [oldNodeKey(step.keys[0])] : [])] : [];
    camera.show(followed.filter((key) => picture.boxOfKey(key)));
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
    const look = step ? lookOf(step.kind) : {};
    const ms = look.changes || look.midway ? MOVE_MS + CHANGE_PAUSE_MS : STEP_MS;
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

  // The controls: their words' keys (words.js), shown with a sign, their
  // shortcuts and what they do; the speeds; and the shortcuts listed.
  const controls = [
    [elements.play, "play", "\u25b6 ", "", "p", () => (player.playing ? (player.held = true, pause()) : play())],
    [elements.stepBack, "stepBack", "\u25c0 ", "", "b", stepBack],
    [elements.stepForward, "stepForward", "", " \u25b6", "n", stepForward],
    [elements.toTheEnd, "toTheEnd", "", " \u21e5", "e", toTheEnd],
  ];
  const shortcuts = new Map([
    ...controls.map(([, , , , key, action]) => [key, action]),
    ["[", () => nudgeSpeed(-1)],
    ["]", () => nudgeSpeed(1)],
  ]);
  for (const [button, , , , key, action] of controls) {
    button.setAttribute("aria-keyshortcuts", key);
    button.addEventListener("click", action);
  }
  elements.speed.setAttribute("aria-keyshortcuts", "[ ]");
  elements.speed.replaceChildren(...SPEEDS.map((speed) => new Option("", String(speed), speed === 1, speed === 1)));
  elements.speed.addEventListener("change", () => setSpeed(Number(elements.speed.value)));

  // Puts the controls' words in, in the page's language.
  function labelControls() {
    for (const [button, key, before, after, shortcut] of controls) {
      const name = word(key);
      button.textContent = `${before}${name}${after}`;
      button.setAttribute("aria-label", name);
      button.title = `${name} (${shortcut})`;
    }
    elements.speed.setAttribute("aria-label", word("speed"));
    for (const option of elements.speed.options) {
      option.textContent = word("speedTimes", Number(option.value));
    }
    elements.shortcuts.replaceChildren(
      `${word("shortcuts")}: `,
      ...[...controls.map(([, name, , , key]) => [key, word(name)]), ["[ ]", `${word("slower")}, ${word("faster")}`]].flatMap(
        ([key, name], at) => {
          const kbd = document.createElement("kbd");
          kbd.textContent = key;
          return [at === 0 ? "" : " \u00b7 ", kbd, ` ${name}`];
        },
      ),
    );
  }
  labelControls();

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
    beforeLine,
    tell,
    show,
    connect(stepsModule) {
      steps = stepsModule;
    },
    // The picture of the arrangement chosen is drawn again, with the
    // controls, the position and the captions in the page's language.
    redraw() {
      labelControls();
      drawnAs = "";
      render(false);
    },
  };
}
