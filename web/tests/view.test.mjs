// treeshell.html keeps the tree in view: fitted after every step, or the
// current step's names in the frame; labels no smaller than 5 pixels
// when fitted whole, 11 when not; the projector setting, the printed page
// and a phone's screen.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { camera, linkTo, openPage, submitLine, useBrowser } from "./support.mjs";

useBrowser();

const run = submitLine;

// Where the picture's names are against its frame, and how high each
// label is drawn: {outside: the labels outside the frame, stepOutside: those
// of the current step's names outside it, smallest: the lowest label's
// height in CSS pixels}. When the step's names cannot be in the frame
// together, stepOutside is empty if its first name is in it.
const inView = (page) =>
  page.evaluate(() => {
    const figure = document.querySelector("#picture").getBoundingClientRect();
    const { state } = window.treeshellPage;
    // The step the player shows: of its session step's own command, or of
    // the line kept with it that it plays (query).
    const { index, query, at } = state.player;
    const step = (query >= 0 ? state.steps[index].plays[query] : state.steps[index]).told?.[at];
    const current = new Set(step?.names ?? []);
    const outside = [];
    let smallest = Infinity;
    for (const node of document.querySelectorAll("#picture .node:not(.leaving):not(.pending)")) {
      const text = node.querySelector("text");
      const box = node.querySelector("rect").getBoundingClientRect();
      if (box.left < figure.left || box.right > figure.right || box.top < figure.top || box.bottom > figure.bottom) {
        // The predecessor's old node (see player.js) by its own name.
        outside.push(node.dataset.key.startsWith(" old ") ? node.dataset.key : text.textContent);
      }
      smallest = Math.min(smallest, text.getScreenCTM().a * parseFloat(getComputedStyle(text).fontSize));
    }
    // Whether the step's names together are larger than the frame (less
    // the room the view keeps around them): then its first name is in it.
    const boxes = [...document.querySelectorAll("#picture .node:not(.leaving):not(.pending)")]
      .filter((node) => current.has(node.querySelector("text").textContent) && !node.dataset.key.startsWith(" old "))
      .map((node) => node.querySelector("rect").getBoundingClientRect());
    const tooLarge =
      boxes.length > 0 &&
      (Math.max(...boxes.map((box) => box.right)) - Math.min(...boxes.map((box) => box.left)) > figure.width - 48 ||
        Math.max(...boxes.map((box) => box.bottom)) - Math.min(...boxes.map((box) => box.top)) > figure.height - 48);
    const stepOutside = outside.filter((name) => current.has(name));
    return {
      outside,
      stepOutside: tooLarge && !stepOutside.includes(step.names[0]) ? [] : stepOutside,
      smallest,
      current: [...current],
    };
  });

const NAMES = Array.from({ length: 100 }, (_, at) => `n${String((at * 37) % 100).padStart(2, "0")}x`);

// One case after another, each tab in front with the size it sets: a tab
// behind others is not laid out again, and its picture's frame keeps its
// old size.
async function openInFront(t, options, viewport = { width: 1366, height: 768 }) {
  const page = await openPage(t, options);
  await page.bringToFront();
  await page.setViewport(viewport);
  return page;
}

describe("treeshell.html: the tree in view", () => {
  test("after each command of a 100-name session, the tree or the step's names are in the frame", async (t) => {
    const page = await openInFront(t, { reducedMotion: true });
    const lines = [
      ...NAMES.map((name) => `append ${name}`),
      ...["n00x", "n99x", "n50x", "n13x", "zzz", "a"].flatMap((name) => [`isIn ${name}`, `ord ${name}`]),
      "removeTree n37x",
      "removePartTree n74x",
      "sortToBalance",
      "ord n99x",
    ];
    let fitted = 0;
    for (const line of lines) {
      await run(page, line);
      const view = await inView(page);
      const floor = view.outside.length === 0 ? 5 : 11;
      assert.ok(view.smallest >= floor - 1e-3, `${line}: labels ${view.smallest} px high`);
      assert.deepEqual(view.stepOutside, [], `${line}: the step's names ${view.current} in the frame`);
      fitted += view.outside.length === 0 ? 1 : 0;
    }
    // Each step of the last commands, back from the end: its names in the
    // frame.
    await page.focus("::-p-aria(picture)");
    for (let back = 0; back < 40; ++back) {
      await page.keyboard.press("b");
      const view = await inView(page);
      assert.deepEqual(view.stepOutside, [], `step ${back} back: the step's names ${view.current} in the frame`);
    }
    await page.keyboard.press("0");
    await run(page, "card");
    // The first names fit whole; a hundred do not at a readable size.
    assert.ok(fitted >= 10 && fitted < lines.length, `the whole tree in the frame after ${fitted} commands`);

    // Panned away, the view follows the step's names; fit fits again.
    await page.focus("::-p-aria(picture)");
    for (let at = 0; at < 30; ++at) {
      await page.keyboard.press("ArrowLeft");
    }
    await run(page, "isIn n01x");
    assert.equal((await inView(page)).stepOutside.length, 0, "panned: the step's names followed");
    await page.locator("::-p-aria(fit)").click();
    assert.equal((await camera(page)).scale, 11 / 14, "fit: the readable scale");
  });

  test("fit, then names appended: the new names in the frame", async (t) => {
    const page = await openInFront(t, { reducedMotion: true });
    await run(page, "append Mila Fynn Theo Ben Jonas Sophie Zoe Anna Emil Hanna Lina Paul Clara Greta Ida Noah");
    await page.locator("::-p-aria(fit)").click();
    await run(page, "append Greta Xaver Yvonne Ulla");
    // Twenty names are too wide for readable labels in the frame: fitted
    // whole with smaller labels, the new ones with the rest.
    const view = await inView(page);
    assert.ok(view.current.includes("Ulla"), `${view.current}: the last name's step`);
    assert.deepEqual(view.stepOutside, [], "the new names in the frame");
    assert.deepEqual(view.outside, [], "the whole tree in the frame");
    assert.ok(view.smallest < 11 && view.smallest >= 5 - 1e-3, `labels ${view.smallest} px`);
    // Each step of the line back to its first, its names in the frame:
    // every new name where it appears.
    const seen = new Set(view.current);
    await page.focus("::-p-aria(picture)");
    while ((await page.evaluate(() => window.treeshellPage.state.player.at)) > 0) {
      await page.keyboard.press("b");
      const step = await inView(page);
      assert.deepEqual(step.stepOutside, [], `${step.current} in the frame`);
      step.current.forEach((name) => seen.add(name));
    }
    for (const name of ["Greta", "Xaver", "Yvonne", "Ulla"]) {
      assert.ok(seen.has(name), `${name} was a step's name`);
    }
  });

  test("on a phone: the language switch, the picture first, the lesson last, no sideways scrolling", async (t) => {
    const page = await openInFront(t, { reducedMotion: true }, { width: 390, height: 844, isMobile: true, hasTouch: true });
    await run(page, "append Mila Lina Theo Anna Otto Zoe Fynn Ben Jonas Sophie");
    const layout = await page.evaluate(() => {
      // Tops in the page, not the window: the page may have scrolled.
      const top = (selector) => document.querySelector(selector).getBoundingClientRect().top + window.scrollY;
      return {
        scrollWidth: document.documentElement.scrollWidth,
        width: window.innerWidth,
        order: ["#language", "#picture", "#caption", "#command", "#operations", ".names-box", "#transcript", "#steps", "#practice-heading"].sort(
          (a, b) => top(a) - top(b),
        ),
        language: document.querySelector("#language").checkVisibility(),
        pictureTop: top("#picture"),
        pictureRight: document.querySelector("#picture").getBoundingClientRect().right,
      };
    });
    assert.ok(layout.scrollWidth <= layout.width, `${layout.scrollWidth} px wide in ${layout.width}`);
    assert.deepEqual(layout.order, ["#language", "#picture", "#caption", "#command", "#operations", ".names-box", "#transcript", "#steps", "#practice-heading"]);
    assert.ok(layout.language, "the language switch is shown");
    assert.ok(layout.pictureTop < 300, `the picture starts ${layout.pictureTop} px down`);
    assert.ok(layout.pictureRight <= layout.width);
  });

  test("printed: the tree, the steps and the captions, no controls", async (t) => {
    const page = await openInFront(t, { reducedMotion: true });
    await run(page, "append Mila Lina Theo");
    await run(page, "isIn Theo");
    await page.emulateMediaType("print");
    const shown = await page.evaluate(() =>
      Object.fromEntries(
        ["#picture", "#steps", "#caption", "#captions", "#command", "#operations", ".player-controls", ".picture-tools", "#link"].map(
          (selector) => [selector, document.querySelector(selector).checkVisibility()],
        ),
      ),
    );
    assert.deepEqual(shown, {
      "#picture": true,
      "#steps": true,
      "#caption": true,
      "#captions": true,
      "#command": false,
      "#operations": false,
      ".player-controls": false,
      ".picture-tools": false,
      "#link": false,
    });
    assert.deepEqual(
      await page.$$eval("#captions li", (items) => items.map((item) => item.textContent)),
      ["Theo > Mila: right", "Theo = Theo: found", "isIn Theo: 1, found as Theo"],
    );
    await page.emulateMediaType("screen");
    assert.equal(await page.$eval("#captions", (list) => getComputedStyle(list).display), "none");
  });

  test("the projector setting: twice the size, strong contrast, kept in the link", async (t) => {
    const page = await openInFront(t, { url: `${linkTo(Buffer.from("append Mila Lina Theo\n"))}&projector=1`, reducedMotion: true });
    const looks = () =>
      page.evaluate(() => ({
        on: document.body.classList.contains("projector"),
        checked: document.querySelector("#projector").checked,
        caption: parseFloat(getComputedStyle(document.querySelector("#caption")).fontSize),
        link: document.querySelector("#link").value,
        linkStroke: getComputedStyle(document.querySelector("#picture .links line")).stroke,
      }));
    const on = await looks();
    assert.equal(on.on && on.checked, true);
    assert.ok(on.link.endsWith("&projector=1"), on.link);
    assert.equal(on.linkStroke, "rgb(0, 0, 0)", "black links");
    assert.ok((await inView(page)).smallest >= 22 - 1e-3, "labels at least 22 px");
    assert.deepEqual(
      await page.$$eval("#picture .node text", (texts) => texts.map((text) => text.textContent)),
      ["Lina", "Mila", "Theo"],
      "the script before the setting ran",
    );
    await page.locator("::-p-aria(projector)").click();
    const off = await looks();
    assert.equal(off.on || off.checked, false);
    assert.ok(!off.link.includes("projector"), off.link);
    assert.ok(on.caption >= 1.9 * off.caption, `captions ${on.caption} and ${off.caption} px`);
    assert.ok((await inView(page)).smallest >= 11 - 1e-3);
  });
});
