// Practice questions: their kinds, the practice set a link holds, and each
// question made from a tree, with its right answer read from what the
// interpreter does when it runs the command on a scratch tree (scratch.js).
// The page's script only chooses the trees, names and questions, from a
// seeded generator, so that one link gives everyone the same questions.

import { FIRST_NAMES } from "./first_names.js";
import { pickNames, randomBelow } from "./random_tree.js";
import { namesBytes, quotedWord } from "./scratch.js";
import { word } from "./words.js";

// The kinds of question, in the order of the link's and the form's lists.
export const PRACTICE_KINDS = ["place", "predecessor", "ord", "isIn", "count", "rebuild"];
// The rebuilds that "Which tree comes next?" chooses between.
const REBUILDS = ["sortToRight", "sortToLeft", "sortToBalance"];
// How many questions a practice asks, and the sizes of its random trees.
export const PRACTICE_QUESTIONS = 10;
export const PRACTICE_SIZES = { min: 5, max: 31, usual: 9 };

// The practice set in a link's fragment "#practice=SEED&kinds=...&size=N",
// or null when the fragment holds none; what it leaves out is as usual.
export function practiceOfFragment(fragment) {
  if (!fragment.startsWith("#practice=")) {
    return null;
  }
  const fields = new URLSearchParams(fragment.slice(1));
  const seed = Number.parseInt(fields.get("practice"), 10);
  const kinds = (fields.get("kinds") ?? "").split(",").filter((kind) => PRACTICE_KINDS.includes(kind));
  const size = Number.parseInt(fields.get("size"), 10);
  return {
    seed: Number.isFinite(seed) ? seed >>> 0 : 0,
    kinds: kinds.length > 0 ? kinds : PRACTICE_KINDS,
    size: Number.isFinite(size) ? Math.max(PRACTICE_SIZES.min, Math.min(PRACTICE_SIZES.max, size)) : PRACTICE_SIZES.usual,
  };
}

// The fragment that gives `settings` (as practiceOfFragment reads it).
export const fragmentOfPractice = ({ seed, kinds, size }) => `#practice=${seed}&kinds=${kinds.join(",")}&size=${size}`;

// The in-order layout's structure: each box's children by side.
export function childrenOf(layout) {
  const children = layout.boxes.map(() => ({ left: null, right: null }));
  for (const [parent, child] of layout.links) {
    children[parent][child < parent ? "left" : "right"] = child;
  }
  return children;
}

// The questions of a practice. `scratch` runs lines on scratch trees,
// `ownTree()` gives the learner's shown tree (a step's tree).
export function createQuestions(scratch, ownTree) {
  // Names of FIRST_NAMES that are not in the tree of `before`.
  const namesNotIn = (before) => {
    const keys = new Set(before.layout.boxes.map((box) => box.key));
    return FIRST_NAMES.filter((name) => !keys.has(name.toLowerCase()));
  };
  const pick = (random, list) => list[randomBelow(random, list.length)];

  // How each kind of question is made from a tree (`names`, the tree as
  // the bindings take it; `before`, the scratch run that shows it): its
  // question text, how it is answered, and its right answer as the
  // interpreter gives it. Null when the tree allows no such question.
  // `chosen`, when given, is the name (or the rebuild) asked about instead
  // of one picked at random.
  const makers = {
    place(random, names, before, chosen) {
      const free = namesNotIn(before);
      if (before.card === 0 || (free.length === 0 && chosen === undefined)) {
        return null;
      }
      const name = chosen ?? pick(random, free);
      const after = scratch.run(names, `append ${quotedWord(name)}`);
      const keys = new Set(before.layout.boxes.map((box) => box.key));
      const added = after.layout.boxes.find((box) => !keys.has(box.key));
      if (added === undefined) {
        return null;
      }
      const [parent] = after.layout.links.find(([, child]) => child === added.index);
      const parentBox = after.layout.boxes[parent];
      const side = added.index < parent ? "left" : "right";
      return {
        line: `append ${name}`,
        text: word("question.place", name),
        answer: "places",
        right: `${side} ${parentBox.key}`,
        rightText: word(`place.${side}`, parentBox.label),
        steps: after.steps,
        pattern: side,
      };
    },
    predecessor(random, names, before, chosen) {
      const children = childrenOf(before.layout);
      const both = before.layout.boxes.filter((box) => children[box.index].left !== null && children[box.index].right !== null);
      const removed = chosen === undefined ? (both.length === 0 ? undefined : pick(random, both)) : both.find((box) => box.label === chosen);
      if (removed === undefined) {
        return null;
      }
      const after = scratch.run(names, `removeTree ${quotedWord(removed.label)}`);
      // The node of the removed name is where it was in pre-order: the
      // name it holds now is the one that moved up.
      const moved = after.preorder[before.preorder.indexOf(removed.label)];
      const box = before.layout.boxes.find((candidate) => candidate.label === moved);
      const leftChild = before.layout.boxes[children[removed.index].left];
      return {
        line: `removeTree ${removed.label}`,
        text: word("question.predecessor", removed.label),
        answer: "names",
        right: box.key,
        rightText: box.label,
        steps: after.steps,
        pattern: box === leftChild ? "left child" : "further right",
      };
    },
    ord: (random, names, before, chosen) => numberQuestion(random, names, before, "ord", 0.75, chosen),
    isIn: (random, names, before, chosen) => numberQuestion(random, names, before, "isIn", 0.5, chosen),
    count(random, names, before, chosen) {
      const name = chosen ?? (before.card === 0 ? undefined : pick(random, before.layout.boxes).label);
      if (name === undefined || !before.layout.boxes.some((box) => box.label === name)) {
        return null;
      }
      const after = scratch.run(names, `removePartTree ${quotedWord(name)}`);
      const removed = String(before.card - after.card);
      // The root: the whole tree goes, its size the answer.
      const root = after.card === 0;
      return {
        line: `removePartTree ${name}`,
        text: word("question.count", name),
        answer: "number",
        right: removed,
        rightText: removed,
        steps: after.steps,
        pattern: root ? "root" : removed === "1" ? "leaf" : "inner",
        trivial: root,
      };
    },
    rebuild(random, names, before, chosen) {
      if (before.card < 3) {
        return null;
      }
      const command = chosen ?? pick(random, REBUILDS);
      const order = pickNames(random, REBUILDS, REBUILDS.length);
      const runs = order.map((rebuild) => scratch.run(names, rebuild));
      const trees = runs.map((run) => run.layout);
      const right = String(order.indexOf(command) + 1);
      return {
        line: command,
        text: word("question.rebuild", command),
        answer: "trees",
        trees,
        right,
        rightText: word("answer.tree", right),
        steps: runs[order.indexOf(command)].steps,
        pattern: command,
      };
    },
  };

  // ord or isIn of a name in the tree (with chance `inTree`) or not, or of
  // the name `chosen`.
  function numberQuestion(random, names, before, command, inTree, chosen) {
    const free = namesNotIn(before);
    const fromTree = chosen === undefined ? before.card > 0 && (random() < inTree || free.length === 0) : before.layout.boxes.some((box) => box.key === chosen.toLowerCase());
    const name = chosen ?? (fromTree ? pick(random, before.layout.boxes).label : pick(random, free));
    const line = `${command} ${name}`;
    const after = scratch.run(names, `${command} ${quotedWord(name)}`);
    const printed = after.output.trim();
    return {
      line,
      text: word(`question.${command}`, name),
      answer: "number",
      right: printed,
      rightText: printed,
      explanation: word("feedback.prints", line, printed),
      steps: after.steps,
      pattern: fromTree ? "in the tree" : "not in the tree",
    };
  }

  // Whether `question` may follow `practice`'s question shown: not of the
  // same kind with the same pattern of answer (the same side, the root
  // again, ...), and a trivial case (removePartTree of the root) at most
  // once a practice.
  const varies = (question, practice) =>
    !(practice.question && practice.question.kind === question.kind && practice.question.pattern === question.pattern) &&
    !(question.trivial && practice.trivialAsked > 0);

  // The next question of `practice` (state.practice): the first of up to
  // MOST_TRIES questions (each from a tree, as makeOne makes it) that
  // varies from the one before, else the last made. The seeded generator
  // makes the same tries, so one seed gives the same questions.
  const MOST_TRIES = 24;
  function makeQuestion(practice) {
    let question = null;
    for (let tries = 0; tries < MOST_TRIES; ++tries) {
      question = makeOne(practice) ?? question;
      if (question && varies(question, practice)) {
        break;
      }
    }
    return question;
  }

  // A question for `practice`: its tree, then its kind, the first of the
  // practice's kinds from a random one on that the tree allows.
  function makeOne(practice) {
    const names =
      practice.source === "own" ? ownTree().preorder : namesBytes(pickNames(practice.random, FIRST_NAMES, practice.size));
    const before = scratch.run(names, "");
    const start = randomBelow(practice.random, practice.kinds.length);
    for (let at = 0; at < practice.kinds.length; ++at) {
      const kind = practice.kinds[(start + at) % practice.kinds.length];
      const question = makers[kind](practice.random, names, before);
      if (question) {
        return { ...question, kind, before, chosen: null };
      }
    }
    return null;
  }

  // The question that `line` asks on the tree of `names` (bytes, as
  // namesBytes gives them): "append NAME" where NAME hangs, "removeTree
  // NAME" which name moves up (NAME with two children), "ord NAME",
  // "isIn NAME", "removePartTree NAME" how many go (NAME in the tree), or a
  // rebuild's tree; null for any other line or a tree that allows none.
  function questionOfLine(line, names) {
    const [command, name, ...rest] = line.trim().split(/\s+/);
    const kind = LINE_KINDS[command];
    if (kind === undefined || rest.length > 0 || (kind === "rebuild") !== (name === undefined)) {
      return null;
    }
    const before = scratch.run(names, "");
    const question = makers[kind](() => 0, names, before, kind === "rebuild" ? command : name);
    return question ? { ...question, kind, before, chosen: null } : null;
  }

  return { makeQuestion, questionOfLine };
}

// The kind of question each command of a lesson's question line asks.
const LINE_KINDS = {
  append: "place",
  removeTree: "predecessor",
  ord: "ord",
  isIn: "isIn",
  removePartTree: "count",
  ...Object.fromEntries(REBUILDS.map((rebuild) => [rebuild, "rebuild"])),
};
