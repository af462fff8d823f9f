// The page's words (web/js/words_en.js, words_de.js, looked up by
// words.js): both languages have the same keys, each key used by the
// page's scripts and page.html is in the tables, and a word's placeholders
// are the same in both languages.
import assert from "node:assert/strict";
import { readdirSync, readFileSync } from "node:fs";
import { test } from "node:test";

import { WORDS_DE } from "../js/words_de.js";
import { WORDS_EN } from "../js/words_en.js";

const web = new URL("../", import.meta.url);
const read = (path) => readFileSync(new URL(path, web), "utf8");
// The tables by language, as words.js looks them up.
const tables = { en: WORDS_EN, de: WORDS_DE };
const keysOf = (language) => Object.keys(tables[language]).sort();

test("English and German have the same keys and placeholders", () => {
  assert.deepEqual(keysOf("de"), keysOf("en"));
  const placeholders = (text) => [...text.matchAll(/\{\d+\}/g)].map(([found]) => found).sort();
  for (const key of keysOf("en")) {
    assert.deepEqual(placeholders(tables.de[key]), placeholders(tables.en[key]), key);
    assert.notEqual(tables.de[key].trim(), "", key);
  }
});

// The keys that the scripts make from a prefix, by prefix: the kinds of
// question, the sides of an empty place, the questions on printed numbers.
const madeKeys = {
  kind: ["place", "predecessor", "ord", "isIn", "count", "rebuild"],
  place: ["left", "right"],
  question: ["ord", "isIn"],
};

test("every key the page uses is in the tables", () => {
  const used = new Set();
  for (const file of readdirSync(new URL("js/", web)).filter((name) => name.endsWith(".js"))) {
    const source = read(`js/${file}`);
    // word("key", ...), the keys of a choice word(c ? "a" : "b", ...), and
    // keys made from a prefix (madeKeys).
    for (const [, key] of source.matchAll(/\bword\("([\w.]+)"/g)) {
      used.add(key);
    }
    for (const [, first, second] of source.matchAll(/\bword\([^"()]* \? "([\w.]+)" : "([\w.]+)"/g)) {
      used.add(first).add(second);
    }
    for (const [, key] of source.matchAll(/\.dataset\.word(?:Label)? = "([\w.]+)"/g)) {
      used.add(key);
    }
    for (const [, prefix] of source.matchAll(/\bword\(`([\w.]+)\.\$\{/g)) {
      assert.ok(prefix in madeKeys, `${file}: keys made from ${prefix}`);
      for (const ending of madeKeys[prefix]) {
        used.add(`${prefix}.${ending}`);
      }
    }
  }
  for (const [, key] of read("page.html").matchAll(/data-word(?:-label|-title|-placeholder)?="([\w.]+)"/g)) {
    used.add(key);
  }
  assert.ok(used.size > 100, `${used.size} keys found in use`);
  const missing = [...used].filter((key) => !(key in tables.en));
  assert.deepEqual(missing, []);
});
