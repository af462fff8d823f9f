// What goes on paper: the step shown, or the handout of the lesson, every
// command of the session in order. Each command is a section of its own:
// its line, its tree as the "svg" command draws it (the page's print
// style sheet scales it to the paper's width), and its captions, numbered,
// in the page's language; the printed step also its algorithm, its line
// marked (algorithm_view.js). Only the print style sheet shows these sections.

import { algorithmFigure } from "./algorithm_view.js";
import { lineText } from "./export.js";
import { playOf } from "./player_position.js";
import { captionOf } from "./player_tell.js";
import { word } from "./words.js";

// A command line as printed: at most this many characters, the rest as an
// ellipsis (a line of thousands of names would fill pages).
const MOST_LINE_PRINTED = 300;
function printedLine(text) {
  const characters = Array.from(text);
  return characters.length <= MOST_LINE_PRINTED ? text : `${characters.slice(0, MOST_LINE_PRINTED - 1).join("")}\u2026`;
}

/**
 * The element of the SVG document `text`, put in this document. It keeps
 * its width, height and viewBox: at its own size when the paper is wide
 * enough, scaled down to the paper's width when not (page.css).
 * @param {string} text
 * @returns {Element}
 */
function svgOf(text) {
  const parsed = new DOMParser().parseFromString(text, "image/svg+xml");
  const svg = document.importNode(parsed.documentElement, true);
  svg.setAttribute("role", "img");
  return svg;
}

/**
 * The captions of session step `index`'s own command (the lines kept with
 * it have theirs in its `plays`, state.js).
 * @param {import("./state.js").PageState} state
 * @param {number} index
 */
const commandTold = (state, index) => playOf(state, { index, query: -1 }).told;

/**
 * The line of session step `index` as the list of steps names it.
 * @param {import("./state.js").PageState} state
 * @param {number} index
 */
function lineOf(state, index) {
  const step = state.steps[index];
  return index === 0 ? word("start") : printedLine(lineText(step.bytes ?? new Uint8Array()));
}

/**
 * The section of session step `index`: its heading, its tree in
 * `arrangement` (views.js's svg), its captions numbered; `at`, when given,
 * is the caption the player shows, repeated under the tree and marked in
 * the list.
 * @param {{state: import("./state.js").PageState, views: ReturnType<typeof import("./views.js").createViews>, arrangement: number}} page
 * @param {number} index
 * @param {number | null} at
 */
function commandSection({ state, views, arrangement }, index, at) {
  const section = document.createElement("section");
  section.className = "print-command";
  const heading = document.createElement("h2");
  heading.textContent = index === 0 ? lineOf(state, 0) : word("print.command", index, state.steps.length - 1, lineOf(state, index));
  const figure = document.createElement("figure");
  figure.className = "print-tree";
  figure.append(svgOf(views.svg(index, arrangement)));
  section.append(heading, figure);
  const told = commandTold(state, index);
  if (at !== null && told[at]) {
    const caption = document.createElement("p");
    caption.className = "print-caption";
    caption.textContent = captionOf(told[at]);
    section.append(caption);
  }
  if (told.length === 0) {
    const none = document.createElement("p");
    none.textContent = index === 0 ? word("atStart") : word("noSteps", lineOf(state, index));
    section.append(none);
    return section;
  }
  const list = document.createElement("ol");
  list.className = "print-captions";
  list.setAttribute("aria-label", word("captions"));
  // Room for the widest number, so that no number loses a digit.
  list.style.setProperty("--digits", String(String(told.length).length));
  list.append(
    ...told.map((one, n) => {
      const item = document.createElement("li");
      item.textContent = captionOf(one);
      if (n === at) {
        item.setAttribute("aria-current", "step");
      }
      return item;
    }),
  );
  section.append(list);
  // The printed step's algorithm, its line marked, as beside the player.
  const algorithm = at !== null && told[at] ? algorithmFigure(told[at]) : null;
  if (algorithm) {
    section.append(algorithm);
  }
  return section;
}

/**
 * The printed step: the step the page shows, at the player's caption when
 * the player shows that step.
 * @param {{state: import("./state.js").PageState, views: ReturnType<typeof import("./views.js").createViews>, arrangement: number}} page
 * @returns {HTMLElement}
 */
export function stepView(page) {
  const { state } = page;
  const index = state.shownStep;
  const at = state.player.index === index ? state.player.at : null;
  const view = document.createElement("div");
  view.append(commandSection(page, index, at));
  return view;
}

/**
 * The handout: a title, then every command of the session, each on a page
 * of its own.
 * @param {{state: import("./state.js").PageState, views: ReturnType<typeof import("./views.js").createViews>, arrangement: number}} page
 * @returns {HTMLElement}
 */
export function handoutView(page) {
  const commands = page.state.steps.length - 1;
  const view = document.createElement("div");
  view.className = "handout";
  const title = document.createElement("h1");
  title.textContent = word("print.handoutTitle", commands);
  view.append(title);
  if (commands === 0) {
    view.append(commandSection(page, 0, null));
  }
  for (let index = 1; index <= commands; ++index) {
    view.append(commandSection(page, index, null));
  }
  return view;
}
