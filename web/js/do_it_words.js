// "Do it yourself"'s feedback in words: what a choice is called and the
// rules that decide a task, in the page's language at the time they are
// asked for (so that a switch of language words them anew).

import { CASE_WORDS, SIDE_WORDS } from "./do_it_view.js";
import { word } from "./words.js";

/**
 * What the choice of key `key` (do_it_tasks.js's choiceKey) is called in
 * the feedback: a name, an empty place, a side, a case, "none", a number.
 * @param {string} key
 */
export function choiceText(key) {
  const [kind, first, second] = key.split(":");
  const texts = {
    node: () => first,
    place: () => word(`place.${first}`, second),
    side: () => SIDE_WORDS[first](),
    case: () => CASE_WORDS[first](),
    none: () => word("doIt.none"),
    number: () => first,
  };
  return texts[kind]();
}

/**
 * The rules of `task` as one text in `language`, as practice's feedback
 * joins captions: sentences one after another, else a list with "then".
 * @param {import("./do_it_tasks.js").Task} task
 * @param {string} language
 */
export function ruleText(task, language) {
  const texts = task.why.map((rule) => ("caption" in rule ? (rule.caption[language] ?? rule.caption.en) : rule.text()));
  return texts.every((text) => text.endsWith("."))
    ? word("feedback.whySentences", texts.join(" "))
    : word("feedback.why", texts.join(`, ${word("feedback.then")} `));
}
