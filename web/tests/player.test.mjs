// treeshell.html's player: a command's steps one after another, with their
// captions, played, paused, stepped forward and back, at several speeds.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { enter, openPage, textOf, useBrowser } from "./support.mjs";

useBrowser();

const TREE = "append Mila Lina Theo Anna Otto Zoe";
const press = (page, name) => page.locator(`::-p-aria([name="${name}"][role="button"])`).click();
const caption = (page) => textOf(page, "caption");
const disabled = (page, name) => page.$eval(`::-p-aria([name="${name}"][role="button"])`, (button) => button.disabled);

// The captions met stepping back from the end of the last command to the
// start, then forward to the end again.
async function captionsBackAndForth(page) {
  const back = [await caption(page)];
  while (!(await disabled(page, "step back"))) {
    await press(page, "step back");
    back.push(await caption(page));
  }
  const forward = [await caption(page)];
  while (!(await disabled(page, "step forward"))) {
    await press(page, "step forward");
    forward.push(await caption(page));
  }
  return { back, forward };
}

describe("treeshell.html: the player", { concurrency: true }, () => {
  test("the controls and the caption are found by their names, the shortcuts listed", async (t) => {
    const page = await openPage(t);
    for (const name of ["play", "step forward", "step back", "to the end"]) {
      assert.ok(await page.$(`::-p-aria([name="${name}"][role="button"])`), name);
    }
    const speeds = await page.$eval("::-p-aria(speed)", (select) => [...select.options].map((option) => Number(option.value)));
    assert.deepEqual([Math.min(...speeds), Math.max(...speeds)], [0.25, 4], "a quarter to four times the pace");
    assert.equal(await page.$eval("::-p-aria(caption)", (region) => region.getAttribute("aria-live")), "polite");
    assert.equal(await caption(page), "the start: the empty tree");
    const shortcuts = await page.$eval("#shortcuts", (list) => list.textContent);
    for (const listed of ["p play", "b step back", "n step forward", "e to the end", "[ ] slower, faster"]) {
      assert.ok(shortcuts.includes(listed), `${listed} in ${shortcuts}`);
    }
  });

  test("the captions of searches in order, stepping back to the start and forward again", async (t) => {
    const page = await openPage(t, { reducedMotion: true });
    await enter(page, TREE);
    const cases = [
      // [line, its captions in order]
      ["isIn Otto", ["Otto > Mila: right", "Otto < Theo: left", "Otto = Otto: found"]],
      [
        "ord ben",
        ["ben < Mila: left", "ben < Lina: left", "ben > Anna: right", "ben is not in the tree: Anna has no right child"],
      ],
    ];
    // The captions of the whole session, from its start: a query makes no
    // step of its own, so its search is what the player plays for the step
    // it follows, in place of that step's command.
    for (const [line, captions] of cases) {
      await enter(page, line);
      const session = ["the start: the empty tree", ...captions];
      // Reduced motion: the command's end at once.
      assert.equal(await caption(page), captions.at(-1), line);
      const { back, forward } = await captionsBackAndForth(page);
      assert.deepEqual(back, [...session].reverse(), `${line}: back, across the commands`);
      assert.deepEqual(forward, session, `${line}: forward`);
      assert.equal(await page.$eval("#player-position", (line) => line.textContent), `step ${captions.length} of ${captions.length} \u00b7 ${TREE}`);
    }
    // A line that is no query gives the step its command's steps back.
    await enter(page, "card");
    assert.equal(await caption(page), `${TREE}: the tree as the library leaves it`);
    await enter(page, "ord ben");
    // The list of steps shows the step the player is on: the step the
    // query followed.
    await press(page, "step back");
    assert.equal(
      await page.$eval("::-p-aria(steps)", (list) => list.querySelector('[aria-current="step"]').textContent),
      TREE,
    );
    // The step's names are marked: the path compared, the current one
    // outlined.
    assert.deepEqual(
      await page.$$eval("#picture .node.compared text", (texts) => texts.map((text) => text.textContent)),
      ["Anna", "Lina", "Mila"],
    );
    assert.deepEqual(await page.$$eval("#picture .node.current text", (texts) => texts.map((text) => text.textContent)), ["Anna"]);
  });

  test("the shortcuts step and skip, but not while typing in the command line", async (t) => {
    const page = await openPage(t, { reducedMotion: true });
    await enter(page, TREE);
    await enter(page, "isIn Zoe");
    await page.focus("::-p-aria(picture)");
    await page.keyboard.press("b");
    assert.equal(await caption(page), "Zoe > Theo: right");
    await page.keyboard.press("b");
    assert.equal(await caption(page), "Zoe > Mila: right");
    await page.keyboard.press("n");
    assert.equal(await caption(page), "Zoe > Theo: right");
    await page.keyboard.press("e");
    assert.equal(await caption(page), "Zoe = Zoe: found");
    await page.keyboard.press("]");
    assert.equal(await page.$eval("::-p-aria(speed)", (select) => select.value), "2");
    await page.keyboard.press("[");
    await page.keyboard.press("[");
    assert.equal(await page.$eval("::-p-aria(speed)", (select) => select.value), "0.5");
    await page.locator("::-p-aria(command)").click();
    await page.keyboard.type("bne");
    assert.equal(await caption(page), "Zoe = Zoe: found", "typed letters are the line's");
    assert.equal(await page.$eval("::-p-aria(command)", (input) => input.value), "bne");
  });

  test("the steps play at the pace chosen, and pause holds the next command at its first step", async (t) => {
    const page = await openPage(t);
    await enter(page, TREE);
    await page.waitForFunction(() => !document.body.dataset.animating);
    // The time from Enter to the end of the command's three steps.
    const playTime = async (speed) => {
      await page.select("::-p-aria(speed)", String(speed));
      const started = await page.evaluate(() => {
        const input = document.querySelector("#command");
        input.value = "isIn Otto";
        input.form.requestSubmit();
        return performance.now();
      });
      assert.equal(await caption(page), "Otto > Mila: right", `${speed}: the first step at once`);
      await page.waitForFunction(() => !document.body.dataset.playing, { polling: "raf", timeout: 20000 });
      return (await page.evaluate(() => performance.now())) - started;
    };
    const fast = await playTime(4);
    const normal = await playTime(1);
    assert.ok(normal / fast > 3 && normal / fast < 5, `four times as fast: ${normal} ms and ${fast} ms`);
    assert.equal(await caption(page), "Otto = Otto: found");

    // Play replays the command shown; pause stops it on its step.
    await press(page, "play");
    assert.equal(await page.$eval("::-p-aria(play)", (button) => button.getAttribute("aria-pressed")), "true");
    assert.equal(await caption(page), "Otto > Mila: right");
    await press(page, "play");
    assert.equal(await page.$eval("::-p-aria(play)", (button) => button.getAttribute("aria-pressed")), "false");
    const paused = await caption(page);
    await new Promise((done) => setTimeout(done, 1200));
    assert.equal(await caption(page), paused, "paused");
    await enter(page, "isIn Anna");
    await new Promise((done) => setTimeout(done, 1200));
    assert.equal(await caption(page), "Anna < Mila: left", "a new command waits at its first step");
    await press(page, "play");
    await page.waitForFunction(() => !document.body.dataset.playing, { timeout: 10000 });
    assert.equal(await caption(page), "Anna = Anna: found");
  });

  test("with reduced motion nothing moves, and each step is still shown", async (t) => {
    const page = await openPage(t, { reducedMotion: true });
    await enter(page, TREE);
    // Every change of a box's place or a name's opacity, from here on.
    await page.evaluate(() => {
      window.motions = 0;
      new MutationObserver((records) => {
        for (const record of records) {
          const moved = record.attributeName === "style" && /opacity: 0\./.test(record.target.getAttribute("style") ?? "");
          if (moved || document.body.dataset.moving) {
            ++window.motions;
          }
        }
      }).observe(document.querySelector("#picture"), { attributes: true, subtree: true });
    });
    await enter(page, "removeTree Mila");
    const steps = [await caption(page)];
    await press(page, "step back");
    steps.push(await caption(page));
    const oldRoot = await page.$eval('#picture .node[data-key="mila"]', (node) => node.classList.contains("leaving"));
    assert.equal(oldRoot, false, "the tree before the command, at once");
    await press(page, "step forward");
    steps.push(await caption(page));
    assert.equal(await page.$('#picture .node[data-key="mila"]'), null, "the tree after it, at once");
    await enter(page, "isIn Zoe");
    await press(page, "play");
    await page.waitForFunction(() => !document.body.dataset.playing, { timeout: 10000 });
    assert.equal(await caption(page), "Zoe = Zoe: found");
    assert.deepEqual(steps, [
      "removeTree Mila: the tree as the library leaves it",
      `${TREE}: the tree as the library leaves it`,
      "removeTree Mila: the tree as the library leaves it",
    ]);
    assert.equal(await page.evaluate(() => window.motions), 0, "nothing moved");
  });
});
