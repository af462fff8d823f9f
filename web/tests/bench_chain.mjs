// The page on a chain of a million names, for bench/README.md. Not a test:
// it measures.
//
//   node web/tests/bench_chain.mjs build/web/treeshell.html [NAMES]
//
// In one browser: NAMES (default 1,000,000) random names of eight
// lower-case letters pasted into the box of names and loaded, then
// "sortToRight", which makes the tree a chain. Then ten lines in turn:
// appends of names after every other one (a search down the whole chain,
// and a change), removals of those names, and searches for a name past the
// end (the whole chain) and for the root, typed with reduced motion (each
// shows its end at once), each timed from its submission to the frame
// after its entry is in the transcript; meanwhile the longest gap between
// frames (requestAnimationFrame) is taken, and after each the bytes the
// page gave the worker (the buffers and views of buffers in its messages,
// counted by a wrapper around the page's Worker), the bytes that came back (the page's
// own count, where it has one), and the largest renderer process's
// resident memory (ps; the worker runs in the page's process).
//
// CHROMIUM names the browser, else /usr/bin/chromium.
import { resolve } from "node:path";
import { pathToFileURL } from "node:url";

import puppeteer from "puppeteer-core";

import { randomNames } from "./bench_names.mjs";
import { rendererMiB } from "./bench_renderer.mjs";

const [pagePath, namesArgument = "1000000"] = process.argv.slice(2);
if (!pagePath) {
  console.error("usage: node bench_chain.mjs TREESHELL_HTML [NAMES]");
  process.exit(2);
}
const count = Number(namesArgument);

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
  headless: true,
  protocolTimeout: 0,
  args: ["--disable-gpu", ...(process.getuid?.() === 0 ? ["--no-sandbox"] : [])],
});
const [page] = await browser.pages();
await page.emulateMediaFeatures([{ name: "prefers-reduced-motion", value: "reduce" }]);
// The bytes of every message to a worker the page starts.
await page.evaluateOnNewDocument(() => {
  const Started = window.Worker;
  window.givenToWorker = 0;
  window.Worker = function watched(url) {
    const worker = new Started(url);
    const post = worker.postMessage.bind(worker);
    // The bytes of its buffers and views of buffers, wherever in it.
    const bytesIn = (value) => {
      if (value instanceof ArrayBuffer || ArrayBuffer.isView(value)) {
        return value.byteLength;
      }
      return value !== null && typeof value === "object" ? Object.values(value).reduce((sum, part) => sum + bytesIn(part), 0) : 0;
    };
    worker.postMessage = (message, options) => {
      window.givenToWorker += bytesIn(message);
      post(message, options);
    };
    return worker;
  };
});
await page.goto(pathToFileURL(resolve(pagePath)).href, { timeout: 0 });
await page.waitForFunction(() => document.body.dataset.ready === "true", { timeout: 0, polling: 50 });

// Submits `line` and waits for the frame after its entry is in the
// transcript and the page no longer works; gives the time it took and the
// longest gap between frames meanwhile (ms).
const typed = (line) =>
  page.evaluate(async (text) => {
    const command = document.getElementById("command");
    const transcript = document.getElementById("transcript");
    const last = transcript.lastElementChild;
    let longest = 0;
    let previous = performance.now();
    let watching = true;
    const watch = (now) => {
      longest = Math.max(longest, now - previous);
      previous = now;
      if (watching) {
        requestAnimationFrame(watch);
      }
    };
    requestAnimationFrame(watch);
    const start = performance.now();
    command.value = text;
    command.form.requestSubmit();
    while (transcript.lastElementChild === last || document.body.dataset.working === "true") {
      await new Promise((done) => setTimeout(done, 5));
    }
    await new Promise((done) => requestAnimationFrame(() => setTimeout(done)));
    watching = false;
    return { ms: performance.now() - start, longest: Math.max(longest, performance.now() - previous) };
  }, line);

const names = randomNames(count, { letters: "abcdefghijklmnopqrstuvwxyz", seed: 20270104 });
// The names pasted into the box of names and loaded, as a person does.
const pasted = async () => {
  const start = Date.now();
  await page.evaluate(async (text) => {
    const box = document.getElementById("names");
    box.value = text;
    const card = document.getElementById("card");
    document.getElementById("load-names").click();
    // The tree holds each name once: random names may repeat.
    const distinct = String(new Set(text.split("\n")).size);
    while (card.textContent !== distinct || document.getElementById("picture").hasAttribute("aria-busy")) {
      await new Promise((done) => setTimeout(done, 20));
    }
  }, names.join("\n"));
  return { ms: Date.now() - start };
};
const appended = await pasted();
const sorted = await typed("sortToRight");
console.log(`paste of the names ${(appended.ms / 1000).toFixed(2)} s, sortToRight ${(sorted.ms / 1000).toFixed(2)} s`);
console.log(`${count.toLocaleString("en")} names in a chain: renderer ${rendererMiB(browser).toFixed(0)} MiB`);
// What the worker was given since the last call, what came back for the
// last line (the page's count, or "-" for a page without it), and the
// module's memory, in MiB.
let givenBefore = 0;
const traffic = async () => {
  const { given, back, memory } = await page.evaluate(() => ({
    given: window.givenToWorker,
    back: window.treeshellPage.awayTraffic?.().received,
    memory: window.treeshellPage.module.HEAPU8.length,
  }));
  const sent = given - givenBefore;
  givenBefore = given;
  const mib = (bytes) => (bytes / 1048576).toFixed(1);
  return { sent: mib(sent), back: back === undefined ? "-" : mib(back), memory: mib(memory) };
};
const loaded = await traffic();
console.log(`load and sortToRight: given to the worker ${loaded.sent} MiB, module's memory ${loaded.memory} MiB`);
console.log("| line | time | longest frame gap | given to the worker | back | module's memory | renderer after |");
console.log("|---|---:|---:|---:|---:|---:|---:|");
const lines = [
  "append zzzzzzzz0",
  "isIn zzzzzzzz1",
  "isIn aaaaaaaa",
  "append zzzzzzzz2",
  "removeTree zzzzzzzz0",
  "isIn zzzzzzzz3",
  "append zzzzzzzz4",
  "removeTree zzzzzzzz2",
  "isIn aaaaaaaa",
  "removeTree zzzzzzzz4",
];
for (const line of lines) {
  const { ms, longest } = await typed(line);
  const { sent, back, memory } = await traffic();
  console.log(`| ${line} | ${(ms / 1000).toFixed(2)} s | ${longest.toFixed(0)} ms | ${sent} MiB | ${back} MiB | ${memory} MiB | ${rendererMiB(browser).toFixed(0)} MiB |`);
}
await browser.close();
