// treeshell.html's steps for lines that can change the tree but did not:
// an append of names there already, a reshaping into the shape the tree
// has, a removal of a name not there. Such a line makes no step (it is
// kept with the step before it, as a query is, and the link keeps it in
// its place); a line that changed the tree always makes one.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { enter, linkTo, openPage, stepTexts, useBrowser } from "./support.mjs";

useBrowser();

const script = (page) => page.evaluate(() => new TextDecoder().decode(window.treeshellPage.script()));

describe("treeshell.html: a line that left the tree as it was makes no step", () => {
  test("typed lines on a small tree", async (t) => {
    const page = await openPage(t, { reducedMotion: true });
    await enter(page, "append b a c");
    // Each line, and whether it adds a step.
    const lines = [
      ["sortToBalance", false],
      ["append a c", false],
      ["removeTree x", false],
      ["sortToRight", true],
      ["sortToRight", false],
      ["append d", true],
      ["undo", true],
      ["undo", true],
      ["sortToBalance", false],
    ];
    const steps = ["start: the empty tree", "append b a c"];
    for (const [line, step] of lines) {
      const count = await page.$$eval("#transcript .entry", (entries) => entries.length);
      await enter(page, line);
      await page.waitForFunction((before) => document.querySelectorAll("#transcript .entry").length > before, {}, count);
      if (step) {
        steps.push(line);
      }
      assert.deepEqual(await stepTexts(page), steps, `after ${line}`);
    }
    assert.equal(await script(page), `append b a c\n${lines.map(([line]) => `${line}\n`).join("")}`, "the link keeps every line in its place");
  });

  test("40,000 reshapings of the empty tree in a link make no step", async (t) => {
    const lines = `${"sortToBalance\n".repeat(40000)}append m\n`;
    const page = await openPage(t, { url: linkTo(Buffer.from(lines)), readyTimeout: 60000, reducedMotion: true, ownProcess: true });
    assert.deepEqual(await stepTexts(page), ["start: the empty tree", "append m"]);
    assert.equal(await script(page), lines);
  });
});
