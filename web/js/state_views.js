// The page's settings (its language, the projector, the arrangement, the
// shortcuts, stopping after each command), where the session is kept, the
// branch kept after going back, and the parts of the page's state
// (state.js) that one module drives and the page's tests read: the command
// line's history, the camera, the picture drawn, the player and the
// practice. Each is declared here once, and changed only through the
// functions below.

/**
 * The steps a new command took the place of (branch.js): the lines of the
 * steps that were after step `from`, each step's own line followed by the
 * lines kept with it, in the order they ran.
 * @typedef {object} Branch
 * @property {number} from the step the session went back to
 * @property {number} steps how many steps the lines make
 * @property {Uint8Array[]} lines
 */

/**
 * The lines entered, for the up and down keys (command_line.js).
 * @typedef {object} History
 * @property {string[]} lines the lines entered, oldest first, none twice in a row
 * @property {number} recall the index of the line shown; lines.length for
 *   the line being typed, kept in `draft`
 * @property {string} draft the line being typed while an older one is shown
 */

/**
 * The picture's view (camera.js): its scale and where the picture's origin
 * is in the figure.
 * @typedef {object} Camera
 * @property {number} scale
 * @property {number} x
 * @property {number} y
 * @property {boolean} auto whether each new tree is fitted to the figure:
 *   until the user pans or zooms
 * @property {{width: number, height: number}} figure the figure's size
 * @property {{x: number, y: number} | null} drag where a drag of the
 *   picture was last, while it goes on
 * @property {string[]} focus the keys of the names of the player's step,
 *   kept in view
 */

/**
 * What the picture shows (picture.js, picture_cull.js).
 * @typedef {object} Drawn
 * @property {import("./layout_columns.js").Layout | null} layout the layout drawn last
 * @property {Map<string, SVGGElement>} elements its names' elements by key
 *   (of a large tree, those drawn)
 * @property {Map<string, string[]>} marks the marks of the names: key to classes
 * @property {number} animation the running animation's frame request
 * @property {{width: number, height: number} | null} extent while a tree
 *   moves, what the last tree and the next span together (the camera fits
 *   it, so that the names about to go stay in view); null otherwise
 */

/**
 * The player (player.js).
 * @typedef {object} PlayerState
 * @property {number} index the step of the session whose command it shows
 * @property {number} query which of the lines kept with that step it shows
 *   (player_position.js), -1 for the step's own command
 * @property {number} at the index of the command's step shown (its steps
 *   are the session step's `told`)
 * @property {boolean} playing whether it plays
 * @property {number} speed its speed, 1 the normal pace
 * @property {number} timer the timer of its next step (0: none)
 * @property {boolean} held whether the learner has paused: then a command
 *   entered waits at its first step
 */

/**
 * A practice question (practice_questions.js's makeQuestion): its texts
 * and tree, the right answer and the learner's; its command's steps on the
 * tree ("steps", practice_feedback.js's ScratchStep[]), the pattern of its
 * answer and whether it is a trivial case ("pattern", "trivial").
 * @typedef {Record<string, any> & {right: string, rightText: string, explanation?: string, chosen: string | null}} Question
 */

/**
 * The practice under way (practice.js): its settings, its seeded
 * generator, the questions asked, the score and the question shown.
 * @typedef {object} Practice
 * @property {number} seed
 * @property {string[]} kinds
 * @property {number} size
 * @property {string} source "random", "own" for the session's tree, or
 *   "lesson" for a lesson's questions on its tree (`lines`, `names`)
 * @property {() => number} random the generator seeded with `seed`
 * @property {number} asked the questions answered
 * @property {{right: number, asked: number, streak: number}} score
 * @property {Question | null} question the question shown
 * @property {number} trivialAsked the trivial cases asked (see Question)
 * @property {number} count how many questions it asks
 * @property {string[]} [lines] a lesson's questions, one a line (course.js)
 * @property {Uint8Array} [names] the lesson's tree that `lines` ask about
 * @property {(index: number, right: boolean) => void} [onAnswer] told
 *   each question's first answer (a lesson's progress)
 */

/** @typedef {import("./state.js").PageState} PageState */

/**
 * Keeps `line`, entered on the command line (unless blank or the same as
 * the last), and shows the line being typed next.
 * @param {PageState} state
 * @param {string} line
 */
export function recordLine(state, line) {
  const history = state.history;
  if (line.trim() !== "" && history.lines[history.lines.length - 1] !== line) {
    history.lines.push(line);
  }
  history.recall = history.lines.length;
  history.draft = "";
}

/**
 * Shows line `recall` of the history, `draft` being the line being typed.
 * @param {PageState} state
 * @param {number} recall
 * @param {string} draft
 */
export function recallLine(state, recall, draft) {
  Object.assign(state.history, { recall, draft });
}

/** Changes the camera's fields in `changes`. @param {PageState} state @param {Partial<Camera>} changes */
export function setCamera(state, changes) {
  Object.assign(state.camera, changes);
}

/** Changes the fields of what is drawn in `changes`. @param {PageState} state @param {Partial<Drawn>} changes */
export function setDrawn(state, changes) {
  Object.assign(state.picture, changes);
}

/** Changes the player's fields in `changes`. @param {PageState} state @param {Partial<PlayerState>} changes */
export function setPlayer(state, changes) {
  Object.assign(state.player, changes);
}

/** Starts `practice`, or ends the one under way (null). @param {PageState} state @param {Practice | null} practice */
export function setPractice(state, practice) {
  state.practice = practice;
}

/** Shows `question` (null: none could be made). @param {PageState} state @param {Question | null} question */
export function setQuestion(state, question) {
  state.practice.question = question;
  state.practice.trivialAsked += question?.trivial ? 1 : 0;
}

/**
 * Keeps `choice` as the answer to the question shown, `right` saying
 * whether it is the right one, and counts it in the score.
 * @param {PageState} state
 * @param {string} choice
 * @param {boolean} right
 */
export function answerQuestion(state, choice, right) {
  const practice = state.practice;
  practice.question.chosen = choice;
  practice.score.asked += 1;
  practice.score.right += right ? 1 : 0;
  practice.score.streak = right ? practice.score.streak + 1 : 0;
  practice.asked += 1;
}

/**
 * Makes `language` (a key of words.js's tables) the page's, also as the
 * document's lang.
 * @param {PageState} state
 * @param {string} language
 */
export function setLanguage(state, language) {
  state.language = language;
  document.documentElement.lang = language;
}

/** Turns the projector setting on or off. @param {PageState} state @param {boolean} on */
export function setProjector(state, on) {
  state.projector = on;
}

/** Makes `arrangement` (0 in-order, 1 tidy) the picture's. @param {PageState} state @param {number} arrangement */
export function setArrangement(state, arrangement) {
  state.arrangement = arrangement;
}

/** Keeps the storage key of the session (null: none). @param {PageState} state @param {string | null} key */
export function setStorageKey(state, key) {
  state.storageKey = key;
}

/** Notes whether a scroll waits for the next frame. @param {PageState} state @param {boolean} pending */
export function setScrollPending(state, pending) {
  state.scrollPending = pending;
}

/** Turns the player's shortcuts on or off. @param {PageState} state @param {boolean} on */
export function setShortcuts(state, on) {
  state.shortcuts = on;
}

/** Keeps `branch` to return to, or none (null). @param {PageState} state @param {Branch | null} branch */
export function setBranch(state, branch) {
  state.branch = branch;
}

/** Turns "stop after each command" on or off. @param {PageState} state @param {boolean} on */
export function setStopEach(state, on) {
  state.stopEach = on;
}

/**
 * A "do it yourself" task under way (do_it.js): its command line on the
 * tree of `names`, the core's run of it (scratch.js's run: its steps, the
 * tree after), the learner's tasks made from those steps (do_it_tasks.js),
 * the one at hand, the tasks answered wrong or helped with a hint before
 * their right answer, and the hints asked for.
 * @typedef {object} DoIt
 * @property {string} line the command line, such as "append Ida"
 * @property {string[]} names the tree: names appended in this order
 * @property {Record<string, any>} before the scratch run that shows the tree
 * @property {Record<string, any>} run the scratch run of the line
 * @property {import("./do_it_tasks.js").Task[]} tasks
 * @property {number} at the index of the task at hand (tasks.length: done)
 * @property {Set<number>} missed the tasks not answered right first time
 * @property {number} hints the hints asked for
 * @property {((result: {steps: number, rightFirstTime: number, hints: number}) => void) | null} onDone
 */

/** Starts `doIt`, or ends the one under way (null). @param {PageState} state @param {DoIt | null} doIt */
export function setDoIt(state, doIt) {
  state.doIt = doIt;
}

/**
 * Keeps the learner's answer to the task at hand: a right one goes on to
 * the next task, a wrong one counts the task as missed.
 * @param {PageState} state
 * @param {boolean} right
 */
export function answerDoIt(state, right) {
  if (right) {
    state.doIt.at += 1;
  } else {
    state.doIt.missed.add(state.doIt.at);
  }
}

/** Counts a hint for the task at hand, which is then missed. @param {PageState} state */
export function hintDoIt(state) {
  state.doIt.hints += 1;
  state.doIt.missed.add(state.doIt.at);
}

/**
 * The heights of one N's trees in the experiment panel (experiment.js):
 * each order's tree as the bindings measured it.
 * @typedef {object} ExperimentRow
 * @property {number} names N, the names appended
 * @property {{height: number, levelSum: number}} sorted appended in sorted order
 * @property {{height: number, levelSum: number}} random appended in the seeded random order
 * @property {{height: number, levelSum: number}} balanced appended in the pre-order of sortToBalance's tree
 */

/**
 * The experiment panel (experiment.js): whether it is open, the N the
 * learner chose, the rows measured for it so far and whether a
 * measurement runs.
 * @typedef {object} Experiment
 * @property {boolean} open
 * @property {number} size
 * @property {ExperimentRow[]} rows in increasing N
 * @property {boolean} running
 */

/** Opens or closes the experiment panel. @param {PageState} state @param {boolean} open */
export function setExperimentOpen(state, open) {
  state.experiment.open = open;
}

/** Makes `size` the N the experiment measures up to. @param {PageState} state @param {number} size */
export function setExperimentSize(state, size) {
  state.experiment.size = size;
}

/** Starts a measurement: no rows yet. @param {PageState} state */
export function startExperiment(state) {
  state.experiment.rows = [];
  state.experiment.running = true;
}

/** Keeps one N's measured row. @param {PageState} state @param {ExperimentRow} row */
export function addExperimentRow(state, row) {
  state.experiment.rows.push(row);
}

/** Ends the measurement. @param {PageState} state */
export function endExperiment(state) {
  state.experiment.running = false;
}
