// "Do it yourself": the page gives a command on a tree and the learner
// does each of its steps, in the tree's picture (do_it_picture.js) or with
// the buttons beside it (do_it_view.js). Each choice is checked against
// the core's own steps of that command on that tree (the scratch run's
// "steps", turned into tasks by do_it_tasks.js): a right one goes on, a
// wrong one is marked, the right one shown with the step's caption as the
// rule, and counted. At the end: the result and the core's own run.

import { doItSvg } from "./do_it_picture.js";
import { DO_IT_COMMANDS, DO_IT_SIZES, randomTask } from "./do_it_setup.js";
import { tasksOf } from "./do_it_tasks.js";
import { clearMarks, mark, markWay, showButtons, showEnd, showRow } from "./do_it_view.js";
import { choiceText, ruleText } from "./do_it_words.js";
import { practiceSvg } from "./practice_view.js";
import { zoomablePicture } from "./practice_zoom.js";
import { freshSeed, seededRandom } from "./random_tree.js";
import { namesBytes, quotedWord } from "./scratch.js";
import { answerDoIt, hintDoIt, setDoIt } from "./state_views.js";
import { describedBy, treeText } from "./tree_text.js";
import { word } from "./words.js";

// Which choices each kind of task takes (the picture's names and places,
// the buttons' sides and cases, ...), by the start of their keys.
const TAKES = { go: ["node:", "place:"], side: ["side:"], case: ["case:"], movesUp: ["node:", "none"], number: ["number:"], root: ["node:"] };

// The page's "do it yourself", once start-up has made it.
let opener = null;

/**
 * Opens a task: `command`, a line such as "append Ida", on the tree that
 * appending `names` in that order to the empty tree builds; `onDone` is
 * called at the end with the tasks' number, those right first time and
 * the hints asked for.
 * @param {{command: string, names: string[], onDone?: (result: {steps: number, rightFirstTime: number, hints: number}) => void}} task
 */
export function openDoIt({ command, names, onDone }) {
  if (!opener) {
    throw new Error("openDoIt before the page is ready");
  }
  opener(command, names, onDone ?? null);
}

// The mode on the page: `elements` by doItElements, `scratch` runs lines
// on scratch trees (scratch.js). Returns relabel(), which words the task
// under way anew in the page's language.
export function createDoIt(elements, state, scratch) {
  for (const command of DO_IT_COMMANDS) {
    elements.command.append(new Option(command, command));
  }
  const task = () => state.doIt?.tasks[state.doIt.at] ?? null;
  const tell = (text) => {
    elements.told.textContent = text;
  };
  let picture = null;
  // The task's tree in its zoomable frame (null while a rebuild shows the
  // tree built so far).
  let zoom = null;
  // What the feedback says (a text made in the page's language when
  // shown) with its look, and the wrong choice marked at the task at hand.
  let feedback = null;
  let wrongChoice = null;
  let removals = 0;
  // The control that opened the task from outside the mode (a lesson's
  // task), which gets the focus back when the task is stopped.
  let cameFrom = null;

  // The element of choice `key` in the mode's controls, if any.
  const elementOf = (key) =>
    [...elements.run.querySelectorAll("[data-choice]")].find((element) => element.getAttribute("data-choice") === key) ?? null;

  // The score: the steps done of all, those right first time among the
  // steps done (none said while no step is done), and the hints.
  function showScore() {
    const { at, missed, tasks, hints } = state.doIt;
    const rightFirstTime = at - [...missed].filter((missedAt) => missedAt < at).length;
    elements.score.value = at === 0 ? word("doIt.scoreNone", tasks.length, hints) : word("doIt.score", at, tasks.length, rightFirstTime, hints);
  }

  // Shows the feedback `text()` (made in the page's language) with its
  // look `looks`.
  function say(text, looks) {
    feedback = { text, looks };
    elements.feedback.textContent = text();
    elements.feedback.className = looks;
  }

  // Draws the task at hand in the page's language: the way taken so far,
  // the score, the place, the prompt, its buttons or row, and the marks of
  // a wrong choice made at it. Tells whether there are buttons.
  function drawTask() {
    const doIt = state.doIt;
    const current = task();
    clearMarks(elements.run);
    // The way taken so far: each name chosen in the picture with its look.
    for (const done of doIt.tasks.slice(0, doIt.at).filter((one) => one.leaves)) {
      markWay(picture?.element(done.right) ?? null, done.leaves);
    }
    showScore();
    elements.position.textContent = word("doIt.position", doIt.at + 1, doIt.tasks.length);
    elements.prompt.textContent = current.prompt();
    const buttons = showButtons(elements.choices, current, choose);
    elements.number.hidden = current.answer !== "number";
    if (current.answer === "root") {
      showRow(elements.row, doIt.run.steps.find((step) => step.kind === "rebuild-in-order").labels, current, choose);
      drawBuilt(current.built);
    }
    if (wrongChoice !== null) {
      mark(elementOf(wrongChoice), "wrong");
      mark(elementOf(current.right), "right");
    }
    return buttons;
  }

  // Goes on to the task at hand (or the end): drawn, its answer field
  // empty, the focus where it is answered.
  function showTask() {
    const current = task();
    wrongChoice = null;
    elements.value.removeAttribute("aria-invalid");
    if (!current) {
      showScore();
      finish();
      return;
    }
    elements.value.value = "";
    const buttons = drawTask();
    if (current.answer === "number") {
      elements.value.focus();
    } else if (current.answer === "root") {
      /** @type {HTMLElement} */ (elements.row.querySelector(".in-range"))?.focus();
    } else if (buttons && current.answer !== "movesUp") {
      /** @type {HTMLElement} */ (elements.choices.firstElementChild).focus();
    } else if (picture) {
      // Where the learner goes on from: the name just compared, found or
      // reached.
      picture.focusOn(current.from);
    }
  }

  // The names rooted so far of a rebuild, drawn as the tree they make.
  function drawBuilt(built) {
    elements.picture.setAttribute("aria-label", word("doIt.built"));
    if (built.length === 0) {
      const none = document.createElement("p");
      none.className = "hint do-it-nothing";
      none.textContent = word("doIt.nothingBuilt");
      elements.picture.replaceChildren(none);
      return;
    }
    const { layout } = scratch.run(namesBytes(built), "");
    const shown = zoomablePicture(practiceSvg(layout), layout, word("doIt.built"));
    elements.picture.replaceChildren(shown.element, describedBy(elements.picture, "do-it-tree-text", layout));
    shown.fit();
  }

  // Checks `key` against the task at hand; choices the task does not take
  // (a name clicked while the side is asked) do nothing.
  function choose(key) {
    const current = task();
    if (!current || !TAKES[current.answer].some((start) => key.startsWith(start))) {
      return;
    }
    const right = key === current.right;
    answerDoIt(state, right);
    if (right) {
      say(() => `\u2713 ${word("doIt.right", ruleText(current, state.language))}`, "right");
      showTask();
      return;
    }
    // Marked where it is, so that the focus stays on the choice made.
    wrongChoice = key;
    clearMarks(elements.run);
    mark(elementOf(key), "wrong");
    mark(elementOf(current.right), "right");
    if (key.startsWith("number:")) {
      elements.value.setAttribute("aria-invalid", "true");
    }
    say(() => `\u2717 ${word("doIt.wrong", choiceText(key), choiceText(current.right), ruleText(current, state.language))}`, "wrong");
  }

  // The task's result: its steps, those right first time, the hints.
  const resultOf = ({ tasks, missed, hints }) => ({ steps: tasks.length, rightFirstTime: tasks.length - missed.size, hints });

  // Draws the end in the page's language: the result and the core's run.
  function drawEnd() {
    const doIt = state.doIt;
    const result = resultOf(doIt);
    elements.prompt.textContent = word("doIt.done");
    elements.position.textContent = "";
    elements.choices.hidden = true;
    elements.row.hidden = true;
    elements.number.hidden = true;
    elements.hint.hidden = true;
    showEnd(elements.end, { tasks: result.steps, rightFirstTime: result.rightFirstTime, hints: result.hints, line: doIt.line, run: doIt.run, language: state.language });
    elements.end.querySelector("p").setAttribute("tabindex", "-1");
  }

  function finish() {
    drawEnd();
    /** @type {HTMLElement} */ (elements.end.querySelector("p")).focus();
    state.doIt.onDone?.(resultOf(state.doIt));
  }

  // The task under way in the page's language, as a switch of language
  // asks: its line, the tree's names and zoom, the feedback, the task at
  // hand or the end, each where it was (the place, the counts, the marks
  // and the zoom kept; the focus left where it is).
  function relabel() {
    const doIt = state.doIt;
    if (!doIt) {
      return;
    }
    elements.line.textContent = word("doIt.task", doIt.line);
    if (picture && zoom) {
      picture.relabel();
      zoom.rename(word("doIt.tree"));
      elements.picture.setAttribute("aria-label", word("doIt.tree"));
      const text = elements.picture.querySelector("#do-it-tree-text");
      if (text) {
        text.textContent = treeText(doIt.before.layout);
      }
    }
    if (feedback) {
      elements.feedback.textContent = feedback.text();
    }
    elements.told.textContent = "";
    showScore();
    if (task()) {
      drawTask();
    } else {
      drawEnd();
    }
  }

  function open(line, names, onDone) {
    const [command, ...rest] = line.trim().split(/\s+/);
    const name = rest.join(" ");
    const bytes = namesBytes(names);
    const before = scratch.run(bytes, "");
    const run = scratch.run(bytes, name === "" ? command : `${command} ${quotedWord(name)}`);
    const tasks = tasksOf(run.steps, { command, name, output: run.output, removed: before.card - run.card });
    // The form shows the command under way, also a lesson's, so that it
    // starts the next task of that command.
    if (DO_IT_COMMANDS.includes(command)) {
      elements.command.value = command;
    }
    const focused = document.activeElement;
    cameFrom = focused instanceof HTMLElement && focused !== document.body && !elements.setup.contains(focused) && !elements.run.contains(focused) ? focused : null;
    setDoIt(state, { line, names, before, run, tasks, at: 0, missed: new Set(), hints: 0, onDone });
    elements.run.hidden = false;
    elements.end.hidden = true;
    elements.end.replaceChildren();
    elements.hint.hidden = false;
    elements.row.hidden = true;
    elements.feedback.textContent = "";
    elements.feedback.className = "";
    feedback = null;
    elements.line.textContent = word("doIt.task", line);
    picture = null;
    zoom = null;
    if (command !== "sortToBalance") {
      picture = doItSvg(before.layout, choose, tell);
      zoom = zoomablePicture(picture.svg, before.layout, word("doIt.tree"));
      elements.picture.setAttribute("aria-label", word("doIt.tree"));
      elements.picture.replaceChildren(zoom.element, describedBy(elements.picture, "do-it-tree-text", before.layout));
      zoom.fit();
    }
    elements.run.scrollIntoView?.({ block: "nearest" });
    showTask();
  }
  opener = open;

  elements.setup.addEventListener("submit", (event) => {
    event.preventDefault();
    const typed = Math.trunc(Number(elements.size.value));
    const size = Math.max(DO_IT_SIZES.min, Math.min(DO_IT_SIZES.max, Number.isFinite(typed) && typed > 0 ? typed : DO_IT_SIZES.usual));
    const seed = elements.seed.value.trim() === "" ? freshSeed() : Math.trunc(Number(elements.seed.value)) >>> 0;
    elements.seed.value = String(seed);
    const command = elements.command.value;
    const made = randomTask(seededRandom(seed), command, size, scratch, removals);
    removals += command === "removeTree" ? 1 : 0;
    open(made.line, made.names, null);
  });
  elements.number.addEventListener("submit", (event) => {
    event.preventDefault();
    choose(`number:${elements.value.value.trim()}`);
  });
  elements.hint.addEventListener("click", () => {
    const current = task();
    if (current) {
      hintDoIt(state);
      showScore();
      say(() => word("doIt.hintText", ruleText(current, state.language)), "");
    }
  });
  elements.stop.addEventListener("click", () => {
    setDoIt(state, null);
    elements.run.hidden = true;
    (cameFrom?.isConnected ? cameFrom : elements.start).focus();
  });
  return { relabel };
}

// The mode's elements, by the ids of page.html.
export function doItElements($) {
  return {
    setup: $("do-it-setup"),
    command: $("do-it-command"),
    size: $("do-it-size"),
    seed: $("do-it-seed"),
    start: $("do-it-start"),
    run: $("do-it-run"),
    line: $("do-it-line"),
    position: $("do-it-position"),
    prompt: $("do-it-prompt"),
    picture: $("do-it-picture"),
    row: $("do-it-row"),
    choices: $("do-it-choices"),
    number: $("do-it-number"),
    value: $("do-it-value"),
    feedback: $("do-it-feedback"),
    told: $("do-it-told"),
    score: $("do-it-score"),
    hint: $("do-it-hint"),
    stop: $("do-it-stop"),
    end: $("do-it-end"),
  };
}
