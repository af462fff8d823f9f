// The algorithm beside the player: the pseudo-code of the command whose
// step the player shows, as the core has it in the page's language
// (bindings/algorithm.cpp, the catalogs' algorithm.COMMAND), the step's
// line marked by an arrow, in bold and as aria-current (not by colour
// alone), and the values that line works with, from the step's record
// (player_tell.js's ToldStep: its caption's arguments and names). The
// printed step shows the same (print_view.js).

import { pageLanguage, word } from "./words.js";

// The pseudo-code's variables as each language writes them.
const VARIABLES = {
  name: () => "NAME",
  node: () => word("algorithm.node"),
  pred: () => word("algorithm.pred"),
  child: () => word("algorithm.child"),
  level: () => word("algorithm.level"),
  list: () => word("algorithm.list"),
  range: () => word("algorithm.range"),
  middle: () => word("algorithm.middle"),
  side: () => word("algorithm.side"),
  card: () => "card",
};

// What each kind of step binds, as [variable, value]: a number is the
// index of the caption's argument (its "values"), "left" and "right" a
// side, "none" a node that is not there, "names" the step's names, and
// [first, last] the range of two arguments.
const BOUND = {
  "compare-left": [["name", 0], ["node", 1], ["side", "left"]],
  "compare-right": [["name", 0], ["node", 1], ["side", "right"]],
  found: [["name", 0], ["node", 1]],
  "new-root": [["name", 0]],
  "new-left-child": [["name", 0], ["node", 1], ["side", "left"]],
  "new-right-child": [["name", 0], ["node", 1], ["side", "right"]],
  "already-there": [["name", 0]],
  "already-there-as": [["name", 0], ["node", 1]],
  "not-found-empty": [["name", 0], ["node", "none"]],
  "not-found-no-left": [["name", 0], ["node", "none"]],
  "not-found-no-right": [["name", 0], ["node", "none"]],
  "remove-leaf": [["node", 0]],
  "remove-one-child": [["node", 0], ["child", 1]],
  "remove-two-children": [["node", 0]],
  "predecessor-left-once": [["node", 0], ["pred", 1]],
  "predecessor-right": [["pred", 1]],
  "predecessor-found": [["node", 1], ["pred", 0]],
  "predecessor-moves-up": [["node", 1], ["pred", 0]],
  "predecessor-leaf-unlinked": [["pred", 0]],
  "predecessor-child-moves-up": [["pred", 0], ["child", 1]],
  "remove-subtree": [["node", 0]],
  "remove-subtree-leaf": [["node", 0]],
  "rebuild-in-order": [["list", "names"]],
  "rebuild-right-chain": [["list", [0, 1]]],
  "rebuild-left-chain": [["list", [1, 0]]],
  "rebuild-balanced": [["middle", 0]],
  "rebuild-range": [["range", [0, 1]], ["middle", 2]],
  "rebuild-range-leaf": [["range", 0]],
  "rebuild-summary": [["list", [1, 2]]],
  "destroy-tree": [["card", 0]],
  "isin-found": [["name", 0], ["node", 1]],
  "isin-absent": [["name", 0]],
  "ord-level": [["name", 0], ["node", 2], ["level", 1]],
  "ord-absent": [["name", 0]],
};

/**
 * The value of `what` (see BOUND) in `step`.
 * @param {import("./step_parts.js").ToldStep} step
 * @param {number | string | number[]} what
 */
function valueOf(step, what) {
  const values = step.values ?? [];
  if (Array.isArray(what)) {
    return word("algorithm.rangeOf", values[what[0]] ?? "", values[what[1]] ?? "");
  }
  if (what === "left" || what === "right") {
    return word(what === "left" ? "algorithm.left" : "algorithm.right");
  }
  if (what === "none") {
    return word("algorithm.nothing");
  }
  if (what === "names") {
    return step.names.join(", ");
  }
  return values[Number(what)] ?? "";
}

/**
 * The variables `step` binds at its line, as [name, value] in the page's
 * language; none for a step of no algorithm.
 * @param {import("./step_parts.js").ToldStep | undefined} step
 * @returns {[string, string][]}
 */
export function boundAt(step) {
  if (!step || !step.algorithmLine) {
    return [];
  }
  return (BOUND[step.kind] ?? []).map(([variable, what]) => [VARIABLES[variable](), valueOf(step, what)]);
}

// Where the lines come from: the shell's treeshell_algorithm (set by
// createAlgorithmView), and the lines of each command and language asked
// for, kept (they never change).
/** @type {((command: string, language: number) => string) | null} */
let source = null;
/** @type {Map<string, string[]>} */
const kept = new Map();

/**
 * The lines of `command`'s algorithm in the page's language; none before
 * the view is made or for a command without one.
 * @param {string} command
 * @returns {string[]}
 */
export function algorithmLines(command) {
  const language = pageLanguage().startsWith("de") ? 1 : 0;
  const key = `${language}:${command}`;
  if (!kept.has(key)) {
    kept.set(key, source && command ? JSON.parse(source(command, language)) : []);
  }
  return kept.get(key) ?? [];
}

/**
 * Fills `list` (an ol) with `lines`, line `current` (from 1) marked; each
 * line's text without its indent, which is the code's padding instead, so
 * that a line too long for the panel wraps under its own start.
 * @param {HTMLElement} list
 * @param {string[]} lines
 * @param {number} current
 */
function fillLines(list, lines, current) {
  list.replaceChildren(
    ...lines.map((line, at) => {
      const item = document.createElement("li");
      const marker = document.createElement("span");
      marker.className = "algorithm-marker";
      marker.setAttribute("aria-hidden", "true");
      const code = document.createElement("code");
      const text = line.trimStart();
      code.textContent = text;
      code.style.setProperty("--indent", String((line.length - text.length) / 2));
      item.append(marker, code);
      markLine(item, at + 1 === current);
      return item;
    }),
  );
}

/**
 * Marks `item` as the current line, or not.
 * @param {Element} item
 * @param {boolean} current
 */
function markLine(item, current) {
  item.classList.toggle("current", current);
  if (current) {
    item.setAttribute("aria-current", "step");
  } else {
    item.removeAttribute("aria-current");
  }
  const marker = item.querySelector(".algorithm-marker");
  if (marker) {
    marker.textContent = current ? "\u25b6" : "";
  }
}

/**
 * Fills `list` (a dl) with the variables `step` binds.
 * @param {HTMLElement} list
 * @param {import("./step_parts.js").ToldStep | undefined} step
 */
function fillValues(list, step) {
  const bound = boundAt(step);
  list.replaceChildren(
    ...bound.map(([name, value]) => {
      const pair = document.createElement("div");
      const term = document.createElement("dt");
      term.textContent = name;
      const description = document.createElement("dd");
      description.textContent = value;
      pair.append(term, description);
      return pair;
    }),
  );
  list.hidden = bound.length === 0;
}

/**
 * A figure of `step`'s algorithm with its line marked and its values, for
 * paper (print_view.js); null for a step of no algorithm.
 * @param {import("./step_parts.js").ToldStep} step
 * @returns {HTMLElement | null}
 */
export function algorithmFigure(step) {
  const lines = step.algorithm ? algorithmLines(step.algorithm) : [];
  if (lines.length === 0) {
    return null;
  }
  const figure = document.createElement("figure");
  figure.className = "print-algorithm";
  const caption = document.createElement("figcaption");
  caption.textContent = word("algorithm.heading", step.algorithm);
  const list = document.createElement("ol");
  fillLines(list, lines, step.algorithmLine);
  const values = document.createElement("dl");
  fillValues(values, step);
  figure.append(caption, list, values);
  return figure;
}

/**
 * The panel beside the player: `elements` its heading, its list of lines,
 * its values and the note shown when the step has no algorithm; `shell`
 * the interpreter (shell.js). Returns {show(step)}, which shows `step`'s
 * algorithm (or the note, for no step or a step of none).
 * @param {{heading: HTMLElement, lines: HTMLElement, values: HTMLElement, none: HTMLElement}} elements
 * @param {{module: {cwrap: (name: string, returns: string | null, args: string[]) => (...values: any[]) => any}}} shell
 */
export function createAlgorithmView(elements, shell) {
  source = shell.module.cwrap("treeshell_algorithm", "string", ["string", "number"]);
  // What the list shows: the command's algorithm in a language.
  let shownAs = "";

  function show(step) {
    const command = step?.algorithm ?? "";
    const lines = command ? algorithmLines(command) : [];
    const as = `${pageLanguage()}:${command}`;
    elements.heading.textContent = lines.length > 0 ? word("algorithm.heading", command) : word("algorithm.title");
    elements.none.hidden = lines.length > 0;
    elements.lines.hidden = lines.length === 0;
    if (as !== shownAs) {
      fillLines(elements.lines, lines, step?.algorithmLine ?? 0);
      shownAs = as;
    } else {
      for (const [at, item] of [...elements.lines.children].entries()) {
        markLine(item, at + 1 === step?.algorithmLine);
      }
    }
    fillValues(elements.values, lines.length > 0 ? step : undefined);
    // Where the panel is smaller than its lines (a phone's), the marked
    // line in view inside it, a third from its top.
    const marked = /** @type {HTMLElement | undefined} */ (elements.lines.children[(step?.algorithmLine ?? 0) - 1]);
    const panel = elements.lines.parentElement;
    if (panel && panel.scrollHeight > panel.clientHeight) {
      panel.scrollTop = marked ? marked.offsetTop - panel.clientHeight / 3 : 0;
    }
  }

  return { show };
}
