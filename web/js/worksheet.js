// A worksheet's contents: from a seed, a number of items, each a practice
// question (practice_questions.js, every kind) or a task done on paper
// ("append Ida: draw where it hangs", "removeTree Mila: draw the tree
// after"), with its tree, and its answer with the captions of the
// interpreter's steps that justify it (the scratch run's steps). The same
// seed gives the same items: every choice comes from the seeded generator.

import { FIRST_NAMES } from "./first_names.js";
import { captionsOf } from "./practice_feedback.js";
import { PRACTICE_KINDS, PRACTICE_SIZES, childrenOf, createQuestions } from "./practice_questions.js";
import { pickNames, randomBelow, seededRandom } from "./random_tree.js";
import { namesBytes, quotedWord } from "./scratch.js";
import { word } from "./words.js";

// How many items a worksheet may have, and how many it has unless asked.
export const SHEET_COUNTS = { min: 1, max: 30, usual: 6 };
// Every third item is a task on paper, the others practice questions.
const TASK_EVERY = 3;

// What a practice question asks on paper, of the name (or the rebuild)
// its line is about: what to do with a pen, where on the screen a place,
// a name or a tree is chosen.
const PAPER_TEXTS = {
  place: (name) => word("sheet.paper.place", name),
  predecessor: (name) => word("sheet.paper.predecessor", name),
  ord: (name) => word("sheet.paper.ord", name),
  isIn: (name) => word("sheet.paper.isIn", name),
  count: (name) => word("sheet.paper.count", name),
  rebuild: (command) => word("sheet.paper.rebuild", command),
};
// The kinds whose answer is drawn into the item's tree or circled.
const NOT_WRITTEN = new Set(["place", "rebuild", "appendTask"]);

/**
 * One item of a worksheet.
 * @typedef {object} SheetItem
 * @property {string} kind a practice kind, or "appendTask" / "removeTask"
 * @property {string} line the command it is about
 * @property {string} text what the item asks
 * @property {string[]} tree the names of its tree in pre-order
 * @property {string[][]} choices the trees to choose from (pre-order), if any
 * @property {boolean} drawAfter whether the answer is a tree drawn on paper
 * @property {boolean} writes whether the answer is written on a line (not
 *   drawn into the item's tree, nor a tree circled)
 * @property {string} answer the answer, as the key gives it
 * @property {string[]} after the tree after the command (pre-order), for a
 *   task's key; empty for a question
 * @property {string[]} captions the captions of the command's steps
 */

// The names of `layout`'s tree in pre-order: the tree that appending them
// to the empty tree builds.
/** @param {{boxes: {label: string}[], links: number[][]}} layout @returns {string[]} */
export function preorderOfLayout(layout) {
  const children = childrenOf(layout);
  const isChild = new Set(layout.links.map(([, child]) => child));
  const root = layout.boxes.findIndex((_, index) => !isChild.has(index));
  const names = [];
  const stack = root === -1 ? [] : [root];
  while (stack.length > 0) {
    const at = stack.pop();
    names.push(layout.boxes[at].label);
    for (const side of ["right", "left"]) {
      if (children[at][side] !== null) {
        stack.push(children[at][side]);
      }
    }
  }
  return names;
}

// The worksheets of a page: `scratch` runs lines on scratch trees.
export function createWorksheets(scratch) {
  const questions = createQuestions(scratch, () => null);

  // A task on paper on a tree of `size` names drawn from `random`: append
  // a new name ("appendTask") or removeTree a name ("removeTask"), one
  // with two children where the tree has one.
  function taskOf(random, size, kind, language) {
    const names = pickNames(random, FIRST_NAMES, size);
    const bytes = namesBytes(names);
    const before = scratch.run(bytes, "");
    if (kind === "appendTask") {
      const taken = new Set(names.map((name) => name.toLowerCase()));
      const free = FIRST_NAMES.filter((name) => !taken.has(name.toLowerCase()));
      const name = free[randomBelow(random, free.length)];
      const after = scratch.run(bytes, `append ${quotedWord(name)}`);
      const keys = new Set(before.layout.boxes.map((box) => box.key));
      const added = after.layout.boxes.find((box) => !keys.has(box.key));
      const [parent] = after.layout.links.find(([, child]) => child === added.index);
      const side = added.index < parent ? "left" : "right";
      const answer = word(side === "left" ? "sheet.key.left" : "sheet.key.right", name, after.layout.boxes[parent].label);
      return { kind, line: `append ${name}`, text: word("sheet.task.append", name), tree: before.preorder, drawAfter: false, writes: false, answer, after: after.preorder, captions: captionsOf(after.steps, language) };
    }
    const children = childrenOf(before.layout);
    const both = before.layout.boxes.filter((box) => children[box.index].left !== null && children[box.index].right !== null);
    const from = both.length > 0 ? both : before.layout.boxes;
    const name = from[randomBelow(random, from.length)].label;
    const after = scratch.run(bytes, `removeTree ${quotedWord(name)}`);
    return {
      kind,
      line: `removeTree ${name}`,
      text: word("sheet.task.remove", name),
      tree: before.preorder,
      drawAfter: true,
      writes: false,
      answer: word("sheet.key.after", name),
      after: after.preorder,
      captions: captionsOf(after.steps, language),
    };
  }

  // A practice question made for `practice` as a worksheet item.
  function questionItem(question, language) {
    const answer = question.explanation ? `${question.rightText} \u2013 ${question.explanation}` : question.rightText;
    const about = question.kind === "rebuild" ? question.line : question.line.slice(question.line.indexOf(" ") + 1);
    return {
      kind: question.kind,
      line: question.line,
      text: PAPER_TEXTS[question.kind](about),
      tree: question.before.preorder,
      choices: (question.trees ?? []).map(preorderOfLayout),
      drawAfter: false,
      writes: !NOT_WRITTEN.has(question.kind),
      answer,
      after: [],
      captions: captionsOf(question.steps ?? [], language),
    };
  }

  /**
   * The `count` items of the worksheet of `seed`, its texts in `language`
   * (the page's: word() writes in it).
   * @param {number} seed
   * @param {number} count
   * @param {string} language
   * @returns {SheetItem[]}
   */
  function sheetItems(seed, count, language) {
    /** @type {import("./state_views.js").Practice} */
    const practice = {
      seed,
      kinds: PRACTICE_KINDS,
      size: PRACTICE_SIZES.usual,
      source: "random",
      random: seededRandom(seed),
      asked: 0,
      score: { right: 0, asked: 0, streak: 0 },
      question: null,
      trivialAsked: 0,
      count,
    };
    const items = [];
    let tasks = 0;
    for (let at = 0; at < count; ++at) {
      if (at % TASK_EVERY === TASK_EVERY - 1) {
        items.push({ choices: [], ...taskOf(practice.random, practice.size, tasks % 2 === 0 ? "appendTask" : "removeTask", language) });
        tasks += 1;
        continue;
      }
      // The worksheet's own record of the questions made, so that the
      // next one varies from it as in a practice.
      const question = questions.makeQuestion(practice);
      practice.question = question;
      practice.trivialAsked += question.trivial ? 1 : 0;
      items.push(questionItem(question, language));
    }
    return items;
  }

  return { sheetItems };
}
