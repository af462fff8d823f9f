// treeshell.html keeps the whole tree in view: fitted after every command
// on a laptop, a projector and a phone, smaller labels when it must, the
// tidy arrangement offered, an overview past the size that fits, zoom
// never refused; and a step's names about to go are marked first.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { camera, linkTo, openPage, submitLine, useBrowser } from "./support.mjs";

useBrowser();

const run = submitLine;

// The labels drawn outside the picture's frame, those of the current
// step's names outside it, the smallest label's height in CSS pixels, and
// whether the overview shows.
const inView = (page) =>
  page.evaluate(() => {
    const figure = document.querySelector("#picture").getBoundingClientRect();
    const { state } = window.treeshellPage;
    // The step the player shows: of its session step's own command, or of
    // the line kept with it that it plays (query).
    const { index, query, at } = state.player;
    const shown = (query >= 0 ? state.steps[index].plays[query] : state.steps[index]).told?.[at];
    const current = new Set(shown?.names ?? []);
    const outside = [];
    let smallest = Infinity;
    for (const node of document.querySelectorAll("#picture .node:not(.leaving):not(.pending)")) {
      const text = node.querySelector("text");
      const box = node.querySelector("rect").getBoundingClientRect();
      if (box.left < figure.left || box.right > figure.right || box.top < figure.top || box.bottom > figure.bottom) {
        outside.push(text.textContent);
      }
      smallest = Math.min(smallest, text.getScreenCTM().a * parseFloat(getComputedStyle(text).fontSize));
    }
    const overview = document.querySelector("#picture .overview");
    return {
      outside,
      stepOutside: outside.filter((name) => current.has(name)),
      smallest,
      overview: overview.checkVisibility() && overview.getAttribute("aria-hidden") === "true",
      note: document.querySelector("#view-note").textContent,
    };
  });

async function openSized(t, viewport, options = {}) {
  const page = await openPage(t, { reducedMotion: true, ...options });
  await page.bringToFront();
  await page.setViewport(viewport);
  return page;
}

const THIRTEEN = "append Mila Emil Theo Bruno Jana Paul Zoe Anna Ida Karl Oskar Felix Lena";
const SESSION = [THIRTEEN, "isIn Zoe", "ord Anna", "removeTree Mila", "append Mila Xaver", "removePartTree Jana", "sortToBalance", "sortToRight"];

describe("treeshell.html: the whole tree in view", () => {
  const screens = [
    { name: "a laptop", viewport: { width: 1366, height: 768 }, url: "" },
    { name: "a projector", viewport: { width: 1920, height: 1080 }, url: "&projector=1" },
    { name: "a phone", viewport: { width: 390, height: 844, isMobile: true, hasTouch: true }, url: "" },
  ];
  for (const screen of screens) {
    test(`on ${screen.name}: every label in the frame after each command`, async (t) => {
      const page = await openSized(t, screen.viewport);
      if (screen.url) {
        await page.locator("::-p-aria(projector)").click();
      }
      for (const line of SESSION) {
        await run(page, line);
        const view = await inView(page);
        assert.deepEqual(view.outside, [], `${line}: every label in the frame`);
        assert.equal(view.overview, false, `${line}: no overview while the tree is whole in view`);
        assert.ok(view.smallest >= 5 * (screen.url ? 2 : 1) - 1e-3, `${line}: labels ${view.smallest} px`);
      }
    });
  }

  test("the projector setting gives the picture the screen's width", async (t) => {
    const page = await openSized(t, { width: 1920, height: 1080 });
    await page.locator("::-p-aria(projector)").click();
    const width = await page.$eval("#picture", (figure) => figure.getBoundingClientRect().width);
    assert.ok(width >= 1920 * 0.9, `the picture ${width} px wide`);
  });

  test("in-order too wide for readable labels: the tidy arrangement offered, one click away", async (t) => {
    const page = await openSized(t, { width: 1366, height: 768 });
    await run(page, "append Mila");
    assert.equal((await inView(page)).note, "", "no note while the tree fits readable");
    await run(page, THIRTEEN);
    const inOrder = await inView(page);
    assert.ok(inOrder.smallest < 11, `in-order labels ${inOrder.smallest} px`);
    assert.match(inOrder.note, /tidy/);
    const before = await page.$eval("#picture", (figure) => figure.getBoundingClientRect().top);
    await page.locator("::-p-aria(show it tidy)").click();
    const tidy = await inView(page);
    assert.equal(await page.$eval("#arrangement", (select) => select.value), "1");
    assert.deepEqual(tidy.outside, []);
    assert.ok(tidy.smallest >= 11 - 1e-3, `tidy labels ${tidy.smallest} px`);
    assert.equal(tidy.note, "", "the note gone once tidy");
    assert.equal(await page.$eval("#picture", (figure) => figure.getBoundingClientRect().top), before, "nothing moved");
  });

  test("past the size that fits: the step's names in the frame, an overview of the whole tree", async (t) => {
    const page = await openSized(t, { width: 390, height: 844, isMobile: true, hasTouch: true });
    const names = Array.from({ length: 300 }, (_, at) => `n${String((at * 37) % 300).padStart(3, "0")}`);
    await run(page, `append ${names.join(" ")}`);
    for (const line of ["isIn n150", "ord n299", "removeTree n000"]) {
      await run(page, line);
      const view = await inView(page);
      assert.deepEqual(view.stepOutside, [], `${line}: the step's names in the frame`);
      assert.ok(view.outside.length > 0 && view.overview, `${line}: the overview shown`);
      assert.ok(view.smallest >= 11 - 1e-3, `${line}: labels ${view.smallest} px`);
    }
  });

  test("fit and every way of zooming out go below the readable scale", async (t) => {
    const page = await openSized(t, { width: 1366, height: 768 });
    await run(page, `${THIRTEEN} Xaver Yvonne Ulla Quentin Rosa Sven Tilo Uwe Vera Willi`);
    const readable = 11 / 14;
    const ways = {
      "the − button": () => page.locator("::-p-aria(zoom out)").click(),
      "the - key": async () => {
        await page.focus("::-p-aria(picture)");
        await page.keyboard.press("-");
      },
      "the wheel": async () => {
        await page.hover("::-p-aria(picture)");
        await page.mouse.wheel({ deltaY: 300 });
      },
    };
    for (const [way, zoomOut] of Object.entries(ways)) {
      await page.locator("::-p-aria(fit)").click();
      const fitted = (await camera(page)).scale;
      assert.ok(fitted < readable, `fit: ${fitted}`);
      assert.deepEqual((await inView(page)).outside, [], "fit: the whole tree");
      await zoomOut();
      await page.waitForFunction((scale) => {
        const transform = document.querySelector("#picture svg > g").getAttribute("transform");
        return Number(transform.match(/scale\((\S+)\)/)[1]) < scale;
      }, {}, fitted);
      assert.ok((await camera(page)).scale < fitted, `${way} zooms out past the fit`);
    }
  });
});

// Records, each frame while the command plays, the step's kind and each
// name's element: key (the name in lower case), whether marked removed,
// and its opacity.
const record = (page) =>
  page.evaluate(() => {
    window.recorded = [];
    const tick = () => {
      const { state } = window.treeshellPage;
      const { index, query, at } = state.player;
      const kind = (query >= 0 ? state.steps[index].plays[query] : state.steps[index]).told?.[at]?.kind ?? "";
      const nodes = [...document.querySelectorAll("#picture .node")].map((node) => ({
        key: node.dataset.key,
        removed: node.classList.contains("removed"),
        opacity: Number(node.style.opacity || 1),
      }));
      window.recorded.push({ kind: kind.toLowerCase().replace(/[^a-z]/g, ""), nodes });
      window.recording = requestAnimationFrame(tick);
    };
    tick();
  });
const recorded = async (page) => {
  await page.waitForFunction(() => document.body.dataset.playing !== "true" && document.body.dataset.moving !== "true", { timeout: 20000 });
  return page.evaluate(() => {
    cancelAnimationFrame(window.recording);
    return window.recorded;
  });
};

describe("treeshell.html: the names a step changes are marked before it", () => {
  const cases = [
    { line: "removePartTree Jana", kind: "removesubtree", going: ["jana", "ida", "felix", "karl", "lena"] },
    { line: "removeTree Mila", kind: "predecessorleafunlinked", going: [" old lena"] },
  ];
  for (const { line, kind, going } of cases) {
    test(`${line}: ${going.join(", ")} marked while still drawn`, async (t) => {
      const page = await openPage(t, { url: linkTo(Buffer.from(`${THIRTEEN}\n`)) });
      await page.evaluate(() => {
        const speed = document.querySelector("#speed");
        speed.value = "4";
        speed.dispatchEvent(new Event("change"));
      });
      await record(page);
      await run(page, line);
      const all = await recorded(page);
      const frames = all.filter((frame) => frame.kind === kind);
      assert.ok(frames.length > 0, `its ${kind} step shown`);
      const node = (frame, key) => frame.nodes.find((drawn) => drawn.key === key);
      const marked = frames.findIndex((frame) => going.every((key) => node(frame, key)?.removed && node(frame, key).opacity === 1));
      assert.ok(marked !== -1, "all marked while still drawn");
      const faded = frames.findIndex((frame) => going.some((key) => !node(frame, key) || node(frame, key).opacity < 1));
      assert.ok(faded > marked, `marked (frame ${marked}) before they fade (frame ${faded})`);
    });
  }
});
