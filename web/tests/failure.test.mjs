// treeshell.html when the interpreter's module is pushed to its limits or
// fails: a long chain in a link, a failure inside the module in the middle
// of a session and during start-up, its memory ceiling, and lines that
// would read a terminal.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { commandEnd, counts, enter, linkTo, openPage, stepTexts, textOf, useBrowser } from "./support.mjs";

useBrowser();

// `count` different names of eight lower-case letters, the same on every
// run (xorshift32 from a fixed seed), in no order.
function randomNames(count) {
  let state = 20260101;
  const names = new Set();
  while (names.size < count) {
    let name = "";
    for (let letter = 0; letter < 8; ++letter) {
      state ^= state << 13;
      state ^= state >>> 17;
      state ^= state << 5;
      name += String.fromCharCode(97 + ((state >>> 0) % 26));
    }
    names.add(name);
  }
  return [...names];
}

// The transcript's entries: each line and its error line, if any.
const entries = (page) =>
  page.$$eval("::-p-aria(transcript) .entry", (items) =>
    items.map((item) => [item.dataset.command, item.querySelector(".error")?.textContent ?? ""]),
  );
const lastEntry = async (page) => (await entries(page)).at(-1);
// Enters `line` and waits for its entry in the transcript: on a large tree
// the page says it is working and runs the line a frame later.
async function enterAndWait(page, line) {
  const before = (await entries(page)).length;
  await enter(page, line);
  await page.waitForFunction((count) => document.querySelectorAll("#transcript .entry").length > count, {}, before);
}
const errorLine = (page) => page.$eval("[role=alert]", (alert) => alert.textContent);
const linkReport = (page) => page.$eval("#link-report", (report) => (report.hidden ? "" : report.textContent));
const script = (page) => page.evaluate(() => new TextDecoder().decode(window.treeshellPage.script()));

// Makes the module's next call of `name` throw a WebAssembly.RuntimeError
// (as a trap does), once.
const failNext = (page, name) =>
  page.evaluate((name) => {
    const module = window.treeshellPage.module;
    const original = module[name];
    module[name] = () => {
      module[name] = original;
      throw new WebAssembly.RuntimeError("unreachable");
    };
  }, name);

const failedOnLine = (what) =>
  `The interpreter failed on this line (${what}); it was restarted and the session up to here replayed.\n`;
const failedInReplay = (what) =>
  `The interpreter failed while the session was replayed (${what}); ` +
  "it was restarted, and the step shown is the last one it replayed.\n";

describe("treeshell.html: the module's limits and failures", { concurrency: true }, () => {
  test("a link of 40,000 names in a chain runs to its end", async (t) => {
    const names = randomNames(40000);
    const sorted = [...names].sort();
    const lines = [
      `append ${names.join(" ")}`,
      "sortToRight",
      "card",
      "sortToLeft",
      `removePartTree ${sorted.at(-1)}`,
      "card",
      "undo",
      "sortToRight",
      `isIn ${sorted.at(-1)}`,
      "card",
    ];
    const link = linkTo(Buffer.from(lines.map((line) => `${line}\n`).join("")));
    const page = await openPage(t, { url: link, readyTimeout: 60000, ownProcess: true });
    assert.equal(await linkReport(page), "", "every line ran");
    const transcript = await entries(page);
    assert.deepEqual(
      transcript.map(([line, error]) => [line.split(" ")[0], error]),
      lines.map((line) => [line.split(" ")[0], ""]),
    );
    const printed = await page.$$eval("::-p-aria(transcript) .entry", (items) =>
      items.filter((item) => /^(card|isIn)/.test(item.dataset.command)).map((item) => item.textContent),
    );
    assert.deepEqual(printed, ["40000\n", "0\n", "1\n", "40000\n"], "what card and isIn printed on the way");
    await commandEnd(page);
    assert.deepEqual(await counts(page), { card: 40000, memcount: 80000 });
    assert.match(
      await textOf(page, "drawing"),
      /^\(the drawing of 40000 names, depth 40000, would be \d{10} bytes: not shown; "output" draws it\)\n$/,
      "the drawing pane gives the size of a drawing too large to show",
    );
  });

  test("a failure inside the module keeps the session, the line only in the transcript", async (t) => {
    const page = await openPage(t);
    await enter(page, "append b a c");
    await enter(page, "append d");
    await failNext(page, "_treeshell_run");
    await enter(page, "removeTree b");
    assert.equal(await errorLine(page), failedOnLine("RuntimeError: unreachable"));
    assert.deepEqual(await lastEntry(page), ["removeTree b", failedOnLine("RuntimeError: unreachable")]);
    assert.deepEqual(await stepTexts(page), ["start: the empty tree", "append b a c", "append d"]);
    await commandEnd(page);
    assert.deepEqual(await counts(page), { card: 4, memcount: 8 });
    assert.equal(await script(page), "append b a c\nappend d\n", "the link leaves out the line the module failed on");

    // The new module holds the session: its tree, and its undo history.
    await enter(page, "removeTree a");
    assert.deepEqual(await stepTexts(page), ["start: the empty tree", "append b a c", "append d", "removeTree a"]);
    await commandEnd(page);
    assert.deepEqual(await counts(page), { card: 3, memcount: 6 });
    assert.equal(await errorLine(page), "");
    await enter(page, "undo");
    await enter(page, "undo");
    await commandEnd(page);
    assert.deepEqual(await counts(page), { card: 3, memcount: 6 }, "undo goes back past the replayed step");
    assert.equal(await script(page), "append b a c\nappend d\nremoveTree a\nundo\nundo\n");
  });

  test("a failure while the session is replayed for a step shown again", async (t) => {
    const page = await openPage(t);
    await enter(page, "append b a c");
    await enter(page, "append d");
    await enter(page, "append e");
    // Back to "append d": the replay's first lines fail (going back runs
    // them many a call), then forward (one line).
    await page.locator('::-p-aria([name="append d"][role="button"])').click();
    await failNext(page, "_treeshell_run_lines");
    await page.locator("::-p-aria(Back to this step)").click();
    assert.equal(await errorLine(page), failedInReplay("RuntimeError: unreachable"));
    await commandEnd(page);
    assert.deepEqual(await counts(page), { card: 4, memcount: 8 });
    await failNext(page, "_treeshell_run");
    await page.locator('::-p-aria([name="Forward"][role="button"])').click();
    assert.equal(await errorLine(page), failedInReplay("RuntimeError: unreachable"));
    await commandEnd(page);
    assert.deepEqual(await counts(page), { card: 5, memcount: 10 }, "the replay on a new module reached the step");
    assert.deepEqual(await stepTexts(page), ["start: the empty tree", "append b a c", "append d", "append e"]);
    await enter(page, "card");
    assert.deepEqual(await lastEntry(page), ["card", ""]);
    assert.ok((await textOf(page, "transcript")).endsWith("5\n"), "card of the step reached");
  });

  test("a failure during start-up still leaves the page ready", async (t) => {
    // The first module's first layout fails: the one that start-up asks
    // for to show the link's last step.
    const page = await openPage(t, {
      url: linkTo(Buffer.from("append b a c\ncard\n")),
      beforeLoad: () => {
        let made = null;
        Object.defineProperty(window, "createTreeshell", {
          configurable: true,
          get: () => made,
          set(factory) {
            let first = true;
            made = (config) => {
              const module = factory(config);
              if (first) {
                first = false;
                const layout = config._treeshell_layout_columns;
                config._treeshell_layout_columns = () => {
                  config._treeshell_layout_columns = layout;
                  throw new WebAssembly.RuntimeError("unreachable");
                };
              }
              return module;
            };
          },
        });
      },
    });
    assert.equal(await errorLine(page), failedInReplay("RuntimeError: unreachable"));
    assert.deepEqual(await stepTexts(page), ["start: the empty tree", "append b a c"]);
    await commandEnd(page);
    assert.deepEqual(await counts(page), { card: 3, memcount: 6 });
    await enter(page, "append d");
    await commandEnd(page);
    assert.deepEqual(await counts(page), { card: 4, memcount: 8 });
  });

  test("past the memory ceiling a line fails with out of memory and the page goes on", async (t) => {
    // The drawing of a chain of 20,000 names is 1.6 GB, past the module's
    // 1 GiB: "output" cannot keep it.
    const chain = Array.from({ length: 20000 }, (_, at) => `n${String(at).padStart(5, "0")}`);
    const link = linkTo(Buffer.from(`append ${chain.join(" ")}\noutput\ncard\n`));
    const page = await openPage(t, { url: link, readyTimeout: 60000, ownProcess: true });
    assert.equal(await linkReport(page), "1 line of this link failed: line 2");
    const outOfMemory = "treeshell: out of memory\n";
    assert.deepEqual((await entries(page)).slice(1), [["output", outOfMemory], ["card", ""]]);
    await commandEnd(page);
    assert.deepEqual(await counts(page), { card: 20000, memcount: 40000 });
    await enterAndWait(page, "output");
    assert.equal(await errorLine(page), outOfMemory);
    await enterAndWait(page, `removeTree ${chain[0]}`);
    await commandEnd(page);
    assert.deepEqual(await counts(page), { card: 19999, memcount: 39998 });

    // A block that operator new cannot have ends the call; the next line
    // runs on a new module that holds the session.
    const refused = await page.evaluate(() => {
      try {
        window.treeshellPage.module._treeshell_buffer(2 ** 30);
        return "nothing";
      } catch (failure) {
        return `${failure.name}: ${failure.what}`;
      }
    });
    assert.equal(refused, "ModuleFailure: treeshell: out of memory");
    await enterAndWait(page, "card");
    assert.deepEqual(await lastEntry(page), ["card", ""]);
    assert.equal(
      await page.$eval("#notice", (notice) => notice.textContent),
      "The interpreter had failed (treeshell: out of memory); it was restarted and the session up to here replayed before this line.",
    );
    await commandEnd(page);
    assert.deepEqual(await counts(page), { card: 19999, memcount: 39998 });
  });

  test("a line of a link reads no terminal: load of a device fails at once", async (t) => {
    const dialogs = [];
    const lines = ["load /dev/tty", "load /dev/stdin", "load /dev/urandom", 'load "/dev/tty"', "load /dev/stdin more", "card"];
    const page = await openPage(t, {
      url: linkTo(Buffer.from(lines.map((line) => `${line}\n`).join(""))),
      onPage: (tab) =>
        tab.on("dialog", (dialog) => {
          dialogs.push(dialog.message());
          return dialog.dismiss();
        }),
    });
    const readyAt = await page.evaluate(() => Number(document.body.dataset.readyAt));
    assert.ok(readyAt < 5000, `the page was ready at once (${readyAt} ms)`);
    assert.deepEqual(dialogs, [], "no dialog asked for input");
    assert.equal(await linkReport(page), "5 lines of this link failed: line 1, line 2, line 3, line 4, line 5");
    const shown = await entries(page);
    assert.deepEqual(shown.map(([line]) => line), lines);
    for (const [line, error] of shown.slice(0, 4)) {
      assert.match(error, /^treeshell: .*a page replays no load of a file/, line);
    }
    assert.match(shown[4][1], /^treeshell: wrong number of words: 'load'/);
    assert.deepEqual(shown[5], ["card", ""]);
  });
});
