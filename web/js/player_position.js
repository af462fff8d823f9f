// The player's positions: every command of the session, in the order it
// was typed, is one. A position is {index, query}: session step `index`'s
// own command (query -1; for the first step, the start), or the line
// `query` of the lines kept with it (its `queries`) that the player plays.
// Comments and blank lines are none: a comment is the teacher's note of
// the command after it.

import { lineText } from "./export.js";

/** @typedef {{index: number, query: number}} Position */
/** @typedef {import("./state.js").PageState} PageState */

// Whether the line `text` is played: not a comment, not blank.
// The index of the last line of `plays` that the player plays, -1: none.
const lastPlayed = (plays = []) => {
  let at = plays.length - 1;
  while (at >= 0 && !plays[at]) {
    --at;
  }
  return at;
};

export const isPlayed = (text) => text.trim() !== "" && !text.trimStart().startsWith("#");

/**
 * What the player plays at `position`: {told, searched, toldLine, seq};
 * steps not kept are told again first (PageState's `retell`).
 * @param {PageState} state
 * @param {Position} position
 */
export function playOf(state, { index, query }) {
  const step = state.steps[index];
  const holder = query >= 0 ? step?.plays?.[query] : step;
  if (holder?.told === null && state.retell) {
    state.retell(index, query);
  }
  if (query >= 0 && step?.plays?.[query]) {
    return { ...step.plays[query], told: step.plays[query].told ?? [] };
  }
  const toldLine = step?.toldLine ?? (step?.bytes ? lineText(step.bytes) : "");
  return { told: step?.told ?? [], searched: step?.searched, toldLine, seq: step?.seq ?? 0 };
}

/**
 * The position after `position`, or null at the session's end.
 * @param {PageState} state
 * @param {Position} position
 * @returns {Position | null}
 */
export function nextPosition(state, { index, query }) {
  const plays = state.steps[index].plays ?? [];
  for (let at = query + 1; at < plays.length; ++at) {
    if (plays[at]) {
      return { index, query: at };
    }
  }
  return index + 1 < state.steps.length ? { index: index + 1, query: -1 } : null;
}

/**
 * The position before `position`, or null at the session's start.
 * @param {PageState} state
 * @param {Position} position
 * @returns {Position | null}
 */
export function previousPosition(state, { index, query }) {
  const plays = state.steps[index].plays ?? [];
  for (let at = query - 1; at >= 0; --at) {
    if (plays[at]) {
      return { index, query: at };
    }
  }
  if (query >= 0) {
    return { index, query: -1 };
  }
  return index === 0 ? null : { index: index - 1, query: lastPlayed(state.steps[index - 1].plays) };
}

/**
 * The last position of step `index`: its last line played, else its own.
 * @param {PageState} state
 * @param {number} index
 * @returns {Position}
 */
export const lastOfStep = (state, index) => ({ index, query: lastPlayed(state.steps[index].plays) });

/**
 * The teacher's note of `position`: the comment lines right before its
 * line (blank lines between them skipped), without their "#", joined by
 * line breaks; "" when there are none.
 * @param {PageState} state
 * @param {Position} position
 */
export function noteOf(state, { index, query }) {
  const before = (at) => (at < 0 ? [] : state.steps[at].queries);
  const lines = query >= 0 ? before(index).slice(0, query) : index > 0 ? before(index - 1) : [];
  const note = [];
  for (let at = lines.length - 1; at >= 0; --at) {
    const text = lineText(lines[at]).trim();
    if (text.startsWith("#")) {
      note.unshift(text.replace(/^#+\s?/, ""));
    } else if (text !== "") {
      break;
    }
  }
  return note.join("\n");
}
