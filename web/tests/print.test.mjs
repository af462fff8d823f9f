// treeshell.html on paper: the step shown (the browser's print and the
// "Print this step" button) and the handout of a lesson (every command, one
// a page), printed by chromium as PDF on A4 and read back with poppler's
// pdftotext: every word of every page inside the printable area, the whole
// tree on the page, the captions' numbers whole and in order, no controls.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { pagesOf, pageText, withoutPoppler } from "./pdf_pages.mjs";
import { openPage, useBrowser } from "./support.mjs";

useBrowser();

// A4 in PDF points, and page.css's margin of 1.5 cm; a word may reach a
// point past the margin (its glyphs' boxes).
const A4 = { width: 595.92, height: 841.92 };
const MARGIN = (1.5 / 2.54) * 72 - 1;

// Each page A4 and each of its words inside the printable area.
function assertInsideArea(pages) {
  for (const [at, { width, height, words }] of pages.entries()) {
    assert.deepEqual([Math.round(width), Math.round(height)], [Math.round(A4.width), Math.round(A4.height)], `page ${at + 1} is A4`);
    for (const { text, box } of words) {
      const [xMin, yMin, xMax, yMax] = box;
      assert.ok(
        xMin >= MARGIN && yMin >= MARGIN && xMax <= width - MARGIN && yMax <= height - MARGIN,
        `page ${at + 1}: "${text}" at ${box.map(Math.round)} is inside the printable area`,
      );
    }
  }
}

// Runs `lines` from inside the page, one after another, each when the one
// before has made its step.
async function runLines(page, lines) {
  for (const line of lines) {
    const before = await page.evaluate(() => window.treeshellPage.state.steps.length);
    await page.evaluate((text) => {
      const input = /** @type {HTMLInputElement} */ (document.querySelector("#command"));
      input.value = text;
      input.form.requestSubmit();
    }, line);
    if (!/^(isIn|ord) /.test(line)) {
      await page.waitForFunction((count) => window.treeshellPage.state.steps.length > count, {}, before);
    }
  }
}

// window.print() counted instead of opening the browser's dialog: the
// print itself is page.pdf()'s, which tells beforeprint and afterprint.
const countPrints = () => {
  window.printsAsked = 0;
  window.print = () => ++window.printsAsked;
};
const press = (page, name) => page.$eval(`::-p-aria([name="${name}"][role="button"])`, (button) => button.click());

// The captions of each command of the session, in the language `at` of
// the captions (0 English, 1 German), as the player tells them.
const captionsOfCommands = (page, at) =>
  page.evaluate(
    (language) =>
      window.treeshellPage.state.steps.slice(1).map((step) => step.told.map((one) => one.captions[language])),
    at,
  );

// The names of a lesson: `count` first names, none twice, in a fixed order
// that is no chain.
const NAMES = "Mila Emil Theo Anna Jana Zoe Ida Lena Otto Paul Lina Ben Uwe Nora Karl Eva Tom Lea Max Ute".split(" ");
const namesOf = (count) => Array.from({ length: count }, (_, at) => NAMES[at % NAMES.length] + (at < NAMES.length ? "" : String(at)));

describe("treeshell.html: printing", { concurrency: true }, () => {
  // The step shown, printed by the browser's own print: a small tree at
  // its size, and trees wider than the paper scaled down to its width.
  const STEPS = [
    { name: "10 names", count: 10, arrangement: "0" },
    { name: "40 names, wider than the paper", count: 40, arrangement: "0" },
    { name: "40 names, tidy", count: 40, arrangement: "1" },
  ];
  for (const { name, count, arrangement } of STEPS) {
    test(`the step shown on paper: ${name}`, { skip: withoutPoppler }, async (t) => {
      const page = await openPage(t, { reducedMotion: true });
      await page.select("::-p-aria(arrangement)", arrangement);
      const names = namesOf(count);
      await runLines(page, [`append ${names.join(" ")}`]);
      const [captions] = await captionsOfCommands(page, 0);

      // In the print media, with the printable width of A4 (18 cm): the
      // printed step alone, its tree no wider than the paper and not
      // squeezed, no control of the page shown.
      await page.setViewport({ width: 680, height: 960 });
      await page.emulateMediaType("print");
      await page.evaluate(() => window.dispatchEvent(new Event("beforeprint")));
      const shown = await page.evaluate(() => {
        const view = document.getElementById("print-view");
        const svg = view.querySelector("svg");
        const box = svg.getBoundingClientRect();
        const [, , width, height] = svg.getAttribute("viewBox").split(" ").map(Number);
        const visible = (element) => element.getClientRects().length > 0;
        return {
          fits: box.left >= 0 && box.right <= view.clientWidth + 0.5,
          ratio: box.width / box.height / (width / height),
          controls: ["#command", "#play", "#step-forward", "#print-step", "#print-handout", "#steps", "#transcript"].filter((id) =>
            visible(document.querySelector(id)),
          ),
        };
      });
      assert.ok(shown.fits, "the tree is no wider than the paper");
      assert.ok(Math.abs(shown.ratio - 1) < 0.01, `the tree keeps its proportions (${shown.ratio})`);
      assert.deepEqual(shown.controls, [], "no control is printed");
      await page.evaluate(() => window.dispatchEvent(new Event("afterprint")));
      assert.equal(await page.$("#print-view"), null, "the printed step goes after printing");
      // No media emulated: page.pdf() prints in the print media.
      await page.emulateMediaType();

      const pages = pagesOf(await page.pdf({ format: "A4" }));
      assertInsideArea(pages);
      const first = pages[0].words.map((one) => one.text);
      assert.ok(
        names.every((one) => first.includes(one)),
        `every name of the tree on the first page: ${names.filter((one) => !first.includes(one))} missing`,
      );
      const text = pages.map(pageText).join(" ");
      const listed = captions.map((caption, at) => `${at + 1}. ${caption}`);
      let from = 0;
      for (const item of listed) {
        const found = text.indexOf(item, from);
        assert.ok(found >= from, `"${item}" printed whole, after the captions before it`);
        from = found + item.length;
      }
    });
  }

  test("the print button prints the step shown at the player's caption", { skip: withoutPoppler }, async (t) => {
    const page = await openPage(t, { reducedMotion: true, beforeLoad: countPrints });
    await runLines(page, ["append Mila Emil Theo Anna", "append Jana Zoe"]);
    await page.$eval("::-p-aria(steps)", (list) => list.querySelectorAll("button")[1].click());
    await press(page, "step back");
    await press(page, "Print this step");
    assert.equal(await page.evaluate(() => window.printsAsked), 1, "the button asks the browser to print");
    const pages = pagesOf(await page.pdf({ format: "A4" }));
    assert.equal(pages.length, 1);
    const text = pageText(pages[0]);
    assert.ok(text.startsWith("Command 1 of 2: append Mila Emil Theo Anna"), text);
    assert.ok(!text.includes("Jana"), "the tree of the step shown, not the last one");
    // The player at the command's last step but one.
    assert.ok(text.includes("Anna < Emil: left 8."), text);
    assert.ok(text.includes("Anna < Emil: left 1. Mila"), "the player's caption under the tree");
  });

  test("a handout: every command on a page of its own, in German", { skip: withoutPoppler }, async (t) => {
    const page = await openPage(t, { reducedMotion: true, language: "de-DE", beforeLoad: countPrints });
    const names = namesOf(13);
    const lines = [
      `append ${names.slice(0, 5).join(" ")}`,
      `append ${names.slice(5, 9).join(" ")}`,
      `append ${names.slice(9, 11).join(" ")}`,
      // Two commands of a few captions each, which would share a page.
      `append ${names[11]}`,
      `append ${names[12]}`,
      "isIn Lena",
      "removeTree Emil",
      "sortToBalance",
    ];
    await runLines(page, lines);
    const commands = lines.filter((line) => !line.startsWith("isIn"));
    const captions = await captionsOfCommands(page, 1);
    await press(page, "Handout drucken");
    assert.equal(await page.evaluate(() => window.printsAsked), 1, "the button asks the browser to print");
    const pages = pagesOf(await page.pdf({ format: "A4" }));
    assert.equal(await page.$("#print-view"), null, "the handout goes after printing");
    assertInsideArea(pages);
    assert.equal(pages.length, commands.length, "one page a command");
    const title = `treeshell: die ${commands.length} Befehle der Stunde, Schritt f\u00fcr Schritt`;
    assert.ok(pageText(pages[0]).startsWith(title), pageText(pages[0]));
    for (const [at, line] of commands.entries()) {
      const text = pageText(pages[at]).slice(at === 0 ? title.length + 1 : 0);
      const heading = `Befehl ${at + 1} von ${commands.length}: ${line}`;
      assert.ok(text.startsWith(heading), `page ${at + 1} starts with "${heading}": ${text}`);
      const listed = captions[at].map((caption, n) => `${n + 1}. ${caption}`).join(" ");
      assert.ok(text.endsWith(listed), `page ${at + 1} ends with its command's captions, numbered: ${listed}\n${text}`);
    }

    // The browser's own print after the handout prints the step shown again.
    const again = pagesOf(await page.pdf({ format: "A4" }));
    assert.ok(pageText(again[0]).startsWith(`Befehl ${commands.length} von ${commands.length}: sortToBalance`), pageText(again[0]));
  });
});
