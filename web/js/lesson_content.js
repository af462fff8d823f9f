// A lesson's text as fields: "KEY=VALUE" joined by "&", as a link's
// fragment holds its session, with blanks and line breaks allowed around
// each field. The session's fields (script, at and the settings of
// settings.js) go to the keeper and the settings; the lesson's own are its
// title and paragraphs (title, text, each also as title.LL and text.LL for
// a language), its tasks (task=COMMAND, one a field), its questions
// (question=LINE, one a field) and a practice set (practice=SEED with
// kinds, size and questions). In a value "%HH" is the byte HH and any other
// character itself: "&" is written %26, "%" %25 and "<" %3C. Everything
// read here is text for textContent, never markup.

import { scriptOfFragment } from "./export.js";

const decoder = new TextDecoder();
// The fields of the session, as the keeper and the settings read them.
const SESSION_KEYS = new Set(["script", "at", "projector", "lang", "arrangement", "shortcuts", "stop", "work"]);
// The lesson's own fields, which a lesson file made from it keeps.
const LESSON_KEYS = /^(title|text|script|task|question|practice|kinds|size|questions)(\.[a-z]{2})?$/;

// `text` as its [key, value] fields, in order: each field's blanks around
// it dropped, a field without "=" a key with the value "".
export function lessonFields(text) {
  return text
    .split("&")
    .map((field) => field.trim())
    .filter((field) => field !== "")
    .map((field) => {
      const at = field.indexOf("=");
      return at === -1 ? [field, ""] : [field.slice(0, at).trim(), field.slice(at + 1).trim()];
    });
}

// A value as text: each %HH a byte, the bytes read as UTF-8.
export const valueText = (value) => decoder.decode(scriptOfFragment(`#script=${value}`));

// The value of `key` for `language` among `fields`: KEY.LL's, else KEY's,
// else the first KEY.xx's; undefined when none is there.
function inLanguage(fields, key, language) {
  const own = fields.find(([name]) => name === `${key}.${language}`);
  const plain = fields.find(([name]) => name === key);
  const any = fields.find(([name]) => name.startsWith(`${key}.`));
  return (own ?? plain ?? any)?.[1];
}

/**
 * The session a lesson's text holds, as keep.js and settings.js read a
 * fragment: its script (script.LL's for `language` when it has one, else
 * script's) and its session fields in their order. A text of the session's
 * fields alone, without blanks, comes back as it is.
 * @param {string} text
 * @param {string} language
 */
export function sessionOfLesson(text, language) {
  const fields = lessonFields(text);
  const script = inLanguage(fields, "script", language);
  const settings = fields.filter(([key]) => SESSION_KEYS.has(key) && key !== "script").map(([key, value]) => `&${key}=${value}`);
  return `${script === undefined ? "" : `script=${script}`}${settings.join("")}`.replace(/^&/, "");
}

/**
 * The lesson's own fields of `text` as a fragment's tail ("&KEY=VALUE"
 * each, "<" as %3C), for a lesson file made from it; "" when it has none.
 * The script's language variants go along; the session's own script is
 * the page's.
 * @param {string} text
 */
export function lessonTail(text) {
  return lessonFields(text)
    .filter(([key]) => LESSON_KEYS.test(key) && key !== "script")
    .map(([key, value]) => `&${key}=${value.replaceAll("<", "%3C")}`)
    .join("");
}

/**
 * A lesson's content for the course, in `language`: its title, its
 * paragraphs (split at empty lines, each paragraph's line breaks as
 * blanks), its script's bytes, its tasks, its questions and its practice
 * set ({seed, kinds, size, count}, null when it has none).
 * @param {string} text
 * @param {string} language
 */
export function lessonContent(text, language) {
  const fields = lessonFields(text);
  const all = (key) => fields.filter(([name]) => name === key).map(([, value]) => valueText(value).trim());
  const one = (key) => fields.find(([name]) => name === key)?.[1];
  const paragraphs = valueText(inLanguage(fields, "text", language) ?? "")
    .split(/\n[ \t]*\n/)
    .map((paragraph) => paragraph.replace(/\s+/g, " ").trim())
    .filter((paragraph) => paragraph !== "");
  const script = inLanguage(fields, "script", language);
  const seed = Number.parseInt(one("practice") ?? "", 10);
  const size = Number.parseInt(one("size") ?? "", 10);
  const count = Number.parseInt(one("questions") ?? "", 10);
  return {
    title: valueText(inLanguage(fields, "title", language) ?? "").trim(),
    paragraphs,
    script: script === undefined ? new Uint8Array(0) : scriptOfFragment(`#script=${script}`),
    tasks: all("task"),
    questions: all("question"),
    practice: Number.isFinite(seed)
      ? {
          seed: seed >>> 0,
          kinds: (one("kinds") ?? "").split(",").filter((kind) => kind !== ""),
          size: Number.isFinite(size) ? size : null,
          count: Number.isFinite(count) && count > 0 ? count : 3,
        }
      : null,
  };
}
