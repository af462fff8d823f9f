// treeshell.html's module after a line run in the worker: a session of
// many names opened from a link or a lesson file, then a line on it (which
// runs away, module_away.js), leaves the page's module with exactly the
// worker's memory, the line runs, and a reload (from the browser's
// storage: such a session is too long for an address) shows what the page
// showed.
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, describe, test } from "node:test";
import { pathToFileURL } from "node:url";

import { commandEnd, counts, enter, openPage, pageUrl, useBrowser } from "./support.mjs";

useBrowser();

// `count` different names of `shortest` to `shortest` + 9 lower-case
// letters, the same on every run (a linear congruential sequence from a
// fixed seed), in no order. Names of mixed lengths leave the heap's free
// space in pieces of many sizes, as a learner's do. (There are 17,576
// names of 3 letters: many more names need longer ones.)
function seededNames(count, shortest = 3) {
  let state = 12345;
  const names = new Set();
  while (names.size < count) {
    let name = "";
    for (let letter = 0, length = shortest + ((names.size * 7) % 10); letter < length; ++letter) {
      state = (Math.imul(state, 1103515245) + 12345) >>> 0;
      name += String.fromCharCode(97 + ((state >>> 16) % 26));
    }
    names.add(name);
  }
  return [...names];
}

// The fragment of a session of `script` (letters, spaces and line ends).
const fragmentOf = (script) => `script=${script.replaceAll(" ", "%20").replaceAll("\n", "%0A")}`;

const dir = mkdtempSync(join(tmpdir(), "treeshell-away-"));
after(() => rmSync(dir, { recursive: true, force: true }));

// The address that opens `script`: a link, or a lesson file (a copy of
// the page that holds the session); the page itself for the box.
function opening(via, script) {
  if (via === "box") {
    return pageUrl;
  }
  if (via === "link") {
    return `${pageUrl}#${fragmentOf(script)}`;
  }
  const page = readFileSync(new URL(pageUrl), "utf8");
  const file = join(dir, `lesson-${script.length}.html`);
  writeFileSync(file, page.replace("</head>", `<script type="text/plain" id="lesson">${fragmentOf(script)}</script></head>`));
  return pathToFileURL(file).href;
}

// Before the page's scripts: every answer of a worker the page starts is
// kept, its size of memory in window.awaySizes.
function watchWorkers() {
  const Started = window.Worker;
  window.awaySizes = [];
  window.Worker = function watched(url) {
    const worker = new Started(url);
    worker.addEventListener("message", ({ data }) => {
      if (data.size !== undefined) {
        window.awaySizes.push(data.size);
      }
    });
    return worker;
  };
}

// What the page holds of its session: its script (as a link or a reload
// runs it), the last entry of the transcript with its error line, and the
// error shown.
const session = (page) =>
  page.evaluate(() => ({
    script: new TextDecoder().decode(window.treeshellPage.script()),
    last: [document.querySelector("#transcript").lastElementChild.dataset.command, document.querySelector("#transcript .entry:last-child .error")?.textContent ?? ""],
    error: document.querySelector("[role=alert]").textContent,
  }));

// Waits until the page's last entry is that of `line` and it says it is
// working no more.
const lineRun = (page, line) =>
  page.waitForFunction(
    (command) => document.querySelector("#transcript").lastElementChild?.dataset.command === command && document.querySelector("#working").textContent === "",
    { timeout: 60000 },
    line,
  );

describe("treeshell.html: a line run in the worker on a large session", () => {
  const cases = [
    { names: 19000, via: "lesson", away: false, reload: true },
    { names: 25000, via: "link", away: true, reload: true },
    { names: 200000, via: "lesson", away: true, reload: true, shortest: 5 },
  ];
  for (const { names: count, via, away, reload, shortest } of cases) {
    test(`${count} names from a ${via}, then a line${reload ? " and a reload" : ""}`, async (t) => {
      const names = seededNames(count, shortest);
      const script = `append ${names.join(" ")}\n`;
      const url = opening(via, script);
      const page = await openPage(t, { url, beforeLoad: watchWorkers, readyTimeout: 60000, reducedMotion: true, ownProcess: true });
      if (via === "box") {
        await page.$eval("::-p-aria(names, one a line)", (box, text) => {
          box.value = text;
        }, names.join("\n"));
        await page.$eval("::-p-aria(Load names)", (button) => button.click());
        await page.waitForFunction((expected) => document.querySelector("#card").value === expected, { timeout: 60000 }, String(count));
      }
      await enter(page, "append zz");
      await lineRun(page, "append zz");
      const shown = { script: `${script}append zz\n`, last: ["append zz", ""], error: "" };
      assert.deepEqual(await session(page), shown, "the line ran");
      const sizes = await page.evaluate(() => [window.awaySizes, window.treeshellPage.module.HEAPU8.length]);
      assert.equal(sizes[0].length, (via === "box" ? 1 : 0) + (away ? 1 : 0), "the line ran in the worker, or in the page");
      if (away) {
        assert.equal(sizes[1], sizes[0].at(-1), "the page's module has the worker's memory, no more");
      }
      await commandEnd(page);
      assert.deepEqual(await counts(page), { card: count + 1, memcount: 2 * (count + 1) });

      if (!reload) {
        return;
      }
      await page.waitForFunction(() => window.location.hash.startsWith("#stored="));
      await page.reload({ waitUntil: "load" });
      await page.waitForFunction(() => document.body.dataset.ready === "true", { timeout: 60000 });
      assert.deepEqual(await session(page), shown, "the reload ran the same lines");
      await commandEnd(page);
      assert.deepEqual(await counts(page), { card: count + 1, memcount: 2 * (count + 1) }, "the reload shows what the page showed");
    });
  }
});
