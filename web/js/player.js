// The player: the steps of each command, one after another, in the
// picture. Every command of the session is a position of the player
// (player_position.js): a change's and a query's alike, in the order
// typed. A command's steps are a list of records the core told
// (player_tell.js; the kinds named as the core names them, marked as LOOKS
// in player_marks.js says). Each step marks its names in the picture and
// shows its caption (player_view.js); the step that changes the tree moves
// the tree from the one before the command to the one after it. The player
// plays on through the session's commands (or stops after each, with that
// setting), pauses, steps forward and back across them and skips to a
// command's end, at a quarter to four times the normal pace.

import { MARK_MS, MOVE_MS, updateBusy } from "./picture.js";
import { createPlayerControls } from "./player_controls.js";
import { lookOf } from "./player_marks.js";
import { nextPosition, playOf, previousPosition } from "./player_position.js";
import { createTeller } from "./player_tell.js";
import { createPlayerView } from "./player_view.js";
import { setPlayer } from "./state_views.js";

// How long a step stays at the normal pace, and a step that changes the
// tree after its move.
const STEP_MS = 900;
const CHANGE_PAUSE_MS = 500;

// The speeds offered, as factors of the normal pace.
const SPEEDS = [0.25, 0.5, 1, 2, 4];

// `page` holds the picture, the camera, the state, the views and the
// elements of the player (see main.js); `arrangement()` is the
// arrangement chosen, `reducedMotion` the media query that stills the
// picture. connect() gives it the session's steps (steps.js), through
// which it shows another command's step.
export function createPlayer(page, arrangement, reducedMotion) {
  const { state, views, elements } = page;
  const player = state.player;
  let steps = null;

  const position = () => ({ index: player.index, query: player.query });
  const toldOf = () => playOf(state, position()).told;
  const endOf = () => Math.max(0, toldOf().length - 1);
  const { beforeLine, tell } = createTeller(state, views, arrangement);
  const view = createPlayerView(page, arrangement);

  const duration = (ms) => ms / player.speed;

  // Shows step `player.at` of the command at the player's position (see
  // player_view.js), moving to its tree with `animate`; with `lead`,
  // reached from the step before it, after the names about to go are shown
  // marked. The transcript holds the command's output until its last step.
  function render(animate, lead = false) {
    view.render(position(), player.at, animate, duration(MOVE_MS), lead ? duration(MARK_MS) : 0);
    const { told, seq } = playOf(state, position());
    steps?.holdOutput(player.at < told.length - 1 ? seq : null);
    updateControls();
  }

  function updateControls() {
    const { at } = player;
    labelPlay();
    elements.stepBack.disabled = at === 0 && previousPosition(state, position()) === null;
    elements.stepForward.disabled = at >= endOf() && nextPosition(state, position()) === null;
    elements.toTheEnd.disabled = at >= endOf();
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

  // Shows step `at` of the command at `to` (through the list of steps,
  // which marks it), playing on from there with `go`.
  function moveTo(to, at, go) {
    steps.showStep(to.index, true, { at, query: to.query, go });
  }

  // Plays on from the step shown: the next step after this one's time, and
  // after a command's end the next command's first, unless the session
  // ends there or the player stops after each command.
  function schedule() {
    stopTimer();
    const step = toldOf()[player.at];
    const look = step ? lookOf(step.kind) : {};
    const ms = look.changes || look.midway ? MARK_MS + MOVE_MS + CHANGE_PAUSE_MS : STEP_MS;
    const timer = setTimeout(() => {
      const next = nextPosition(state, position());
      if (player.at < endOf()) {
        setPlayer(state, { at: player.at + 1 });
        render(true, true);
        schedule();
      } else if (next && !state.stopEach) {
        moveTo(next, 0, true);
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

  // Plays on from the step shown; at a command's end from the next
  // command's start, and at the session's end the command shown again.
  function play() {
    setPlayer(state, { held: false });
    if (player.at >= endOf()) {
      const next = nextPosition(state, position());
      if (next) {
        moveTo(next, 0, true);
        return;
      }
      if (toldOf().length < 2) {
        return;
      }
      setPlayer(state, { at: 0 });
      render(false);
    }
    setPlayer(state, { playing: true });
    updateControls();
    schedule();
  }

  // Shows session step `index` (steps.js's showStep) at its command, or at
  // the line `query` kept with it: a command just entered (`play`) from its
  // first step, playing unless the learner has paused, or at once at its
  // end with reduced motion; a command `chosen` in the list of steps the
  // same, playing even after a pause; `go` plays on from step `at`; any
  // other at step `at`, else at its end.
  /** @param {number} index @param {{animate?: boolean, play?: boolean, chosen?: boolean, at?: number, query?: number, go?: boolean}} [how] */
  function show(index, { animate = true, play: playing = false, chosen = false, at, query = -1, go = false } = {}) {
    stopTimer();
    setPlayer(state, { index, query, playing: false, held: player.held && !chosen });
    if ((playing || chosen) && !reducedMotion.matches && toldOf().length > 0) {
      setPlayer(state, { at: 0, playing: !player.held });
    } else {
      setPlayer(state, { at: Math.min(at ?? endOf(), endOf()), playing: go });
    }
    render(animate);
    if (player.playing) {
      schedule();
    }
  }

  function stepForward() {
    setPlayer(state, { held: player.held || player.playing });
    pause();
    const next = nextPosition(state, position());
    if (player.at < endOf()) {
      setPlayer(state, { at: player.at + 1 });
      render(true, true);
    } else if (next) {
      moveTo(next, 0, false);
    }
  }

  function stepBack() {
    setPlayer(state, { held: player.held || player.playing });
    pause();
    const previous = previousPosition(state, position());
    if (player.at > 0) {
      setPlayer(state, { at: player.at - 1 });
      render(true);
    } else if (previous) {
      moveTo(previous, Infinity, false);
    }
  }

  function toTheEnd() {
    pause();
    setPlayer(state, { at: endOf() });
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

  const { labelControls, labelPlay } = createPlayerControls(elements, SPEEDS, () => player.playing, {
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
      view.forget();
      render(false);
    },
  };
}
