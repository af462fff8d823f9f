// A step's tree as the session keeps it (web/js/tree_store.js): each
// brought back byte for byte, whatever changes the steps made and in
// whatever order they are asked for, in memory that grows with the
// changes, not with the square of the session.
import assert from "node:assert/strict";
import { test } from "node:test";

import { keptAgain, keptTree } from "../js/tree_store.js";

const encoder = new TextEncoder();
// Names as a step's pre-order: each ended by a zero byte.
const preorderOf = (names) => encoder.encode(names.map((name) => `${name}\0`).join(""));

// A small generator with a fixed seed (xorshift32), so that a failure
// repeats.
function generator(seed) {
  let state = seed;
  return (below) => {
    state ^= state << 13;
    state ^= state >>> 17;
    state ^= state << 5;
    return (state >>> 0) % below;
  };
}

// What a line may do to the names in pre-order, as a change of the list.
const changes = {
  "one name added": (names, random, at) => names.splice(random(names.length + 1), 0, `n${at}`),
  "one name removed": (names, random) => names.length > 0 && names.splice(random(names.length), 1),
  "a name moved up over a removed one": (names, random) => {
    if (names.length > 2) {
      const from = random(names.length - 1) + 1;
      names.splice(from - 1, 1, names[from]);
      names.splice(from, 1);
    }
  },
  "nothing changed": () => {},
  "all rebuilt": (names) => names.reverse(),
  "all removed": (names) => names.splice(0),
};

// What the interpreter tells of a tree whose pre-order is `preorder`
// after the tree of pre-order `old`, as shell.js's treeChange() gives it:
// here the longest common start and end of the two, or with `fromEmpty`
// (the module started anew) all of it against the empty tree.
function told(old, preorder, fromEmpty) {
  let start = 0;
  let end = 0;
  if (!fromEmpty) {
    const shorter = Math.min(old.length, preorder.length);
    while (start < shorter && old[start] === preorder[start]) {
      ++start;
    }
    while (end < shorter - start && old[old.length - 1 - end] === preorder[preorder.length - 1 - end]) {
      ++end;
    }
  }
  const removed = fromEmpty ? 0 : old.length - start - end;
  return { change: { at: start, removed, inserted: preorder.slice(start, preorder.length - end) }, fromEmpty, length: preorder.length };
}

// Keeps `count` steps of random changes of the kinds given, one in
// `restartEvery` told against the empty tree; returns each kept tree with
// the pre-order it was made from.
function session(kinds, count, seed, restartEvery = Infinity) {
  const random = generator(seed);
  const names = [];
  const steps = [];
  let before = null;
  let old = new Uint8Array();
  for (let at = 0; at < count; ++at) {
    changes[kinds[random(kinds.length)]](names, random, at);
    const preorder = preorderOf(names);
    const tree = { ...told(old, preorder, at === 0 || at % restartEvery === 0), card: names.length, memcount: 2 * names.length + 1 };
    before = keptTree(before, tree, () => preorder);
    steps.push({ kept: before, preorder, card: names.length });
    old = preorder;
  }
  return steps;
}

const sessions = [
  { kinds: ["one name added"], count: 3000 },
  { kinds: ["one name added", "one name removed", "nothing changed"], count: 3000, restartEvery: 97 },
  { kinds: ["one name added", "one name removed"], count: 3000 },
  { kinds: ["one name added", "one name added", "a name moved up over a removed one", "nothing changed"], count: 2000 },
  { kinds: ["one name added", "one name added", "one name added", "all rebuilt", "all removed"], count: 2000 },
];

for (const { kinds, count, restartEvery } of sessions) {
  const restarts = restartEvery ? `, told whole every ${restartEvery} steps` : "";
  test(`every step's tree comes back as it was: ${kinds.join(", ")}${restarts}`, () => {
    const steps = session(kinds, count, 20261226, restartEvery);
    const random = generator(7);
    // In a random order, so that no tree comes from the one made before.
    for (let asked = 0; asked < 300; ++asked) {
      const at = random(steps.length);
      const { kept, preorder, card } = steps[at];
      assert.deepEqual(Buffer.from(kept.preorder), Buffer.from(preorder), `step ${at}`);
      assert.equal(kept.card, card);
    }
    // Every step says whether its names are those of the step before.
    for (let at = 1; at < steps.length; ++at) {
      const same = Buffer.compare(Buffer.from(steps[at - 1].preorder), Buffer.from(steps[at].preorder)) === 0;
      assert.equal(steps[at].kept.same, same, `step ${at}`);
    }
  });
}

// The bytes a session's kept trees hold: their whole pre-orders and their
// changes.
function keptBytes(steps) {
  return steps.reduce((sum, { kept }) => sum + (kept.whole ? kept.whole.length : kept.change.inserted.length), 0);
}

test("one name a step keeps bytes that grow with the steps, not with their square", () => {
  const short = keptBytes(session(["one name added"], 2000, 11));
  const long = keptBytes(session(["one name added"], 4000, 11));
  // A copy of the tree a step would give four times as much.
  assert.ok(long / short < 2.6, `${short} -> ${long} bytes`);
  // And far less than a copy a step: at 4000 names of about 6 bytes, the
  // copies would hold about 48 MB.
  assert.ok(long < 1_000_000, `${long} bytes`);
});

test("a tree kept again takes the new count of heap blocks, and its names when they differ", () => {
  const [first, second] = session(["one name added"], 2, 3).map((step) => step.kept);
  const token = {};
  const again = keptAgain(second, { preorder: second.preorder, card: second.card, memcount: 99, token });
  assert.equal(again, second);
  assert.equal(again.memcount, 99);
  assert.equal(again.token, token);
  const other = preorderOf(["x", "y"]);
  const replaced = keptAgain(first, { preorder: other, card: 2, memcount: 5, token });
  assert.deepEqual(Buffer.from(replaced.preorder), Buffer.from(other));
  assert.equal(replaced.card, 2);
  assert.equal(replaced.token, token);
});
