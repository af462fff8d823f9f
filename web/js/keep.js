// Keeping the session for a reload or a bookmark: the page's address holds
// the session's script in its fragment, as "#script=LINES", "&at=N" when
// the step shown is not the last, and the page's settings (settings.js).
// A command that adds a step adds an entry to the browser's history, whose
// state names the step and the session ({treeshellStep: N,
// treeshellSession: ID}); any other change replaces the entry shown, so
// that the browser's Back and Forward go from step to step (main.js) and a
// reload shows the step the entry shows. A session too long for an address
// is kept in the browser's storage instead (stored_session.js), under a
// key that the address names ("#stored=ID") whatever becomes of the
// storage. Each tab keeps its session under a key of its own, which its
// sessionStorage names: a tab that opens another's "#stored=" link reads
// that session and keeps it under a new key. The link shown is the address.
import { scriptOfFragment } from "./export.js";
import { settingsFragment } from "./settings.js";
import { setStorageKey } from "./state_views.js";
import { SESSION_PREFIX, createStoredSessions } from "./stored_session.js";
import { word } from "./words.js";

// The longest fragment an address holds: 64 KiB.
const MAX_ADDRESS_FRAGMENT = 64 * 1024;
// The keys of the sessions this tab kept, in its sessionStorage.
const OWN_KEYS = "treeshell.ownKeys";
// The characters of a session's name in a "#stored=" address.
const STORED_NAME = /^[0-9a-z]+$/;

// The longest piece of the joined fragments below: a line adds to the
// last piece only, so that a long session is kept a piece at a time.
const FRAGMENT_PIECE = 32 * 1024;

/**
 * The fragments of the steps before the current one, joined when last
 * asked for, in pieces of FRAGMENT_PIECE characters and the `tail` after
 * them: a line changes only the current step's fragment and those after
 * it, so each call joins only what is new since, and the pieces before
 * stay as they are (a long session's link costs the same at step 10,000
 * as at step 10). A step replaced is a new object, and every step after it
 * is replaced with it; then the pieces are joined anew, in a new array.
 * Each keeper has its own (createKeeper), which only sessionParts changes.
 * @typedef {object} JoinedSteps
 * @property {import("./state.js").Step[] | null} steps the steps joined
 * @property {number} upTo how many of them are joined
 * @property {import("./state.js").Step | null} last the last step joined
 * @property {string[]} pieces
 * @property {string} tail
 */

/**
 * The session of `state` as the parts of its fragment's text (without the
 * "#"): "script=", the `pieces` and `rest` in turn, the page's settings at
 * the end; `length` is the text's length. Brings `joinedSteps` up to date.
 * @param {import("./state.js").PageState} state
 * @param {JoinedSteps} joinedSteps
 */
function sessionParts(state, joinedSteps) {
  const { steps, current } = state;
  const known = joinedSteps.steps === steps && joinedSteps.upTo <= current && steps[joinedSteps.upTo - 1] === joinedSteps.last;
  const pieces = known ? joinedSteps.pieces : [];
  let tail = known ? joinedSteps.tail : "";
  for (let at = known ? joinedSteps.upTo : 0; at < current; ++at) {
    tail += steps[at].fragment;
    while (tail.length >= FRAGMENT_PIECE) {
      pieces.push(tail.slice(0, FRAGMENT_PIECE));
      tail = tail.slice(FRAGMENT_PIECE);
    }
  }
  Object.assign(joinedSteps, { steps, upTo: current, last: steps[current - 1], pieces, tail });
  const ahead = steps.slice(current).map((step) => step.fragment).join("");
  // The step shown, which a reload goes to: the current one, or one chosen
  // in the list of steps.
  const at = state.shownStep < steps.length - 1 ? `&at=${state.shownStep}` : "";
  const rest = `${tail}${ahead}${at}${settingsFragment(state)}`;
  return { pieces, rest, length: "script=".length + pieces.length * FRAGMENT_PIECE + rest.length };
}

// The fragment's text (without the "#") of the parts that sessionParts
// gave.
const fragmentOfParts = ({ pieces, rest }) => `script=${pieces.join("")}${rest}`;

// A session's fragment read back: {script: its bytes, at: the current
// step's index, or null for the last}; null when `text` holds none. The
// script's own "&" is always %26 (see fragmentOf), so each "&" starts a
// setting or the step.
function readSession(text) {
  if (typeof text !== "string" || !text.startsWith("script=")) {
    return null;
  }
  const [script, ...settings] = text.split("&");
  const at = settings.find((setting) => /^at=\d+$/.test(setting));
  return { script: scriptOfFragment(`#${script}`), at: at ? Number(at.slice(3)) : null };
}

// The keys this tab kept sessions under (sessionStorage is a tab's own;
// empty when the browser gives the page none).
function ownKeys() {
  try {
    const keys = JSON.parse(window.sessionStorage.getItem(OWN_KEYS) ?? "[]");
    return Array.isArray(keys) ? keys : [];
  } catch {
    return [];
  }
}

// Adds `key` to this tab's keys (`owned` true) or takes it out.
function setOwnKey(key, owned) {
  const keys = ownKeys().filter((own) => own !== key);
  try {
    window.sessionStorage.setItem(OWN_KEYS, JSON.stringify(owned ? [...keys, key] : keys));
  } catch {
    // No sessionStorage: the tab keeps no session of its own to write.
  }
}

// The fragment's text after "script=" in `rest` as pieces of at most
// FRAGMENT_PIECE characters.
function piecesOf(rest) {
  const pieces = [];
  for (let at = 0; at < rest.length; at += FRAGMENT_PIECE) {
    pieces.push(rest.slice(at, at + FRAGMENT_PIECE));
  }
  return pieces;
}

// `input` shows the link, `note` says where the session is kept and
// `offerLesson` downloads the lesson file (main.js); `lesson` is the
// session a lesson file holds, if any (see lesson.js).
export function createKeeper({ input, note, offerLesson }, state, notify, lesson) {
  // The size of the session last kept, in KiB, for the note.
  let size = 0;
  // Says `told` in the note, with a button for the lesson file when the
  // session is not kept.
  function tell(told, withLesson) {
    note.textContent = told;
    if (withLesson) {
      const button = document.createElement("button");
      button.type = "button";
      button.textContent = word("storedLesson");
      button.addEventListener("click", offerLesson);
      note.append(" ", button);
    }
  }
  // What the storage did with a session kept in the background.
  const told = (outcome) => {
    if (state.storageKey !== null) {
      tell(...noteOf(outcome));
    }
  };
  const noteOf = (outcome) =>
    outcome === "stored" ? [word("stored", size), false] : outcome === "full" ? [word("storedFull", size), true] : [word("notStored"), true];
  const stored = createStoredSessions(told);
  /** @type {JoinedSteps} */
  const joinedSteps = { steps: null, upTo: 0, last: null, pieces: [], tail: "" };
  // The steps known at an update: those of the session at the first one
  // (the page as it started: a replayed session adds no entries), then
  // each that was current at one. A last step not among them is one that
  // a command has just added.
  /** @type {WeakSet<import("./state.js").Step> | null} */
  let seen = null;
  // Told after every update (watch): the course counts a lesson played.
  /** @type {(() => void)[]} */
  const watchers = [];
  // The session the page's entries in the history belong to: the one the
  // entry at start-up names (a reload keeps it), else a new one.
  const session = history.state?.treeshellSession ?? `${Date.now().toString(36)}${Math.random().toString(36).slice(2, 8)}`;

  // Whether the current step is new since the last update, and so gets an
  // entry of its own in the browser's history.
  function isNewStep() {
    const step = state.steps[state.current];
    const added = seen !== null && !seen.has(step) && state.current === state.steps.length - 1 && state.current > 0;
    seen ??= new WeakSet(state.steps);
    seen.add(step);
    return added;
  }

  function update() {
    const parts = sessionParts(state, joinedSteps);
    let hash;
    if (parts.length > MAX_ADDRESS_FRAGMENT) {
      if (state.storageKey === null) {
        setStorageKey(state, `${SESSION_PREFIX}${Date.now().toString(36)}${Math.random().toString(36).slice(2, 8)}`);
        setOwnKey(state.storageKey, true);
      }
      size = Math.ceil(parts.length / 1024);
      const outcome = stored.keep(state.storageKey, [...parts.pieces, ...piecesOf(parts.rest)]);
      // The address names the session whatever the storage did: the
      // session kept before stays there until this one is.
      hash = `#stored=${state.storageKey.slice(SESSION_PREFIX.length)}${settingsFragment(state)}`;
      if (outcome !== "pending") {
        tell(...noteOf(outcome));
      }
    } else {
      hash = `#${fragmentOfParts(parts)}`;
      if (state.storageKey !== null) {
        stored.remove(state.storageKey);
        setOwnKey(state.storageKey, false);
        setStorageKey(state, null);
      }
      tell("", false);
    }
    const entry = { ...history.state, treeshellStep: state.current, treeshellSession: session };
    if (isNewStep()) {
      history.pushState(entry, "", hash);
    } else {
      history.replaceState(entry, "", hash);
    }
    input.value = window.location.href;
    for (const watcher of watchers) {
      watcher();
    }
  }

  // The session to bring back at start-up: the address's, else the
  // lesson's, else null. A "#stored=" address of this tab's own session
  // keeps it under its key; of another tab's, under a new one, once kept.
  async function saved() {
    const hash = window.location.hash;
    if (hash.startsWith("#stored=")) {
      const name = hash.slice("#stored=".length).split("&")[0];
      const key = `${SESSION_PREFIX}${name}`;
      const text = STORED_NAME.test(name) ? await stored.read(key) : null;
      if (text === null) {
        notify(STORED_NAME.test(name) ? word("storedMissing") : word("storedNoName"));
        return null;
      }
      if (ownKeys().includes(key)) {
        setStorageKey(state, key);
      }
      return readSession(text);
    }
    return readSession(hash.slice(1)) ?? readSession(lesson);
  }

  // Whether `entry` (a state of the browser's history) is one of this
  // session's entries, which name its steps.
  const ownEntry = (entry) => entry?.treeshellSession === session && Number.isInteger(entry?.treeshellStep);

  input.addEventListener("focus", (event) => event.target.select());
  // `watcher()` is told after each update, once the address is the session's.
  const watch = (watcher) => watchers.push(watcher);
  return { update, saved, watch, ownEntry, settled: stored.settled };
}
