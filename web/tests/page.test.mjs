// treeshell.html in chromium: opened from disk with every network request
// refused, driven from the keyboard and the buttons, the elements found by
// their accessible names as a screen reader finds them.
//
// TREESHELL_HTML names the page; CHROMIUM the browser (else "chromium" on
// PATH).
import assert from "node:assert/strict";
import { accessSync, constants, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { delimiter, join } from "node:path";
import { after, before, describe, test } from "node:test";
import { pathToFileURL } from "node:url";

import puppeteer from "puppeteer-core";

const pagePath = process.env.TREESHELL_HTML;
const pageUrl = pagePath ? pathToFileURL(pagePath).href : "";

function findChromium() {
  if (process.env.CHROMIUM) {
    return process.env.CHROMIUM;
  }
  for (const dir of (process.env.PATH ?? "").split(delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      try {
        accessSync(join(dir, name), constants.X_OK);
        return join(dir, name);
      } catch {
        // not in this directory
      }
    }
  }
  throw new Error("chromium not found: put it on PATH or name it in CHROMIUM");
}

// What treeshell writes for the trees of these tests.
const drawingOf = {
  empty: "|--NULL\n",
  a: "|--a\n    |--NULL\n    |--NULL\n",
  bac: "|--b\n    |--a\n        |--NULL\n        |--NULL\n    |--c\n        |--NULL\n        |--NULL\n",
  x: "|--x\n    |--NULL\n    |--NULL\n",
  b: "|--b\n    |--NULL\n    |--NULL\n",
  ba: "|--b\n    |--a\n        |--NULL\n        |--NULL\n    |--NULL\n",
};

let browser;
let profile;

before(async () => {
  assert.ok(pagePath, "TREESHELL_HTML names the page");
  profile = mkdtempSync(join(tmpdir(), "treeshell-chromium-"));
  const args = [
    "--disable-gpu",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
  ];
  // Chromium's sandbox cannot start as root.
  if (process.getuid?.() === 0) {
    args.push("--no-sandbox");
  }
  browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, userDataDir: profile, args });
});

after(async () => {
  await browser?.close();
  if (profile) {
    rmSync(profile, { recursive: true, force: true });
  }
});

// Opens the page in a new tab, refusing every request but the page itself,
// and waits until the interpreter is ready. The test fails at its end on a
// refused request or a script error (see `check`).
async function openPage(t) {
  const page = await browser.newPage();
  const refused = [];
  const scriptErrors = [];
  await page.setRequestInterception(true);
  page.on("request", (request) => {
    if (request.url() === pageUrl) {
      request.continue();
    } else {
      refused.push(request.url());
      request.abort();
    }
  });
  page.on("pageerror", (error) => scriptErrors.push(String(error)));
  page.on("console", (message) => {
    if (message.type() === "error") {
      scriptErrors.push(message.text());
    }
  });
  t.after(async () => {
    await page.close();
    assert.deepEqual(refused, [], "the page requested nothing");
    assert.deepEqual(scriptErrors, [], "no script errors");
  });
  await page.goto(pageUrl, { waitUntil: "load" });
  await page.waitForFunction(() => document.body.dataset.ready === "true", { timeout: 10000 });
  return page;
}

// The text of the element with accessible name `name`.
const textOf = (page, name) => page.$eval(`::-p-aria(${name})`, (element) => element.textContent);

async function enter(page, line) {
  await page.locator("::-p-aria(command)").click();
  await page.keyboard.type(line);
  await page.keyboard.press("Enter");
}

async function counts(page) {
  return { card: Number(await textOf(page, "card")), memcount: Number(await textOf(page, "memcount")) };
}

// The names in the picture, in document order.
const pictureLabels = (page) =>
  page.$eval("::-p-aria(picture)", (figure) => [...figure.querySelectorAll("text")].map((text) => text.textContent));

const stepTexts = (page) =>
  page.$eval("::-p-aria(steps)", (list) => [...list.querySelectorAll("li")].map((item) => item.textContent));

// The cases run side by side, each in its own tab of the one browser.
describe("treeshell.html", { concurrency: true }, () => {
  test("loads from file:// and shows the empty tree", async (t) => {
    const page = await openPage(t);
    assert.equal(await textOf(page, "drawing"), drawingOf.empty);
    assert.equal(await textOf(page, "transcript"), "");
    assert.deepEqual(await counts(page), { card: 0, memcount: 0 });
    assert.deepEqual(await stepTexts(page), ["start: the empty tree"]);
    assert.equal(await page.$eval("::-p-aria(picture)", (figure) => figure.querySelector("svg") !== null), true);
  });

  test("a typed command runs on Enter and every view shows its tree", async (t) => {
    const page = await openPage(t);
    await enter(page, "append b a c");
    assert.equal(await textOf(page, "transcript"), drawingOf.bac);
    assert.equal(await textOf(page, "drawing"), drawingOf.bac);
    assert.deepEqual(await counts(page), { card: 3, memcount: 6 });
    assert.deepEqual((await pictureLabels(page)).sort(), ["a", "b", "c"]);
    assert.deepEqual(await stepTexts(page), ["start: the empty tree", "append b a c"]);
    assert.equal(await page.$eval("::-p-aria(command)", (input) => input.value), "", "the line is cleared");

    // Queries print their results; the transcript keeps everything in order.
    await enter(page, "isIn A");
    await enter(page, "ord c");
    await enter(page, "memcount");
    assert.equal(await textOf(page, "transcript"), `${drawingOf.bac}1\n2\n6\n`);
  });

  test("the tree's data and the picture agree on every name's place", async (t) => {
    const page = await openPage(t);
    // "Äpfel" typed is UTF-8; each of its bytes 0x80..0xFF is shown as its
    // Latin-1 character, as in pictures. Those bytes sort after every ASCII
    // letter, so it goes right of Mango and Zitrone left of it.
    await enter(page, "append Mango Äpfel Zitrone Birne kiwi");
    const shownApfel = "\u00c3\u0084pfel";
    const tree = await page.evaluate(() => window.treeshellTree());
    assert.deepEqual(tree, [
      { name: "Mango", key: "mango", depth: 0, index: 2 },
      { name: "Birne", key: "birne", depth: 1, index: 0 },
      { name: "kiwi", key: "kiwi", depth: 2, index: 1 },
      { name: shownApfel, key: shownApfel, depth: 1, index: 4 },
      { name: "Zitrone", key: "zitrone", depth: 2, index: 3 },
    ]);
    assert.ok((await textOf(page, "drawing")).includes(`|--${shownApfel}\n`));

    // Each label's column follows its in-order index, its row its depth.
    const labels = await page.$eval("::-p-aria(picture)", (figure) =>
      [...figure.querySelectorAll("text")].map((text) => {
        const box = text.getBBox();
        return { name: text.textContent, x: box.x + box.width / 2, y: box.y };
      }),
    );
    const byName = new Map(labels.map((label) => [label.name, label]));
    assert.equal(byName.size, tree.length);
    const inOrder = [...tree].sort((a, b) => a.index - b.index);
    for (let at = 1; at < inOrder.length; ++at) {
      assert.ok(byName.get(inOrder[at - 1].name).x < byName.get(inOrder[at].name).x, `${inOrder[at].name}'s column`);
    }
    for (const node of tree) {
      const sameDepth = tree.filter((other) => other.depth === node.depth).map((other) => byName.get(other.name).y);
      const deeper = tree.filter((other) => other.depth > node.depth).map((other) => byName.get(other.name).y);
      assert.ok(sameDepth.every((y) => y === byName.get(node.name).y), `${node.name}'s row`);
      assert.ok(deeper.every((y) => y > byName.get(node.name).y), `${node.name} above the deeper names`);
    }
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
      ["append", "c a", drawingOf.bac, 3, 6],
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
      assert.deepEqual(await counts(page), { card, memcount }, `${command} ${name}`);
    }
    assert.equal((await stepTexts(page)).length, cases.length + 1);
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
      assert.deepEqual(await counts(page), { card: 1, memcount: 2 }, `${line} changed nothing`);
    }
    assert.deepEqual(await stepTexts(page), ["start: the empty tree", "append a"], "failed lines are no steps");
    await enter(page, "append b");
    assert.deepEqual(await counts(page), { card: 2, memcount: 4 });
    assert.equal(await page.$eval("[role=alert]", (alert) => alert.textContent), "", "the error is cleared");
  });

  test("a step shows its tree and the page goes back to it", async (t) => {
    const page = await openPage(t);
    await enter(page, "append b");
    await enter(page, "append a");
    await enter(page, "append c");
    await page.locator('::-p-aria([name="append b"][role="button"])').click();
    assert.equal(await textOf(page, "drawing"), drawingOf.b);
    assert.deepEqual(await counts(page), { card: 1, memcount: 2 });

    await page.locator("::-p-aria(Back to this step)").click();
    assert.deepEqual(await stepTexts(page), ["start: the empty tree", "append b"]);
    await enter(page, "card");
    assert.ok((await textOf(page, "transcript")).endsWith("1\n"), "the interpreter's tree is the step's");
    assert.deepEqual(await counts(page), { card: 1, memcount: 2 }, "the later names are released");
  });

  test("quit ends the session and a new one starts on the empty tree", async (t) => {
    const page = await openPage(t);
    await enter(page, "append a b");
    await enter(page, "quit");
    assert.deepEqual(await counts(page), { card: 0, memcount: 0 });
    assert.equal(await textOf(page, "drawing"), drawingOf.empty);
    await enter(page, "isIn a");
    assert.ok((await textOf(page, "transcript")).endsWith("0\n"));
  });
});
