// treeshell.html on a phone (390x844, touch) and a desktop (1366x768):
// every kind of practice question answered by tapping, its labels and
// targets measured; a tap after scrolling down hits the button tapped; and
// the page's layout shift from navigation to ready and during a short
// session, from the browser's own layout-shift entries.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { counts, openPage, pageUrl, textOf, useBrowser } from "./support.mjs";

useBrowser();

const PHONE = { width: 390, height: 844, hasTouch: true, isMobile: true };
const DESKTOP = { width: 1366, height: 768 };
const practiceUrl = (seed, kinds, size = 9) => `${pageUrl}#practice=${seed}&kinds=${kinds}&size=${size}`;

// Collects the page's layout shifts from its first paint on: each entry's
// value and whether it came right after the learner's input.
function recordShifts() {
  window.layoutShifts = [];
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      window.layoutShifts.push({ value: entry.value, afterInput: entry.hadRecentInput });
    }
  }).observe({ type: "layout-shift", buffered: true });
}
// The cumulative layout shift so far, as the browser counts it: shifts
// right after input do not count.
const shiftSoFar = (page) =>
  page.evaluate(() => window.layoutShifts.filter((shift) => !shift.afterInput).reduce((sum, shift) => sum + shift.value, 0));

// Taps the middle of `handle` with a finger, after scrolling it into view.
async function tap(page, handle) {
  await handle.evaluate((element) => element.scrollIntoView({ block: "center", inline: "center" }));
  const box = await handle.boundingBox();
  assert.ok(box, "the target is shown");
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

// The sizes in CSS pixels of what the practice shows: each label's height
// and each target's width and height, named.
const practiceSizes = (page) =>
  page.evaluate(() => {
    const size = (element) => {
      const box = element.getBoundingClientRect();
      return { name: element.getAttribute("aria-label") || element.textContent, width: box.width, height: box.height };
    };
    const run = document.querySelector("#practice-run");
    return {
      labels: [...run.querySelectorAll("svg text")].map((text) => text.getBoundingClientRect().height && text.getScreenCTM().a * 14),
      targets: [...run.querySelectorAll(".target, button:not([hidden]), select, input:not([hidden])")]
        .filter((element) => element.getClientRects().length > 0)
        .map(size),
      settings: [...document.querySelectorAll("#practice-setup select, #practice-setup input[type=checkbox], #language, #speed, #arrangement")].map(size),
    };
  });

describe("treeshell.html on a phone and a desktop", { concurrency: true }, () => {
  const kinds = ["place", "predecessor", "ord", "isIn", "count", "rebuild"];
  for (const kind of kinds) {
    test(`${kind}: readable, every target large enough, answered by tapping`, async (t) => {
      const page = await openPage(t, { url: practiceUrl(7, kind), viewport: PHONE });
      const sizes = await practiceSizes(page);
      for (const label of sizes.labels) {
        assert.ok(label >= 11, `a label ${label}px high`);
      }
      for (const target of [...sizes.targets, ...sizes.settings]) {
        const least = /^(tree \d|practice link|answer)$/.test(target.name) ? 24 : 44;
        assert.ok(target.height >= 44, `${target.name}: ${target.height}px high`);
        assert.ok(target.width >= Math.min(least, 42), `${target.name}: ${target.width}px wide`);
      }
      const right = await page.evaluate(() => window.treeshellPage.state.practice.question.right);
      if (kind === "ord" || kind === "isIn" || kind === "count") {
        await tap(page, await page.$("#practice-value"));
        await page.keyboard.type(right);
        await tap(page, await page.$("::-p-aria(check)"));
      } else {
        await tap(page, await page.$(`#practice-run [data-choice="${right}"]`));
      }
      assert.match(await textOf(page, "feedback"), /^Right\./);
    });
  }

  test("desktop: the trees to choose have readable labels, side by side or one at a time", async (t) => {
    const page = await openPage(t, { url: practiceUrl(7, "rebuild"), viewport: DESKTOP });
    const { labels, targets } = await practiceSizes(page);
    assert.ok(labels.length > 0 && labels.every((label) => label >= 11), labels.join(" "));
    assert.ok(targets.every((target) => target.width >= 24 && target.height >= 24), JSON.stringify(targets));
    await page.locator("::-p-aria(next tree)").click();
    assert.match(await page.$eval(".answer-pager span", (span) => span.textContent), /^tree 2 of 3$/);
    await page.locator("::-p-aria(zoom in on tree 2)").click();
    const scales = await page.$$eval("#practice-trees .practice-zoom", (zooms) => zooms.map((zoom) => Number(zoom.dataset.scale)));
    assert.ok(scales[1] > scales[0], `tree 2 zoomed in: ${scales}`);
  });

  test("a tap on append after scrolling down appends, and moves nothing under the finger", async (t) => {
    const page = await openPage(t, { viewport: PHONE });
    await page.locator("::-p-aria(name)").fill("Anna");
    const append = await page.$("#operations button[data-command='append']");
    await append.evaluate((button) => {
      window.scrollTo(0, Math.max(500, button.getBoundingClientRect().top + window.scrollY - 300));
    });
    assert.ok((await page.evaluate(() => window.scrollY)) >= 500, "scrolled down");
    const before = await append.boundingBox();
    await page.touchscreen.tap(before.x + before.width / 2, before.y + before.height / 2);
    await page.waitForFunction(() => document.querySelector("#card").textContent === "1");
    const after = await append.boundingBox();
    assert.ok(Math.abs(after.y - before.y) < 1 && after.x === before.x, `the button stays under the finger: ${before.y} -> ${after.y}`);
    assert.equal((await counts(page)).card, 1);
  });

  for (const [name, viewport] of [
    ["desktop", DESKTOP],
    ["phone", PHONE],
  ]) {
    test(`${name}: layout shift below 0.1 to ready and in a short session`, async (t) => {
      const page = await openPage(t, { viewport, beforeLoad: recordShifts });
      assert.ok((await shiftSoFar(page)) < 0.1, `to ready: ${await shiftSoFar(page)}`);
      for (const line of ["append Mila Emil Theo", "nosuchcommand", "isIn Emil"]) {
        await page.evaluate((text) => {
          const input = document.querySelector("#command");
          input.value = text;
          input.form.requestSubmit();
        }, line);
        await page.waitForFunction((count) => document.querySelectorAll("#transcript .entry").length >= count, {}, 1);
      }
      for (const command of ["append", "removeTree", "isIn"]) {
        await page.$eval(`#operations button[data-command='${command}']`, (button) => button.dispatchEvent(new MouseEvent("mouseenter")));
      }
      await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
      const whole = await shiftSoFar(page);
      assert.ok(whole < 0.1, `navigation to the session's end: ${whole}`);
    });
  }
});
