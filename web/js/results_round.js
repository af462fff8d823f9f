// A practice round's record (practice.js tells it what happens): each
// question's answer, right or wrong, and the time it took; at the round's
// end, the form that downloads it as a result file (results.js), the
// student's name typed first.

import { download } from "./export.js";
import { RESULT_FORMAT, RESULT_VERSION, resultFileText } from "./results.js";
import { word } from "./words.js";

// The answer `choice` to `question` (state_views.js's Question) as the page
// names it: an empty place as "empty place left of Mila", a name as its
// label, a tree as "tree 2", a number as typed.
/** @param {import("./state_views.js").Question} question @param {string} choice */
export function answerText(question, choice) {
  if (question.answer === "places") {
    const [side, ...key] = choice.split(" ");
    const box = question.before.layout.boxes.find((one) => one.key === key.join(" "));
    return box ? word(side === "left" ? "place.left" : "place.right", box.label) : choice;
  }
  if (question.answer === "names") {
    return question.before.layout.boxes.find((one) => one.key === choice)?.label ?? choice;
  }
  return question.answer === "trees" ? word("answer.tree", choice) : choice;
}

// The name of a result file: the student's name, its characters that a
// file name may not hold as "_", and the seed.
export const resultFileName = (student, seed) => `${student.trim().replace(/[\\/:*?"<>|\s]+/g, "_")}-${seed}.json`;

/**
 * The round's record and its download form: `elements` {form, name, note}
 * of page.html's result form.
 * @param {{form: HTMLFormElement, name: HTMLInputElement, note: HTMLElement}} elements
 * @param {import("./state.js").PageState} state
 */
export function createRound(elements, state) {
  /** @type {import("./results.js").Result | null} */
  let result = null;
  let shownAt = 0;

  elements.form.addEventListener("submit", async (event) => {
    event.preventDefault();
    const student = elements.name.value.trim();
    if (student === "") {
      elements.note.textContent = word("result.nameFirst");
      elements.name.focus();
      return;
    }
    const text = await resultFileText({ ...result, student });
    download(resultFileName(student, result.seed), "application/json", text);
    elements.note.textContent = word("result.saved", resultFileName(student, result.seed));
  });

  return {
    // A round with `settings` ({seed, kinds, size, source}) begins.
    started(settings) {
      result = {
        format: RESULT_FORMAT,
        version: RESULT_VERSION,
        student: "",
        seed: settings.seed,
        kinds: [...settings.kinds],
        size: settings.size,
        source: settings.source,
        language: state.language,
        questions: [],
      };
      elements.form.hidden = true;
      elements.note.textContent = "";
    },
    // A question is shown: its time runs from now.
    shown() {
      shownAt = performance.now();
    },
    // `question` was answered with `choice`, `right` or not.
    /** @param {import("./state_views.js").Question} question @param {string} choice @param {boolean} right */
    answered(question, choice, right) {
      result.questions.push({
        number: result.questions.length + 1,
        kind: question.kind,
        line: question.line,
        question: question.text,
        answer: answerText(question, choice),
        rightAnswer: question.rightText,
        right,
        seconds: Math.round((performance.now() - shownAt) / 100) / 10,
      });
    },
    // The round is over: its result may be downloaded.
    ended() {
      elements.form.hidden = false;
    },
  };
}
