// treeshell.html playing walks: each walk's button, the names it outputs
// listed beneath the tree as its steps play, against native treeshell's
// walk of the same names (the library's visitors) and, for in-order,
// against save of the tree sortToRight makes; stepped back through, the
// node each step visits is the one marked in the picture and the last
// listed; the list's words and what it says once it rests, in English and
// German; the empty tree.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { describe, test } from "node:test";

import { commandEnd, nativePicture, openPage, submitLine, useBrowser, withoutNative } from "./support.mjs";

useBrowser();

const ORDERS = ["inorder", "preorder", "postorder", "levelorder"];

// Native treeshell's lines for `script` (quiet): its standard output.
function nativeLines(script) {
  const dir = mkdtempSync(join(tmpdir(), "treeshell-walks-"));
  try {
    writeFileSync(join(dir, "script.tree"), script);
    const run = spawnSync(process.env.TREESHELL_NATIVE, ["-q", "script.tree"], { cwd: dir });
    assert.equal(run.status, 0, `native treeshell: ${run.stderr}`);
    return run.stdout.toString("utf8").split("\n").slice(0, -1);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// Names of a tree of every kind of node, and names drawn at random (a
// seed of its own each run, said in the diagnostics) that repeat and
// differ in letter case.
const shaped = ["Mila", "Emil", "Theo", "Anna", "Jana", "Ida", "Zoe", "Paul", "Otto"];
function randomNames(seed) {
  let state = seed + 1;
  const next = () => {
    state = (state * 48271) % 2147483647;
    return state;
  };
  return Array.from({ length: 40 }, () => ["k", "Q", "m", "b", "X", "t"][next() % 6] + String(next() % 50));
}

// What the walk's section shows: its heading, its list's items, the item
// marked as the latest, and the names marked in the picture as the
// current step's and as visited.
const walkShown = (page) =>
  page.evaluate(() => {
    const section = document.querySelector("#walk");
    const list = document.querySelector("[aria-label]#walk-names");
    const labelsOf = (selector) => [...document.querySelectorAll(`#picture .node${selector} text`)].map((text) => text.textContent);
    return {
      hidden: section.hidden,
      heading: document.querySelector("#walk-heading").textContent,
      listName: list?.getAttribute("aria-label") ?? null,
      items: [...(list?.querySelectorAll("li") ?? [])].map((item) => item.textContent),
      latest: list?.querySelector("li[aria-current]")?.textContent ?? null,
      current: labelsOf(".current.found"),
      visited: labelsOf(".path").length,
    };
  });

// Runs `append NAMES` and waits for the end of its steps.
async function appendNames(page, names) {
  await submitLine(page, `append ${names.join(" ")}`);
  await page.waitForFunction((count) => document.querySelector("#card").textContent === String(count), {}, new Set(names.map((name) => name.toLowerCase())).size);
  await commandEnd(page);
}

// Clicks the button of walk `order` and takes the player to its last step.
async function walkByButton(page, order) {
  await page.locator(`::-p-aria([name="walk ${order}"][role="button"])`).click();
  await page.waitForFunction((line) => document.querySelector("#walk-heading").textContent.endsWith(line), {}, `walk ${order}`);
  await commandEnd(page);
  await page.waitForFunction(() => document.querySelector("#to-the-end").disabled);
}

describe("treeshell.html plays walks", { concurrency: true }, () => {
  for (const [label, names] of [
    ["a tree of every kind of node", shaped],
    ["random names", randomNames(Date.now() % 100000)],
  ]) {
    test(`each walk's output is native treeshell's, in-order that of save after sortToRight: ${label}`, { skip: withoutNative }, async (t) => {
      t.diagnostic(`names: ${names.join(" ")}`);
      const page = await openPage(t, { reducedMotion: true });
      await appendNames(page, names);
      const append = `append ${names.join(" ")}\n`;
      for (const order of ORDERS) {
        await walkByButton(page, order);
        const shown = await walkShown(page);
        const native = nativeLines(`${append}walk ${order}\n`);
        assert.equal(shown.hidden, false, order);
        assert.deepEqual(shown.items, native, order);
        assert.equal(shown.latest, native.at(-1), order);
        assert.deepEqual(shown.current, [native.at(-1)], order);
        if (order === "inorder") {
          const saved = nativePicture(Buffer.from(`${append}sortToRight\n`), "save").toString("utf8").split("\n").slice(0, -1);
          assert.deepEqual(shown.items, saved);
        }
        if (order === "preorder") {
          const saved = nativePicture(Buffer.from(append), "save").toString("utf8").split("\n").slice(0, -1);
          assert.deepEqual(shown.items, saved, "pre-order is the order save writes");
        }
      }
    });
  }

  test("stepped back, each step's visited node is the one marked and the last listed", async (t) => {
    const page = await openPage(t, { reducedMotion: true });
    await appendNames(page, shaped);
    for (const order of ["postorder", "levelorder"]) {
      await walkByButton(page, order);
      const all = (await walkShown(page)).items;
      assert.equal(all.length, shaped.length, order);
      for (let at = all.length - 1; at >= 0; --at) {
        const shown = await walkShown(page);
        assert.deepEqual(shown.items, all.slice(0, at + 1), `${order} step ${at + 1}`);
        assert.equal(shown.latest, all[at], `${order} step ${at + 1}`);
        assert.deepEqual(shown.current, [all[at]], `${order} step ${at + 1}: the visited node is marked`);
        assert.equal(shown.visited, at, `${order} step ${at + 1}: the names visited before stay marked`);
        if (at > 0) {
          await page.click("#step-back");
        }
      }
    }
    // Another command's steps hide the walk's output.
    await submitLine(page, "isIn Zoe");
    await page.waitForFunction(() => document.querySelector("#walk").hidden);
  });

  for (const { language, heading, listName, done, empty } of [
    { language: "en-GB", heading: "Output of walk preorder", listName: "names output", done: "The walk is done: 3 names output.", empty: "The tree is empty: the walk outputs no name." },
    {
      language: "de-DE",
      heading: "Ausgabe von walk preorder",
      listName: "ausgegebene Namen",
      done: "Der Gang ist fertig: 3 Namen ausgegeben.",
      empty: "Der Baum ist leer: Der Gang gibt keinen Namen aus.",
    },
  ]) {
    test(`the output's words and what it says once it rests, in ${language}`, async (t) => {
      const page = await openPage(t, { language, reducedMotion: true });
      await submitLine(page, "walk inorder");
      await page.waitForFunction(() => !document.querySelector("#walk").hidden);
      await page.waitForFunction((text) => document.querySelector("#walk-told").textContent === text, {}, empty);
      assert.deepEqual((await walkShown(page)).items, []);
      await appendNames(page, ["b", "a", "c"]);
      await walkByButton(page, "preorder");
      const shown = await walkShown(page);
      assert.equal(shown.heading, heading);
      assert.equal(shown.listName, listName);
      assert.deepEqual(shown.items, ["b", "a", "c"]);
      await page.waitForFunction((text) => document.querySelector("#walk-told").textContent === text, {}, done);
      assert.equal(await page.$eval("#walk-told", (told) => told.getAttribute("aria-live")), "polite");
    });
  }
});
