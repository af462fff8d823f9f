// treeshell.html's address is its session: an address changed from
// outside (a link opened in the tab, a fragment typed) opens its session,
// the page saying that the one before is in the history, where Back finds
// it again; and after Back, Forward and lines typed between them, the
// address always reloads what the page shows.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { drawingOf, enter, linkTo, openPage, pageUrl, useBrowser } from "./support.mjs";

useBrowser();

const encoder = new TextEncoder();
const link = (lines) => linkTo(encoder.encode(`${lines.join("\n")}\n`));

// What the page shows: its drawing, its steps' lines and its message.
const shown = (page) =>
  page.evaluate(() => ({
    drawing: document.querySelector("#drawing").textContent,
    steps: [...document.querySelectorAll("#steps li")].map((item) => item.firstElementChild.textContent),
  }));

// Waits until the page is ready again (an address from outside reopens
// it) and shows `drawing`.
const showing = (page, drawing) =>
  page.waitForFunction(
    (expected) => document.body.dataset.ready === "true" && document.querySelector("#drawing").textContent === expected,
    { timeout: 5000 },
    drawing,
  );

const reload = async (page) => {
  await page.reload({ waitUntil: "load" });
  await page.waitForFunction(() => document.body.dataset.ready === "true");
};

const notice = (page) => page.$eval("#notice", (element) => element.textContent);

// One case at a time: Back and Forward are the tab's in front.
describe("treeshell.html: the address is the session", () => {
  test("a link or a fragment opened in the tab opens its session, and Back finds the one before", async (t) => {
    const page = await openPage(t, { url: link(["append a"]), reducedMotion: true });
    const cases = [
      // [how the address changes, the session it names, what the page draws]
      ["link", link(["append b"]), drawingOf.b],
      ["fragment", "#script=append%20x%0A", drawingOf.x],
    ];
    for (const [how, address, drawing] of cases) {
      if (how === "link") {
        await page.goto(address, { waitUntil: "load" });
      } else {
        await page.evaluate((fragment) => {
          location.hash = fragment;
        }, address);
      }
      await showing(page, drawing);
      assert.match(await notice(page), /the session before is kept in the browser's history/, how);
    }
    // A line goes on with the session opened, and a reload keeps it.
    await enter(page, "append y");
    await page.waitForFunction(() => location.hash === "#script=append%20x%0Aappend%20y%0A");
    await reload(page);
    assert.deepEqual((await shown(page)).steps, ["start: the empty tree", "append x", "append y"]);
    // Back: the session opened, then the ones before, each as it was.
    await page.evaluate(() => history.back());
    await showing(page, drawingOf.x);
    for (const drawing of [drawingOf.b, drawingOf.a]) {
      await page.evaluate(() => history.back());
      await showing(page, drawing);
      assert.equal((await shown(page)).steps.length, 2);
    }
  });

  // Each case: the link the tab opens (none: the page alone), the lines
  // typed into it, then moves, each [a line typed, a
  // fragment opened ("#..."), Back or Forward; the steps and the drawing
  // the page then shows]. After each, the address opened in another tab
  // shows what this one shows.
  const bx = "|--b\n    |--NULL\n    |--x\n        |--NULL\n        |--NULL\n";
  const cases = [
    [
      "within a session",
      [],
      ["append b", "append a", "append c"],
      [
        ["back", 4, drawingOf.ba],
        ["back", 4, drawingOf.b],
        ["append x", 3, bx],
        ["back", 3, drawingOf.b],
        ["forward", 3, bx],
        ["isIn x", 3, bx],
        ["back", 3, drawingOf.b],
        ["forward", 3, bx],
      ],
    ],
    [
      "across an address from outside",
      ["append a"],
      [],
      [
        ["#script=append%20b%0A", 2, drawingOf.b],
        ["back", 2, drawingOf.a],
        ["isIn a", 2, drawingOf.a],
        ["forward", 2, drawingOf.b],
        ["back", 2, drawingOf.a],
      ],
    ],
  ];
  for (const [name, linked, typed, moves] of cases) {
    test(`after Back, lines and Forward, the address reloads what the page shows: ${name}`, async (t) => {
      const page = await openPage(t, { url: linked.length > 0 ? link(linked) : pageUrl, reducedMotion: true });
      for (const line of typed) {
        await enter(page, line);
      }
      for (const [move, steps, drawing] of moves) {
        if (move === "back" || move === "forward") {
          await page.evaluate((delta) => history.go(delta), move === "back" ? -1 : 1);
        } else if (move.startsWith("#")) {
          await page.evaluate((fragment) => {
            location.hash = fragment;
          }, move);
        } else {
          await enter(page, move);
        }
        await page.waitForFunction(
          (count, expected) =>
            document.body.dataset.ready === "true" &&
            document.querySelectorAll("#steps li").length === count &&
            document.querySelector("#drawing").textContent === expected &&
            !document.querySelector("#picture").hasAttribute("aria-busy"),
          { timeout: 5000 },
          steps,
          drawing,
        );
        const seen = await shown(page);
        const other = await openPage(t, { url: await page.evaluate(() => location.href), reducedMotion: true });
        assert.deepEqual(await shown(other), seen, `${move}: the address reloads what is shown`);
        await page.bringToFront();
      }
    });
  }
});
