// The page's words, the entries page.* of the catalogs treeshell/catalog/
// LL.po, read by the reader the bundle uses (web/build/po.mjs): every
// language has the same page words and placeholders, every key the page's
// scripts and page.html use is in en.po and every page word is used, and
// the reader reads a catalog as the native build's reader
// (po_reader.cmake) does. Runs in Node alone; the native reader through
// cmake (TREESHELL_CMAKE, else cmake on PATH).
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, test } from "node:test";
import { fileURLToPath } from "node:url";

import { PAGE_PREFIX, pageWords, readPo } from "../build/po.mjs";

const web = new URL("../", import.meta.url);
const read = (path) => readFileSync(new URL(path, web), "utf8");
const catalogs = new URL("../treeshell/catalog/", web);
const catalogNames = readdirSync(catalogs).filter((name) => name.endsWith(".po"));
const catalogText = (name) => readFileSync(new URL(name, catalogs), "utf8");
// The page words of each catalog by language, as the bundle gives them to
// words.js.
const tables = Object.fromEntries(catalogNames.map((name) => [name.slice(0, -3), pageWords(catalogText(name), name)]));
const keysOf = (language) => Object.keys(tables[language]).sort();

test("every language has English's page words and placeholders", () => {
  assert.ok(catalogNames.includes("en.po") && catalogNames.includes("de.po"), catalogNames.join(" "));
  const placeholders = (text) => [...text.matchAll(/\{\d+\}/g)].map(([found]) => found).sort();
  for (const language of Object.keys(tables)) {
    assert.deepEqual(keysOf(language), keysOf("en"), language);
    for (const key of keysOf("en")) {
      assert.deepEqual(placeholders(tables[language][key]), placeholders(tables.en[key]), `${language}: ${key}`);
      assert.notEqual(tables[language][key].trim(), "", `${language}: ${key}`);
    }
  }
});

// The German texts speak to the learner as "du" throughout: a formal
// "Sie", "Ihr", "Ihnen" (capitalised, as the formal address is) is never
// written, not even as "sie" or "ihr" at a sentence's start, where it
// reads as the formal address too.
test("the German catalog says du, never the formal Sie", () => {
  const formal = /(?<![\p{L}])(Sie|Ihr|Ihre|Ihren|Ihrem|Ihrer|Ihres|Ihnen)(?![\p{L}])/u;
  const found = readPo(catalogText("de.po"), "de.po")
    .filter(({ str }) => formal.test(str))
    .map(({ key, str }) => `${key}: ${str}`);
  assert.deepEqual(found, []);
});

// The keys that the scripts make from a prefix and a table, by prefix:
// the kinds of question (practice_questions.js's PRACTICE_KINDS), the
// questions on printed numbers (the commands numberQuestion asks about)
// and the sides of an empty place (practice_questions.js and
// practice_view.js name them "left" and "right").
function madeKeys() {
  const questions = read("js/practice_questions.js");
  const kinds = /export const PRACTICE_KINDS = \[([^\]]*)\]/.exec(questions);
  assert.ok(kinds, "practice_questions.js: no PRACTICE_KINDS");
  const strings = (text) => [...text.matchAll(/"(\w+)"/g)].map(([, found]) => found);
  const numberCommands = [...questions.matchAll(/numberQuestion\([^)]*"(\w+)"/g)].map(([, command]) => command);
  assert.ok(numberCommands.length > 0, "practice_questions.js: no numberQuestion calls");
  return { kind: strings(kinds[1]), question: numberCommands, place: ["left", "right"] };
}

// The keys the page uses: in its scripts, word("key", ...) and
// word('key', ...), both keys of a choice word(c ? "a" : "b", ...), the
// keys put in data-word attributes, the keys createShownWindow is given,
// and keys made from a prefix (madeKeys); in page.html, its data-word,
// data-word-label, data-word-title and data-word-placeholder attributes.
function usedKeys() {
  const used = new Set();
  const made = madeKeys();
  for (const file of readdirSync(new URL("js/", web)).filter((name) => name.endsWith(".js"))) {
    const source = read(`js/${file}`);
    for (const [, key] of source.matchAll(/\bword\(\s*["']([\w.]+)["']/g)) {
      used.add(key);
    }
    for (const [, first, second] of source.matchAll(/\bword\([^()]*?\?\s*["']([\w.]+)["']\s*:\s*["']([\w.]+)["']/g)) {
      used.add(first).add(second);
    }
    for (const [, key] of source.matchAll(/\.dataset\.word(?:Label|Title|Placeholder)? = ["']([\w.]+)["']/g)) {
      used.add(key);
    }
    for (const [, wordKey, countKey] of source.matchAll(/\bcreateShownWindow\([^,()]+,\s*"([\w.]+)",\s*"([\w.]+)"\)/g)) {
      used.add(wordKey).add(countKey);
    }
    for (const [, prefix] of source.matchAll(/(?:\bword\(|\.dataset\.word = )`([\w.]+)\.\$\{/g)) {
      assert.ok(prefix in made, `${file}: keys made from ${prefix}`);
      for (const ending of made[prefix]) {
        used.add(`${prefix}.${ending}`);
      }
    }
  }
  for (const [, key] of read("page.html").matchAll(/data-word(?:-label|-title|-placeholder)?="([\w.]+)"/g)) {
    used.add(key);
  }
  return used;
}

test("every key the page uses is a page word of en.po, and every page word is used", () => {
  const used = usedKeys();
  const missing = [...used].filter((key) => !Object.hasOwn(tables.en, key)).sort();
  const unused = keysOf("en").filter((key) => !used.has(key));
  assert.deepEqual({ missing, unused }, { missing: [], unused: [] });
});

// Catalog snippets and what both readers read of them: [key, msgid,
// msgstr] an entry, the texts with their escapes read; null where the
// snippet is malformed.
const snippets = [
  ["one entry", 'msgctxt "a"\nmsgid "x"\nmsgstr "y"\n', [["a", "x", "y"]]],
  ["the header passed over", 'msgid ""\nmsgstr ""\n"Language: de\\n"\n\nmsgctxt "a"\nmsgid "x"\nmsgstr "y"\n', [["a", "x", "y"]]],
  [
    "escaped quotes, backslashes, tabs and line ends",
    'msgctxt "a"\nmsgid "say \\"hi\\" \\\\ at\\tonce\\n"\nmsgstr "sag \\"hallo\\"\\n"\n',
    [["a", 'say "hi" \\ at\tonce\n', 'sag "hallo"\n']],
  ],
  ["an empty msgstr", 'msgctxt "a"\nmsgid "x"\nmsgstr ""\n', [["a", "x", ""]]],
  [
    "continuation lines",
    'msgctxt "a"\nmsgid ""\n"one\\n"\n"two"\nmsgstr ""\n"eins\\n"\n"zwei"\n',
    [["a", "one\ntwo", "eins\nzwei"]],
  ],
  [
    "comments between entries, with and without a blank line",
    '#. first\nmsgctxt "a"\nmsgid "x"\nmsgstr "y"\n#. second\nmsgctxt "b"\nmsgid "v"\nmsgstr "w"\n\n# third\n\nmsgctxt "c"\nmsgid "s"\nmsgstr "t"\n',
    [
      ["a", "x", "y"],
      ["b", "v", "w"],
      ["c", "s", "t"],
    ],
  ],
  ["CR LF line ends", 'msgctxt "a"\r\nmsgid ""\r\n"x"\r\nmsgstr "y"\r\n\r\nmsgctxt "b"\r\nmsgid "v"\r\nmsgstr "w"\r\n', [["a", "x", "y"], ["b", "v", "w"]]],
  ["a line that is no entry's", 'msgctxt "a"\nmsgid x\nmsgstr "y"\n', null],
  ["a key twice", 'msgctxt "a"\nmsgid "x"\nmsgstr "y"\n\nmsgctxt "a"\nmsgid "v"\nmsgstr "w"\n', null],
  ["an entry without msgctxt", 'msgid "x"\nmsgstr "y"\n', null],
  ["a continuation line before any entry", '"x"\n', null],
];

const cmake = process.env.TREESHELL_CMAKE || "cmake";
const reader = fileURLToPath(new URL("po_reader.cmake", catalogs));
const dumper = fileURLToPath(new URL("tests/po_dump.cmake", web));
const scratch = mkdtempSync(join(tmpdir(), "treeshell-po-"));
after(() => rmSync(scratch, { recursive: true, force: true }));

// The text `text` as a PO body writes it: the four escapes.
const escaped = (text) => text.replace(/[\\"\t\n]/g, (letter) => ({ "\\": "\\\\", '"': '\\"', "\t": "\\t", "\n": "\\n" })[letter]);

// What po_reader.cmake reads of the catalog `text`: {errors, entries}, the
// entries' bodies as written.
function nativeRead(text, name) {
  const catalog = join(scratch, name);
  const out = join(scratch, `${name}.read`);
  writeFileSync(catalog, text);
  execFileSync(cmake, [`-DREADER=${reader}`, `-DCATALOG=${catalog}`, `-DOUT=${out}`, "-P", dumper]);
  const errors = [];
  const entries = [];
  for (const line of readFileSync(out, "utf8").split("\n").filter((kept) => kept !== "")) {
    const [kind, ...fields] = line.split("\t");
    (kind === "error" ? errors : entries).push(fields);
  }
  return { errors, entries };
}

test("the page's reader reads catalog snippets as the native reader does", () => {
  for (const [name, text, expected] of snippets) {
    const native = nativeRead(text, "snippet.po");
    if (expected === null) {
      assert.throws(() => readPo(text, "snippet.po"), /snippet\.po:\d+: /, name);
      assert.notDeepEqual(native.errors, [], name);
      continue;
    }
    const entries = readPo(text, "snippet.po").map(({ key, id, str }) => [key, id, str]);
    assert.deepEqual(entries, expected, name);
    assert.deepEqual(native, { errors: [], entries: expected.map((fields) => fields.map(escaped)) }, name);
  }
});

test("the page's reader reads every catalog as the native reader does", () => {
  for (const name of catalogNames) {
    const text = catalogText(name);
    const entries = readPo(text, name).map(({ key, id, str }) => [key, escaped(id), escaped(str)]);
    assert.deepEqual(nativeRead(text, name), { errors: [], entries }, name);
  }
});

test("the page words of a catalog are its page.* entries, an empty msgstr the msgid", () => {
  const text = 'msgctxt "page.a.b"\nmsgid "x"\nmsgstr "y"\n\nmsgctxt "help.c"\nmsgid "v"\nmsgstr "w"\n\nmsgctxt "page.d"\nmsgid "s"\nmsgstr ""\n';
  const words = pageWords(text, "snippet.po");
  assert.equal(PAGE_PREFIX, "page.");
  assert.deepEqual({ ...words }, { "a.b": "y", d: "s" });
  assert.ok(Object.isFrozen(words));
});
