// The page's state: everything of the page's script that changes while the
// page is open, in one object that start-up makes and passes to each module.
// The modules themselves keep only their elements and constants.
function createPageState() {
  return {
    // Every step of the session, the first being the empty tree at the
    // start. Each is {bytes: the line (null for the start), fragment: the
    // line as it goes into the link, tree: {preorder, card, memcount} as
    // the interpreter left it (see shell.js), views: the drawing and the
    // layouts by arrangement made for it so far}.
    steps: [],
    // The index of the step whose tree is shown.
    shownStep: 0,
    // The lines entered, for the up and down keys; `recall` is the one
    // shown (lines.length: the line being typed, kept in `draft`).
    history: { lines: [], recall: 0, draft: "" },
    // The picture's view: its scale and where the picture's origin is in
    // the figure; `auto` until the user pans or zooms (then the picture is
    // no longer fitted to each new tree). `figure` is the figure's size.
    camera: { scale: 1, x: 0, y: 0, auto: true, figure: { width: 0, height: 0 }, drag: null },
    // What the picture shows: the layout drawn last, its names' elements by
    // key, the running animation's frame and the search's timers.
    picture: { layout: null, elements: new Map(), animation: 0, searchTimers: [] },
    // The language of the page's own words, "en" or "de" (words.js).
    language: "en",
    // The practice under way, or null: its settings (seed, kinds, size,
    // source), its seeded generator, the questions asked, the score and
    // the question shown (practice.js).
    practice: null,
    // A scroll of the transcript and the steps to their ends is waiting
    // for the next frame.
    scrollPending: false,
  };
}
