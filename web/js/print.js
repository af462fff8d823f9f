// Printing: the browser's print (Ctrl+P) and the "print this step" button
// print the step shown, the "print handout" button every command of the
// session (print_view.js). What is printed is made just before the
// browser prints (beforeprint), into a container of its own that the
// print style sheet shows alone, and removed once it has printed
// (afterprint).

import { handoutView, stepView } from "./print_view.js";

// The id of the container, which page.css's print style sheet shows in
// place of the page's parts.
export const PRINT_VIEW_ID = "print-view";

/**
 * Readies printing. `state` and `views` give the steps and their trees,
 * `arrangement()` the arrangement the picture shows, `buttons` the two
 * buttons that print.
 * @param {import("./state.js").PageState} state
 * @param {ReturnType<typeof import("./views.js").createViews>} views
 * @param {() => number} arrangement
 * @param {{step: HTMLElement, handout: HTMLElement}} buttons
 */
export function createPrinting(state, views, arrangement, buttons) {
  // What the next print prints: the handout only when its button asked
  // for it, the step shown otherwise (the browser's own print too).
  let handout = false;

  function makeView() {
    document.getElementById(PRINT_VIEW_ID)?.remove();
    if (state.steps.length === 0) {
      return;
    }
    const page = { state, views, arrangement: arrangement() };
    const view = handout ? handoutView(page) : stepView(page);
    view.id = PRINT_VIEW_ID;
    view.lang = state.language;
    document.body.append(view);
    document.body.classList.add("printing");
  }

  function removeView() {
    document.getElementById(PRINT_VIEW_ID)?.remove();
    document.body.classList.remove("printing");
    handout = false;
  }

  window.addEventListener("beforeprint", makeView);
  window.addEventListener("afterprint", removeView);
  const print = (asked) => {
    handout = asked;
    window.print();
  };
  buttons.step.addEventListener("click", () => print(false));
  buttons.handout.addEventListener("click", () => print(true));
}
