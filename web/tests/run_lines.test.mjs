// A script's lines run many at a time (shell.js's runLines, bindings/lines.cpp's
// treeshell_run_lines) against the same lines run one at a time (run() and
// the functions about the last line), and where runLines stops. Called on
// a shell made in the page from js/shell.js and the modules it imports, as
// the page makes its own.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { shellScript } from "./page_shell.mjs";
import { openPage, useBrowser } from "./support.mjs";

useBrowser();

const shellSource = await shellScript("testShell");

// A new page with a shell of its own (window.testShell) on a module of its
// own, made by js/shell.js's createShell.
async function pageWithShell(t) {
  const page = await openPage(t);
  await page.evaluate(shellSource);
  return page;
}

// `text` with each <HH> as that byte, as the bytes of a script.
const bytesOf = (text) => [...Buffer.from(text.replace(/<([0-9A-F]{2})>/g, (_, hex) => String.fromCharCode(parseInt(hex, 16))), "latin1")];

// The page's way through a saved session, in the page: on a new session
// (quiet as -q when `quiet`), each line of `script` run either one at a
// time ("one", as run(), output(), error(), changed(), recorded(),
// search() after it, a "load FILE" not run) or by runLines ("held": the
// lines scriptLines gave; "split": splitScript's; "set": copies of the
// lines, which runLines puts in), going on from the line after each
// record's last as the page does, up to "quit". Returns the records (their
// line and recorded line as arrays), the tree after, and how many times
// runLines called into the module.
function replay(page, script, way, { quiet = false, options = {} } = {}) {
  return page.evaluate(
    (script, way, quiet, options) => {
      const shell = window.testShell;
      const module = shell.module;
      const runLines = module._treeshell_run_lines;
      let calls = 0;
      module._treeshell_run_lines = (...args) => {
        ++calls;
        return runLines(...args);
      };
      shell.reset(quiet);
      const bytes = new Uint8Array(script);
      const split = shell.scriptLines(bytes);
      const lines = way === "set" ? split.map((line) => line.slice()) : way === "split" ? shell.splitScript(bytes) : split;
      const records = [];
      if (way === "one") {
        for (const [at, line] of lines.entries()) {
          if (shell.loadFile(line) !== null) {
            records.push({ at, line, result: 3, changed: false, output: "", error: "", recorded: line, search: null });
            continue;
          }
          const result = shell.run(line);
          records.push({ at, line, result, changed: shell.changed(), output: shell.output(), error: shell.error(), recorded: shell.recorded(), search: shell.search() });
          if (result === 1) {
            break;
          }
        }
      } else {
        const count = way === "split" ? lines.count : lines.length;
        for (let from = 0; from < count; ) {
          const part = shell.runLines(lines, { from, ...options });
          records.push(...part);
          if (part.at(-1).result === 1) {
            break;
          }
          from = part.at(-1).at + 1;
        }
      }
      module._treeshell_run_lines = runLines;
      const tree = shell.tree();
      return {
        records: records.map(({ at, line, result, changed, output, error, search, recorded }) => ({
          at,
          line: [...line],
          result,
          changed,
          output,
          error,
          search,
          recorded: [...recorded],
        })),
        tree: { preorder: [...tree.preorder], card: tree.card, memcount: tree.memcount },
        calls,
      };
    },
    script,
    way,
    quiet,
    options,
  );
}

// Lines of every kind the page replays: appends and removals with and
// without notes, queries that search and that do not, a comment, blank
// lines, lines that fail to split, name no command or have the wrong
// words, a name that is not UTF-8 and one quoted in hex, a CR LF line end,
// explain, a rebuild and undo, a written file, a load, and the lines after
// quit.
const variedScript = bytesOf(
  [
    "# a comment",
    "append Mila Theo lina",
    "   ",
    "append mila Ida",
    "isIn theo",
    "ord Lina",
    "ord nobody",
    "card",
    "output",
    "removeTree Theo",
    "removePartTree zz",
    "",
    "bogus x",
    'append "open',
    "isIn",
    "append Jos<E9>",
    'append "Zo\\xC3\\xAB"',
    "append Crlf\r",
    "sortToBalance",
    "undo",
    "explain on",
    "append Anna",
    "explain off",
    "save tree.txt",
    "load names.txt",
    "memcount",
    "help card",
    "quit",
    "append after",
  ].join("\n"),
);

describe("treeshell.html: a script's lines run many at a time", { concurrency: true }, () => {
  test("each line's record is what the line run alone gives, whether the lines are held or put in", async (t) => {
    const page = await pageWithShell(t);
    for (const quiet of [false, true]) {
      const one = await replay(page, variedScript, "one", { quiet });
      assert.equal(one.records.at(-1).result, 1, "the replay ends at quit");
      assert.ok(one.records.some((record) => record.result === 3) && one.records.some((record) => record.result === 2));
      assert.ok(one.records.some((record) => record.search !== null) && one.records.some((record) => record.changed));
      for (const way of ["held", "split", "set"]) {
        assert.deepEqual(await replay(page, variedScript, way, { quiet }), { ...one, calls: 2 }, `${way}, quiet ${quiet}`);
      }
    }
  });

  test("a long script runs in several calls, each line's record as alone", async (t) => {
    const page = await pageWithShell(t);
    // More lines than one call runs (16384), and lines whose drawings add up
    // to more text than one call keeps (1 MiB).
    const longScript = Array.from({ length: 17000 }, (_, at) => (at % 3 === 2 ? `removeTree n${at % 7}` : `append n${at % 7}`));
    const growing = Array.from({ length: 400 }, (_, at) => `append n${String((at * 7919) % 400).padStart(3, "0")}`);
    for (const [what, lines, calls] of [
      ["17000 lines", longScript, 2],
      ["400 drawings", growing, 4],
    ]) {
      const script = bytesOf(lines.join("\n"));
      const one = await replay(page, script, "one");
      const many = await replay(page, script, "held");
      assert.ok(many.calls >= calls, `${what}: ${many.calls} calls`);
      assert.deepEqual({ ...many, calls: 0 }, one, what);
    }
  });

  // Each case: the script, runLines's options, the lines it runs (their
  // indexes), the result of the last, and the card after.
  const stops = [
    ["append a", {}, [0, 1, 2, 3, 4], 0, 2],
    ["append a", { stopAfterChange: true }, [0], 0, 1],
    ["isIn a", { stopAfterQuery: true }, [0, 1], 0, 1],
    ["a blank line", { from: 2, stopAfterQuery: true }, [2], 0, 0],
    ["bogus", { stopAfterFailure: true }, [0, 1, 2, 3], 2, 1],
    ["from and to", { from: 1, to: 3 }, [1, 2], 0, 0],
    ["to past the end", { from: 3, to: 10 }, [3, 4], 0, 1],
  ];
  const stopScript = "append a\nisIn a\n\nbogus\nappend b";
  for (const [what, options, ats, last, card] of stops) {
    test(`runLines stops where asked: ${what} ${JSON.stringify(options)}`, async (t) => {
      const page = await pageWithShell(t);
      const ran = await page.evaluate(
        (script, options) => {
          const shell = window.testShell;
          shell.reset();
          const records = shell.runLines(shell.scriptLines(new TextEncoder().encode(script)), options);
          return { ats: records.map((record) => record.at), last: records.at(-1).result, card: shell.tree().card };
        },
        stopScript,
        options,
      );
      assert.deepEqual(ran, { ats, last, card });
    });
  }

  test("runLines stops after quit and at a load, which it leaves to the page", async (t) => {
    const page = await pageWithShell(t);
    const ran = await page.evaluate(() => {
      const shell = window.testShell;
      const run = (script) => {
        const records = shell.runLines(shell.scriptLines(new TextEncoder().encode(script)));
        return { ats: records.map((record) => record.at), results: records.map((record) => record.result), card: shell.tree().card };
      };
      shell.reset();
      const quit = run("append a\nquit\nappend b");
      shell.reset();
      const lines = shell.scriptLines(new TextEncoder().encode('append a\n "load" names.txt\nappend b'));
      const beforeLoad = shell.runLines(lines).map((record) => [record.at, record.result, record.output]);
      const cardAtLoad = shell.tree().card;
      const afterLoad = shell.runLines(lines, { from: 2 }).map((record) => [record.at, record.result]);
      return { quit, beforeLoad, cardAtLoad, afterLoad, card: shell.tree().card };
    });
    assert.deepEqual(ran, {
      quit: { ats: [0, 1], results: [0, 1], card: 1 },
      beforeLoad: [
        [0, 0, "|--a\n    |--NULL\n    |--NULL\n"],
        [1, 3, ""],
      ],
      cardAtLoad: 1,
      afterLoad: [[2, 0]],
      card: 2,
    });
  });

  test("quiet lines draw nothing and write no notes; the session draws again after them", async (t) => {
    const page = await pageWithShell(t);
    const ran = await page.evaluate(() => {
      const shell = window.testShell;
      shell.reset();
      const records = shell.runLines(shell.scriptLines(new TextEncoder().encode("append b a\nappend a\ncard")), { quiet: true });
      const after = shell.run(new TextEncoder().encode("append A"));
      return { outputs: records.map((record) => record.output), after, output: shell.output() };
    });
    assert.deepEqual(ran, {
      outputs: ["", "", "2\n"],
      after: 0,
      output: "note: 'A' is already in the tree as 'a'\n|--b\n    |--a\n        |--NULL\n        |--NULL\n    |--NULL\n",
    });
  });

  // A call's records are read in place in the module's memory: a read
  // after the memory grew (its old views left empty) must see the same
  // results, and a read after the next call, whose table is another's,
  // must fail rather than give that call's results.
  test("a call's records read the same after the memory grew and fail after the next call", async (t) => {
    const page = await pageWithShell(t);
    const ran = await page.evaluate(() => {
      const shell = window.testShell;
      shell.reset();
      const lines = shell.splitScript(new TextEncoder().encode("append b a\nisIn a\nbogus x\nload names.txt"));
      const records = shell.runLines(lines);
      const read = () =>
        Array.from({ length: records.length }, (_, n) => [
          records.result(n),
          records.changed(n),
          records.output(n),
          records.error(n),
          records.search(n)?.path ?? null,
        ]);
      const before = read();
      const size = shell.module.HEAPU8.length;
      shell.module._malloc(64 << 20);
      const grown = shell.module.HEAPU8.length > size;
      const after = read();
      const record = records.at(1);
      shell.runLines(lines, { from: 1, to: 2 });
      let stale = "read";
      try {
        records.output(0);
      } catch (error) {
        stale = error.message;
      }
      return { before, grown, after, kept: [record.result, record.output, record.search.length], stale };
    });
    assert.deepEqual(ran.before, [
      [0, true, "|--b\n    |--a\n        |--NULL\n        |--NULL\n    |--NULL\n", "", null],
      [0, false, "1\n", "", ["b", "a"]],
      [2, false, "", ran.before[2][3], null],
      [3, false, "", "", null],
    ]);
    assert.match(ran.before[2][3], /^treeshell: .*'bogus'.*\n$/);
    assert.equal(ran.grown, true, "the module's memory grew");
    assert.deepEqual(ran.after, ran.before);
    assert.deepEqual(ran.kept, [0, "1\n", 2], "a record taken out keeps its results");
    assert.match(ran.stale, /after the next call/);
  });

  test("after runLines the functions about the last line tell of the last line it ran", async (t) => {
    const page = await pageWithShell(t);
    const ran = await page.evaluate(() => {
      const shell = window.testShell;
      shell.reset(true);
      const lines = shell.scriptLines(new TextEncoder().encode("append b a c\nisIn c\nappend d\nload x"));
      shell.runLines(lines, { to: 2 });
      const query = { changed: shell.changed(), output: shell.output(), search: shell.search() };
      shell.runLines(lines, { from: 2 });
      const change = { changed: shell.changed(), output: shell.output(), search: shell.search(), recorded: new TextDecoder().decode(shell.recorded()) };
      return { query, change };
    });
    assert.deepEqual(ran, {
      query: { changed: false, output: "1\n", search: { command: "isIn", name: "c", path: ["b", "c"], length: 2, found: true, side: null } },
      change: { changed: true, output: "", search: null, recorded: "append d" },
    });
  });
});
