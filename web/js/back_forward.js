// The browser's Back and Forward inside the page: each entry of the
// browser's history that the page made names a step of the session
// (keep.js), and going to an entry goes to its step, as "Back to this
// step" and "Forward" do. The first entry is the page as it started, so
// Back leaves the page only from there. The address is the session: an
// address the page did not make (a link opened in this tab, a fragment
// typed into the address bar) or an entry of another session opens the
// session it names, as a reload does, and the page then says that the
// session before is in the browser's history.

// What the tab's sessionStorage holds while the page opens an address
// from outside: the page says, once opened, where the session before went.
const OPENED = "treeshell.openedFromHistory";

// Whether the page was opened from an address from outside (and so says
// where the session before went); asked once, at start-up.
export function openedFromOutside() {
  try {
    const opened = window.sessionStorage.getItem(OPENED) !== null;
    window.sessionStorage.removeItem(OPENED);
    return opened;
  } catch {
    return false;
  }
}

/**
 * Follows the browser's history from now on: `steps` is the page's steps
 * (steps.js), `working` the page's working.js, which runs a step's lines
 * after a line under way, as the page's own buttons do; `keeper` tells
 * this session's entries (keep.js) and `notify` says a message.
 * @param {import("./state.js").PageState} state
 * @param {{goTo: (index: number) => void, forward: () => void, showStep: (index: number, animate?: boolean) => void}} steps
 * @param {{run: (work: number, run: () => unknown) => unknown}} working
 * @param {{ownEntry: (entry: unknown) => boolean, update: () => void}} keeper
 * @param {(text: string) => void} notify
 * @param {string} sessionKept what the page says as it opens another
 */
export function followHistory(state, steps, working, keeper, notify, sessionKept) {
  let opening = false;
  // Opens the session the address names: the page starts again from it.
  function open() {
    if (opening) {
      return;
    }
    opening = true;
    notify(sessionKept);
    try {
      window.sessionStorage.setItem(OPENED, "1");
    } catch {
      // No sessionStorage: the page opens without saying it.
    }
    window.location.reload();
  }

  window.addEventListener("popstate", (event) => {
    if (!keeper.ownEntry(event.state)) {
      open();
      return;
    }
    const index = event.state.treeshellStep;
    working.run(0, () => {
      // An entry of steps since replaced names the last step there is.
      const target = Math.min(index, state.steps.length - 1);
      if (target === state.current + 1) {
        steps.forward();
      } else if (target !== state.current) {
        steps.goTo(target);
      } else if (target !== state.shownStep) {
        steps.showStep(target, false);
      } else {
        // The entry's address may be one written before: it shows this.
        keeper.update();
      }
    });
  });
  // A change of the fragment alone: the page's own entries are popstate's.
  window.addEventListener("hashchange", () => {
    if (!keeper.ownEntry(history.state)) {
      open();
    }
  });
}
