// Practice's feedback that teaches: why the right answer is right, told
// with the captions of the interpreter's own steps of the question's
// command on the practice tree (the scratch run's "steps", bindings/
// practice.cpp), and the steps one after another under a button.

import { word } from "./words.js";

// The steps of a rebuild that only split ranges: the path of the answer is
// the names in order and the rule of the rebuild, not each range.
const RANGE_STEPS = new Set(["rebuild-range", "rebuild-range-leaf"]);

/**
 * One step of a scratch run: its kind, its names and its caption in each
 * language of the page.
 * @typedef {{kind: string, labels: string[], caption: Record<string, string>}} ScratchStep
 */

// The captions of `steps` (ScratchStep[]) in `language`, one a step.
/** @param {ScratchStep[]} steps @param {string} language */
export const captionsOf = (steps, language) => steps.map((step) => step.caption[language] ?? step.caption.en);

// Why the answer to a question whose command took `steps` is what it is:
// its search path with the comparisons and the rule that decides, as one
// sentence ("Lena > Jana: right, then Lena < Mila: left, then ..."), or,
// where the captions are sentences of their own (as the German ones are),
// those sentences one after another; empty when the command told no steps.
/** @param {ScratchStep[]} steps @param {string} language */
export function whyOf(steps, language) {
  const told = steps.filter((step) => !RANGE_STEPS.has(step.kind));
  const captions = captionsOf(told, language);
  if (captions.length === 0) {
    return "";
  }
  return captions.every((caption) => caption.endsWith("."))
    ? word("feedback.whySentences", captions.join(" "))
    : word("feedback.why", captions.join(`, ${word("feedback.then")} `));
}

// Fills the list `list` with the steps' captions and readies `button` to
// show and hide it (aria-expanded tells which), both shown; `steps` empty
// hides both.
/** @param {HTMLButtonElement} button @param {HTMLOListElement} list @param {ScratchStep[]} steps @param {string} language */
export function offerSteps(button, list, steps, language) {
  list.replaceChildren(
    ...captionsOf(steps, language).map((caption) => {
      const item = document.createElement("li");
      item.textContent = caption;
      return item;
    }),
  );
  list.hidden = true;
  button.hidden = steps.length === 0;
  button.setAttribute("aria-expanded", "false");
}

// What the steps' button does: shows its list, or hides it again.
/** @param {HTMLButtonElement} button @param {HTMLOListElement} list */
export function toggleSteps(button, list) {
  list.hidden = !list.hidden;
  button.setAttribute("aria-expanded", String(!list.hidden));
}
