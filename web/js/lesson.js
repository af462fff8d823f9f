// The lesson file: a copy of the page as it was loaded, with a session in
// it and the page's settings (settings.js), which the page replays when
// opened with no session in its address and shows at the step it names.
// The page's source is taken once, before start-up changes anything of the
// document; the session goes into a <script type="text/plain" id="lesson">
// element of its head, which runs nothing (its text is a fragment: ASCII,
// no "<"). A lesson may hold its own title, paragraphs, tasks and questions
// beside the session (lesson_content.js), which a lesson made from it
// keeps.

import { lessonTail, sessionOfLesson } from "./lesson_content.js";
import { settingsFragment } from "./settings.js";
import { linkLanguage } from "./words.js";

const pageSource = `<!DOCTYPE html>\n${document.documentElement.outerHTML}`;

// The whole text of the lesson this page holds, or null.
export function lessonText() {
  return document.getElementById("lesson")?.textContent ?? null;
}

// The session this page holds as a lesson (a fragment's text, as keep.js
// makes it), or null: its script in the language the page starts in.
export function lessonSession() {
  const text = lessonText();
  if (text === null) {
    return null;
  }
  // The settings are the same in either language: read them from either.
  return sessionOfLesson(text, linkLanguage(window.location.hash, sessionOfLesson(text, "en")));
}

// The page's source with `fragment` as its lesson, replacing any it held.
function lessonPage(fragment) {
  const copy = new DOMParser().parseFromString(pageSource, "text/html");
  copy.getElementById("lesson")?.remove();
  const holder = copy.createElement("script");
  holder.type = "text/plain";
  holder.id = "lesson";
  holder.textContent = fragment;
  copy.head.append(holder);
  return `<!DOCTYPE html>\n${copy.documentElement.outerHTML}`;
}

// The session of `state` as a lesson, with the page's settings: it starts
// at the step shown, or at its first step when the last one is shown (a
// lesson just made is shown from its start).
export function lessonOf(state) {
  const at = state.shownStep < state.steps.length - 1 ? state.shownStep : 0;
  const own = lessonTail(lessonText() ?? "");
  return lessonPage(`script=${state.steps.map((step) => step.fragment).join("")}&at=${at}${settingsFragment(state)}${own}`);
}
