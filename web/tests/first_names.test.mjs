// The built-in first names (web/js/first_names.js), as the page's joined
// script sees them: a few hundred names of ASCII letters, none twice when
// letter case is ignored, so that any choice of them makes a tree of that
// many names.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { runInNewContext } from "node:vm";

const source = readFileSync(new URL("../js/first_names.js", import.meta.url), "utf8");
// The file is a classic script: its constant is read as the last
// expression of the script it ends, and copied into this realm's arrays
// so that the comparisons below see arrays of one kind.
const list = runInNewContext(`${source}\nFIRST_NAMES;`);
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
