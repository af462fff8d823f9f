// "Do it yourself"'s tasks on random trees: a tree of first names drawn
// from a seeded generator, as practice's trees are, and a command on it
// that shows what the command does: a new name for append, each of
// removeTree's three cases in turn, a name below the root for
// removePartTree, a name in the tree or not for isIn and ord.

import { FIRST_NAMES } from "./first_names.js";
import { childrenOf } from "./practice_questions.js";
import { pickNames, randomBelow } from "./random_tree.js";
import { namesBytes } from "./scratch.js";

// The commands the learner can do, in the form's order.
export const DO_IT_COMMANDS = ["append", "removeTree", "removePartTree", "isIn", "ord", "sortToBalance"];
export const DO_IT_SIZES = { min: 3, max: 15, usual: 7 };
// The cases of removeTree, by the number of children of the name removed.
const REMOVAL_CASES = [0, 1, 2];

/**
 * A task of `command` on a random tree of `size` names, drawn from
 * `random`: the tree's names as appended (in that order, to the empty
 * tree) and the command's line. `scratch` (scratch.js) lays the tree out,
 * so that the names chosen fit it (a removal's case, a name below the
 * root); `removals` counts the removals made, to take the cases in turn.
 * @param {() => number} random
 * @param {string} command
 * @param {number} size
 * @param {ReturnType<typeof import("./scratch.js").createScratch>} scratch
 * @param {number} removals
 * @returns {{names: string[], line: string}}
 */
export function randomTask(random, command, size, scratch, removals) {
  const names = pickNames(random, FIRST_NAMES, size);
  const { layout } = scratch.run(namesBytes(names), "");
  const children = childrenOf(layout);
  const childCount = (box) => ["left", "right"].filter((side) => children[box.index][side] !== null).length;
  const pick = (list) => list[randomBelow(random, list.length)];
  const keys = new Set(layout.boxes.map((box) => box.key));
  const absent = () => pick(FIRST_NAMES.filter((name) => !keys.has(name.toLowerCase())));
  const present = () => pick(layout.boxes).label;
  const lines = {
    append: () => `append ${absent()}`,
    removeTree() {
      // The case due, else the next one the tree has.
      for (let at = 0; at < REMOVAL_CASES.length; ++at) {
        const wanted = REMOVAL_CASES[(removals + at) % REMOVAL_CASES.length];
        const boxes = layout.boxes.filter((box) => childCount(box) === wanted);
        if (boxes.length > 0) {
          return `removeTree ${pick(boxes).label}`;
        }
      }
      return `removeTree ${present()}`;
    },
    removePartTree: () => `removePartTree ${pick(layout.boxes.filter((box) => box.depth > 0)).label}`,
    isIn: () => `isIn ${random() < 0.5 ? present() : absent()}`,
    ord: () => `ord ${random() < 0.75 ? present() : absent()}`,
    sortToBalance: () => "sortToBalance",
  };
  return { names, line: lines[command]() };
}
