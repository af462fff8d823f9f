// "Do it yourself"'s controls beside the tree: the buttons of a task
// answered with a button (the side, the case, "no child"), the sorted row
// of a rebuild, the marks of a wrong and of the right choice (a sign and
// words, not colour alone), and the end: the result and the core's own
// steps of the command, with the tree it left.

import { captionsOf } from "./practice_feedback.js";
import { practiceSvg } from "./practice_view.js";
import { zoomablePicture } from "./practice_zoom.js";
import { choiceKey, rangeOf } from "./do_it_tasks.js";
import { describedBy } from "./tree_text.js";
import { word } from "./words.js";

// The words of the sides a comparison goes and of removeTree's cases.
export const SIDE_WORDS = { left: () => word("doIt.side.left"), right: () => word("doIt.side.right"), equal: () => word("doIt.side.equal") };
export const CASE_WORDS = { leaf: () => word("doIt.case.leaf"), one: () => word("doIt.case.one"), two: () => word("doIt.case.two") };

// The buttons of each kind of task answered with buttons: their keys and
// words.
const BUTTONS = {
  side: Object.entries(SIDE_WORDS).map(([side, text]) => [choiceKey.side(side), text]),
  case: Object.entries(CASE_WORDS).map(([which, text]) => [choiceKey.case(which), text]),
  movesUp: [[choiceKey.none, () => word("doIt.none")]],
};

// A button of data-choice `key` showing and named `text` that calls
// `onChoose(key)`.
function choiceButton(key, text, onChoose) {
  const button = document.createElement("button");
  button.type = "button";
  button.dataset.choice = key;
  button.textContent = text;
  button.dataset.name = text;
  named(button);
  button.addEventListener("click", () => onChoose(key));
  return button;
}

// Fills `container` with the buttons of `task` (none for a task answered
// in the picture or with a number); tells whether there are any.
/** @param {HTMLElement} container @param {import("./do_it_tasks.js").Task} task @param {(key: string) => void} onChoose */
export function showButtons(container, task, onChoose) {
  const buttons = (BUTTONS[task.answer] ?? []).map(([key, text]) => choiceButton(key, text(), onChoose));
  container.replaceChildren(...buttons);
  container.hidden = buttons.length === 0;
  return buttons.length > 0;
}

// Fills `row` with the names of a rebuild in order, one button each, the
// names of `task`'s range marked as in it (a bracket and its words); the
// arrow keys go along the row.
/** @param {HTMLElement} row @param {string[]} inOrder @param {import("./do_it_tasks.js").Task} task @param {(key: string) => void} onChoose */
export function showRow(row, inOrder, task, onChoose) {
  const range = new Set(rangeOf(inOrder, task.range));
  const buttons = inOrder.map((label) => {
    const button = choiceButton(choiceKey.node(label), label, onChoose);
    button.classList.toggle("in-range", range.has(label));
    button.dataset.name = range.has(label) ? word("doIt.inRange", label) : label;
    named(button);
    button.addEventListener("keydown", (event) => {
      const step = { ArrowLeft: -1, ArrowRight: 1 }[event.key];
      if (step) {
        event.preventDefault();
        /** @type {HTMLElement} */ (buttons[(buttons.indexOf(button) + step + buttons.length) % buttons.length]).focus();
      }
    });
    return button;
  });
  row.replaceChildren(...buttons);
  row.hidden = false;
}

// The marks a choice's element can have, by class, each with the words
// its accessible name gets: on the way taken so far (the player's looks
// of a search's names), then the wrong choice or the right one.
/** @type {[string, (name: string) => string][]} */
const MARK_WORDS = [
  ["compared", (name) => word("doIt.marked.compared", name)],
  ["path", (name) => word("doIt.marked.path", name)],
  ["wrong-answer", (name) => word("doIt.marked.wrong", name)],
  ["right-answer", (name) => word("doIt.marked.right", name)],
];

// Names `element` (a choice: its own name in data-name) with the words of
// the marks it has, in the page's language.
/** @param {Element} element */
export function named(element) {
  const name = MARK_WORDS.reduce((text, [looks, words]) => (element.classList.contains(looks) ? words(text) : text), element.getAttribute("data-name") ?? "");
  element.setAttribute("aria-label", name);
}

// Marks `element` (a name of the picture) as on the way taken so far:
// `look` is the player's class of it ("compared", "path").
/** @param {Element | null} element @param {"compared" | "path"} look */
export function markWay(element, look) {
  if (element) {
    element.classList.add(look);
    named(element);
  }
}

// Marks `element` (a target of the picture or a button) as the wrong
// choice or as the right one: a class, a sign beside it, and its name
// saying so (clearMarks takes them off again).
/** @param {Element | null} element @param {"wrong" | "right"} how */
export function mark(element, how) {
  const looks = how === "wrong" ? "wrong-answer" : "right-answer";
  if (!element || element.classList.contains(looks)) {
    return;
  }
  element.classList.add(looks);
  const sign = how === "wrong" ? "\u2717" : "\u2713";
  named(element);
  if (element instanceof SVGElement) {
    // Beside the name's box or the empty place's circle, not its hit area.
    const shape = /** @type {SVGGraphicsElement} */ (element.querySelector("rect:not(.practice-hit), circle") ?? element);
    const box = shape.getBBox();
    const text = document.createElementNS("http://www.w3.org/2000/svg", "text");
    text.setAttribute("class", `do-it-sign ${how}`);
    text.setAttribute("x", String(box.x + box.width + 3));
    text.setAttribute("y", String(box.y + box.height / 2 + 6));
    text.setAttribute("aria-hidden", "true");
    text.textContent = sign;
    element.append(text);
  } else {
    const span = document.createElement("span");
    span.className = `do-it-sign ${how}`;
    span.setAttribute("aria-hidden", "true");
    span.textContent = `${sign} `;
    element.prepend(span);
  }
}

// Takes the marks of a wrong and of the right choice under `root` off
// (the way taken stays marked).
/** @param {Element} root */
export function clearMarks(root) {
  for (const sign of root.querySelectorAll(".do-it-sign")) {
    sign.remove();
  }
  for (const element of root.querySelectorAll(".wrong-answer, .right-answer")) {
    element.classList.remove("wrong-answer", "right-answer");
    named(element);
  }
}

// Shows the end in `end`: the result, the core's steps of the command as
// a list, and the tree the command left.
/** @param {HTMLElement} end @param {{tasks: number, rightFirstTime: number, hints: number, line: string, run: Record<string, any>, language: string}} result */
export function showEnd(end, { tasks, rightFirstTime, hints, line, run, language }) {
  const summary = document.createElement("p");
  summary.className = "do-it-result";
  summary.textContent = word("doIt.result", rightFirstTime, tasks, hints);
  const heading = document.createElement("h3");
  heading.id = "do-it-core-heading";
  heading.textContent = word("doIt.coreSteps", line);
  const list = document.createElement("ol");
  list.setAttribute("aria-labelledby", heading.id);
  list.replaceChildren(
    ...captionsOf(run.steps, language).map((caption) => {
      const item = document.createElement("li");
      item.textContent = caption;
      return item;
    }),
  );
  const figure = document.createElement("figure");
  figure.setAttribute("role", "group");
  figure.setAttribute("aria-label", word("doIt.after"));
  end.replaceChildren(summary, heading, list, figure);
  if (run.layout.boxes.length > 0) {
    const picture = zoomablePicture(practiceSvg(run.layout), run.layout, word("doIt.after"));
    figure.append(picture.element, describedBy(figure, "do-it-after-text", run.layout));
    end.hidden = false;
    picture.fit();
  }
  end.hidden = false;
}
