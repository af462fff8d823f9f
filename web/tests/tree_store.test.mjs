// A step's tree as the session keeps it (web/js/tree_store.js): each
// brought back byte for byte, whatever changes the steps made and in
// whatever order they are asked for, in memory that grows with the
// changes, not with the square of the session.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { test } from "node:test";
import { runInNewContext } from "node:vm";

const source = readFileSync(new URL("../js/tree_store.js", import.meta.url), "utf8");
const { keptTree, keptAgain } = runInNewContext(`${source}\n({ keptTree, keptAgain });`);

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

// Keeps `count` steps of random changes of the kinds given; returns each
// kept tree with the pre-order it was made from.
function session(kinds, count, seed) {
  const random = generator(seed);
  const names = [];
  const steps = [];
  let before = null;
  for (let at = 0; at < count; ++at) {
    changes[kinds[random(kinds.length)]](names, random, at);
    const preorder = preorderOf(names);
    before = keptTree(before, { preorder, card: names.length, memcount: 2 * names.length + 1 });
    steps.push({ kept: before, preorder, card: names.length });
  }
  return steps;
}

const sessions = [
  { kinds: ["one name added"], count: 3000 },
  { kinds: ["one name added", "one name removed"], count: 3000 },
  { kinds: ["one name added", "one name added", "a name moved up over a removed one", "nothing changed"], count: 2000 },
  { kinds: ["one name added", "one name added", "one name added", "all rebuilt", "all removed"], count: 2000 },
];

for (const { kinds, count } of sessions) {
  test(`every step's tree comes back as it was: ${kinds.join(", ")}`, () => {
    const steps = session(kinds, count, 20261226);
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
  const again = keptAgain(second, { preorder: second.preorder, card: second.card, memcount: 99 });
  assert.equal(again, second);
  assert.equal(again.memcount, 99);
  const other = preorderOf(["x", "y"]);
  const replaced = keptAgain(first, { preorder: other, card: 2, memcount: 5 });
  assert.deepEqual(Buffer.from(replaced.preorder), Buffer.from(other));
  assert.equal(replaced.card, 2);
});
