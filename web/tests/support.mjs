// What the page's tests share: chromium, started once for each test file;
// the page opened from disk in a tab of it with every network request
// refused; the page's elements found by their accessible names, as a screen
// reader finds them; and native treeshell, run on the same scripts.
//
// TREESHELL_HTML names the page; CHROMIUM the browser (else "chromium" on
// PATH); TREESHELL_SCRIPTS the folder of treeshell's test scripts (*.tree
// with their standard output in *.out); TREESHELL_NATIVE the native
// treeshell program, whose output and pictures the page's must equal (those
// cases are skipped, saying why, when it is not given or not there).
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { accessSync, constants, existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { delimiter, join } from "node:path";
import { after, before } from "node:test";
import { pathToFileURL } from "node:url";

import puppeteer from "puppeteer-core";

const pagePath = process.env.TREESHELL_HTML;
export const pageUrl = pagePath ? pathToFileURL(pagePath).href : "";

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
export const drawingOf = {
  empty: "|--NULL\n",
  a: "|--a\n    |--NULL\n    |--NULL\n",
  bac: "|--b\n    |--a\n        |--NULL\n        |--NULL\n    |--c\n        |--NULL\n        |--NULL\n",
  x: "|--x\n    |--NULL\n    |--NULL\n",
  b: "|--b\n    |--NULL\n    |--NULL\n",
  ba: "|--b\n    |--a\n        |--NULL\n        |--NULL\n    |--NULL\n",
};

let browser;
let profile;

// Starts chromium before the test file's tests and ends it after them.
export function useBrowser() {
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
}

// Opens the page (or another copy of it at `url`, such as a lesson file) in
// a new tab, refusing every request but the page itself, and waits until
// the interpreter is ready. The test fails at its end on a refused request
// or a script error. `language` (a tag such as "de-DE") is the browser's
// language the page sees. `beforeLoad` runs in the page before its own
// scripts, `onPage` is given the tab before the page opens in it, and
// `readyTimeout` is how long the page may take to be ready (ms). With
// `ownProcess` the tab is in a browser context of its own, whose renderer
// no other tab shares: its long work holds up no other case. A console
// error matching `expectedErrors` (a RegExp) is no script error.
// `viewport` (puppeteer's, such as a phone's with touch) is set before the
// page opens.
export async function openPage(
  t,
  {
    url = pageUrl,
    reducedMotion = false,
    language = "",
    beforeLoad = null,
    onPage = null,
    readyTimeout = 10000,
    ownProcess = false,
    expectedErrors = null,
    viewport = null,
  } = {},
) {
  const context = ownProcess ? await browser.createBrowserContext() : null;
  const page = await (context ?? browser).newPage();
  if (beforeLoad) {
    await page.evaluateOnNewDocument(beforeLoad);
  }
  onPage?.(page);
  if (viewport) {
    await page.setViewport(viewport);
  }
  if (language) {
    // The browser's language, as the page reads it, and as it asks for pages.
    await page.setExtraHTTPHeaders({ "Accept-Language": language });
    await page.evaluateOnNewDocument((tag) => {
      Object.defineProperty(navigator, "language", { get: () => tag });
      Object.defineProperty(navigator, "languages", { get: () => [tag] });
    }, language);
  }
  if (reducedMotion) {
    await page.emulateMediaFeatures([{ name: "prefers-reduced-motion", value: "reduce" }]);
  }
  const refused = [];
  const scriptErrors = [];
  const opened = new URL(url);
  opened.hash = "";
  await page.setRequestInterception(true);
  page.on("request", (request) => {
    // The page itself, with or without a fragment, and the downloads it
    // makes from its own blob: URLs.
    const asked = new URL(request.url());
    asked.hash = "";
    if (asked.href === pageUrl || asked.href === opened.href || asked.protocol === "blob:") {
      request.continue();
    } else {
      refused.push(request.url());
      request.abort();
    }
  });
  page.on("pageerror", (error) => scriptErrors.push(String(error)));
  page.on("console", (message) => {
    if (message.type() === "error" && !expectedErrors?.test(message.text())) {
      scriptErrors.push(message.text());
    }
  });
  t.after(async () => {
    await page.close();
    await context?.close();
    assert.deepEqual(refused, [], "the page requested nothing");
    assert.deepEqual(scriptErrors, [], "no script errors");
  });
  await page.goto(url, { waitUntil: "load", timeout: Math.max(30000, readyTimeout) });
  await page.waitForFunction(() => document.body.dataset.ready === "true", { timeout: readyTimeout });
  return page;
}

// The text of the element with accessible name `name`.
export const textOf = (page, name) => page.$eval(`::-p-aria(${name})`, (element) => element.textContent);

// Types `line` into the command line and presses Enter.
export async function enter(page, line) {
  await page.locator("::-p-aria(command)").click();
  await page.keyboard.type(line);
  await page.keyboard.press("Enter");
}

// Takes the player to the last step of the command it shows, as "to the
// end" does: a command entered plays its steps one by one, card and
// memcount counting as they go, and the tree it left is shown at its end.
export const commandEnd = (page) =>
  page.evaluate(() => {
    const end = document.querySelector("#to-the-end");
    if (!end.disabled) {
      end.click();
    }
  });

export async function counts(page) {
  return { card: Number(await textOf(page, "card")), memcount: Number(await textOf(page, "memcount")) };
}

// The names in the picture, in document order.
export const pictureLabels = (page) =>
  page.$eval("::-p-aria(picture)", (figure) => [...figure.querySelectorAll(".node text")].map((text) => text.textContent));

// Each name of the picture as drawn: label, key, its box's x, y, width and
// height and its label's anchor.
export const pictureNodes = (page) =>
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

// The steps listed: each change's line (the lines played after it, listed
// under it, left out).
export const stepTexts = (page) =>
  page.$eval("::-p-aria(steps)", (list) => [...list.querySelectorAll("li")].map((item) => item.firstElementChild.textContent));

// The transcript without its error lines: what treeshell writes to
// standard output.
export const standardOutput = (page) =>
  page.$eval("::-p-aria(transcript)", (log) =>
    [...log.querySelectorAll(".entry span:not(.error)")].map((span) => span.textContent).join(""),
  );

// Submits `line` from inside the page, as Enter in the command line does
// (faster than typing it, and it needs no frame of a tab behind others).
export const submitLine = (page, line) =>
  page.evaluate((text) => {
    const input = /** @type {HTMLInputElement} */ (document.querySelector("#command"));
    input.value = text;
    input.form.requestSubmit();
  }, line);

// Submits `line` from inside the page and returns what `probe` (a function
// source run in the page right after, before any animation frame) gives.
export const submitAndProbe = (page, line, probe) =>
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
export const boxY = (page, key) =>
  page.$eval(`#picture .node[data-key="${key}"] rect`, (rect) => Number(rect.getAttribute("y")));

// The picture's pan and zoom, from its view's transform.
export const camera = (page) =>
  page.$eval("#picture svg > g", (view) => {
    const [, x, y, scale] = view.getAttribute("transform").match(/^translate\((\S+) (\S+)\) scale\((\S+)\)$/).map(Number);
    return { x, y, scale };
  });

// Lets chromium save downloads into `dir`; returns a function that waits
// for the next download to finish and gives its bytes.
export async function allowDownloads(dir) {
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
export const linkTo = (script) =>
  `${pageUrl}#script=${[...script].map((byte) => `%${byte.toString(16).padStart(2, "0")}`).join("")}`;

// treeshell's output as the page shows it, its names decoded as pictures
// decode them: each line as UTF-8 when it is valid UTF-8, else each byte
// as the Latin-1 character it stands for.
const utf8 = new TextDecoder("utf-8", { fatal: true });
export const shownAsInPictures = (bytes) =>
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

// treeshell's test scripts that have their output beside them, by name.
export const scriptsDir = process.env.TREESHELL_SCRIPTS ?? "";
export const scripts = scriptsDir
  ? readdirSync(scriptsDir)
      .filter((file) => file.endsWith(".tree") && existsSync(join(scriptsDir, file.replace(/\.tree$/, ".out"))))
      .sort()
  : [];

// The native treeshell, and why the cases that need it are skipped (false
// when it is there).
const nativeTreeshell = process.env.TREESHELL_NATIVE ?? "";
export const withoutNative =
  nativeTreeshell === ""
    ? "no native treeshell given (TREESHELL_NATIVE, the CMake cache variable of that name)"
    : !existsSync(nativeTreeshell) && `the native treeshell ${nativeTreeshell} is not there (build the check preset first)`;

// Runs native treeshell over `script` in a scratch folder, with `svg` (the
// command, "svg" or "svg --tidy", or "save") of the tree at the end; returns
// the bytes of the file it wrote.
export function nativePicture(script, svg) {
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
export function nativeTranscript(script) {
  const dir = mkdtempSync(join(tmpdir(), "treeshell-native-"));
  try {
    writeFileSync(join(dir, "script.tree"), script);
    const run = spawnSync(nativeTreeshell, ["--echo", "script.tree"], { cwd: dir });
    return run.stdout.toString("latin1");
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// Native treeshell's captions of each line of `lines` (--explain), in
// `language` ("en" or "de"): for each line, the captions it printed in
// order.
export function nativeCaptions(lines, language = "en") {
  const dir = mkdtempSync(join(tmpdir(), "treeshell-native-"));
  try {
    writeFileSync(join(dir, "script.tree"), lines.map((line) => `${line}\n`).join(""));
    const run = spawnSync(nativeTreeshell, ["-q", "--echo", "--explain", "--lang", language, "script.tree"], { cwd: dir });
    assert.equal(run.status, 0, `native treeshell: ${run.stderr}`);
    const captions = [];
    for (const line of run.stdout.toString("utf8").split("\n")) {
      if (line.startsWith("> ")) {
        captions.push([]);
      } else if (line.startsWith("  = ")) {
        captions.at(-1).push(line.slice(4));
      }
    }
    assert.equal(captions.length, lines.length, "one echoed line a line");
    return captions;
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// `count` different names of six letters, in an order scrambled by a fixed
// multiplier (so that the tree is not a chain).
export const namesOf = (count) =>
  Array.from({ length: count }, (_, at) => {
    let code = (at * 7919 + 13) % count;
    let name = "";
    for (let letter = 0; letter < 6; ++letter, code = Math.floor(code / 26)) {
      name += String.fromCharCode(97 + (code % 26));
    }
    return name;
  });
