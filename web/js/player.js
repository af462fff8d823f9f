// The player: the steps of each command, one after another, in the
// picture. A command's steps are a list of records the core told
// (player_tell.js; the kinds named as the core names them, marked as
// LOOKS in player_marks.js says), kept with the session's step as `told`. Each step marks its names in the picture and
// shows its caption; the step that changes the tree moves the tree from
// the one before the command to the one after it. The player plays,
// pauses, steps forward and back (across commands too) and skips to a
// command's end, at a quarter to four times the normal pace.

import { withControlsShown } from "./bidi_text.js";
import { lineText } from "./export.js";
import { MARK_MS, MOVE_MS, updateBusy } from "./picture.js";
import { createPlayerControls } from "./player_controls.js";
import { createFrames } from "./player_frames.js";
import { lookOf, marksAt, oldNodeKey } from "./player_marks.js";
import { captionOf, createTeller } from "./player_tell.js";
import { setPlayer } from "./state_views.js";
import { drawEmptyPlace, searchSentence } from "./search.js";
import { word } from "./words.js";

// How long a step stays at the normal pace, and a step that changes the
// tree after its move.
const STEP_MS = 900;
const CHANGE_PAUSE_MS = 500;
// A command line as the player names it: at most 60 characters, the rest
// as an ellipsis (a line of thousands of names stays one line).
const MOST_LINE_SHOWN = 60;
function shortLine(text) {
  const characters = Array.from(text);
  return characters.length <= MOST_LINE_SHOWN ? text : `${characters.slice(0, MOST_LINE_SHOWN - 1).join("")}\u2026`;
}

// The speeds offered, as factors of the normal pace.
const SPEEDS = [0.25, 0.5, 1, 2, 4];

// `page` holds the picture, the camera, the state, the views and the
// elements of the player (see main.js); `arrangement()` is the
// arrangement chosen, `reducedMotion` the media query that stills the
// picture. connect() gives it the session's steps (steps.js), through
// which it shows another command's step.
export function createPlayer(page, arrangement, reducedMotion) {
  const { picture, camera, state, views, elements } = page;
  const player = state.player;
  let steps = null;
  // What the picture shows now: the frame's id (see frameOf).
  let drawnAs = "";

  const toldOf = (index) => state.steps[index]?.told ?? [];
  const endOf = (index) => Math.max(0, toldOf(index).length - 1);
  const { beforeLine, tell } = createTeller(state, views, arrangement);
  const frameOf = createFrames(state, views, arrangement);

  const duration = (ms) => ms / player.speed;

  // The most captions listed at once: those around the current step.
  const MOST_CAPTIONS_LISTED = 200;

  // Shows step `player.at` of the command of session step `player.index`:
  // its tree (moving to it with `animate`; with `lead`, reached from the
  // step before it, after the names about to go are shown marked), its
  // marks, its caption, and the view on its names.
  function render(animate, lead = false) {
    const { index, at } = player;
    const told = toldOf(index);
    const frame = frameOf(index, at);
    if (frame.id !== drawnAs) {
      picture.draw(frame.layout, animate, duration(MOVE_MS), lead ? duration(MARK_MS) : 0);
      drawnAs = frame.id;
    }
    const step = told[at];
    const look = step ? lookOf(step.kind) : null;
    const { marks, emptyPlace } = step ? marksAt(told, at, frame) : { marks: new Map(), emptyPlace: null };
    picture.mark(marks);
    if (emptyPlace) {
      drawEmptyPlace(picture.markLayer, picture.boxOfKey(emptyPlace.key), emptyPlace.side);
    }
    const line = withControlsShown(shortLine(index === 0 ? "" : (state.steps[index].toldLine ?? lineText(state.steps[index].bytes))));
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
    setPlayer(state, { timer: 0 });
  }

  // Plays on from the step shown: the next step after this one's time.
  function schedule() {
    stopTimer();
    const step = toldOf(player.index)[player.at];
    const look = step ? lookOf(step.kind) : {};
    const ms = look.changes || look.midway ? MARK_MS + MOVE_MS + CHANGE_PAUSE_MS : STEP_MS;
    const timer = setTimeout(() => {
      if (player.at < endOf(player.index)) {
        setPlayer(state, { at: player.at + 1 });
        render(true, true);
        schedule();
      } else {
        pause();
      }
    }, duration(ms));
    setPlayer(state, { timer });
  }

  function pause() {
    stopTimer();
    setPlayer(state, { playing: false });
    updateControls();
  }

  // Plays the shown command from the step shown, or from its start when
  // its end is shown.
  function play() {
    if (player.at >= endOf(player.index)) {
      if (toldOf(player.index).length < 2) {
        return;
      }
      setPlayer(state, { at: 0 });
      render(false);
    }
    setPlayer(state, { playing: true, held: false });
    updateControls();
    schedule();
  }

  // Shows session step `index` (steps.js's showStep): a command just
  // entered (`play`) from its first step, playing unless the learner has
  // paused, or at once at its end with reduced motion; any other step at
  // step `at` of its command, else at its end.
  /** @param {number} index @param {{animate?: boolean, play?: boolean, at?: number}} [how] */
  function show(index, { animate = true, play: playing = false, at } = {}) {
    stopTimer();
    setPlayer(state, { index, playing: false });
    if (playing && !reducedMotion.matches && toldOf(index).length > 0) {
      setPlayer(state, { at: 0, playing: !player.held });
    } else {
      setPlayer(state, { at: at ?? endOf(index) });
    }
    render(animate);
    if (player.playing) {
      schedule();
    }
  }

  function stepForward() {
    setPlayer(state, { held: player.held || player.playing });
    pause();
    if (player.at < endOf(player.index)) {
      setPlayer(state, { at: player.at + 1 });
      render(true, true);
    } else if (player.index < state.steps.length - 1) {
      steps.showStep(player.index + 1, true, { at: 0 });
    }
  }

  function stepBack() {
    setPlayer(state, { held: player.held || player.playing });
    pause();
    if (player.at > 0) {
      setPlayer(state, { at: player.at - 1 });
      render(true);
    } else if (player.index > 0) {
      steps.showStep(player.index - 1, true, {});
    }
  }

  function toTheEnd() {
    pause();
    setPlayer(state, { at: endOf(player.index) });
    render(true);
  }

  function setSpeed(speed) {
    setPlayer(state, { speed });
    elements.speed.value = String(speed);
    if (player.playing) {
      schedule();
    }
  }
  const nudgeSpeed = (by) => {
    const at = SPEEDS.indexOf(player.speed) + by;
    setSpeed(SPEEDS[Math.max(0, Math.min(SPEEDS.length - 1, at))]);
  };

  const labelControls = createPlayerControls(elements, SPEEDS, {
    play: () => (player.playing ? (setPlayer(state, { held: true }), pause()) : play()),
    stepBack,
    stepForward,
    toTheEnd,
    slower: () => nudgeSpeed(-1),
    faster: () => nudgeSpeed(1),
    setSpeed,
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
