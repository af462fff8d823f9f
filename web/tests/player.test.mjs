// treeshell.html's player: a command's steps one after another, with their
// captions, played, paused, stepped forward and back, at several speeds.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { enter, nativeCaptions, openPage, submitLine, textOf, useBrowser, withoutNative } from "./support.mjs";

useBrowser();

const TREE = "append Mila Lina Theo Anna Otto Zoe";
// Clicks a control found by its name, from inside the page: the tests run
// side by side in tabs, and a tab behind others draws no frames for a
// locator's click to wait on.
const press = (page, name) => page.$eval(`::-p-aria([name="${name}"][role="button"])`, (button) => button.click());
const caption = (page) => textOf(page, "caption");
const disabled = (page, name) => page.$eval(`::-p-aria([name="${name}"][role="button"])`, (button) => button.disabled);

// Runs `line` from inside the page, for the tests that run many lines in a
// tab behind others.
const run = submitLine;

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

  test("the captions are native --explain's, in order, stepping back to the start and forward again", { skip: withoutNative }, async (t) => {
    const page = await openPage(t, { reducedMotion: true });
    // Appends name by name, a two-child removal (Lina, the predecessor,
    // has a left child), a removed subtree, and searches.
    const lines = [
      "append Mila Lina Theo",
      "append Otto",
      "append Anna Zoe Fynn",
      "removeTree Mila",
      "removePartTree Theo",
      "isIn Otto",
      "ord ben",
    ];
    const native = nativeCaptions(lines);
    assert.equal(native[1][0], "Otto > Mila: right", "the native captions as a learner reads them");
    // The captions of the whole session, from its start: every command is
    // a position of the player of its own, a query's too, in the order
    // typed (from the last change on, the walk back and forth is checked).
    const from = lines.indexOf("removePartTree Theo");
    for (const [at, line] of lines.entries()) {
      await run(page, line);
      const played = native[at];
      // Reduced motion: the command's end at once.
      assert.equal(await caption(page), played.at(-1), line);
      assert.equal(
        await page.$eval("#player-position", (position) => position.textContent),
        `step ${played.length} of ${played.length} \u00b7 ${line}`,
      );
      if (at >= from) {
        const session = ["the start: the empty tree", ...native.slice(0, at + 1).flat()];
        const { back, forward } = await captionsBackAndForth(page);
        assert.deepEqual(back, [...session].reverse(), `${line}: back, across the commands`);
        assert.deepEqual(forward, session, `${line}: forward`);
      }
    }
    // A line told no step is a position of its own, with no step.
    await run(page, "card");
    assert.equal(await caption(page), "card: no steps (the tree is unchanged)", "card");
    assert.equal(await page.$eval("#player-position", (position) => position.textContent), "");
    await run(page, "ord ben");
    // The list of steps marks the line the player is on: the last query's
    // button, under the change it follows.
    await press(page, "step back");
    assert.deepEqual(
      await page.$eval("::-p-aria(steps)", (list) => {
        const current = list.querySelector('[aria-current="step"]');
        const queries = [...current.closest("li").querySelectorAll(".queries button")];
        return [current.textContent, current.closest("li").firstElementChild.textContent, queries.indexOf(current), queries.length];
      }),
      ["ord ben", lines[from], 3, 4],
    );
    // The step's names are marked: the path compared, the current one
    // outlined, and the empty place where ben would hang.
    assert.equal(await caption(page), "ben is not in the tree: Fynn has no left child");
    assert.deepEqual(
      await page.$$eval("#picture .node.compared text", (texts) => texts.map((text) => text.textContent)),
      ["Anna", "Fynn", "Lina"],
    );
    assert.deepEqual(await page.$$eval("#picture .node.current text", (texts) => texts.map((text) => text.textContent)), ["Fynn"]);
    assert.equal(await page.$$eval("#picture .empty-place", (places) => places.length), 1);
  });

  test("each step shows its tree: appends name by name, the predecessor moving up, then its old node unlinked", async (t) => {
    const page = await openPage(t, { reducedMotion: true });
    // The picture at each step of the last command, from its first: the
    // caption, the names drawn by key (the predecessor's old node as
    // " old " and its key), and the marks of the names.
    const framesOf = async () => {
      while (!(await disabled(page, "step back")) && (await page.evaluate(() => window.treeshellPage.state.player.at)) > 0) {
        await press(page, "step back");
      }
      const frames = [];
      for (;;) {
        frames.push(
          await page.evaluate(() => ({
            caption: document.querySelector("#caption").textContent,
            nodes: Object.fromEntries(
              [...document.querySelectorAll("#picture .node")].map((node) => [
                node.dataset.key,
                [...node.classList].filter((name) => name !== "node").join(" "),
              ]),
            ),
            y: Object.fromEntries(
              [...document.querySelectorAll("#picture .node")].map((node) => [node.dataset.key, Number(node.querySelector("rect").getAttribute("y"))]),
            ),
          })),
        );
        const { at, index } = await page.evaluate(() => window.treeshellPage.state.player);
        if (at === (await page.evaluate((index) => window.treeshellPage.state.steps[index].told.length - 1, index))) {
          return frames;
        }
        await press(page, "step forward");
      }
    };
    await run(page, "append Mila Lina Theo");
    const appends = await framesOf();
    assert.deepEqual(
      appends.map((frame) => [frame.caption, Object.keys(frame.nodes).sort().join(" ")]),
      [
        ["Mila becomes the root of the empty tree", "mila"],
        ["Lina < Mila: left", "mila"],
        ["Lina becomes the left child of Mila", "lina mila"],
        ["Theo > Mila: right", "lina mila"],
        ["Theo becomes the right child of Mila", "lina mila theo"],
      ],
      "the tree grows name by name",
    );
    assert.equal(appends[2].nodes.lina, "new current");
    assert.equal(appends[3].nodes.mila, "compared current");

    await run(page, "append Anna Otto Zoe");
    await run(page, "removeTree Mila");
    const removal = await framesOf();
    const at = (start) => removal.find((frame) => frame.caption.startsWith(start));
    const found = at("Lina has no right child");
    const movesUp = at("Lina moves up into the node of Mila");
    const unlinked = at("the old node of Lina is unlinked");
    assert.ok(found && movesUp && unlinked, removal.map((frame) => frame.caption).join(" / "));
    assert.deepEqual(Object.keys(found.nodes).sort(), ["anna", "lina", "mila", "otto", "theo", "zoe"]);
    const has = (frame, key, ...marks) => marks.every((mark) => frame.nodes[key].split(" ").includes(mark));
    assert.ok(has(found, "lina", "path", "moved", "current"), found.nodes.lina);
    // Midway: Lina's name in Mila's node, Lina's old node still there.
    assert.deepEqual(Object.keys(movesUp.nodes).sort(), [" old lina", "anna", "lina", "otto", "theo", "zoe"]);
    assert.equal(movesUp.y.lina, found.y.mila, "Lina in the root's node");
    assert.equal(movesUp.y[" old lina"], found.y.lina);
    assert.ok(has(movesUp, "lina", "moved", "current"), movesUp.nodes.lina);
    // Then the old node goes and Anna takes its place.
    assert.deepEqual(Object.keys(unlinked.nodes).sort(), ["anna", "lina", "otto", "theo", "zoe"]);
    assert.equal(unlinked.y.anna, found.y.lina);
    assert.equal(unlinked.nodes.anna, "moved current");

    await run(page, "removePartTree Theo");
    const part = await framesOf();
    assert.deepEqual(
      part.map((frame) => Object.keys(frame.nodes).length),
      [5, 5, 2],
      part.map((frame) => frame.caption).join(" / "),
    );
    assert.equal(part[1].nodes.theo, "compared found current");
  });

  test("the shortcuts step and skip, but not while typing in the command line", async (t) => {
    const page = await openPage(t, { reducedMotion: true });
    await run(page, TREE);
    await run(page, "isIn Zoe");
    await page.focus("::-p-aria(picture)");
    await page.keyboard.press("b");
    assert.equal(await caption(page), "Zoe = Zoe: found");
    await page.keyboard.press("b");
    assert.equal(await caption(page), "Zoe > Theo: right");
    await page.keyboard.press("n");
    assert.equal(await caption(page), "Zoe = Zoe: found");
    await page.keyboard.press("e");
    assert.equal(await caption(page), "isIn Zoe: 1, found as Zoe");
    await page.keyboard.press("]");
    assert.equal(await page.$eval("::-p-aria(speed)", (select) => select.value), "2");
    await page.keyboard.press("[");
    await page.keyboard.press("[");
    assert.equal(await page.$eval("::-p-aria(speed)", (select) => select.value), "0.5");
    await page.focus("::-p-aria(command)");
    await page.keyboard.type("bne");
    assert.equal(await caption(page), "isIn Zoe: 1, found as Zoe", "typed letters are the line's");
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
    assert.equal(await caption(page), "isIn Otto: 1, found as Otto");

    // At the session's end play replays the command shown, the button
    // named pause while it plays; pause stops it on its step.
    await press(page, "play");
    assert.equal(await page.$eval("::-p-aria([name=\"pause\"][role=\"button\"])", (button) => button.textContent), "\u2016 pause");
    assert.equal(await caption(page), "Otto > Mila: right");
    await press(page, "pause");
    assert.equal(await page.$eval("::-p-aria([name=\"play\"][role=\"button\"])", (button) => button.textContent), "\u25b6 play");
    const paused = await caption(page);
    await new Promise((done) => setTimeout(done, 1200));
    assert.equal(await caption(page), paused, "paused");
    await enter(page, "isIn Anna");
    await new Promise((done) => setTimeout(done, 1200));
    assert.equal(await caption(page), "Anna < Mila: left", "a new command waits at its first step");
    await press(page, "play");
    await page.waitForFunction(() => !document.body.dataset.playing, { timeout: 10000 });
    assert.equal(await caption(page), "isIn Anna: 1, found as Anna");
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
    // Back from the end to the first step, then forward again: the tree
    // before the command, then after it, each at once.
    const steps = [await caption(page)];
    while ((await page.evaluate(() => window.treeshellPage.state.player.at)) > 0) {
      await press(page, "step back");
      steps.push(await caption(page));
    }
    const oldRoot = await page.$eval('#picture .node[data-key="mila"]', (node) => node.classList.contains("leaving"));
    assert.equal(oldRoot, false, "the tree before the command, at once");
    await press(page, "to the end");
    steps.push(await caption(page));
    assert.equal(await page.$('#picture .node[data-key="mila"]'), null, "the tree after it, at once");
    await enter(page, "isIn Zoe");
    await press(page, "play");
    await page.waitForFunction(() => !document.body.dataset.playing, { timeout: 10000 });
    assert.equal(await caption(page), "isIn Zoe: 1, found as Zoe");
    const end = "the old node of Lina is unlinked: its left child Anna takes its place";
    assert.deepEqual(steps, [
      end,
      "Lina moves up into the node of Mila",
      "Lina has no right child: it is the in-order predecessor of Mila",
      "predecessor: left once, from Mila to Lina",
      "Mila has two children: its node takes the in-order predecessor's name",
      "Mila = Mila: found",
      end,
    ]);
    assert.equal(await page.evaluate(() => window.motions), 0, "nothing moved");
  });
});
