// The browser's Back and Forward inside the page: each entry of the
// browser's history that the page made names a step of the session
// (keep.js), and going to an entry goes to its step, as "Back to this
// step" and "Forward" do. The first entry is the page as it started, so
// Back leaves the page only from there.

/**
 * Follows the browser's history from now on: `steps` is the page's steps
 * (steps.js), `working` the page's working.js, which runs a step's lines
 * after a line under way, as the page's own buttons do.
 * @param {import("./state.js").PageState} state
 * @param {{goTo: (index: number) => void, forward: () => void, showStep: (index: number, animate?: boolean) => void}} steps
 * @param {{run: (work: number, run: () => unknown) => unknown}} working
 */
export function followHistory(state, steps, working) {
  window.addEventListener("popstate", (event) => {
    const index = event.state?.treeshellStep;
    if (!Number.isInteger(index)) {
      return;
    }
    working.run(0, () => {
      // An entry of steps since replaced names the last step there is.
      const target = Math.min(index, state.steps.length - 1);
      if (target === state.current + 1) {
        steps.forward();
      } else if (target !== state.current) {
        steps.goTo(target);
      } else if (target !== state.shownStep) {
        steps.showStep(target, false);
      }
    });
  });
}
