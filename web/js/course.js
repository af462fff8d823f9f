// The course: its lessons listed with each one's progress, and the lesson
// open: its title and paragraphs, its script played as the session (the
// learner steps through it with the player), its do-it-yourself tasks
// (course_tasks.js) and its questions (practice.js), each first result
// kept (course_progress.js). A lesson is a lesson file's text
// (lesson_content.js): the built-in ones (course_lessons.js) and the one
// this page holds as a lesson file, if it has a lesson's own fields.
// Every text of a lesson goes in as textContent.

import { lessonContent } from "./lesson_content.js";
import { keepProgress, progressOf, readProgress } from "./course_progress.js";
import { openTask } from "./course_tasks.js";
import { lineText } from "./export.js";
import { namesBytes } from "./scratch.js";
import { openLesson, setCourseProgress, setLessonLastStep } from "./state.js";
import { word } from "./words.js";

const decoder = new TextDecoder();

// `page` holds the state, the shell, the scratch interpreter, the steps
// (steps.js) and the practice (practice.js); `elements` the course's
// elements (courseElements); `lessons` the lessons, each {id, text, own}
// (own: the page's lesson file, whose session start-up replays).
export function createCourse(page, elements, lessons) {
  const { state, shell, scratch, steps, practice } = page;
  setCourseProgress(state, readProgress());
  const byId = new Map(lessons.map((lesson) => [lesson.id, lesson]));
  const contentOf = (lesson) => lessonContent(lesson.text, state.language);
  const questionsOf = (content) => (content.questions.length > 0 ? content.questions.length : (content.practice?.count ?? 0));

  // The progress of `lesson` as kept, fitted to its tasks and questions.
  function progress(lesson) {
    const content = contentOf(lesson);
    return progressOf(state.course.progress[lesson.id], content.tasks.length, questionsOf(content));
  }

  // Changes the progress of the open lesson with `change(progress)` and
  // keeps it.
  function record(change) {
    const lesson = byId.get(state.course.open);
    const next = progress(lesson);
    change(next);
    keepProgress(state, { ...state.course.progress, [lesson.id]: next });
    show();
  }

  // A lesson's progress in words.
  function progressText(lesson) {
    const { read, played, tasks, questions } = progress(lesson);
    const right = (results) => results.filter((result) => result === true).length;
    const parts = [word(read ? "course.read" : "course.unread")];
    if (played) {
      parts.push(word("course.played"));
    }
    if (tasks.length > 0) {
      parts.push(word("course.tasksRight", right(tasks), tasks.length));
    }
    if (questions.length > 0) {
      parts.push(word("course.questionsRight", right(questions), questions.length));
    }
    return parts.join(" \u00b7 ");
  }

  // The names the lesson's script leaves, in pre-order: its lines run one
  // after the other on scratch trees.
  function treeOf(script) {
    let names = new Uint8Array(0);
    for (const line of shell.scriptLines(script)) {
      const after = scratch.run(names, decoder.decode(line));
      names = namesBytes(after.preorder);
    }
    return names;
  }

  // Plays `script` as a new session, shown from its first step.
  function playScript(script) {
    shell.reset();
    steps.newSession();
    for (const line of shell.scriptLines(script)) {
      if (shell.loadFile(line) === null) {
        steps.enter(line, { replay: true });
      } else {
        steps.refuse(line, word("loadInLink", lineText(line)));
      }
    }
    setLessonLastStep(state, state.steps[state.steps.length - 1]);
    steps.finishReplay(0);
  }

  // Opens the lesson `id`: shows it, plays its script (a lesson file's
  // session is the one start-up replayed) and counts it read.
  function open(id) {
    const lesson = byId.get(id);
    const content = contentOf(lesson);
    openLesson(state, id, treeOf(content.script));
    if (lesson.own) {
      setLessonLastStep(state, state.steps[state.steps.length - 1]);
    } else {
      playScript(content.script);
    }
    record((next) => {
      next.read = true;
    });
    seen();
    elements.title.focus({ preventScroll: true });
    elements.lesson.scrollIntoView({ block: "nearest" });
  }

  function close() {
    const id = state.course.open;
    openLesson(state, null, null);
    show();
    elements.list.querySelector(`[data-lesson="${id}"]`)?.focus();
  }

  // Counts the lesson played once its last step is shown (after every
  // change of the step shown: see keep.js's watch).
  function seen() {
    const last = state.course.lastStep;
    if (last !== null && state.steps[state.shownStep] === last && !progress(byId.get(state.course.open)).played) {
      record((next) => {
        next.played = true;
      });
    }
  }

  // Puts the list and the lesson open in, in the page's language.
  function show() {
    elements.list.replaceChildren(
      ...lessons.map((lesson, at) => {
        const item = document.createElement("li");
        const button = document.createElement("button");
        button.type = "button";
        button.dataset.lesson = lesson.id;
        button.textContent = word("course.lesson", at + 1, contentOf(lesson).title || word("course.untitled"));
        button.setAttribute("aria-current", String(lesson.id === state.course.open));
        button.addEventListener("click", () => open(lesson.id));
        const status = document.createElement("span");
        status.className = "hint";
        status.textContent = progressText(lesson);
        item.append(button, " ", status);
        return item;
      }),
    );
    const lesson = byId.get(state.course.open);
    elements.lesson.hidden = lesson === undefined;
    if (lesson !== undefined) {
      showLesson(lesson, contentOf(lesson));
    }
  }

  function showLesson(lesson, content) {
    elements.title.textContent = content.title || word("course.untitled");
    elements.text.replaceChildren(
      ...content.paragraphs.map((paragraph) => {
        const element = document.createElement("p");
        element.textContent = paragraph;
        return element;
      }),
    );
    const { tasks, questions } = progress(lesson);
    const names = [...decoder.decode(state.course.tree ?? new Uint8Array(0)).split("\0")].filter((name) => name !== "");
    elements.tasks.replaceChildren(
      ...content.tasks.map((task, at) => {
        const item = document.createElement("li");
        const button = document.createElement("button");
        button.type = "button";
        button.textContent = word("course.task", task);
        button.addEventListener("click", () =>
          openTask(task, names, (right) =>
            record((next) => {
              next.tasks[at] = next.tasks[at] === true || right;
            }),
          ),
        );
        const status = document.createElement("span");
        status.className = "hint";
        status.textContent = tasks[at] === null ? "" : word(tasks[at] ? "course.right" : "course.tryAgain");
        item.append(button, " ", status);
        return item;
      }),
    );
    elements.tasksHeading.hidden = content.tasks.length === 0;
    elements.questions.hidden = questions.length === 0;
    elements.progress.textContent = progressText(lesson);
  }

  elements.questions.addEventListener("click", () => {
    const content = contentOf(byId.get(state.course.open));
    practice.startLesson({
      lines: content.questions,
      names: state.course.tree,
      set: content.practice,
      count: content.practice?.count ?? 0,
      onAnswer: (at, right) =>
        record((next) => {
          next.questions[at] = next.questions[at] === true || right;
        }),
    });
  });
  elements.close.addEventListener("click", close);
  show();

  // After start-up: a lesson file with a lesson's own fields opens.
  function openOwn() {
    const own = lessons.find((lesson) => lesson.own);
    if (own !== undefined) {
      open(own.id);
    }
  }

  return { relabel: show, seen, openOwn };
}

// The course's elements, by the ids of page.html.
export function courseElements($) {
  return {
    list: $("course-lessons"),
    lesson: $("course-lesson"),
    title: $("course-title"),
    text: $("course-text"),
    tasksHeading: $("course-tasks-heading"),
    tasks: $("course-tasks"),
    questions: $("course-questions"),
    progress: $("course-progress"),
    close: $("course-close"),
  };
}
