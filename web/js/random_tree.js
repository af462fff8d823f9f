// Seeded choices for random trees and practice questions, and the random
// tree button: it appends a number of the built-in first names in a random
// order as one ordinary append line, run as a typed line is, so that it is
// a step that exports, shares and replays like any other.

import { FIRST_NAMES } from "./first_names.js";
import { encoder } from "./shell.js";

// A generator of numbers in [0, 1) from a 32-bit seed (mulberry32): the
// same seed gives the same numbers in every browser.
export function seededRandom(seed) {
  let value = seed >>> 0;
  return () => {
    value = (value + 0x6d2b79f5) >>> 0;
    let mixed = value;
    mixed = Math.imul(mixed ^ (mixed >>> 15), mixed | 1);
    mixed ^= mixed + Math.imul(mixed ^ (mixed >>> 7), mixed | 61);
    return ((mixed ^ (mixed >>> 14)) >>> 0) / 4294967296;
  };
}

// A whole number in [0, count) drawn from `random`.
export const randomBelow = (random, count) => Math.floor(random() * count);

// A new seed from the browser's random numbers, for what no link fixed.
export function freshSeed() {
  return crypto.getRandomValues(new Uint32Array(1))[0] % 1000000;
}

// `count` different names of `names`, in a random order drawn from
// `random` (the first `count` places of a Fisher-Yates shuffle).
export function pickNames(random, names, count) {
  const pool = [...names];
  const picked = [];
  for (let at = 0; at < Math.min(count, pool.length); ++at) {
    const other = at + randomBelow(random, pool.length - at);
    [pool[at], pool[other]] = [pool[other], pool[at]];
    picked.push(pool[at]);
  }
  return picked;
}

// The button and its size field; `enter` runs a line's bytes as a typed
// line (steps.enterTyped), `treeKeys` gives the keys of the names in the
// current tree (has(key)), so that the names appended are new ones.
export function createRandomTree(elements, enter, treeKeys) {
  const { randomTree, randomSize } = elements;
  randomTree.addEventListener("click", () => {
    const size = Math.max(1, Math.min(Number(randomSize.max), Math.trunc(Number(randomSize.value)) || 1));
    randomSize.value = String(size);
    const keys = treeKeys();
    const fresh = FIRST_NAMES.filter((name) => !keys.has(name.toLowerCase()));
    const names = pickNames(seededRandom(freshSeed()), fresh, size);
    if (names.length > 0) {
      enter(encoder.encode(`append ${names.join(" ")}`));
    }
  });
}
