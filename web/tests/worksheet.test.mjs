// treeshell.html's worksheets: printed by chromium as PDF on A4 and read
// back with pdftotext: each item with its tree, then the answer key from a
// page of its own; each task's answer (its tree after, its steps'
// captions) is what the page's own session draws and tells for the same
// command on the same tree; the same seed prints the same sheet, another
// seed another one; in English and in German.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { openPage, submitLine, useBrowser } from "./support.mjs";
import { countPrints, pageText, pagesOf, withoutPoppler } from "./pdf_pages.mjs";

useBrowser();

// Prints the worksheet of `seed` with `count` items: the form filled in,
// its button pressed; gives what the sheet's document holds (each item's
// kind, line, tree, heading and names drawn; each key's heading, the
// places of its tree's names, its captions; the whole text) and the PDF's
// pages.
async function printSheet(page, seed, count, button = "Worksheet") {
  await page.$eval("#sheet-seed", (field, value) => (field.value = value), String(seed));
  await page.$eval("#sheet-count", (field, value) => (field.value = value), String(count));
  await page.locator(`::-p-aria([name="${button}"][role="button"])`).click();
  assert.equal(await page.evaluate(() => window.printsAsked), 1, "the button asks the browser to print");
  await page.evaluate(() => window.dispatchEvent(new Event("beforeprint")));
  const sheet = await page.evaluate(() => {
    const view = document.getElementById("print-view");
    const placesOf = (svg) => (svg ? [...svg.querySelectorAll("text")].map((text) => `${text.textContent}@${text.getAttribute("x")},${text.getAttribute("y")}`) : []);
    return {
      text: view.textContent,
      items: [...view.querySelectorAll(".sheet-item")].map((item) => ({
        ...item.dataset,
        heading: item.querySelector("h2").textContent,
        drawn: [...item.querySelector(".sheet-tree svg").querySelectorAll("text")].map((text) => text.textContent),
        choices: item.querySelectorAll(".sheet-choice svg").length,
        answerLine: item.querySelector(".sheet-answer") !== null,
      })),
      key: [...view.querySelectorAll(".sheet-key-item")].map((item) => ({
        heading: item.querySelector("h2").textContent,
        places: placesOf(item.querySelector("svg")),
        captions: [...item.querySelectorAll("li")].map((li) => li.textContent),
      })),
    };
  });
  const pages = pagesOf(await page.pdf({ format: "A4" }));
  assert.equal(await page.$("#print-view"), null, "the sheet goes after printing");
  return { sheet, pages };
}

// Runs `lines` in the page's own session, one after another.
async function runSteps(page, lines) {
  for (const one of lines) {
    // The lines run so far: a line that leaves the tree as it was (destroyTree
    // of the empty tree) makes no step, but it runs.
    const before = await page.evaluate(() => window.treeshellPage.state.seq);
    await submitLine(page, one);
    await page.waitForFunction((count) => window.treeshellPage.state.seq > count, {}, before);
  }
}

// What the page's own session draws and tells for `line` on the tree of
// `tree` (names in pre-order): the places of its picture's names after
// (as printSheet gives them) and its captions in `language` (0, 1).
async function sessionOf(page, tree, line, language) {
  await runSteps(page, ["destroyTree", `append ${tree}`, line]);
  return page.evaluate((at) => {
    const { state, svg } = window.treeshellPage;
    const drawn = new DOMParser().parseFromString(svg(), "image/svg+xml");
    return {
      places: [...drawn.querySelectorAll("text")].map((text) => `${text.textContent}@${text.getAttribute("x")},${text.getAttribute("y")}`),
      captions: state.steps.at(-1).told.map((one) => one.captions[at]),
    };
  }, language);
}

// The answer the page's own session gives to a number question `item`
// (ord, isIn: what it prints; count: how many names removePartTree removed).
async function numberAnswer(page, item) {
  await runSteps(page, ["destroyTree", `append ${item.tree}`]);
  const card = () => page.evaluate(() => window.treeshellPage.state.steps.at(-1).tree.card);
  if (item.kind === "count") {
    const before = await card();
    await runSteps(page, [item.line]);
    return String(before - (await card()));
  }
  const printed = () => page.$eval("#transcript", (log) => [...log.querySelectorAll(".entry span:not(.error)")].map((span) => span.textContent).join(""));
  const before = (await printed()).length;
  await submitLine(page, item.line);
  await page.waitForFunction(
    (length) => [...document.querySelectorAll("#transcript .entry span:not(.error)")].map((span) => span.textContent).join("").length > length,
    {},
    before,
  );
  return (await printed()).slice(before).trim();
}

// The words a page of each language starts an item's heading and the key with.
const WORDS = {
  en: { button: "Worksheet", item: (n, count) => `${n} of ${count}.`, key: (seed) => `Answer key of worksheet ${seed}`, title: (seed, count) => `treeshell worksheet ${seed}: ${count} items` },
  de: { button: "Arbeitsblatt", item: (n, count) => `${n} von ${count}.`, key: (seed) => `Lösungen zum Arbeitsblatt ${seed}`, title: (seed, count) => `treeshell-Arbeitsblatt ${seed}: ${count} Aufgaben` },
};

describe("treeshell.html: worksheets", { concurrency: true }, () => {
  for (const { language, tag, seed, count, at } of [
    { language: "en", tag: "en-US", seed: 4242, count: 6, at: 0 },
    { language: "de", tag: "de-DE", seed: 77, count: 6, at: 1 },
  ]) {
    test(`${language}: the items with their trees, then the key on pages of its own, its tasks as the session does them`, { skip: withoutPoppler }, async (t) => {
      const words = WORDS[language];
      const page = await openPage(t, { reducedMotion: true, language: tag, beforeLoad: countPrints });
      const { sheet, pages } = await printSheet(page, seed, count, words.button);
      assert.equal(sheet.items.length, count);
      assert.equal(sheet.key.length, count, "an answer for each item");
      const texts = pages.map(pageText);
      assert.ok(texts[0].startsWith(words.title(seed, count)), texts[0]);
      const again = pagesOf(await page.pdf({ format: "A4" })).map(pageText);
      assert.ok(!again.join(" ").includes(words.title(seed, count)), "the browser's own print after it prints the step again");

      // Each item on the pages before the key, in order, with its tree's
      // names drawn on the same page, its rebuild's trees to choose.
      const keyPage = texts.findIndex((text) => text.startsWith(words.key(seed)));
      assert.ok(keyPage > 0, `the key starts a page of its own: ${texts.map((text) => text.slice(0, 60)).join(" | ")}`);
      let onPage = 0;
      for (const [n, item] of sheet.items.entries()) {
        assert.ok(item.heading.startsWith(words.item(n + 1, count)), item.heading);
        while (onPage < keyPage && !texts[onPage].includes(item.heading)) {
          ++onPage;
        }
        assert.ok(onPage < keyPage, `item ${n + 1} is printed before the key: ${item.heading}`);
        const names = item.tree.split(" ");
        assert.deepEqual([...item.drawn].sort(), [...names].sort(), `item ${n + 1}'s picture draws its tree`);
        const printed = new Set(pages[onPage].words.map((one) => one.text));
        assert.deepEqual(names.filter((name) => !printed.has(name)), [], `item ${n + 1}'s tree is on its page`);
        assert.equal(item.choices, item.kind === "rebuild" ? 3 : 0, `item ${n + 1}: the trees to choose`);
      }
      const itemHeading = new RegExp(`(^| )\\d+ ${language === "en" ? "of" : "von"} ${count}\\. `);
      assert.ok(texts.slice(keyPage).every((text) => !itemHeading.test(text)), "no item is printed among the answers");
      assert.ok(
        sheet.items.some((item) => item.kind === "appendTask") && sheet.items.some((item) => item.kind === "removeTask"),
        "the sheet has both tasks on paper",
      );

      // Each task's answer: the tree after and the captions of its steps,
      // as the page's session gives them for the same command.
      for (const [n, item] of sheet.items.entries()) {
        const key = sheet.key[n];
        assert.ok(key.heading.startsWith(`${n + 1}. `), key.heading);
        assert.ok(key.captions.length > 0, `item ${n + 1}'s answer has its steps`);
        if (item.kind.endsWith("Task")) {
          const session = await sessionOf(page, item.tree, item.line, at);
          assert.deepEqual(key.places, session.places, `item ${n + 1} (${item.line}): the tree after`);
          assert.deepEqual(key.captions, session.captions, `item ${n + 1} (${item.line}): the captions`);
        }
      }
      // Each number question's answer: what the session prints or removes.
      const numbers = sheet.items.map((item, n) => ({ item, n })).filter(({ item }) => ["ord", "isIn", "count"].includes(item.kind));
      for (const { item, n } of numbers) {
        const answer = await numberAnswer(page, item);
        const heading = sheet.key[n].heading;
        assert.ok(heading === `${n + 1}. ${answer}` || heading.startsWith(`${n + 1}. ${answer} \u2013 `), `item ${n + 1} (${item.line}): ${heading}, the session: ${answer}`);
      }
      assert.ok(numbers.length > 0, "the sheet has number questions to check");
      const keyText = texts.slice(keyPage).join(" ");
      for (const caption of sheet.key.flatMap((one) => one.captions)) {
        assert.ok(keyText.includes(caption), `"${caption}" is printed in the key`);
      }
    });
  }

  // What each kind of item tells the student to do with a pen, by
  // language, and whether it gives a line to write on; the screen's "choose"
  // is never printed.
  const PEN = {
    en: {
      tag: "en-US",
      choose: /\bchoose\b/i,
      kinds: { place: "Draw", predecessor: "Write it on the line", ord: "Write the number", isIn: "Write 1", count: "Write the number", rebuild: "Circle it", appendTask: "draw where", removeTask: "draw the tree after" },
    },
    de: {
      tag: "de-DE",
      choose: /\bwähle\b/i,
      kinds: { place: "Zeichne", predecessor: "Schreib ihn auf die Linie", ord: "Schreib die Zahl", isIn: "Schreib 1", count: "Schreib die Zahl", rebuild: "Kreise ihn ein", appendTask: "Zeichne ein", removeTask: "Zeichne den Baum danach" },
    },
  };
  const WRITTEN = new Set(["predecessor", "ord", "isIn", "count"]);
  for (const [language, { tag, choose, kinds }] of Object.entries(PEN)) {
    test(`${language}: every kind of item printed says what to do with a pen`, { skip: withoutPoppler }, async (t) => {
      const page = await openPage(t, { reducedMotion: true, language: tag, beforeLoad: countPrints });
      const { sheet, pages } = await printSheet(page, 2024, 30, WORDS[language].button);
      const texts = pages.map(pageText);
      const items = texts.slice(0, texts.findIndex((text) => text.startsWith(WORDS[language].key(2024)))).join(" ");
      assert.deepEqual([...new Set(sheet.items.map((item) => item.kind))].sort(), Object.keys(kinds).sort(), "every kind on the sheet");
      for (const item of sheet.items) {
        assert.ok(item.heading.includes(kinds[item.kind]), `${item.kind}: "${item.heading}" says "${kinds[item.kind]}"`);
        assert.ok(items.includes(item.heading), `${item.kind}: "${item.heading}" is printed`);
        assert.equal(item.answerLine, WRITTEN.has(item.kind), `${item.kind}: a line to write on`);
      }
      assert.doesNotMatch(items, choose, "nothing to choose on paper");
    });
  }

  test("the same seed prints the same sheet, another seed another", { skip: withoutPoppler }, async (t) => {
    const printed = [];
    for (const seed of [31337, 31337, 31338]) {
      const page = await openPage(t, { reducedMotion: true, beforeLoad: countPrints });
      const { sheet, pages } = await printSheet(page, seed, 5);
      printed.push({ text: sheet.text, pdf: pages.map(pageText).join("\n"), lines: sheet.items.map((item) => `${item.line} on ${item.tree}`) });
    }
    const [first, again, other] = printed;
    assert.equal(again.text, first.text, "the same seed: the same text");
    assert.equal(again.pdf, first.pdf, "the same seed: the same printed text");
    assert.notDeepEqual(other.lines, first.lines, "another seed: other questions");
    assert.notEqual(other.pdf.replaceAll("31338", "31337"), first.pdf, "another seed: another printed text");
  });
});
