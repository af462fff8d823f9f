// Which tree each of the player's steps shows (see player.js): the tree
// before the step's group up to the group's change, the tree after it from
// there on, midway through a two-child removal the predecessor's name
// moved up; a query's steps show the step's own tree.

import { lookOf, midwayLayout } from "./player_marks.js";
import { playOf } from "./player_position.js";

// `state` holds the session's steps, `views` their layouts (views.js),
// `arrangement()` the arrangement chosen. Returns frameOf.
export function createFrames(state, views, arrangement) {
  const toldOf = (index) => playOf(state, { index, query: -1 }).told;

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

  // What step `at` of session step `index`'s command shows (of the line
  // `query` kept with it, when not -1: the step's tree): the tree
  // before its group up to the group's change, the tree after it from
  // there on, and midway through a two-child removal the predecessor's
  // name moved up.
  function frameOf(index, at, query = -1) {
    const told = toldOf(index);
    const step = told[at];
    const as = arrangement();
    // A query's steps (and the start's) show the step's own tree.
    if (!step || index === 0 || query >= 0) {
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

  return frameOf;
}
