// The page's state: everything of the page's script that changes while the
// page is open and that more than one module reads, in one object, the
// page's `pageState`, that start-up passes to each module. Each of its
// fields, and each field of a step, is declared here once (a step's parts
// in step_parts.js); the modules read
// it freely and change it only through the functions of this file and of
// state_views.js (the page's settings, and the camera's, the picture's, the
// player's, the command line's and the practice's own parts).

/** @typedef {import("./step_parts.js").KeptTree} KeptTree */
/** @typedef {import("./step_parts.js").ToldStep} ToldStep */
/** @typedef {import("./step_parts.js").Searched} Searched */
/** @typedef {import("./step_parts.js").ToldLayouts} ToldLayouts */
/** @typedef {import("./step_parts.js").Play} Play */

/**
 * A step of the session: a line that ran a command that can change the
 * tree (the first step is the empty tree at the start).
 * @typedef {object} Step
 * @property {Uint8Array | null} bytes the line as entered (null for the start)
 * @property {Uint8Array | null} script the line that does the same in a
 *   script (for a load of a given file, the "append" line of its names)
 * @property {Uint8Array[]} queries the lines entered after it that changed
 *   no tree (queries, comments, blank lines), in order
 * @property {string} fragment the step's lines as they go into the link
 * @property {KeptTree} tree the tree as the interpreter left it
 * @property {ToldStep[] | null} [told] the steps the player plays for its
 *   command; null while they are not kept (told again when asked for:
 *   PageState's `retell`)
 * @property {ToldLayouts | null} [toldLayouts] the layouts after each group
 *   of `told`, while the budget of player_tell.js keeps them
 * @property {Searched} [searched] the search of `told`, if it was one
 * @property {string} [toldLine] the line whose steps `told` are
 * @property {(Play | null)[]} [plays] one a line of `queries`: what the
 *   player plays for it, null for a line it does not play (a comment, a
 *   blank line)
 * @property {number} [seq] its line's place among the lines run
 */

/**
 * The page's state.
 * @typedef {object} PageState
 * @property {Step[]} steps every step of the session, the first being the
 *   empty tree at the start
 * @property {number} current the index of the step whose tree the
 *   interpreter holds: the last one, unless the session went back; the
 *   steps after it are ahead, for "forward", until a new step replaces them
 * @property {number} shownStep the index of the step whose tree is shown
 * @property {import("./state_views.js").History} history the lines entered
 * @property {import("./state_views.js").Camera} camera the picture's view
 * @property {import("./state_views.js").Drawn} picture what the picture shows
 * @property {import("./state_views.js").PlayerState} player the player
 * @property {string} language the language of the page's own words, "en"
 *   or "de" (words.js's word() reads it)
 * @property {boolean} projector the projector setting, kept in the link's
 *   fragment as "&projector=1"
 * @property {import("./state_views.js").Practice | null} practice the
 *   practice under way, or null
 * @property {boolean} scrollPending whether a scroll of the transcript and
 *   the steps to their ends waits for the next frame
 * @property {string | null} storageKey where the session is kept for a
 *   reload: the key in the browser's storage of a session too long for an
 *   address, once it has one
 * @property {number} arrangement the picture's arrangement, as the bindings
 *   number it (0 in-order, 1 tidy), kept in the link's fragment and in a
 *   lesson file (settings.js)
 * @property {boolean} shortcuts whether the player's single-key shortcuts
 *   act (player_controls.js), kept in the link's fragment as
 *   "&shortcuts=0" when off
 * @property {number} seq the lines run so far that ran a command: a
 *   line's place among them is its step's or its play's `seq` (the
 *   transcript holds that line's output while the player plays it)
 * @property {boolean} stopEach the setting "stop after each command":
 *   playing stops at the end of each command instead of going on
 * @property {import("./state_views.js").Branch | null} branch the steps a
 *   new command after going back took the place of, kept to return to
 *   (branch.js), or null
 * @property {Course} course the course's lessons: the one open and the
 *   progress of each (course.js)
 * @property {import("./state_views.js").DoIt | null} doIt the "do it
 *   yourself" task under way (do_it.js), or null
 * @property {import("./state_views.js").Experiment} experiment the
 *   experiment panel's N and the heights measured (experiment.js)
 * @property {((index: number, query: number) => void) | null} retell tells
 *   again the steps of the command at a position whose steps are not kept
 *   (its `told` null: a replayed line, or one past player_tell.js's budget),
 *   keeping them with it; set once at start-up by the player
 */

/** @returns {PageState} a page's state as it is before start-up. */
export function createPageState() {
  return {
    steps: [],
    current: 0,
    shownStep: 0,
    history: { lines: [], recall: 0, draft: "" },
    camera: { scale: 1, x: 0, y: 0, auto: true, figure: { width: 0, height: 0 }, drag: null, focus: [] },
    picture: { layout: null, elements: new Map(), marks: new Map(), animation: 0, extent: null },
    player: { index: 0, query: -1, at: 0, playing: false, speed: 1, timer: 0, held: false },
    language: "en",
    projector: false,
    practice: null,
    scrollPending: false,
    storageKey: null,
    arrangement: 0,
    shortcuts: true,
    seq: 0,
    stopEach: false,
    branch: null,
    course: { open: null, tree: null, lastStep: null, progress: {} },
    doIt: null,
    experiment: { open: false, size: 1000, rows: [], running: false },
    retell: null,
  };
}

// The one page's state. A module-level object because word() (words.js),
// called from every module, reads the language from it.
export const pageState = createPageState();

// Starts the steps over (a new session): none yet, the first to come the
// current one.
export function startSession(state) {
  state.steps = [];
  state.current = 0;
}

/**
 * Adds `step` after the current one, which it replaces when it is the
 * start (its bytes null); the steps ahead go. It becomes the current step.
 * @param {PageState} state
 * @param {Step} step
 */
export function addStep(state, step) {
  state.steps.length = state.current + (step.bytes === null ? 0 : 1);
  state.steps.push(step);
  state.current = state.steps.length - 1;
}

/**
 * Makes step `index` the current one, the interpreter holding `tree`
 * (tree_store.js's keptAgain of the step's tree).
 * @param {PageState} state
 * @param {number} index
 * @param {KeptTree} tree
 */
export function goToStep(state, index, tree) {
  state.current = index;
  state.steps[index].tree = tree;
}

/** Makes step `index` the one shown. @param {PageState} state @param {number} index */
export function setShownStep(state, index) {
  state.shownStep = index;
}

/**
 * Keeps `bytes`, a line that changed no tree, with step `index`, `fragment`
 * being the line as it goes into the link (export.js's fragmentLine).
 * @param {PageState} state
 * @param {number} index
 * @param {Uint8Array} bytes
 * @param {string} fragment
 */
export function addQuery(state, index, bytes, fragment) {
  const step = state.steps[index];
  step.queries.push(bytes);
  step.fragment += fragment;
  (step.plays ??= []).push(null);
}

/**
 * What a line may change of the steps, to be put back by putStepsBack: the
 * steps ahead, the current step's fields and its number of queries.
 * @param {PageState} state
 */
export function stepsBefore(state) {
  const step = state.steps[state.current];
  return { current: state.current, ahead: state.steps.slice(state.current + 1), fields: { ...step }, queries: step.queries.length };
}

/**
 * Puts the steps back as stepsBefore(state) gave them in `before`.
 * @param {PageState} state
 * @param {ReturnType<typeof stepsBefore>} before
 */
export function putStepsBack(state, before) {
  state.steps.length = before.current + 1;
  state.steps.push(...before.ahead);
  state.current = before.current;
  const step = state.steps[before.current];
  for (const key of Object.keys(step).filter((key) => !Object.hasOwn(before.fields, key))) {
    delete step[key];
  }
  Object.assign(step, before.fields);
  step.queries.length = before.queries;
  if (step.plays) {
    step.plays.length = Math.min(step.plays.length, before.queries);
  }
}

/**
 * Keeps `told`, the steps of the command of step `index`, with the search
 * they told (`searched`) and `line`, the line they came from.
 * @param {PageState} state
 * @param {number} index
 * @param {ToldStep[] | null} told
 * @param {Searched | undefined} searched
 * @param {string} line
 */
export function tellSteps(state, index, told, searched, line) {
  Object.assign(state.steps[index], { told, searched, toldLine: line });
}

/**
 * Keeps `told`, the steps of the last line kept with step `index` (a query
 * that ran: addQuery first), as what the player plays for it, with its
 * search (`searched`) and `line`.
 * @param {PageState} state
 * @param {number} index
 * @param {ToldStep[] | null} told
 * @param {Searched | undefined} searched
 * @param {string} line
 */
export function tellQuery(state, index, told, searched, line) {
  const step = state.steps[index];
  step.plays[step.plays.length - 1] = { told, searched, toldLine: line, seq: state.seq };
}

/**
 * Keeps `told` as the steps of `holder` (a Step's own command or a Play),
 * told again after they were not kept (see PageState's `retell`); null
 * forgets them again, past player_tell.js's budget.
 * @param {{told?: ToldStep[] | null}} holder
 * @param {ToldStep[] | null} told
 */
export function keepTold(holder, told) {
  holder.told = told;
}

/**
 * The player's way of telling a position's steps again (PageState's `retell`).
 * @param {PageState} state
 * @param {(index: number, query: number) => void} retell
 */
export function setRetell(state, retell) {
  state.retell = retell;
}

/**
 * Keeps `layouts` as the layouts told with `step`'s command (null: none).
 * @param {Step} step
 * @param {ToldLayouts | null} layouts
 */
export function setToldLayouts(step, layouts) {
  step.toldLayouts = layouts;
}

/**
 * Drops the layouts told with `step`'s command (past player_tell.js's
 * budget, it plays on the tree its command left).
 * @param {Step} step
 */
export function dropToldLayouts(step) {
  step.toldLayouts = null;
}

/** Counts one more line run (see PageState's `seq`). @param {PageState} state */
export function countLine(state) {
  state.seq += 1;
}

/** Keeps `seq` as the place of step `index`'s line. @param {PageState} state @param {number} index @param {number} seq */
export function setStepSeq(state, index, seq) {
  state.steps[index].seq = seq;
}

/**
 * A lesson's progress (course.js, kept by course_progress.js): whether its
 * text was shown and its steps played to the last, and each task's and
 * question's first result (true right, false wrong, null not yet).
 * @typedef {object} LessonProgress
 * @property {boolean} read
 * @property {boolean} played
 * @property {(boolean | null)[]} tasks
 * @property {(boolean | null)[]} questions
 */

/**
 * The course: the id of the lesson open (null: none), its tree (the names
 * its script leaves, in pre-order, as the bindings take a tree), the last
 * step of its played session, and every lesson's progress by id.
 * @typedef {object} Course
 * @property {string | null} open
 * @property {Uint8Array | null} tree
 * @property {Step | null} lastStep
 * @property {Record<string, LessonProgress>} progress
 */

/**
 * Opens the lesson `id` with its tree `tree`, or closes it (null).
 * @param {PageState} state
 * @param {string | null} id
 * @param {Uint8Array | null} tree
 */
export function openLesson(state, id, tree) {
  Object.assign(state.course, { open: id, tree, lastStep: null });
}

/** Names `step` the last of the open lesson's played session. @param {PageState} state @param {Step | null} step */
export function setLessonLastStep(state, step) {
  state.course.lastStep = step;
}

/** Makes `progress` the course's, by lesson. @param {PageState} state @param {Record<string, LessonProgress>} progress */
export function setCourseProgress(state, progress) {
  state.course.progress = progress;
}
