// The output of a walk as the player plays it (see player_view.js): the
// names the steps have visited so far, beneath the tree, one list item a
// name in the walk's order, the one just visited marked; the names past
// those the core told one by one (its "walk-more" step) as one item. The
// list is there for a screen reader to read whole; what it holds is
// announced politely once the steps rest (not at every step, whose caption
// is announced already), and at the walk's end.

import { captionOf } from "./player_tell.js";
import { word } from "./words.js";

// The kinds of a walk's steps, as the bindings name them: a visit of each
// order, the empty tree's one step, and the names counted past those told.
const VISITS = new Set(["walk-inorder", "walk-preorder", "walk-postorder", "walk-levelorder"]);
const WALK_KINDS = new Set([...VISITS, "walk-empty", "walk-more"]);

/**
 * Whether `told`, the steps a line was told, are a walk's.
 * @param {import("./step_parts.js").ToldStep[]} told
 */
export const isWalk = (told) => told.length > 0 && told.every((step) => WALK_KINDS.has(step.kind));

// How long the steps must rest before the list is announced, in ms: longer
// than a step at the player's usual speeds, so that playing is not spoken
// twice over.
const ANNOUNCE_AFTER_MS = 1200;

/**
 * The walk's output in `elements.walk` (its section: `walkHeading`, the
 * list `walkNames`, the live `walkTold`). Returns {show}.
 * @param {{walk: HTMLElement, walkHeading: HTMLElement, walkNames: HTMLOListElement, walkTold: HTMLElement}} elements
 */
export function createWalkView(elements) {
  // The steps shown and how many of them are listed, so that a step
  // forward adds one item instead of listing every name again.
  /** @type {import("./step_parts.js").ToldStep[] | null} */
  let listedOf = null;
  let listed = 0;
  let timer = 0;

  // The item of step `step`: a visited name, or the names counted past them.
  function itemOf(step) {
    const item = document.createElement("li");
    item.textContent = step.kind === "walk-more" ? captionOf(step) : step.names[0];
    if (step.kind === "walk-more") {
      item.className = "more";
    }
    return item;
  }

  // Announces what the list holds once the steps have rested.
  function announceLater(text) {
    clearTimeout(timer);
    timer = window.setTimeout(() => {
      elements.walkTold.textContent = text;
    }, ANNOUNCE_AFTER_MS);
  }

  /**
   * Shows the output of `told` up to step `at` when they are a walk's
   * steps (`line` the line that walked), else hides the section.
   * @param {import("./step_parts.js").ToldStep[]} told
   * @param {number} at
   * @param {string} line
   */
  function show(told, at, line) {
    if (!isWalk(told)) {
      if (!elements.walk.hidden) {
        elements.walk.hidden = true;
        elements.walkNames.replaceChildren();
        elements.walkTold.textContent = "";
        clearTimeout(timer);
      }
      listedOf = null;
      return;
    }
    elements.walk.hidden = false;
    elements.walkHeading.textContent = word("walkHeading", line);
    const upTo = told.slice(0, at + 1).filter((step) => step.kind !== "walk-empty");
    if (listedOf !== told || listed > upTo.length) {
      elements.walkNames.replaceChildren(...upTo.map(itemOf));
    } else {
      elements.walkNames.append(...upTo.slice(listed).map(itemOf));
    }
    listedOf = told;
    listed = upTo.length;
    for (const item of elements.walkNames.querySelectorAll("[aria-current]")) {
      item.removeAttribute("aria-current");
    }
    elements.walkNames.lastElementChild?.setAttribute("aria-current", "step");
    const visited = upTo.filter((step) => VISITS.has(step.kind));
    const last = upTo.at(-1);
    if (visited.length === 0) {
      announceLater(word("walkNone"));
    } else if (at < told.length - 1) {
      announceLater(word("walkSoFar", visited.length, visited.at(-1).names[0]));
    } else {
      announceLater(`${word("walkDone", visited.length)}${last.kind === "walk-more" ? ` ${captionOf(last)}` : ""}`);
    }
  }

  return { show };
}
