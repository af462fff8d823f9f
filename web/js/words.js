import WORDS_DE from "../../treeshell/catalog/de.po";
import WORDS_EN from "../../treeshell/catalog/en.po";
import { pageState } from "./state.js";

// The page's words, by key, in one table a language with the same keys:
// every text of the page's own, the entries page.KEY of the catalogs
// treeshell/catalog/LL.po as KEY, read when the page is bundled
// (web/build/po_plugin.mjs). A word may
// hold placeholders {1}, {2}, ... that word(key, ...values) fills. Elements of page.html take theirs from
// data-word (their text), data-word-label (their aria-label),
// data-word-title (their title) and data-word-placeholder (their
// placeholder): see applyWords. The commands' names and what the
// interpreter prints are not words of the page: they stay as the library
// has them.
const WORDS = Object.freeze({ en: WORDS_EN, de: WORDS_DE });

// The languages of the switch, each named in itself.
export const LANGUAGE_NAMES = { en: "English", de: "Deutsch" };

// The language of the page's words, a key of WORDS: the page's state's
// (state.js's setLanguage changes it).
export const pageLanguage = () => pageState.language;

// The browser's language as one of the tables': German when the browser
// asks for German first, else English.
function browserLanguage() {
  return /^de\b/i.test(navigator.language ?? "") ? "de" : "en";
}

// The language of the link's "&lang=XX" when WORDS has it, else the
// browser's.
export function linkLanguage(hash) {
  const asked = /[#&]lang=([a-z]+)(&|$)/.exec(hash)?.[1];
  return asked && Object.hasOwn(WORDS, asked) ? asked : browserLanguage();
}

// The page's word `key` in the page's language with {N} replaced by
// values[N - 1]; the values' own text is never searched for placeholders.
export function word(key, ...values) {
  const text = WORDS[pageState.language][key];
  if (text === undefined) {
    throw new Error(`no page word '${key}'`);
  }
  return text.replace(/\{(\d+)\}/g, (placeholder, number) => (number <= values.length ? String(values[number - 1]) : placeholder));
}

// Puts the words of the elements under `root` in place (see above).
export function applyWords(root) {
  for (const element of root.querySelectorAll("[data-word]")) {
    element.textContent = word(element.dataset.word);
  }
  for (const element of root.querySelectorAll("[data-word-label]")) {
    element.setAttribute("aria-label", word(element.dataset.wordLabel));
  }
  for (const element of root.querySelectorAll("[data-word-title]")) {
    element.title = word(element.dataset.wordTitle);
  }
  for (const element of root.querySelectorAll("[data-word-placeholder]")) {
    element.placeholder = word(element.dataset.wordPlaceholder);
  }
}
