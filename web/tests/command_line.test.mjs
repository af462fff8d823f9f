// treeshell.html's command line: typed lines, their history, the operation
// buttons and errors.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import {
  commandEnd,
  counts,
  drawingOf,
  enter,
  openPage,
  pictureLabels,
  stepTexts,
  textOf,
  useBrowser,
} from "./support.mjs";

useBrowser();

// The cases run side by side, each in its own tab of the one browser.
describe("treeshell.html: the command line", { concurrency: true }, () => {
  test("a typed command runs on Enter and every view shows its tree", async (t) => {
    const page = await openPage(t);
    await enter(page, "append b a c");
    assert.equal(await textOf(page, "transcript"), drawingOf.bac);
    assert.equal(await textOf(page, "drawing"), drawingOf.bac);
    await commandEnd(page);
    assert.deepEqual(await counts(page), { card: 3, memcount: 6 });
    // The picture at the command's end (its steps add the names one by one).
    await page.$eval("::-p-aria(to the end)", (button) => button.click());
    assert.deepEqual((await pictureLabels(page)).sort(), ["a", "b", "c"]);
    assert.deepEqual(await stepTexts(page), ["start: the empty tree", "append b a c"]);
    assert.equal(await page.$eval("::-p-aria(command)", (input) => input.value), "", "the line is cleared");

    // Queries print their results; the transcript keeps everything in order.
    await enter(page, "isIn A");
    await enter(page, "ord c");
    await enter(page, "memcount");
    assert.equal(await textOf(page, "transcript"), `${drawingOf.bac}1\n2\n6\n`);
  });

  test("up and down recall earlier lines and return to the one being typed", async (t) => {
    const page = await openPage(t);
    await enter(page, "append x");
    await enter(page, "card");
    await enter(page, "card");  // repeated: kept once
    await page.keyboard.type("isI");
    const value = () => page.$eval("::-p-aria(command)", (input) => input.value);
    const steps = [
      ["ArrowUp", "card"],
      ["ArrowUp", "append x"],
      ["ArrowUp", "append x"],
      ["ArrowDown", "card"],
      ["ArrowDown", "isI"],
      ["ArrowDown", "isI"],
    ];
    for (const [key, expected] of steps) {
      await page.keyboard.press(key);
      assert.equal(await value(), expected, `after ${key}`);
    }
    await page.keyboard.press("ArrowUp");
    await page.keyboard.press("Enter");
    assert.equal(await textOf(page, "transcript"), `${drawingOf.x}1\n1\n1\n`);
  });

  test("the buttons run their commands with the name field", async (t) => {
    const page = await openPage(t);
    const nameField = page.locator("::-p-aria(name)");
    const cases = [
      // [button, name, what the transcript gains, card, memcount]
      ["append", "b", drawingOf.b, 1, 2],
      ["append", "a", drawingOf.ba, 2, 4],
      ["isIn", "A", "1\n", 2, 4],
      ["isIn", "z", "0\n", 2, 4],
      ["ord", "b", "1\n", 2, 4],
      ["removeTree", "a", drawingOf.b, 1, 2],
      ["append", "a", drawingOf.ba, 2, 4],
      ["append", "c", drawingOf.bac, 3, 6],
      ["sortToRight", "", "|--a\n    |--NULL\n    |--b\n        |--NULL\n        |--c\n            |--NULL\n            |--NULL\n", 3, 6],
      ["sortToBalance", "", drawingOf.bac, 3, 6],
      ["removePartTree", "a", "|--b\n    |--NULL\n    |--c\n        |--NULL\n        |--NULL\n", 2, 4],
      ["destroyTree", "", drawingOf.empty, 0, 0],
    ];
    let transcript = "";
    for (const [command, name, gained, card, memcount] of cases) {
      await nameField.fill(name);
      await page.locator(`::-p-aria([name="${command}"][role="button"])`).click();
      transcript += gained;
      assert.equal(await textOf(page, "transcript"), transcript, `${command} ${name}`);
      await commandEnd(page);
      assert.deepEqual(await counts(page), { card, memcount }, `${command} ${name}`);
    }
    const queries = new Set(["isIn", "ord"]);
    assert.equal((await stepTexts(page)).length, cases.filter(([command]) => !queries.has(command)).length + 1, "only changes are steps");
  });

  test("the operation buttons are the command table's, in their groups and order, before the first paint", async (t) => {
    // When the first operation button is in the document, and the first
    // paint's time.
    const page = await openPage(t, {
      beforeLoad: () => {
        new MutationObserver((records, observer) => {
          if (document.querySelector("#operations button")) {
            window.buttonsAt = performance.now();
            observer.disconnect();
          }
        }).observe(document, { childList: true, subtree: true });
      },
    });
    const groups = await page.$$eval("#operations > div", (divs) =>
      divs.map((div) => [
        div.className,
        [...div.querySelectorAll("button")].map((button) => [
          button.getAttribute("type"),
          button.dataset.command,
          button.textContent,
          button.getAttributeNames().filter((attribute) => attribute !== "title" && attribute !== "aria-describedby"),
        ]),
      ]),
    );
    const button = (command) => ["button", command, command, ["type", "data-command"]];
    assert.deepEqual(groups, [
      ["with-name", ["append", "removeTree", "removePartTree", "isIn", "ord"].map(button)],
      [
        "without-name",
        ["sortToBalance", "sortToLeft", "sortToRight", "destroyTree", "walk inorder", "walk preorder", "walk postorder", "walk levelorder"].map(button),
      ],
    ]);
    // Each is found by its accessible name, its command's.
    for (const command of ["append", "ord", "destroyTree"]) {
      assert.equal(await page.$eval(`::-p-aria([name="${command}"][role="button"])`, (found) => found.dataset.command), command);
    }
    const { buttonsAt, firstPaint } = await page.evaluate(() => ({
      buttonsAt: window.buttonsAt,
      firstPaint: performance.getEntriesByType("paint").find((entry) => entry.name === "first-paint")?.startTime,
    }));
    assert.ok(buttonsAt !== undefined && firstPaint !== undefined, `buttons at ${buttonsAt}, first paint at ${firstPaint}`);
    t.diagnostic(`buttons at ${buttonsAt.toFixed(1)} ms, first paint at ${firstPaint.toFixed(1)} ms`);
    assert.ok(buttonsAt < firstPaint, `buttons at ${buttonsAt} ms, first paint at ${firstPaint} ms`);
  });

  test("the name field is emptied after its button, and Enter in it runs append", async (t) => {
    const page = await openPage(t);
    const nameField = page.locator("::-p-aria(name)");
    await nameField.click();
    await page.keyboard.type("Mila");
    await page.locator('::-p-aria([name="append"][role="button"])').click();
    assert.equal(await page.$eval("#name", (input) => input.value), "", "emptied after the button");
    await page.keyboard.type("Fynn");
    await page.keyboard.press("Enter");
    assert.equal(await page.$eval("#name", (input) => input.value), "", "emptied after Enter");
    assert.deepEqual(await stepTexts(page), ["start: the empty tree", "append Mila", "append Fynn"]);
  });

  test("the name field holds one name, blanks and quotes and all", async (t) => {
    const page = await openPage(t);
    const nameField = page.locator("::-p-aria(name)");
    const append = page.locator('::-p-aria([name="append"][role="button"])');
    // [typed in the field, the label in the picture (a backslash shown
    // doubled), the step's line]
    const cases = [
      ["Anna Lena", "Anna Lena", 'append "Anna Lena"'],
      ['  Jo "Jo" \\ ', 'Jo "Jo" \\\\', 'append "Jo \\"Jo\\" \\\\"'],
      ["Mila", "Mila", "append Mila"],
    ];
    for (const [at, [typed, label, line]] of cases.entries()) {
      await nameField.fill(typed);
      await append.click();
      await page.$eval("::-p-aria(to the end)", (button) => button.click());
      assert.deepEqual(await counts(page), { card: at + 1, memcount: 2 * (at + 1) }, typed);
      assert.equal((await stepTexts(page)).at(-1), line, typed);
      assert.ok((await pictureLabels(page)).includes(label), `${typed}: ${await pictureLabels(page)}`);
    }
  });

  test("an error shows inline in its place and the session goes on", async (t) => {
    const page = await openPage(t);
    await enter(page, "append a");
    const cases = [
      ["apend b", "treeshell: unknown command 'apend'; did you mean 'append'?\n"],
      ["append", "treeshell: wrong number of words: 'append' needs at least one NAME, got 0 (usage: append NAME...)\n"],
      ["isIn a b", "treeshell: wrong number of words: 'isIn' takes exactly one NAME, got 2 (usage: isIn NAME)\n"],
    ];
    let transcript = drawingOf.a;
    for (const [line, error] of cases) {
      await enter(page, line);
      transcript += error;
      assert.equal(await textOf(page, "transcript"), transcript, line);
      assert.equal(await page.$eval("#transcript .entry:last-child .error", (span) => span.textContent), error);
      assert.equal(await page.$eval("[role=alert]", (alert) => alert.textContent), error);
      await commandEnd(page);
      assert.deepEqual(await counts(page), { card: 1, memcount: 2 }, `${line} changed nothing`);
    }
    assert.deepEqual(await stepTexts(page), ["start: the empty tree", "append a"], "failed lines are no steps");
    await enter(page, "append b");
    await commandEnd(page);
    assert.deepEqual(await counts(page), { card: 2, memcount: 4 });
    assert.equal(await page.$eval("[role=alert]", (alert) => alert.textContent), "", "the error is cleared");
  });
});
