// The page's state: everything of the page's script that changes while the
// page is open, in one object that start-up makes and passes to each module.
// The modules themselves keep only their elements and constants.
export function createPageState() {
  return {
    // Every step of the session, the first being the empty tree at the
    // start; a step is a line that ran a command that can change the tree.
    // Each is {bytes: the line as entered (null for the start), script: the
    // line that does the same in a script (for a load of a given file, the
    // "append" line of its names; null for the start), queries: the lines
    // entered after it that changed no tree (queries, comments, blank
    // lines), in order, fragment: the step's lines as they go into the
    // link, tree: {preorder, card, memcount} as the interpreter left it (see
    // shell.js), views: the drawing and the layouts by arrangement made for
    // it so far}.
    steps: [],
    // The index of the step whose tree the interpreter holds: the last one,
    // unless the session went back; the steps after it are ahead, for
    // "forward", until a new step replaces them.
    current: 0,
    // The index of the step whose tree is shown.
    shownStep: 0,
    // The lines entered, for the up and down keys; `recall` is the one
    // shown (lines.length: the line being typed, kept in `draft`).
    history: { lines: [], recall: 0, draft: "" },
    // The picture's view: its scale and where the picture's origin is in
    // the figure; `auto` until the user pans or zooms (then the picture is
    // no longer fitted to each new tree). `figure` is the figure's size,
    // `focus` the names of the player's current step, kept in view.
    camera: { scale: 1, x: 0, y: 0, auto: true, figure: { width: 0, height: 0 }, drag: null, focus: [] },
    // What the picture shows: the layout drawn last, its names' elements by
    // key (of a large tree, those drawn), the marks of the names (key to
    // classes), the running animation's frame and the search's timers.
    picture: { layout: null, elements: new Map(), marks: new Map(), animation: 0, searchTimers: [] },
    // The player (player.js): the step of the session whose command it
    // shows, the index of the command's step shown in `at` (its steps are
    // kept with the session's step, as `told`), whether it plays, its
    // speed (1 the normal pace), the timer of its next step, and whether
    // the learner has paused (then a command entered waits at its first
    // step).
    player: { index: 0, at: 0, playing: false, speed: 1, timer: 0, held: false },
    // The language of the page's own words, "en" or "de" (words.js).
    language: "en",
    // The practice under way, or null: its settings (seed, kinds, size,
    // source), its seeded generator, the questions asked, the score and
    // the question shown (practice.js).
    practice: null,
    // A scroll of the transcript and the steps to their ends is waiting
    // for the next frame.
    scrollPending: false,
    // Where the session is kept for a reload: the key in the browser's
    // storage of a session too long for an address, once it has one.
    storageKey: null,
  };
}
