// "Do it yourself": the learner's tasks of one command on one tree, read
// from the core's steps of that command (the scratch run's "steps",
// bindings/practice.cpp): each step the learner does becomes a task whose
// right answer is the step's own name, side or case, and whose rule is
// the step's caption. The page decides no step itself.

import { word } from "./words.js";

/** @typedef {import("./practice_feedback.js").ScratchStep} ScratchStep */

/**
 * What a task shows when the learner needs the rule: the caption of a
 * core's step (by language), or a page word in the page's language.
 * @typedef {{caption: Record<string, string>} | {text: () => string}} Rule
 */

/**
 * One task: what the learner answers with ("go": a name or an empty place
 * of the picture; "side", "case": a button; "movesUp": a name or the
 * button "none"; "number": a number typed; "root": a name of the sorted
 * row), the prompt (in the page's language when asked), the right
 * choice's key, the rules that decide it, and for "root" the range it
 * roots.
 * @typedef {object} Task
 * @property {"go" | "side" | "case" | "movesUp" | "number" | "root"} answer
 * @property {() => string} prompt the prompt
 * @property {string} right the right choice's key (see choiceKey)
 * @property {Rule[]} why the rules that decide it
 * @property {"compared" | "path"} [leaves] for a name chosen in the
 *   picture: the player's mark it keeps once chosen, the search's way so
 *   far ("compared") or the way to the predecessor ("path")
 * @property {string | null} [from] for "go" and "movesUp": the name the
 *   learner goes on from (null: the search starts, at the root)
 * @property {string[]} [range] for "root": the range's first and last name
 * @property {string[]} [built] for "root": the names rooted before it, in
 *   pre-order, this one's the next
 */

// The keys of the choices, as the picture's, the buttons' and the row's
// elements carry them in data-choice.
export const choiceKey = {
  node: (label) => `node:${label}`,
  place: (side, label) => `place:${side}:${label}`,
  side: (side) => `side:${side}`,
  case: (which) => `case:${which}`,
  none: "none",
  number: (text) => `number:${text}`,
};

const SIDE_OF = { "compare-left": "left", "compare-right": "right", found: "equal" };
const CASE_OF = { "remove-leaf": "leaf", "remove-one-child": "one", "remove-two-children": "two" };
const NOT_FOUND_SIDE = { "not-found-no-left": "left", "not-found-no-right": "right" };
const NEW_SIDE = { "new-left-child": "left", "new-right-child": "right" };

/**
 * The tasks of the command `command` (its name) on `name`, whose core's
 * steps are `steps`; `output` is what the command printed, `removed` the
 * names it took from the tree (the scratch runs' cards before and after).
 * @param {ScratchStep[]} steps
 * @param {{command: string, name: string, output: string, removed: number}} run
 * @returns {Task[]}
 */
export function tasksOf(steps, { command, name, output, removed }) {
  /** @type {Task[]} */
  const tasks = [];
  const caption = (step) => ({ caption: step.caption });
  const add = (answer, prompt, right, why, more = {}) => tasks.push({ answer, prompt, right, why, ...more });
  // The step that took the search to where it is: its caption tells
  // where the next comparison is.
  let previous = null;
  let inOrder = [];
  const built = [];
  for (const step of steps) {
    const [first, second, third] = step.labels;
    const cameFrom = previous ? [caption(previous)] : [{ text: () => word("doIt.rule.root") }];
    if (step.kind in SIDE_OF) {
      const from = { from: previous?.labels[0] ?? null, leaves: "compared" };
      add("go", previous ? () => word("doIt.prompt.next", name) : () => word("doIt.prompt.first", name), choiceKey.node(first), cameFrom, from);
      add("side", () => word("doIt.prompt.side", name, first), choiceKey.side(SIDE_OF[step.kind]), [caption(step)]);
      previous = step;
    } else if (step.kind in NEW_SIDE) {
      add("go", () => word("doIt.prompt.place", name), choiceKey.place(NEW_SIDE[step.kind], second), [...cameFrom, caption(step)], { from: second });
    } else if (step.kind in NOT_FOUND_SIDE) {
      add("go", () => word("doIt.prompt.next", name), choiceKey.place(NOT_FOUND_SIDE[step.kind], first), [...cameFrom, caption(step)], { from: first });
    } else if (step.kind in CASE_OF) {
      add("case", () => word("doIt.prompt.case", first), choiceKey.case(CASE_OF[step.kind]), [caption(step)]);
      if (step.kind === "remove-one-child") {
        add("movesUp", () => word("doIt.prompt.movesUp", first), choiceKey.node(second), [caption(step)], { from: first });
      }
    } else if (step.kind === "predecessor-left-once") {
      add("go", () => word("doIt.prompt.leftOnce", first), choiceKey.node(second), [caption(step)], { from: first, leaves: "path" });
    } else if (step.kind === "predecessor-right") {
      add("go", () => word("doIt.prompt.farRight", first), choiceKey.node(second), [caption(step)], { from: first, leaves: "path" });
    } else if (step.kind === "predecessor-found") {
      add("go", () => word("doIt.prompt.farRight", first), choiceKey.place("right", first), [caption(step)], { from: first });
    } else if (step.kind === "predecessor-child-moves-up") {
      add("movesUp", () => word("doIt.prompt.oldNode", first), choiceKey.node(second), [caption(step)], { from: first });
    } else if (step.kind === "predecessor-leaf-unlinked") {
      add("movesUp", () => word("doIt.prompt.oldNode", first), choiceKey.none, [caption(step)], { from: first });
    } else if (step.kind === "remove-subtree" || step.kind === "remove-subtree-leaf") {
      add("number", () => word("doIt.prompt.subtree", first), choiceKey.number(String(removed)), [caption(step)]);
    } else if (step.kind.startsWith("isin-") || step.kind.startsWith("ord-")) {
      add("number", () => word(command === "ord" ? "doIt.prompt.ord" : "doIt.prompt.isIn", name), choiceKey.number(output.trim()), [caption(step)]);
    } else if (step.kind === "rebuild-in-order") {
      inOrder = step.labels;
    } else if (step.kind === "rebuild-balanced") {
      add("root", () => word("doIt.prompt.root", inOrder[0], inOrder.at(-1)), choiceKey.node(first), [caption(step)], {
        range: [inOrder[0], inOrder.at(-1)],
        built: [...built],
      });
      built.push(first);
    } else if (step.kind === "rebuild-range") {
      add("root", () => word("doIt.prompt.root", first, second), choiceKey.node(third), [caption(step)], {
        range: [first, second],
        built: [...built],
      });
      built.push(third);
    } else if (step.kind === "rebuild-range-leaf") {
      built.push(first);
    }
  }
  return tasks;
}

// The names of `inOrder` (a rebuild's names in order) from `first` to
// `last` (`range`): a root task's range.
/** @param {string[]} inOrder @param {string[]} range */
export function rangeOf(inOrder, range) {
  return inOrder.slice(inOrder.indexOf(range[0]), inOrder.indexOf(range[1]) + 1);
}
