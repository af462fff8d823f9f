// The built-in first names (web/js/first_names.js), as the page's
// modules import them: a few hundred names of ASCII letters, none twice when
// letter case is ignored, so that any choice of them makes a tree of that
// many names.
import { test } from "node:test";
import assert from "node:assert/strict";

import { FIRST_NAMES as list } from "../js/first_names.js";

const names = Array.from(list);

test("the first names are a frozen list of a few hundred", () => {
  assert.ok(Array.isArray(list));
  assert.ok(Object.isFrozen(list));
  assert.ok(names.length >= 300 && names.length <= 400, `${names.length} names`);
});

test("every first name is ASCII letters, capitalised", () => {
  const odd = names.filter((name) => typeof name !== "string" || !/^[A-Z][a-z]+$/.test(name));
  assert.deepEqual(odd, []);
});

test("no first name is there twice, ignoring letter case", () => {
  const seen = new Map();
  const twice = [];
  for (const name of names) {
    const key = name.toLowerCase();
    if (seen.has(key)) {
      twice.push(`${seen.get(key)} and ${name}`);
    }
    seen.set(key, name);
  }
  assert.deepEqual(twice, []);
});
