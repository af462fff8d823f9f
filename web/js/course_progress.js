// The course's progress, kept in the browser's storage under a key of its
// own ("treeshell.course"), apart from the sessions' keys (keep.js): each
// lesson's progress by id (state.js's LessonProgress). What the storage
// holds is checked field by field: anything else reads as no progress.

import { setCourseProgress } from "./state.js";

const PROGRESS_KEY = "treeshell.course";

// `value` as a list of results, each true, false or null, as long as
// `length` (longer ones cut, missing ones null).
const results = (value, length) =>
  Array.from({ length }, (_, at) => (Array.isArray(value) && typeof value[at] === "boolean" ? value[at] : null));

/**
 * The progress of a lesson with `tasks` tasks and `questions` questions
 * as `kept` (what the storage held for it, or undefined) says it.
 * @param {unknown} kept
 * @param {number} tasks
 * @param {number} questions
 * @returns {import("./state.js").LessonProgress}
 */
export function progressOf(kept, tasks, questions) {
  const fields = typeof kept === "object" && kept !== null ? /** @type {Record<string, unknown>} */ (kept) : {};
  return {
    read: fields.read === true,
    played: fields.played === true,
    tasks: results(fields.tasks, tasks),
    questions: results(fields.questions, questions),
  };
}

// Every lesson's progress as the storage holds it ({} when it holds none
// or the storage cannot be read).
export function readProgress() {
  try {
    const kept = JSON.parse(localStorage.getItem(PROGRESS_KEY) ?? "{}");
    return typeof kept === "object" && kept !== null && !Array.isArray(kept) ? kept : {};
  } catch {
    return {};
  }
}

/**
 * Makes `progress` the state's and keeps it; a storage that refuses it
 * (full, or turned off) keeps the state's alone, for this visit.
 * @param {import("./state.js").PageState} state
 * @param {Record<string, import("./state.js").LessonProgress>} progress
 */
export function keepProgress(state, progress) {
  setCourseProgress(state, progress);
  try {
    localStorage.setItem(PROGRESS_KEY, JSON.stringify(progress));
  } catch {
    // The progress stays for this visit.
  }
}
