// treeshell.html on a chain: a link of many one-name lines in ascending
// order, each line's search as long as the tree, opens in a few seconds
// with memory in proportion to the session (the steps of a replayed line
// are told again when shown, a long search's middle counted), and a
// line typed at its end keeps a bounded number of steps.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { counts, linkTo, openPage, submitLine, textOf, useBrowser } from "./support.mjs";

useBrowser();

const LINES = 10000;
// "n00000" ... "n09999": ascending, a chain along the right links.
const names = Array.from({ length: LINES }, (_, at) => `n${String(at).padStart(5, "0")}`);
const script = new TextEncoder().encode(names.map((name) => `append ${name}\n`).join(""));

const press = (page, name) => page.$eval(`::-p-aria([name="${name}"][role="button"])`, (button) => button.click());
const captionsListed = (page) => page.$eval("#captions", (list) => [...list.children].map((item) => item.textContent));
// The script's heap after a collection, in MiB.
async function heapMiB(page) {
  const cdp = await page.createCDPSession();
  await cdp.send("HeapProfiler.collectGarbage");
  return (await page.metrics()).JSHeapUsedSize / 2 ** 20;
}

describe("treeshell.html: a chain of 10,000 one-name lines", () => {
  test("opens from a link within 10 s and 300 MiB, its steps told when shown", async (t) => {
    const page = await openPage(t, { url: linkTo(script), readyTimeout: 10000, ownProcess: true });
    assert.equal((await counts(page)).card, LINES);
    const heap = await heapMiB(page);
    assert.ok(heap < 300, `script heap ${heap.toFixed(1)} MiB`);
    // The last line's steps, told again: its search down the chain, the
    // first and last 50 names compared, the 9,899 between counted.
    const last = await captionsListed(page);
    assert.equal(last.length, 102);
    assert.equal(last[0], "n09999 > n00000: right");
    assert.equal(last[50], "n09999: 9899 more compared on the way down, not shown one by one");
    assert.equal(last[101], "n09999 becomes the right child of n09998");
    // Going back a step, then to the command before: its steps too.
    await press(page, "step back");
    assert.equal(await textOf(page, "caption"), last[100]);
    for (let at = 0; at < 101; ++at) {
      await press(page, "step back");
    }
    const before = await captionsListed(page);
    assert.equal(before.at(-1), "n09998 becomes the right child of n09997");
    assert.equal(await textOf(page, "caption"), before.at(-1));
  });

  test("a line typed at its end is told at once, its steps bounded", async (t) => {
    // With reduced motion each command shows its end at once.
    const page = await openPage(t, { url: linkTo(script), readyTimeout: 10000, ownProcess: true, reducedMotion: true });
    const before = await heapMiB(page);
    // Each append waits for the lines before it: the names count them.
    for (const [at, name] of ["zz1", "zz2", "zz3"].entries()) {
      await submitLine(page, `isIn ${name}`);
      if (at === 0) {
        // The line under the picture lists the search's ends, the middle counted.
        const said = await page.waitForFunction(() => document.querySelector("#search").textContent, { polling: 50 });
        const text = String(await said.jsonValue());
        assert.ok(text.startsWith("isIn zz1 printed 0; compared n00000, n00001, "), text);
        assert.ok(text.includes(", n00049, … 9900 more …, n09950, "), text);
        assert.ok(text.endsWith(", n09999; not found: its place would be the empty right child of n09999"), text);
      }
      await submitLine(page, `append ${name}`);
      await page.waitForFunction((card) => document.querySelector("#card")?.textContent === String(card), { polling: 50 }, LINES + at + 1);
    }
    await page.waitForFunction(() => document.querySelector("#caption")?.textContent.includes("zz3 becomes"), { polling: 50 });
    const listed = await captionsListed(page);
    assert.equal(listed.length, 102);
    assert.match(listed[50], /^zz3: 9902 more compared/);
    const after = await heapMiB(page);
    assert.ok(after - before < 20, `six lines on the chain took ${(after - before).toFixed(1)} MiB`);
  });
});
