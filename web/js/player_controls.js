// The player's controls (see player.js): its buttons, each with its word
// (shown with a sign), its shortcut and what it does; the speeds; the
// shortcuts listed; and the keys, which act only with the focus in the
// player or the picture, and only while the page's setting has them on.

import { pageState } from "./state.js";
import { word } from "./words.js";

// `elements` holds the player's elements (see main.js), `speeds` the
// speeds offered, `playing()` whether the player plays (the play button
// then says pause), `actions` what the controls do: {play, stepBack,
// stepForward, toTheEnd, slower, faster, setSpeed(speed)}. Returns
// {labelControls, labelPlay}: labelControls puts the controls' words in,
// in the page's language, labelPlay the play button's as it plays or not.
export function createPlayerControls(elements, speeds, playing, actions) {
  const playWord = () => {
    const on = playing();
    return word(on ? "pause" : "play");
  };
  const controls = [
    [elements.play, playWord, "", "", "p", actions.play],
    [elements.stepBack, () => word("stepBack"), "\u25c0 ", "", "b", actions.stepBack],
    [elements.stepForward, () => word("stepForward"), "", " \u25b6", "n", actions.stepForward],
    [elements.toTheEnd, () => word("toTheEnd"), "", " \u21e5", "e", actions.toTheEnd],
  ];
  /** @type {Map<string, () => void>} */
  const shortcuts = new Map([
    ...controls.map(([, , , , key, action]) => /** @type {[string, () => void]} */ ([key, action])),
    ["[", actions.slower],
    ["]", actions.faster],
  ]);
  for (const [button, , , , key, action] of controls) {
    button.setAttribute("aria-keyshortcuts", key);
    button.addEventListener("click", action);
  }
  elements.speed.setAttribute("aria-keyshortcuts", "[ ]");
  elements.speed.replaceChildren(...speeds.map((speed) => new Option("", String(speed), speed === 1, speed === 1)));
  elements.speed.addEventListener("change", () => actions.setSpeed(Number(elements.speed.value)));

  // The play button's sign and words: play, or pause while it plays.
  function labelPlay() {
    const name = playWord();
    if (elements.play.getAttribute("aria-label") !== name) {
      elements.play.textContent = `${playing() ? "\u2016" : "\u25b6"} ${name}`;
      elements.play.setAttribute("aria-label", name);
      elements.play.title = `${name} (p)`;
    }
  }

  // Puts the controls' words in, in the page's language.
  function labelControls() {
    for (const [button, wordOf, before, after, shortcut] of controls.slice(1)) {
      const name = wordOf();
      button.textContent = `${before}${name}${after}`;
      button.setAttribute("aria-label", name);
      button.title = `${name} (${shortcut})`;
    }
    elements.play.removeAttribute("aria-label");
    labelPlay();
    elements.speed.setAttribute("aria-label", word("speed"));
    for (const option of elements.speed.options) {
      option.textContent = word("speedTimes", Number(option.value));
    }
    elements.shortcuts.replaceChildren(
      `${word("shortcuts")}: `,
      ...[["p", word("play")], ...controls.slice(1).map(([, wordOf, , , key]) => [key, wordOf()]), ["[ ]", `${word("slower")}, ${word("faster")}`]].flatMap(
        ([key, name], at) => {
          const kbd = document.createElement("kbd");
          kbd.textContent = key;
          return [at === 0 ? "" : " \u00b7 ", kbd, ` ${name}`];
        },
      ),
      ` (${word("shortcutsWhere")})`,
    );
  }

  // The shortcuts act with the focus in the player or the picture (never
  // on another control of the page, nor in a field being typed in), while
  // the shortcuts setting (state.shortcuts) is on.
  const shortcutPlaces = [elements.play.closest(".player"), elements.figure];
  document.addEventListener("keydown", (event) => {
    const target = event.target;
    const typing = target instanceof HTMLInputElement || target instanceof HTMLTextAreaElement ||
      target instanceof HTMLSelectElement || (target instanceof HTMLElement && target.isContentEditable);
    const inPlace = target instanceof Node && shortcutPlaces.some((place) => place?.contains(target));
    const action = shortcuts.get(event.key);
    if (action && pageState.shortcuts && inPlace && !typing && !event.ctrlKey && !event.metaKey && !event.altKey) {
      event.preventDefault();
      action();
    }
  });

  labelControls();
  return { labelControls, labelPlay };
}
