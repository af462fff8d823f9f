// The course's lessons: the eight built in (web/course/*.txt, each a
// lesson file's text in English and German, bundled as text), and the
// page's own lesson file when it holds a lesson's own fields (a title, a
// text, tasks or questions: lesson_content.js).

import order from "../course/01-order.txt";
import search from "../course/02-search.txt";
import append from "../course/03-append.txt";
import remove from "../course/04-remove.txt";
import removePart from "../course/05-remove-part.txt";
import walks from "../course/06-walks.txt";
import height from "../course/07-height.txt";
import cost from "../course/08-cost.txt";
import { lessonFields, lessonTail } from "./lesson_content.js";

export const BUILT_IN_LESSONS = [
  ["order", order],
  ["search", search],
  ["append", append],
  ["remove", remove],
  ["remove-part", removePart],
  ["walks", walks],
  ["height", height],
  ["cost", cost],
].map(([id, text]) => ({ id, text, own: false }));

// A short name of `text` (FNV-1a, 32 bits, in base 36): the own lesson's
// progress is kept under the name of its own fields (its session left
// out), so that a lesson file made from it goes on with that progress and
// another lesson file keeps its own.
function nameOf(text) {
  let hash = 0x811c9dc5;
  for (let at = 0; at < text.length; ++at) {
    hash = Math.imul(hash ^ text.charCodeAt(at), 0x01000193) >>> 0;
  }
  return hash.toString(36);
}

/**
 * The lessons of the course: the built-in ones, then the page's lesson
 * file `text` (null: none) when it holds a lesson's own fields.
 * @param {string | null} text
 */
export function courseLessons(text) {
  const own = text !== null && lessonFields(text).some(([key]) => /^(title|text|task|question|practice)(\.|$)/.test(key));
  return own ? [...BUILT_IN_LESSONS, { id: `file-${nameOf(lessonTail(text))}`, text, own: true }] : BUILT_IN_LESSONS;
}
