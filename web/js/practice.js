// Practice: questions on a tree (practice_questions.js), answered in the
// practice picture (practice_view.js) or with a field, each answer checked
// against the right one, read from the interpreter's output and the tree
// it leaves; the score, and the practice set kept in a link.

import { PRACTICE_KINDS, PRACTICE_QUESTIONS, PRACTICE_SIZES, createQuestions, fragmentOfPractice, practiceOfFragment } from "./practice_questions.js";
import { offerSteps, toggleSteps, whyOf } from "./practice_feedback.js";
import { showTrees } from "./practice_trees.js";
import { practiceSvg } from "./practice_view.js";
import { zoomablePicture } from "./practice_zoom.js";
import { freshSeed, seededRandom } from "./random_tree.js";
import { answerQuestion, setPractice, setQuestion } from "./state_views.js";
import { describedBy } from "./tree_text.js";
import { word } from "./words.js";

// The practice on the page. `scratch` runs lines on scratch trees,
// `ownTree()` gives the learner's shown tree (a step's tree); `round`, when
// given, is told the round's start, each question shown and answered, and
// its end (results_round.js's createRound).
export function createPractice(elements, state, scratch, ownTree, round = null) {
  const questions = createQuestions(scratch, ownTree);
  for (const kind of PRACTICE_KINDS) {
    const label = document.createElement("label");
    const box = document.createElement("input");
    box.type = "checkbox";
    box.name = "kind";
    box.value = kind;
    box.checked = true;
    const text = document.createElement("span");
    text.dataset.word = `kind.${kind}`;
    text.textContent = word(`kind.${kind}`);
    label.append(box, " ", text);
    elements.kinds.append(label);
  }

  const run = () => state.practice;

  function showScore() {
    const { right, asked, streak } = run().score;
    elements.score.value = word("score.text", right, asked, streak);
  }

  // Draws the question's tree with its targets, and its answer controls.
  function showQuestion() {
    const practice = run();
    const question = practice.question;
    elements.number.textContent = word("question.number", practice.asked + 1, practice.count);
    elements.question.textContent = question.text;
    elements.feedback.textContent = "";
    elements.feedback.className = "";
    elements.next.hidden = true;
    offerSteps(elements.showSteps, elements.steps, [], state.language);
    const layout = question.before.layout;
    const options = { onChoose: answer };
    if (question.answer === "names") {
      options.target = (box) => ({ name: box.label, key: box.key });
    } else if (question.answer === "places") {
      options.place = (box, side) => ({ name: word(`place.${side}`, box.label), key: `${side} ${box.key}` });
    }
    const picture = zoomablePicture(practiceSvg(layout, options), layout, word("practice.tree"));
    elements.picture.replaceChildren(picture.element, describedBy(elements.picture, "practice-tree-text", layout));
    picture.fit();
    elements.trees.hidden = question.answer !== "trees";
    elements.trees.replaceChildren();
    if (question.answer === "trees") {
      showTrees(elements.trees, question.trees, answer);
    }
    elements.answerForm.hidden = question.answer !== "number";
    elements.value.value = "";
    const first =
      question.answer === "number" ? elements.value : (question.answer === "trees" ? elements.trees : elements.picture).querySelector(".target, button[data-choice]");
    // Without scrolling: the tree stays with its root in view (practice_zoom.js).
    first?.focus({ preventScroll: true });
    round?.shown();
  }

  // Checks `choice` against the interpreter's answer, once a question.
  function answer(choice) {
    const practice = run();
    const question = practice?.question;
    if (!question || question.chosen !== null) {
      return;
    }
    const right = choice === question.right;
    answerQuestion(state, choice, right);
    round?.answered(question, choice, right);
    const parts = [right ? word("feedback.right") : word("feedback.wrong", question.rightText)];
    if (question.explanation) {
      parts.push(question.explanation);
    }
    if (!right) {
      parts.push(whyOf(question.steps ?? [], state.language));
    }
    offerSteps(elements.showSteps, elements.steps, question.steps ?? [], state.language);
    elements.feedback.textContent = parts.filter((part) => part !== "").join(" ");
    elements.feedback.className = right ? "right" : "wrong";
    for (const element of /** @type {NodeListOf<HTMLElement>} */ (document.querySelectorAll("#practice-run [data-choice]"))) {
      element.classList.toggle("right-answer", element.dataset.choice === question.right);
      element.classList.toggle("wrong-answer", !right && element.dataset.choice === choice);
    }
    showScore();
    practice.onAnswer?.(practice.asked - 1, right);
    if (practice.asked >= practice.count) {
      elements.feedback.textContent += ` ${word("practice.done", practice.score.right, practice.score.asked)}`;
      round?.ended();
    } else {
      elements.next.hidden = false;
      elements.next.focus();
    }
  }

  function next() {
    const practice = run();
    const line = practice.lines?.[practice.asked];
    setQuestion(state, line === undefined ? questions.makeQuestion(practice) : questions.questionOfLine(line, practice.names));
    if (!practice.question) {
      elements.question.textContent = word("practice.tooSmall");
      elements.picture.replaceChildren();
      elements.answerForm.hidden = true;
      elements.trees.hidden = true;
      offerSteps(elements.showSteps, elements.steps, [], state.language);
      return;
    }
    showQuestion();
  }

  // Starts a practice with `settings` ({seed, kinds, size, source}, and
  // for a lesson's questions `count`, `lines`, `names` and `onAnswer`: see
  // state_views.js's Practice).
  function start(settings) {
    setPractice(state, {
      count: PRACTICE_QUESTIONS,
      ...settings,
      random: seededRandom(settings.seed),
      asked: 0,
      score: { right: 0, asked: 0, streak: 0 },
      question: null,
      trivialAsked: 0,
    });
    elements.run.hidden = false;
    round?.started(settings);
    const url = new URL(window.location.href);
    url.hash = "";
    const language = state.language === "en" ? "" : `&lang=${state.language}`;
    elements.link.value = `${url.href.replace(/#$/, "")}${fragmentOfPractice(settings)}${language}`;
    elements.share.hidden = settings.source !== "random" || settings.onAnswer !== undefined;
    showScore();
    next();
  }

  function stop() {
    setPractice(state, null);
    elements.run.hidden = true;
    elements.start.focus();
  }

  // The form's choices as settings, with a new seed.
  function chosenSettings() {
    const size = Math.trunc(Number(elements.size.value));
    const kinds = [...elements.kinds.querySelectorAll("input:checked")].map((box) => box.value);
    return {
      seed: freshSeed(),
      kinds: kinds.length > 0 ? kinds : PRACTICE_KINDS,
      size: Math.max(PRACTICE_SIZES.min, Math.min(PRACTICE_SIZES.max, Number.isFinite(size) ? size : PRACTICE_SIZES.usual)),
      source: elements.source.value,
    };
  }

  elements.setup.addEventListener("submit", (event) => {
    event.preventDefault();
    start(chosenSettings());
  });
  elements.answerForm.addEventListener("submit", (event) => {
    event.preventDefault();
    answer(elements.value.value.trim());
  });
  elements.next.addEventListener("click", next);
  elements.showSteps.addEventListener("click", () => toggleSteps(elements.showSteps, elements.steps));
  elements.stop.addEventListener("click", stop);

  // Starts the practice that the page's fragment names, if any; tells
  // whether it did.
  function startFromFragment(fragment) {
    const settings = practiceOfFragment(fragment);
    if (settings) {
      elements.size.value = String(settings.size);
      for (const box of elements.kinds.querySelectorAll("input")) {
        box.checked = settings.kinds.includes(box.value);
      }
      start({ ...settings, source: "random" });
    }
    return settings !== null;
  }

  // Starts the questions of a lesson (course.js): `lines`, each asked on
  // the tree of `names` (bytes), or else `count` questions of the seeded
  // set `set` ({seed, kinds, size}); `onAnswer(index, right)` is told each
  // first answer. Brings the practice into view.
  function startLesson({ lines, names, set, count, onAnswer }) {
    const kinds = set?.kinds.filter((kind) => PRACTICE_KINDS.includes(kind)) ?? [];
    const size = set?.size ?? PRACTICE_SIZES.usual;
    start({
      seed: set?.seed ?? 0,
      kinds: kinds.length > 0 ? kinds : PRACTICE_KINDS,
      size: Math.max(PRACTICE_SIZES.min, Math.min(PRACTICE_SIZES.max, size)),
      source: lines.length > 0 ? "lesson" : "random",
      count: lines.length > 0 ? lines.length : count,
      lines: lines.length > 0 ? lines : undefined,
      names,
      onAnswer,
    });
    elements.run.scrollIntoView({ block: "nearest" });
  }

  return { startFromFragment, startLesson };
}

// The practice section's elements, by the ids of page.html.
export function practiceElements($) {
  return {
    setup: $("practice-setup"),
    size: $("practice-size"),
    source: $("practice-source"),
    kinds: $("practice-kinds"),
    start: $("practice"),
    run: $("practice-run"),
    number: $("practice-number"),
    question: $("question"),
    picture: $("practice-picture"),
    trees: $("practice-trees"),
    answerForm: $("practice-answer"),
    value: $("practice-value"),
    feedback: $("practice-feedback"),
    showSteps: $("practice-show-steps"),
    steps: $("practice-steps"),
    score: $("practice-score"),
    next: $("practice-next"),
    stop: $("practice-stop"),
    share: $("practice-share"),
    link: $("practice-link"),
  };
}
