// A lesson's do-it-yourself task: `command` (such as "append Ida") done
// by the learner on the lesson's tree, `names` appended to the empty tree
// in that order, in the do-it-yourself mode (do_it.js), which grades each
// step; `onDone(right)` is told at the end whether every step was right
// the first time.

import { openDoIt } from "./do_it.js";

/**
 * @param {string} command
 * @param {string[]} names
 * @param {(right: boolean) => void} onDone
 */
export function openTask(command, names, onDone) {
  openDoIt({ command, names, onDone: ({ steps, rightFirstTime }) => onDone(rightFirstTime === steps) });
}
