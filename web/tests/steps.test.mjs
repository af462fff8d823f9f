// treeshell.html's steps: each line that ran is one, shown again when
// chosen, gone back to, started over by quit, and moved to from the last
// one by an animation.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { describe, test } from "node:test";

import {
  allowDownloads,
  boxY,
  commandEnd,
  counts,
  drawingOf,
  enter,
  openPage,
  pictureNodes,
  stepTexts,
  submitAndProbe,
  textOf,
  useBrowser,
} from "./support.mjs";

useBrowser();

// The cases run side by side, each in its own tab of the one browser.
describe("treeshell.html: steps", { concurrency: true }, () => {
  test("a step shows its tree, the page goes back to it and forward again", async (t) => {
    const page = await openPage(t);
    await enter(page, "append b");
    await enter(page, "append a");
    await enter(page, "append c");
    await page.locator('::-p-aria([name="append b"][role="button"])').click();
    assert.equal(await textOf(page, "drawing"), drawingOf.b);
    await commandEnd(page);
    assert.deepEqual(await counts(page), { card: 1, memcount: 2 });

    const all = ["start: the empty tree", "append b", "append a", "append c"];
    const ahead = () => page.$$eval("::-p-aria(steps) li", (items) => items.map((item) => item.classList.contains("ahead")));
    await page.locator("::-p-aria(Back to this step)").click();
    assert.deepEqual(await stepTexts(page), all, "the later steps are kept");
    assert.deepEqual(await ahead(), [false, false, true, true]);
    await enter(page, "card");
    assert.ok((await textOf(page, "transcript")).endsWith("1\n"), "the interpreter's tree is the step's");
    await commandEnd(page);
    assert.deepEqual(await counts(page), { card: 1, memcount: 2 }, "the later names are released");
    assert.deepEqual(await stepTexts(page), all, "a query keeps the steps ahead");

    // Forward runs the next step's line again, up to the last step.
    const forward = page.locator("::-p-aria([name=\"Forward\"][role=\"button\"])");
    for (const [drawing, card] of [[drawingOf.ba, 2], [drawingOf.bac, 3]]) {
      await forward.click();
      assert.equal(await textOf(page, "drawing"), drawing);
      await commandEnd(page);
      assert.equal((await counts(page)).card, card);
    }
    assert.equal(await page.$eval("#forward", (button) => button.disabled), true, "nothing is ahead of the last step");
    await enter(page, "undo");
    assert.equal(await textOf(page, "drawing"), drawingOf.ba, "undo takes back the step forward redid");

    // A new step replaces the steps ahead.
    await page.locator('::-p-aria([name="append b"][role="button"])').click();
    await page.locator("::-p-aria(Back to this step)").click();
    await enter(page, "append x");
    assert.deepEqual(await stepTexts(page), ["start: the empty tree", "append b", "append x"]);
    assert.deepEqual(await ahead(), [false, false, false]);
    assert.equal(await page.$eval("#forward", (button) => button.disabled), true);
  });

  test("quit says it has no effect and the session goes on", async (t) => {
    const page = await openPage(t);
    await enter(page, "append a b");
    const before = { steps: await stepTexts(page), link: await page.$eval("::-p-aria(link)", (input) => input.value) };
    await enter(page, "quit");
    assert.match(await page.$eval("#notice", (notice) => notice.textContent), /^quit has no effect here/);
    await commandEnd(page);
    assert.deepEqual(await counts(page), { card: 2, memcount: 4 });
    assert.deepEqual({ steps: await stepTexts(page), link: await page.$eval("::-p-aria(link)", (input) => input.value) }, before);
    await enter(page, "undo");
    assert.equal(await textOf(page, "drawing"), drawingOf.empty, "the session's undo history is there");
  });

  test("only the lines that change the tree are steps; the others stay in the transcript", async (t) => {
    const page = await openPage(t);
    for (const line of ["help isIn", "append b", "isIn b", "ord b", "card", "output", "memcount", "isEmpty", "# a comment", "append a"]) {
      await enter(page, line);
    }
    assert.deepEqual(await stepTexts(page), ["start: the empty tree", "append b", "append a"]);
    const entries = await page.$$eval("#transcript .entry", (items) => items.map((item) => item.dataset.command));
    assert.deepEqual(entries.slice(1, 4), ["append b", "isIn b", "ord b"], "queries in their place in the transcript");
  });

  test("a step moves each name from its old place to its new one", async (t) => {
    const page = await openPage(t);
    await enter(page, "append Mango Birne Zitrone Apfel Kiwi");
    await page.waitForFunction(() => !document.body.dataset.animating);
    const kiwiBefore = await boxY(page, "kiwi");
    await page.evaluate(() => {
      window.kiwiElement = document.querySelector('#picture .node[data-key="kiwi"]');
    });
    // Mango has two children: Kiwi, its in-order predecessor, takes its
    // place; the command's end is shown at once.
    const start = await submitAndProbe(
      page,
      "removeTree Mango",
      `() => (document.querySelector("#to-the-end").click(), {
        animating: document.body.dataset.animating === "true",
        sameElement: document.querySelector('#picture .node[data-key="kiwi"]') === window.kiwiElement,
        kiwi: Number(window.kiwiElement.querySelector("rect").getAttribute("y")),
        mango: document.querySelector('#picture .node[data-key="mango"]')?.classList.contains("leaving"),
        at: performance.now(),
      })`,
    );
    assert.deepEqual(
      { ...start, at: 0 },
      { animating: true, sameElement: true, kiwi: kiwiBefore, mango: true, at: 0 },
      "the step starts from the old picture",
    );
    await page.waitForFunction(() => !document.body.dataset.animating);
    const took = (await page.evaluate(() => performance.now())) - start.at;
    assert.ok(took >= 300, `the move took ${took} ms`);
    const layout = await page.evaluate(() => window.treeshellPage.layout());
    assert.equal(await boxY(page, "kiwi"), layout.boxes.find((box) => box.key === "kiwi").y);
    assert.ok(await boxY(page, "kiwi") < kiwiBefore, "Kiwi moved up");
    assert.equal(await page.$('#picture .node[data-key="mango"]'), null, "Mango faded out");
    assert.deepEqual(await pictureNodes(page).then((nodes) => nodes.map((node) => node.label)), ["Apfel", "Birne", "Kiwi", "Zitrone"]);
  });

  test("with reduced motion every step shows its tree at once", async (t) => {
    const page = await openPage(t, { reducedMotion: true });
    await enter(page, "append Mango Birne Zitrone Apfel Kiwi");
    const after = await submitAndProbe(
      page,
      "removeTree Mango",
      `() => ({
        animating: document.body.dataset.animating ?? null,
        kiwi: Number(document.querySelector('#picture .node[data-key="kiwi"] rect').getAttribute("y")),
        mango: document.querySelector('#picture .node[data-key="mango"]'),
        root: window.treeshellPage.layout().boxes.find((box) => box.depth === 0).y,
      })`,
    );
    assert.deepEqual(after, { animating: null, kiwi: after.root, mango: null, root: after.root });
  });

  test("an earlier step shows and exports its own tree without running a line again", async (t) => {
    const page = await openPage(t, { reducedMotion: true });
    const views = async () => {
      const both = {};
      for (const arrangement of ["0", "1"]) {
        await page.select("::-p-aria(arrangement)", arrangement);
        both[arrangement] = await page.evaluate(() => ({ svg: window.treeshellPage.svg(), layout: window.treeshellPage.layout() }));
      }
      return both;
    };
    await enter(page, "append b a c");
    const whenLast = await views();
    await enter(page, "removeTree b");
    await enter(page, "append d");
    // From here on, every line the interpreter runs is counted.
    await page.evaluate(() => {
      const module = window.treeshellPage.module;
      const run = module._treeshell_run;
      window.linesRun = 0;
      module._treeshell_run = () => {
        ++window.linesRun;
        return run();
      };
    });
    await page.locator('::-p-aria([name="append b a c"][role="button"])').click();
    assert.equal(await textOf(page, "drawing"), drawingOf.bac);
    await commandEnd(page);
    assert.deepEqual(await counts(page), { card: 3, memcount: 6 });
    assert.deepEqual(await views(), whenLast, "its picture and layout in either arrangement, as when it was the last step");

    const dir = mkdtempSync(join(tmpdir(), "treeshell-downloads-"));
    t.after(() => rmSync(dir, { recursive: true, force: true }));
    const nextDownload = await allowDownloads(dir);
    const downloaded = nextDownload();
    await page.locator('::-p-aria([name="Download picture (SVG)"][role="button"])').click();
    assert.equal((await downloaded).toString("utf8"), whenLast[1].svg, "the download is the shown arrangement's picture");
    assert.equal(await page.evaluate(() => window.linesRun), 0, "no line ran again");
  });
});
