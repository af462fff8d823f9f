// treeshell.html keeps drawing frames while it takes in a large tree: a
// paste of 200,000 names into the box of names, "sortToRight" of them and
// "undo" of that each leave no gap between frames longer than GAP_MS, from
// the click or the Enter to the frame after the step is listed and the
// page no longer works, and leave the tree they would leave at once. The
// box is emptied after that, in a frame of its own: letting go of its
// lines is the browser's own work (with the accessibility tree that a
// screen reader reads, several hundred ms for these lines).
import assert from "node:assert/strict";
import { test } from "node:test";

import { namesOf, openPage, useBrowser } from "./support.mjs";

useBrowser();

// The longest gap allowed between two frames. On two cores (taskset, a
// shared machine) the page's longest gaps here were 183 to 333 ms for the
// paste and 33 to 67 ms for the others; where the layout and its index
// were taken in at once and the box emptied with them, the paste's was
// 1,409 to 1,456 ms.
const GAP_MS = 500;
const NAMES = 200000;

// Starts `action` (the button `button` clicked, or `line` entered on
// `command`) and waits until the list of steps has one step more and the
// page no longer works. Gives the longest gap between frames
// meanwhile, those over 100 ms (as "at: gap", from the start, in ms), and
// the number of names shown.
const timed = (page, { button, line }, command) =>
  page.evaluate(
    async (load, text, input) => {
      const steps = document.querySelectorAll("#steps li").length;
      let longest = 0;
      let previous = performance.now();
      let watching = true;
      const gaps = [];
      const start = performance.now();
      const watch = (now) => {
        if (now - previous > 100) {
          gaps.push(`${(previous - start).toFixed(0)}: ${(now - previous).toFixed(0)}`);
        }
        longest = Math.max(longest, now - previous);
        previous = now;
        if (watching) {
          requestAnimationFrame(watch);
        }
      };
      requestAnimationFrame(watch);
      if (load) {
        load.click();
      } else {
        input.value = text;
        input.form.requestSubmit();
      }
      const figure = document.getElementById("picture");
      while (document.querySelectorAll("#steps li").length === steps || figure.hasAttribute("aria-busy")) {
        await new Promise((resolve) => setTimeout(resolve, 5));
      }
      watching = false;
      return { gaps, longest: Math.max(longest, performance.now() - previous), card: document.getElementById("card").value };
    },
    button ?? null,
    line ?? "",
    command,
  );

test("a paste of 200,000 names, sortToRight and undo leave no long gap between frames", { timeout: 120000 }, async (t) => {
  const page = await openPage(t, { reducedMotion: true });
  await page.bringToFront();
  // Found before the names are in the box: a box of many lines makes every
  // query of the accessibility tree slow.
  const elements = { box: await page.$("::-p-aria(names, one a line)"), command: await page.$("::-p-aria(command)") };
  const button = await page.$("::-p-aria(Load names)");
  // The names put in and the box drawn with them, as after a paste, before
  // the clock starts: that drawing is the browser's own.
  await elements.box.evaluate(async (box, text) => {
    box.value = text;
    for (let frame = 0; frame < 2; ++frame) {
      await new Promise((done) => requestAnimationFrame(() => setTimeout(done)));
    }
  }, namesOf(NAMES).join("\n"));
  // The rows of the shown tree's names, in order.
  const depths = () => page.evaluate(() => window.treeshellPage.layout().boxes.map((box) => box.depth));

  const cases = [
    { what: "the paste", action: { button }, chain: false },
    { what: "sortToRight", action: { line: "sortToRight" }, chain: true },
    { what: "undo", action: { line: "undo" }, chain: false },
  ];
  let first = null;
  for (const { what, action, chain } of cases) {
    const { longest, card, gaps } = await timed(page, action, elements.command);
    t.diagnostic(`${what}: the longest gap between frames ${longest.toFixed(0)} ms`);
    assert.ok(longest < GAP_MS, `${what}: a gap of ${longest.toFixed(0)} ms between frames (${gaps.join(", ")})`);
    assert.equal(card, String(NAMES), `${what}: the names shown`);
    await page.waitForFunction((box) => box.value === "", { timeout: 30000 }, elements.box);
    const shown = await depths();
    first ??= shown;
    if (chain) {
      assert.deepEqual(shown, shown.map((_, at) => at), `${what}: a chain to the right, each name a row lower`);
    } else {
      assert.deepEqual(shown, first, `${what}: the tree of the paste`);
      assert.ok(shown.every((depth) => depth < 100), `${what}: a tree of random order is low`);
    }
  }
});
