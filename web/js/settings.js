// The page's settings as a session's fragment holds them after its lines,
// in the link and in a lesson file alike: the projector ("&projector=1"),
// the language ("&lang=de"), the picture's arrangement
// ("&arrangement=tidy"), the player's shortcuts turned off
// ("&shortcuts=0") and "stop after each command" ("&stop=1"). A setting left at its default is not written, so
// that a session made with the defaults keeps the fragment it always had.

import { browserLanguage, linkLanguage } from "./words.js";

// The arrangements as a fragment names them, by the bindings' number.
const ARRANGEMENTS = ["in-order", "tidy"];

/**
 * The settings of `state` as they follow a session in a fragment. The
 * language is written unless it is English in an English browser: a
 * learner who chose English in a German browser keeps English.
 * @param {import("./state.js").PageState} state
 */
export function settingsFragment(state) {
  const language = state.language === "en" && browserLanguage() === "en" ? "" : `&lang=${state.language}`;
  const arrangement = state.arrangement === 0 ? "" : `&arrangement=${ARRANGEMENTS[state.arrangement]}`;
  return `${state.projector ? "&projector=1" : ""}${language}${arrangement}${state.shortcuts ? "" : "&shortcuts=0"}${state.stopEach ? "&stop=1" : ""}`;
}

// The value of the setting `name` in `fragment` (with or without its "#"),
// or undefined when it says none.
const settingOf = (fragment, name) => new RegExp(`(?:^#?|&)${name}=([a-z0-9-]+)(?=&|$)`).exec(fragment)?.[1];

/**
 * The settings to start with, from the address's fragment `hash` and the
 * lesson file's session `lesson` (null: none): each the address's when it
 * says one, else the lesson's, unless the address holds a session of its
 * own (then it is that session's, and a setting it does not say is the
 * default); the language is the browser's when neither says one.
 * @param {string} hash
 * @param {string | null} lesson
 * @returns {{language: string, projector: boolean, arrangement: number, shortcuts: boolean, stopEach: boolean}}
 */
export function startSettings(hash, lesson) {
  const own = /^#(script|stored)=/.test(hash);
  const sources = own || lesson === null ? [hash] : [hash, lesson];
  const said = (name) => sources.map((source) => settingOf(source, name)).find((value) => value !== undefined);
  const arrangement = ARRANGEMENTS.indexOf(said("arrangement") ?? "");
  return {
    language: linkLanguage(...sources),
    projector: said("projector") === "1",
    arrangement: Math.max(arrangement, 0),
    shortcuts: said("shortcuts") !== "0",
    stopEach: said("stop") === "1",
  };
}
