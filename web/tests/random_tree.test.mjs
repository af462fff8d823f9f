// treeshell.html's random tree: that many new first names appended in a
// random order as one ordinary append line, a step that replays from the
// page's link like any other.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { FIRST_NAMES } from "../js/first_names.js";
import { commandEnd, counts, enter, openPage, pictureLabels, stepTexts, textOf, useBrowser } from "./support.mjs";

useBrowser();

const firstNames = new Set(FIRST_NAMES);

async function randomTree(page, size) {
  await page.locator("::-p-aria(random tree size)").fill(String(size));
  await page.locator("::-p-aria(random tree)").click();
  const steps = await stepTexts(page);
  return steps[steps.length - 1];
}

describe("treeshell.html: the random tree", { concurrency: true }, () => {
  test("appends new first names as one append step, and replays from the link", async (t) => {
    // Reduced motion: each command's end at once, in both tabs.
    const page = await openPage(t, { reducedMotion: true });
    await enter(page, "append Anna Zoe");
    const line = await randomTree(page, 12);
    const [command, ...names] = line.split(" ");
    assert.equal(command, "append");
    assert.equal(names.length, 12);
    assert.ok(names.every((name) => firstNames.has(name)), line);
    assert.ok(!names.includes("Anna") && !names.includes("Zoe"), "only names not in the tree");
    await commandEnd(page);
    assert.deepEqual(await counts(page), { card: 14, memcount: 28 });
    assert.equal((await stepTexts(page)).length, 3, "one step");

    const shown = async (tab) => ({ steps: await stepTexts(tab), drawing: await textOf(tab, "drawing"), labels: await pictureLabels(tab) });
    const original = await shown(page);
    const link = await page.$eval("::-p-aria(link)", (input) => input.value);
    assert.deepEqual(await shown(await openPage(t, { url: link, reducedMotion: true })), original);
  });

  test("two random trees differ, and the size is kept in its range", async (t) => {
    const page = await openPage(t);
    const first = await randomTree(page, 20);
    await enter(page, "destroyTree");
    assert.notEqual(await randomTree(page, 20), first);
    await enter(page, "destroyTree");
    await randomTree(page, 500);
    await commandEnd(page);
    assert.equal((await counts(page)).card, 63);
    assert.equal(await page.$eval("::-p-aria(random tree size)", (input) => input.value), "63");
  });
});
