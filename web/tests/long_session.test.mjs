// treeshell.html in a long session: what the page keeps and lays out grows
// with the session's length, not with its square; the transcript and the
// list of steps show their newest items with a button for the earlier
// ones; a drawing too large for the transcript is drawn when asked for;
// and any step, however far back, shows its own tree.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { describe, test } from "node:test";

import { allowDownloads, commandEnd, enter, linkTo, openPage, textOf, useBrowser } from "./support.mjs";

useBrowser();

const encoder = new TextEncoder();
// The drawing of a tree of the one name `name`.
const oneName = (name) => `|--${name}\n    |--NULL\n    |--NULL\n`;
// `count` lines that append a name and remove it again, in turn: the tree
// stays small however long the session is.
const appendsAndRemovals = (count) =>
  Array.from({ length: count }, (_, at) => (at % 2 === 0 ? `append n${at >> 1}` : `removeTree n${at >> 1}`)).join("\n");

// What a session of `count` such lines costs once opened from a link: the
// time to open it, the script's heap after a collection, and the elements
// of the page.
async function costOf(t, count) {
  const started = Date.now();
  const page = await openPage(t, { url: linkTo(encoder.encode(`${appendsAndRemovals(count)}\n`)) });
  const openMs = Date.now() - started;
  const cdp = await page.createCDPSession();
  await cdp.send("HeapProfiler.collectGarbage");
  const { JSHeapUsedSize } = await page.metrics();
  const elements = await page.$$eval("*", (all) => all.length);
  return { page, openMs, heap: JSHeapUsedSize, elements };
}

// One after the other: each case keeps the browser busy.
describe("treeshell.html: a long session", () => {
  test("twice the lines cost at most about twice as much, and the lists show their newest items", async (t) => {
    const short = await costOf(t, 1000);
    const long = await costOf(t, 2000);
    // Growth with the square of the session would give 4.
    assert.ok(long.heap / short.heap < 3, `script heap ${short.heap} -> ${long.heap}`);
    assert.ok(long.openMs / Math.max(short.openMs, 200) < 3.5, `opened in ${short.openMs} ms -> ${long.openMs} ms`);
    assert.ok(long.elements - short.elements < 300, `elements ${short.elements} -> ${long.elements}`);

    const { page } = long;
    const shownSteps = () => page.$$eval("::-p-aria(steps) li", (items) => items.length);
    const shownEntries = () => page.$$eval("::-p-aria(transcript) .entry", (entries) => entries.length);
    assert.ok((await shownSteps()) <= 500, `${await shownSteps()} steps shown`);
    assert.ok((await shownEntries()) <= 500, `${await shownEntries()} entries shown`);
    // The newest step is the current one, numbered as the 2001st item.
    assert.equal(await page.$eval("::-p-aria(steps)", (list) => list.start + list.children.length - 1), 2001);

    // The earlier steps come back, and the first line's step shows its tree.
    while (await page.$("::-p-aria([name='show earlier steps'][role='button'])")) {
      await page.locator("::-p-aria([name='show earlier steps'][role='button'])").click();
    }
    assert.equal(await shownSteps(), 2001);
    await page.locator('::-p-aria([name="append n0"][role="button"])').click();
    assert.equal(await textOf(page, "drawing"), oneName("n0"));
    const entriesBefore = await shownEntries();
    await page.locator("::-p-aria([name='show earlier lines'][role='button'])").click();
    assert.ok((await shownEntries()) > entriesBefore, "the earlier lines are back");
  });

  test("a step far back shows its own tree, brought back from the changes kept", async (t) => {
    // 600 lines of one name each, then the names of every step checked at
    // a few steps, against a tree appended in one line in another tab.
    const names = Array.from({ length: 600 }, (_, at) => `m${(at * 7919) % 600}`);
    const page = await openPage(t, { url: linkTo(encoder.encode(`${names.map((name) => `append ${name}`).join("\n")}\n`)) });
    for (const index of [1, 150, 599]) {
      const shown = await page.evaluate(async (at) => {
        const list = document.getElementById("steps");
        while (list.start > at + 1) {
          list.previousElementSibling.click();
        }
        list.children[at - list.start + 1].firstElementChild.click();
        return document.getElementById("drawing").textContent;
      }, index + 1);
      const other = await openPage(t, { url: linkTo(encoder.encode(`append ${names.slice(0, index + 1).join(" ")}\n`)) });
      assert.equal(shown, await textOf(other, "drawing"), `step ${index + 1}`);
    }
  });

  test("a long link's newest lines show their drawings, and its earlier ones draw theirs when asked", async (t) => {
    const page = await openPage(t, { url: linkTo(encoder.encode(`${appendsAndRemovals(300)}\n`)) });
    const foldButtons = "::-p-aria(transcript) ::-p-aria([name='show the drawing'][role='button'])";
    const entries = () => page.$$eval("::-p-aria(transcript) .entry", (all) => all.map((entry) => entry.textContent));
    const shown = await entries();
    assert.deepEqual(await page.$$(foldButtons), [], "the lines shown are drawn as they ran");
    assert.equal(shown.at(-1), "|--NULL\n");
    assert.equal(shown.at(-2), oneName("n149"));
    await page.locator("::-p-aria([name='show earlier lines'][role='button'])").click();
    const all = await entries();
    assert.equal(all.length, 300);
    // The first line's drawing, drawn from its step's tree.
    await page.locator(foldButtons).click();
    assert.equal((await entries())[0], oneName("n0"));
  });

  test("a drawing over 64 KiB is announced in the transcript and drawn when asked for", async (t) => {
    const page = await openPage(t);
    const names = Array.from({ length: 1500 }, (_, at) => `name${(at * 613) % 1500}`);
    // Put in as pasted, not typed key by key.
    await page.$eval("::-p-aria(command)", (command, line) => (command.value = line), `append ${names.join(" ")}`);
    await page.locator("::-p-aria(command)").click();
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => document.querySelector("#transcript .entry"));
    // Its output shows at the command's end.
    await commandEnd(page);
    const last = () => page.$eval("::-p-aria(transcript)", (log) => log.lastElementChild.textContent);
    assert.match(await last(), /^\(the drawing of 1500 names, depth \d+, would be \d+ bytes: not shown; "output" draws it\)\n/);
    await page.locator("::-p-aria([name='show the drawing'][role='button'])").click();
    const drawn = await last();
    await enter(page, "output");
    await page.waitForFunction(() => document.querySelectorAll("#transcript .entry").length === 2);
    const output = await last();
    assert.ok(output.length > 64 * 1024);
    assert.ok(drawn.endsWith(output), "the drawing shown is the one output writes");
  });
});

describe("treeshell.html: a replay's limit of work", () => {
  // A link whose lines take much work: 10,000 names, then 2,100 rebuilds
  // of them, with a limit of 20,000,000 names of work (the link's
  // "&work="; the page's own is larger). The replay asks after the 10,000
  // names and 1,999 rebuilds.
  const heavy = `append ${Array.from({ length: 10000 }, (_, at) => `n${(at * 7919) % 10000}`).join(" ")}\n${"sortToBalance\n".repeat(2100)}`;
  // Opens `page` again at the heavy link and waits until the replay asks.
  async function openHeavy(t) {
    const page = await openPage(t);
    await page.evaluate((url) => {
      window.location.href = url;
      window.location.reload();
    }, `${linkTo(encoder.encode(heavy))}&work=20000000`);
    await page.waitForFunction(() => document.querySelector("#replay-status button"), { timeout: 60000 });
    assert.match(await page.$eval("#replay-status", (status) => status.textContent), /has run 2000 of its 2101 lines/);
    assert.equal(await page.$eval("body", (body) => body.dataset.ready), undefined, "not ready while it asks");
    return page;
  }
  const linesOf = (script) => script.split("\n").filter(Boolean).length;

  test("a replay past its limit of work goes on when asked", async (t) => {
    const page = await openHeavy(t);
    await page.locator("::-p-aria([name='go on'][role='button'])").click();
    await page.waitForFunction(() => document.body.dataset.ready === "true", { timeout: 60000 });
    assert.equal(linesOf(await page.evaluate(() => new TextDecoder().decode(window.treeshellPage.script()))), 2101);
    assert.equal(await page.$eval("#replay-status", (status) => status.hidden), true);
  });

  test("a replay stopped past its limit keeps the lines run and offers the others as a script", async (t) => {
    const dir = mkdtempSync(join(tmpdir(), "treeshell-rest-"));
    t.after(() => rmSync(dir, { recursive: true, force: true }));
    const nextDownload = await allowDownloads(dir);
    const page = await openHeavy(t);
    await page.locator("::-p-aria([name='stop here'][role='button'])").click();
    await page.waitForFunction(() => document.body.dataset.ready === "true", { timeout: 60000 });
    assert.equal(linesOf(await page.evaluate(() => new TextDecoder().decode(window.treeshellPage.script()))), 2000);
    const downloaded = nextDownload();
    await page.locator("::-p-aria([name='download the lines not run'][role='button'])").click();
    assert.equal((await downloaded).toString(), "sortToBalance\n".repeat(101));
  });
});
