// A lesson's do-it-yourself task: `command` (such as "append Ida") done
// by the learner on the lesson's tree, `names` appended to the empty tree
// in that order. The do-it-yourself mode (do_it.js's openDoIt) grades it
// and tells `onDone({steps, rightFirstTime, hints})` at the end.
// Until that mode is part of the page, the command runs in the session
// and plays, ungraded: `onDone` is not told.

import { encoder } from "./shell.js";

/**
 * @param {{steps: {enterTyped: (bytes: Uint8Array) => unknown}}} page
 * @param {string} command
 * @param {string[]} names
 * @param {(result: {steps: number, rightFirstTime: boolean, hints: number}) => void} onDone
 */
// eslint-disable-next-line no-unused-vars
export function openTask(page, command, names, onDone) {
  page.steps.enterTyped(encoder.encode(command));
}
