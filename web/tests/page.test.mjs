// treeshell.html in chromium: opened from disk with every network request
// refused, driven from the keyboard and the buttons, the elements found by
// their accessible names as a screen reader finds them.
//
// TREESHELL_HTML names the page; CHROMIUM the browser (else "chromium" on
// PATH); TREESHELL_SCRIPTS the folder of treeshell's test scripts (*.tree
// with their standard output in *.out); TREESHELL_NATIVE the native
// treeshell program, whose pictures the page's must equal (those cases are
// skipped when it is missing).
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { accessSync, constants, existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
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
async function openPage(t, { url = pageUrl, reducedMotion = false } = {}) {
  const page = await browser.newPage();
  if (reducedMotion) {
    await page.emulateMediaFeatures([{ name: "prefers-reduced-motion", value: "reduce" }]);
  }
  const refused = [];
  const scriptErrors = [];
  await page.setRequestInterception(true);
  page.on("request", (request) => {
    // The page itself, with or without a fragment, and the downloads it
    // makes from its own blob: URLs.
    const url = new URL(request.url());
    url.hash = "";
    if (url.href === pageUrl || url.protocol === "blob:") {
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
  await page.goto(url, { waitUntil: "load" });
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
  page.$eval("::-p-aria(picture)", (figure) => [...figure.querySelectorAll(".node text")].map((text) => text.textContent));

// Each name of the picture as drawn: label, key, its box's x, y, width and
// height and its label's anchor.
const pictureNodes = (page) =>
  page.$eval("::-p-aria(picture)", (figure) =>
    [...figure.querySelectorAll(".node")].map((node) => {
      const [rect, text] = node.children;
      const number = (element, name) => Number(element.getAttribute(name));
      return {
        label: text.textContent,
        key: node.dataset.key,
        rect: ["x", "y", "width", "height"].map((name) => number(rect, name)),
        text: ["x", "y"].map((name) => number(text, name)),
      };
    }),
  );

const stepTexts = (page) =>
  page.$eval("::-p-aria(steps)", (list) => [...list.querySelectorAll("li")].map((item) => item.textContent));

// The transcript without its error lines: what treeshell writes to
// standard output.
const standardOutput = (page) =>
  page.$eval("::-p-aria(transcript)", (log) =>
    [...log.querySelectorAll(".entry span:not(.error)")].map((span) => span.textContent).join(""),
  );

// Submits `line` from inside the page and returns what `probe` (a function
// source run in the page right after, before any animation frame) gives.
const submitAndProbe = (page, line, probe) =>
  page.evaluate(
    (text, probeSource) => {
      const input = document.querySelector("#command");
      input.value = text;
      input.form.requestSubmit();
      return (0, eval)(probeSource)();
    },
    line,
    probe,
  );

// Where the picture's box of `key` is now: its rect's y.
const boxY = (page, key) =>
  page.$eval(`#picture .node[data-key="${key}"] rect`, (rect) => Number(rect.getAttribute("y")));

// The picture's pan and zoom, from its view's transform.
const camera = (page) =>
  page.$eval("#picture svg > g", (view) => {
    const [, x, y, scale] = view.getAttribute("transform").match(/^translate\((\S+) (\S+)\) scale\((\S+)\)$/).map(Number);
    return { x, y, scale };
  });

// Lets chromium save downloads into `dir`; returns a function that waits
// for the next download to finish and gives its bytes.
async function allowDownloads(dir) {
  const cdp = await browser.target().createCDPSession();
  await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: dir, eventsEnabled: true });
  return () =>
    new Promise((resolve, reject) => {
      cdp.on("Browser.downloadWillBegin", (event) => {
        cdp.on("Browser.downloadProgress", (progress) => {
          if (progress.guid === event.guid && progress.state === "completed") {
            resolve(readFileSync(join(dir, event.suggestedFilename)));
          } else if (progress.guid === event.guid && progress.state === "canceled") {
            reject(new Error("download canceled"));
          }
        });
      });
    });
}

// The bytes of a script as the fragment of a link to the page.
const linkTo = (script) =>
  `${pageUrl}#script=${[...script].map((byte) => `%${byte.toString(16).padStart(2, "0")}`).join("")}`;

// treeshell's output as the page shows it, its names decoded as pictures
// decode them: each line as UTF-8 when it is valid UTF-8, else each byte
// as the Latin-1 character it stands for.
const utf8 = new TextDecoder("utf-8", { fatal: true });
const shownAsInPictures = (bytes) =>
  Buffer.from(bytes)
    .toString("latin1")
    .split(/(?<=\n)/)
    .map((line) => {
      const lineBytes = Buffer.from(line, "latin1");
      try {
        return utf8.decode(lineBytes);
      } catch {
        return line;
      }
    })
    .join("");

const scriptsDir = process.env.TREESHELL_SCRIPTS ?? "";
const scripts = scriptsDir
  ? readdirSync(scriptsDir)
      .filter((file) => file.endsWith(".tree") && existsSync(join(scriptsDir, file.replace(/\.tree$/, ".out"))))
      .sort()
  : [];
const nativeTreeshell = process.env.TREESHELL_NATIVE ?? "";
const haveNative = nativeTreeshell !== "" && existsSync(nativeTreeshell);

// Runs native treeshell over `script` in a scratch folder, with `svg` (the
// command, "svg" or "svg --tidy") of the tree at the end; returns that
// picture's bytes.
function nativePicture(script, svg) {
  const dir = mkdtempSync(join(tmpdir(), "treeshell-native-"));
  try {
    const input = Buffer.concat([Buffer.from(script), Buffer.from(`${svg} tree.svg\n`)]);
    writeFileSync(join(dir, "script.tree"), input);
    const run = spawnSync(nativeTreeshell, ["-q", "script.tree"], { cwd: dir });
    assert.equal(run.status, 0, `native treeshell: ${run.stderr}`);
    return readFileSync(join(dir, "tree.svg"));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// Native treeshell's standard output for `script` run with --echo, in a
// scratch folder of its own, as bytes in a latin1 string.
function nativeTranscript(script) {
  const dir = mkdtempSync(join(tmpdir(), "treeshell-native-"));
  try {
    writeFileSync(join(dir, "script.tree"), script);
    const run = spawnSync(nativeTreeshell, ["--echo", "script.tree"], { cwd: dir });
    return run.stdout.toString("latin1");
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// Checks the picture against the page's layout of the tree it shows (the
// tree of the "append Mango ..." line of the layout test).
async function checkPictureAgainstLayout(page, arrangement) {
  const shownApfel = "Äpfel";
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
describe("treeshell.html", { concurrency: true }, () => {
  test("loads from file:// and shows the empty tree", async (t) => {
    const page = await openPage(t);
    assert.equal(await textOf(page, "drawing"), drawingOf.empty);
    assert.equal(await textOf(page, "transcript"), "");
    assert.deepEqual(await counts(page), { card: 0, memcount: 0 });
    assert.deepEqual(await stepTexts(page), ["start: the empty tree"]);
    assert.equal(await page.$eval("::-p-aria(picture)", (figure) => figure.querySelector(".empty text").textContent), "empty tree");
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

  test("the picture is drawn from the layout's own numbers, in either arrangement", async (t) => {
    const page = await openPage(t);
    // "Äpfel" typed is UTF-8 and shows as typed; its bytes sort after every
    // ASCII letter, so it goes right of Mango and Zitrone left of it. A
    // backslash shows doubled, as in pictures.
    await enter(page, 'append Mango Äpfel Zitrone Birne kiwi "a<b&c\\\\"');
    const shownApfel = "Äpfel";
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
  test("the link replays the session and the script downloads as typed", async (t) => {
    const page = await openPage(t);
    const lines = ['append Zoë "two words" b', "apend x", "isIn ZOË", "removeTree b", "", "# a comment", "card"];
    for (const line of lines) {
      await enter(page, line);
    }
    // The failed line is no step, so the script runs unchanged in treeshell.
    const typed = lines.filter((line) => line !== "apend x");
    const script = typed.map((line) => `${line}\n`).join("");
    const original = {
      steps: await stepTexts(page),
      output: await standardOutput(page),
      drawing: await textOf(page, "drawing"),
      counts: await counts(page),
    };
    const link = await page.$eval("::-p-aria(link)", (input) => input.value);
    assert.ok(link.startsWith(`${pageUrl}#script=`), link);

    const dir = mkdtempSync(join(tmpdir(), "treeshell-downloads-"));
    t.after(() => rmSync(dir, { recursive: true, force: true }));
    const nextDownload = await allowDownloads(dir);
    const downloaded = nextDownload();
    await page.locator("::-p-aria(Download script)").click();
    assert.equal((await downloaded).toString("utf8"), script);

    const replayed = await openPage(t, { url: link });
    assert.deepEqual(
      {
        steps: await stepTexts(replayed),
        output: await standardOutput(replayed),
        drawing: await textOf(replayed, "drawing"),
        counts: await counts(replayed),
      },
      original,
    );
    assert.deepEqual(await replayed.evaluate(() => [...window.treeshellPage.script()]), [...Buffer.from(script)]);
  });

  test("a step moves each name from its old place to its new one", async (t) => {
    const page = await openPage(t);
    await enter(page, "append Mango Birne Zitrone Apfel Kiwi");
    await page.waitForFunction(() => !document.body.dataset.animating);
    const kiwiBefore = await boxY(page, "kiwi");
    await page.evaluate(() => {
      window.kiwiElement = document.querySelector('#picture .node[data-key="kiwi"]');
    });
    // Mango has two children: Kiwi, its in-order predecessor, takes its place.
    const start = await submitAndProbe(
      page,
      "removeTree Mango",
      `() => ({
        animating: document.body.dataset.animating === "true",
        sameElement: document.querySelector('#picture .node[data-key="kiwi"]') === window.kiwiElement,
        kiwi: Number(window.kiwiElement.querySelector("rect").getAttribute("y")),
        mango: document.querySelector('#picture .node[data-key="mango"]')?.classList.contains("leaving"),
        at: performance.now(),
      })`,
    );
    assert.deepEqual(
      { ...start, at: 0 },
      { animating: true, sameElement: true, kiwi: kiwiBefore, mango: true, at: 0 },
      "the step starts from the old picture",
    );
    await page.waitForFunction(() => !document.body.dataset.animating);
    const took = (await page.evaluate(() => performance.now())) - start.at;
    assert.ok(took >= 300, `the move took ${took} ms`);
    const layout = await page.evaluate(() => window.treeshellPage.layout());
    assert.equal(await boxY(page, "kiwi"), layout.boxes.find((box) => box.key === "kiwi").y);
    assert.ok(await boxY(page, "kiwi") < kiwiBefore, "Kiwi moved up");
    assert.equal(await page.$('#picture .node[data-key="mango"]'), null, "Mango faded out");
    assert.deepEqual(await pictureNodes(page).then((nodes) => nodes.map((node) => node.label)), ["Apfel", "Birne", "Kiwi", "Zitrone"]);
  });

  test("with reduced motion every step shows its tree at once", async (t) => {
    const page = await openPage(t, { reducedMotion: true });
    await enter(page, "append Mango Birne Zitrone Apfel Kiwi");
    const after = await submitAndProbe(
      page,
      "removeTree Mango",
      `() => ({
        animating: document.body.dataset.animating ?? null,
        kiwi: Number(document.querySelector('#picture .node[data-key="kiwi"] rect').getAttribute("y")),
        mango: document.querySelector('#picture .node[data-key="mango"]'),
        root: window.treeshellPage.layout().boxes.find((box) => box.depth === 0).y,
      })`,
    );
    assert.deepEqual(after, { animating: null, kiwi: after.root, mango: null, root: after.root });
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
    await enter(page, "card");
    assert.deepEqual(await highlighted(), { compared: [], found: [], emptyPlace: 0 }, "the next step clears the search");
    await enter(page, "destroyTree");
    await enter(page, "isIn a");
    assert.equal(await page.$eval("#search", (output) => output.textContent), "isIn a printed 0; compared nothing; not found: the tree is empty");
  });

  test("the picture pans and zooms from the keyboard, the buttons and the wheel", async (t) => {
    const page = await openPage(t, { reducedMotion: true });
    // A hundred names: fitted, but no smaller than readable.
    const names = Array.from({ length: 100 }, (_, at) => `name${String((at * 37) % 100).padStart(2, "0")}`);
    await enter(page, `append ${names.join(" ")}`);
    assert.equal((await camera(page)).scale, 0.6, "readable at 100 names");
    await page.focus("::-p-aria(picture)");
    const start = await camera(page);
    await page.keyboard.press("+");
    assert.equal((await camera(page)).scale, 0.75);
    await page.keyboard.press("-");
    assert.ok(Math.abs((await camera(page)).scale - 0.6) < 1e-9);
    await page.keyboard.press("ArrowLeft");
    assert.ok(Math.abs((await camera(page)).x - (start.x + 60)) < 1e-6, "arrows pan");
    await page.locator("::-p-aria(zoom in)").click();
    assert.ok((await camera(page)).scale > 0.6);
    await page.locator("::-p-aria(fit)").click();
    const whole = await camera(page);
    const layout = await page.evaluate(() => window.treeshellPage.layout());
    const figureWidth = await page.$eval("#picture", (figure) => figure.clientWidth);
    // clientWidth is rounded to whole pixels.
    assert.ok(layout.width * whole.scale <= figureWidth + 1, `fit shows the whole picture: ${layout.width} * ${whole.scale} in ${figureWidth}`);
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

  // The page runs as a terminal session does: notes included, each command
  // shown beside its output rather than in it. Native treeshell with
  // --echo writes the same, plus a "> LINE" line per command.
  describe("the page's transcript is treeshell's output for each test script", { skip: !haveNative && "TREESHELL_NATIVE is not a program" }, () => {
    for (const file of scripts) {
      const script = readFileSync(join(scriptsDir, file));
      const dataFile = script.toString("latin1").match(/^\s*load\s+(\S+)/m)?.[1];
      const skip = dataFile && existsSync(join(scriptsDir, dataFile)) && `it loads ${dataFile}, a file of the tests' own that the page's file system does not hold`;
      test(file, { skip }, async (t) => {
        const native = nativeTranscript(script);
        const withoutEcho = native.split("\n").filter((line) => !line.startsWith("> ")).join("\n");
        const expected = shownAsInPictures(Buffer.from(withoutEcho, "latin1"));
        const page = await openPage(t, { url: linkTo(script) });
        assert.equal(await standardOutput(page), expected);
      });
    }
  });

  describe("the page's picture is native svg's for every step of each test script", { skip: !haveNative && "TREESHELL_NATIVE is not a program" }, () => {
    for (const file of scripts) {
      test(file, async (t) => {
        // The script up to its "quit", where native treeshell stops reading.
        const lines = readFileSync(join(scriptsDir, file)).toString("latin1").split("\n");
        const end = lines.findIndex((line) => line.trim() === "quit");
        const script = Buffer.from(lines.slice(0, end === -1 ? lines.length : end).join("\n"), "latin1");
        const page = await openPage(t, { url: linkTo(script), reducedMotion: true });
        const session = Buffer.from(await page.evaluate(() => [...window.treeshellPage.script()]));
        const stepLines = session.toString("latin1").split("\n").slice(0, -1);
        const stepButtons = await page.$$("::-p-aria(steps) button");
        assert.equal(stepButtons.length, stepLines.length + 1);
        for (const [arrangement, command] of [["0", "svg"], ["1", "svg --tidy"]]) {
          await page.select("::-p-aria(arrangement)", arrangement);
          for (let step = 0; step <= stepLines.length; ++step) {
            await stepButtons[step].click();
            const svg = Buffer.from(await page.evaluate(() => window.treeshellPage.svg()), "utf8");
            const upTo = Buffer.from(stepLines.slice(0, step).map((line) => `${line}\n`).join(""), "latin1");
            assert.ok(svg.equals(nativePicture(upTo, command)), `${file}: ${command} after step ${step}`);
          }
        }
      });
    }
  });
});
