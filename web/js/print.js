// Printing: the browser's print (Ctrl+P) and the "print this step" button
// print the step shown, the "print handout" button every command of the
// session (print_view.js), and other sections of the page their own views
// (printView: a worksheet, the class table). What is printed is made just before the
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
 * buttons that print. Gives printView(make), which prints the element that
 * `make()` gives in place of the step.
 * @param {import("./state.js").PageState} state
 * @param {ReturnType<typeof import("./views.js").createViews>} views
 * @param {() => number} arrangement
 * @param {{step: HTMLElement, handout: HTMLElement}} buttons
 */
export function createPrinting(state, views, arrangement, buttons) {
  // What the next print prints: the handout only when its button asked
  // for it, the step shown otherwise (the browser's own print too).
  let handout = false;
  // What printView asked to print, until it has printed: made by this.
  /** @type {(() => HTMLElement) | null} */
  let other = null;

  function makeView() {
    document.getElementById(PRINT_VIEW_ID)?.remove();
    if (state.steps.length === 0 && other === null) {
      return;
    }
    const page = { state, views, arrangement: arrangement() };
    const view = other ? other() : handout ? handoutView(page) : stepView(page);
    view.id = PRINT_VIEW_ID;
    view.lang = state.language;
    document.body.append(view);
    document.body.classList.add("printing");
  }

  function removeView() {
    document.getElementById(PRINT_VIEW_ID)?.remove();
    document.body.classList.remove("printing");
    handout = false;
    other = null;
  }

  window.addEventListener("beforeprint", makeView);
  window.addEventListener("afterprint", removeView);
  const print = (asked) => {
    handout = asked;
    window.print();
  };
  buttons.step.addEventListener("click", () => print(false));
  buttons.handout.addEventListener("click", () => print(true));
  return {
    /** @param {() => HTMLElement} make */
    printView(make) {
      other = make;
      window.print();
    },
  };
}
