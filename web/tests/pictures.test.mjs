// treeshell.html's picture: drawn from the layout's numbers in either
// arrangement, a search's path marked in it, panned and zoomed.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import {
  camera,
  enter,
  openPage,
  pictureNodes,
  textOf,
  useBrowser,
} from "./support.mjs";

useBrowser();

// Checks the picture against the page's layout of the tree it shows (the
// tree of the "append Mango ..." line of the layout test).
async function checkPictureAgainstLayout(page, arrangement) {
  const shownApfel = "\u00c4pfel";
  const layout = await page.evaluate(() => window.treeshellPage.layout());
  assert.deepEqual(
    layout.boxes.map((box) => [box.label, box.key, box.depth, box.index]),
    [
      ["a<b&c\\\\", "a<b&c\\\\", 2, 0],
      ["Birne", "birne", 1, 1],
      ["kiwi", "kiwi", 2, 2],
      ["Mango", "mango", 0, 3],
      ["Zitrone", "zitrone", 2, 4],
      [shownApfel, shownApfel, 1, 5],
    ],
    arrangement,
  );
  const byParent = (a, b) => a[0] - b[0] || a[1] - b[1];
  assert.deepEqual([...layout.links].sort(byParent), [[1, 0], [1, 2], [3, 1], [3, 5], [5, 4]], arrangement);
  assert.ok((await textOf(page, "drawing")).includes(`|--${shownApfel}\n`));

  // Every box, label and link where the layout puts it.
  await page.waitForFunction(() => !document.body.dataset.animating);
  const drawn = await pictureNodes(page);
  assert.deepEqual(
    drawn,
    layout.boxes.map((box) => ({
      label: box.label,
      key: box.key,
      rect: [box.x, box.y, box.width, box.height],
      text: [box.x + box.width / 2, box.y + layout.baseline],
    })),
    arrangement,
  );
  const lines = await page.$eval("::-p-aria(picture)", (figure) =>
    [...figure.querySelectorAll(".links line")].map((line) =>
      ["x1", "y1", "x2", "y2"].map((name) => Number(line.getAttribute(name))),
    ),
  );
  const centre = (box) => box.x + box.width / 2;
  assert.deepEqual(
    lines,
    layout.links.map(([parent, child]) => {
      const [p, c] = [layout.boxes[parent], layout.boxes[child]];
      return [centre(p), p.y + p.height, centre(c), c.y];
    }),
    arrangement,
  );
  // And the labels really fit in those boxes as the browser draws them.
  const inBoxes = await page.$eval("::-p-aria(picture)", (figure) =>
    [...figure.querySelectorAll(".node")].every((node) => {
      const [rect, text] = node.children;
      const r = rect.getBBox();
      const b = text.getBBox();
      return b.x >= r.x && b.x + b.width <= r.x + r.width && b.y >= r.y - 1 && b.y + b.height <= r.y + r.height + 1;
    }),
  );
  assert.ok(inBoxes, `${arrangement}: each label inside its box`);
}

// The cases run side by side, each in its own tab of the one browser.
describe("treeshell.html: pictures", { concurrency: true }, () => {
  test("the picture is drawn from the layout's own numbers, in either arrangement", async (t) => {
    const page = await openPage(t);
    // "\u00c4pfel" typed is UTF-8 and shows as typed; its bytes sort after every
    // ASCII letter, so it goes right of Mango and Zitrone left of it. A
    // backslash shows doubled, as in pictures.
    await enter(page, 'append Mango \u00c4pfel Zitrone Birne kiwi "a<b&c\\\\"');
    for (const arrangement of ["in-order", "tidy"]) {
      await page.select("::-p-aria(arrangement)", arrangement === "tidy" ? "1" : "0");
      await checkPictureAgainstLayout(page, arrangement);
    }
  });

  test("the search path and the picture's boxes stay in in-order in the tidy arrangement", async (t) => {
    const page = await openPage(t, { reducedMotion: true });
    await page.select("::-p-aria(arrangement)", "1");
    await enter(page, "append d b f a c e g");
    const layout = await page.evaluate(() => window.treeshellPage.layout());
    // Tidy: the balanced tree is narrower than seven columns side by side.
    const inOrderWidth = layout.boxes.reduce((sum, box) => sum + box.width, 0);
    assert.ok(layout.width < inOrderWidth, `${layout.width} < ${inOrderWidth}`);
    assert.deepEqual(layout.boxes.map((box) => box.label), ["a", "b", "c", "d", "e", "f", "g"]);
    await enter(page, "ord e");
    await page.waitForFunction(() => !document.body.dataset.searching);
    assert.deepEqual(
      await page.$$eval("#picture .node.compared text", (texts) => texts.map((text) => text.textContent)),
      ["d", "e", "f"],
    );
  });

  test("isIn and ord highlight the names compared and say what they found", async (t) => {
    const page = await openPage(t, { reducedMotion: true });
    await enter(page, "append Mango Birne Zitrone Apfel Kiwi");
    const highlighted = async () => {
      await page.waitForFunction(() => !document.body.dataset.searching);
      return page.$eval("#picture", (figure) => ({
        compared: [...figure.querySelectorAll(".node.compared text")].map((text) => text.textContent),
        found: [...figure.querySelectorAll(".node.found text")].map((text) => text.textContent),
        emptyPlace: figure.querySelectorAll(".empty-place").length,
      }));
    };
    const cases = [
      // [line, names compared in in-order, found, empty place shown, what the line says]
      ["isIn KIWI", ["Birne", "Kiwi", "Mango"], ["Kiwi"], 0, "isIn KIWI printed 1; compared Mango, Birne, Kiwi; found at level 3"],
      ["ord Kiwi", ["Birne", "Kiwi", "Mango"], ["Kiwi"], 0, "ord Kiwi printed 3; compared Mango, Birne, Kiwi; found at level 3"],
      ["ord Mango", ["Mango"], ["Mango"], 0, "ord Mango printed 1; compared Mango; found at level 1"],
      ["isIn Lemon", ["Birne", "Kiwi", "Mango"], [], 1, "isIn Lemon printed 0; compared Mango, Birne, Kiwi; not found: its place would be the empty right child of Kiwi"],
      ["isIn Aal", ["Apfel", "Birne", "Mango"], [], 1, "isIn Aal printed 0; compared Mango, Birne, Apfel; not found: its place would be the empty left child of Apfel"],
    ];
    for (const [line, compared, found, emptyPlace, said] of cases) {
      await enter(page, line);
      assert.deepEqual(await highlighted(), { compared, found, emptyPlace }, line);
      assert.equal(await page.$eval("#search", (output) => output.textContent), said);
    }
    // The empty place of "Aal" is left below Apfel.
    const [place, apfel] = await page.$eval("#picture", (figure) => [
      Number(figure.querySelector(".empty-place").getAttribute("cx")),
      Number(figure.querySelector('.node[data-key="apfel"] rect').getAttribute("x")),
    ]);
    assert.ok(place <= apfel, "left of Apfel's centre");
    // A line told no step is a command of the player's own, with no step:
    // it clears the search, nothing is marked, and the caption says so.
    await enter(page, "card");
    assert.deepEqual(await highlighted(), { compared: [], found: [], emptyPlace: 0 }, "the next line clears the search");
    assert.equal(await textOf(page, "caption"), "card: no steps (the tree is unchanged)");
    await enter(page, "destroyTree");
    await enter(page, "isIn a");
    assert.equal(await page.$eval("#search", (output) => output.textContent), "isIn a printed 0; compared nothing; not found: the tree is empty");
  });

  test("the picture pans and zooms from the keyboard, the buttons and the wheel", async (t) => {
    const page = await openPage(t, { reducedMotion: true });
    // A hundred names: fitted, but no smaller than readable, labels of 14
    // pixels at least 11 high.
    const readable = 11 / 14;
    const names = Array.from({ length: 100 }, (_, at) => `name${String((at * 37) % 100).padStart(2, "0")}`);
    await enter(page, `append ${names.join(" ")}`);
    assert.equal((await camera(page)).scale, readable, "readable at 100 names");
    await page.focus("::-p-aria(picture)");
    const start = await camera(page);
    await page.keyboard.press("+");
    assert.ok(Math.abs((await camera(page)).scale - readable * 1.25) < 1e-9);
    await page.keyboard.press("-");
    assert.ok(Math.abs((await camera(page)).scale - readable) < 1e-9);
    await page.keyboard.press("-");
    assert.ok(Math.abs((await camera(page)).scale - readable * 0.8) < 1e-9, "a zoom below readable is not refused");
    await page.keyboard.press("+");
    await page.keyboard.press("ArrowLeft");
    assert.ok(Math.abs((await camera(page)).x - (start.x + 60)) < 1e-6, "arrows pan");
    await page.locator("::-p-aria(zoom in)").click();
    assert.ok((await camera(page)).scale > readable);
    // Fit: the whole tree cannot be readable in the frame, so the view is
    // the fitted one again, at the readable scale, where it was.
    await page.locator("::-p-aria(fit)").click();
    const whole = await camera(page);
    assert.deepEqual(whole, start, "fit returns to the view of the tree after the command");
    const box = await page.$eval("#picture", (figure) => {
      const area = figure.getBoundingClientRect();
      return { x: area.x + area.width / 2, y: area.y + area.height / 2 };
    });
    await page.mouse.move(box.x, box.y);
    await page.mouse.wheel({ deltaY: -200 });
    await page.waitForFunction((scale) => {
      const transform = document.querySelector("#picture svg > g").getAttribute("transform");
      return Number(transform.match(/scale\((\S+)\)/)[1]) > scale;
    }, {}, whole.scale);
    // Dragging pans.
    const before = await camera(page);
    await page.mouse.down();
    await page.mouse.move(box.x + 40, box.y + 10);
    await page.mouse.up();
    const dragged = await camera(page);
    assert.ok(Math.abs(dragged.x - before.x - 40) < 1e-6 && Math.abs(dragged.y - before.y - 10) < 1e-6);
  });
});
