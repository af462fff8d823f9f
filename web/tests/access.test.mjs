// treeshell.html for a screen reader and the keyboard: the practice's
// trees each have a text a screen reader reads (level by level, each name
// with its parent and side) and the answer buttons are named by what they
// show; Tab goes down the page and to the right at a desktop's size; the player's shortcuts act in the player and the picture
// only, and not at all with their setting off; names of either direction,
// and with a character that reorders text, each stay in their place.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { enter, openPage, pageUrl, useBrowser } from "./support.mjs";

useBrowser();

// What a screen reader is given for the element of `selector`: its name
// and its description.
async function readOut(page, selector) {
  const node = await page.accessibility.snapshot({ root: await page.$(selector), interestingOnly: false });
  return { name: node?.name ?? "", description: node?.description ?? "" };
}

// Each link of `layout` as the tree's text says it, in `language`.
const linkSentences = (layout, language) =>
  layout.links.map(([parent, child]) => {
    const [name, of] = [layout.boxes[child].label, layout.boxes[parent].label];
    const left = child < parent;
    return language === "de" ? `${name}, ${left ? "linkes" : "rechtes"} Kind von ${of}` : `${name}, ${left ? "left" : "right"} child of ${of}`;
  });

// The tree's text of `layout` checked against the layout itself: the root
// on level 1, every link told with its side, the levels in order.
function checkTreeText(text, layout, language) {
  const level = language === "de" ? "Ebene" : "Level";
  const children = new Set(layout.links.map(([, child]) => child));
  const root = layout.boxes.find((box) => !children.has(box.index));
  assert.ok(text.startsWith(`${level} 1: ${root.label}.`), text);
  for (const sentence of linkSentences(layout, language)) {
    assert.ok(text.includes(sentence), `${sentence} in ${text}`);
  }
  const levels = [...text.matchAll(new RegExp(`${level} (\\d+):`, "g"))].map((match) => Number(match[1]));
  assert.deepEqual(levels, levels.map((_, at) => at + 1));
  assert.ok(levels.length >= 2);
}

describe("treeshell.html: for a screen reader and the keyboard", { concurrency: true }, () => {
  for (const language of ["en", "de"]) {
    test(`the practice's trees are read level by level (${language})`, async (t) => {
      const lang = language === "en" ? "" : "&lang=de";
      const page = await openPage(t, { url: `${pageUrl}#practice=5&kinds=rebuild&size=9${lang}` });
      const question = await page.evaluate(() => {
        const { before, trees } = window.treeshellPage.state.practice.question;
        return { before: before.layout, trees };
      });
      checkTreeText((await readOut(page, "#practice-picture")).description, question.before, language);
      for (const [at, tree] of question.trees.entries()) {
        const selector = `#practice-trees button[data-choice="${at + 1}"]`;
        const shown = await page.$eval(selector, (button) => button.innerText.trim());
        const { name, description } = await readOut(page, selector);
        assert.ok(shown.length > 0 && name.includes(shown), `the name '${name}' holds what the button shows, '${shown}'`);
        checkTreeText(description, tree, language);
      }
    });
  }

  // Tab from the top of the page to its end: each element that takes the
  // focus is not above the one before (a few pixels of a row aside), or
  // starts to its right (the next column).
  for (const { size, viewport } of [
    { size: "1366x768", viewport: { width: 1366, height: 768 } },
    { size: "390x844", viewport: { width: 390, height: 844, isMobile: true, hasTouch: true } },
  ]) {
    test(`Tab follows the layout at ${size}`, async (t) => {
      const page = await openPage(t, { onPage: (tab) => tab.setViewport(viewport) });
      await page.evaluate(() => document.activeElement.blur());
      const visited = [];
      for (let press = 0; press < 300; ++press) {
        await page.keyboard.press("Tab");
        const at = await page.evaluate(() => {
          const element = document.activeElement;
          if (!element || element === document.body) {
            return null;
          }
          const box = element.getBoundingClientRect();
          const what = `${element.tagName.toLowerCase()}#${element.id}${element.textContent.slice(0, 20)}`;
          return { what, top: box.top + window.scrollY, left: box.left + window.scrollX, right: box.right + window.scrollX };
        });
        if (at === null || visited.some((seen) => seen.what === at.what && seen.top === at.top && seen.left === at.left)) {
          break;
        }
        visited.push(at);
      }
      assert.ok(visited.length > 30, `Tab reached ${visited.length} elements`);
      const tolerance = 8;
      const jumps = visited
        .slice(1)
        .map((at, index) => [visited[index], at])
        .filter(([before, at]) => at.top < before.top - tolerance && at.left < before.right - 1)
        .map(([before, at]) => `${before.what} (${Math.round(before.top)}) -> ${at.what} (${Math.round(at.top)})`);
      assert.deepEqual(jumps, [], "no element takes the focus above the one before");
    });
  }

  test("the shortcuts act in the player and the picture, and not with their setting off", async (t) => {
    const page = await openPage(t, { reducedMotion: true });
    await enter(page, "append Mila Emil Theo Anna");
    await page.waitForFunction(() => !window.treeshellPage.state.player.playing);
    const shown = () => page.evaluate(() => window.treeshellPage.state.player.at);
    const atEnd = await shown();
    assert.ok(atEnd > 0, "the command has steps to go back through");
    // With the focus on a button of the operations, on the transcript and
    // in the names box: nothing.
    for (const selector of ['#operations button[data-command="append"]', "#transcript", "#load-names"]) {
      await page.focus(selector);
      await page.keyboard.press("b");
      assert.equal(await shown(), atEnd, `b on ${selector}`);
    }
    // On the picture and on the player's buttons: a step back each.
    await page.focus("#picture");
    await page.keyboard.press("b");
    assert.equal(await shown(), atEnd - 1);
    await page.focus("#play");
    await page.keyboard.press("n");
    assert.equal(await shown(), atEnd);
    // The setting off: the keys do nothing, and the link keeps it.
    await page.locator("::-p-aria(keyboard shortcuts)").click();
    for (const selector of ["#picture", "#step-back"]) {
      await page.focus(selector);
      await page.keyboard.press("b");
      assert.equal(await shown(), atEnd, `b on ${selector} with the shortcuts off`);
    }
    const link = await page.evaluate(() => window.location.hash);
    assert.match(link, /&shortcuts=0(&|$)/);
    const again = await openPage(t, { url: `${pageUrl}${link}` });
    assert.equal(await again.$eval("#shortcuts-on", (box) => box.checked), false);
    assert.match(await again.$eval("#shortcuts", (hint) => hint.textContent), /focus in the picture or the player/);
  });

  test("names of either direction each stay in their place", async (t) => {
    const page = await openPage(t);
    const names = ["Ab\u202Ecd", "\u05E9\u05DC\u05D5\u05DD", "\u0639\u0645\u0631", "Zoe"];
    await enter(page, `append ${names.join(" ")}`);
    const shownOverride = "Ab\\xE2\\x80\\xAEcd";
    // The transcript's echo: each word isolated, the override as bytes.
    const echo = await page.$eval("#transcript .entry:last-child", (entry) => [entry.dataset.shown, getComputedStyle(entry, "::before").content]);
    const isolated = ["append", shownOverride, ...names.slice(1)].map((word) => `\u2068${word}\u2069`).join(" ");
    assert.equal(echo[0], isolated);
    assert.equal(echo[1], `"> ${isolated.replaceAll("\\", "\\\\")}"`);
    // The step's item: a <bdi> a word, in their order from left to right.
    const words = await page.$$eval("#steps li:last-child bdi", (all) =>
      all.map((bdi) => ({ text: bdi.textContent, left: bdi.getBoundingClientRect().left })),
    );
    assert.deepEqual(words.map((word) => word.text), ["append", shownOverride, ...names.slice(1)]);
    assert.deepEqual(words.map((word) => word.left), words.map((word) => word.left).sort((a, b) => a - b));
    const item = await page.$eval("#steps li:last-child", (li) => li.textContent);
    assert.ok(!item.includes("\u202E"));
    // The picture and the downloaded SVG show the override as bytes; the
    // session's script keeps the name's bytes.
    const svg = await page.evaluate(() => window.treeshellPage.svg());
    assert.ok(!svg.includes("\u202E") && svg.includes(shownOverride));
    assert.ok(svg.includes(names[1]) && svg.includes(names[2]));
    const labels = await page.$$eval("#picture .node text", (all) => all.map((text) => text.textContent));
    assert.ok(labels.includes(shownOverride), labels.join(" "));
    const script = await page.evaluate(() => new TextDecoder().decode(window.treeshellPage.script()));
    assert.ok(script.includes(`append ${names.join(" ")}\n`), script);
  });
});
