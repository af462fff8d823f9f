// The page on a chain of a million names, for bench/README.md. Not a test:
// it measures.
//
//   node web/tests/bench_chain.mjs build/web/treeshell.html [NAMES]
//
// In one browser: NAMES (default 1,000,000) random names of eight
// lower-case letters pasted into the box of names and loaded, then
// "sortToRight", which makes the tree a chain. Then each of the lines
// "append zzzzzzzz0" (a search down the whole chain, and a change),
// "isIn zzzzzzzz1" and "isIn aaaaaaaa" (the whole chain, and its root),
// typed in turn with reduced motion (each shows its end at once), each
// timed from its submission to the frame after its entry is in the
// transcript; meanwhile the longest gap between frames
// (requestAnimationFrame) is taken, and after each the largest renderer
// process's resident memory (ps).
//
// CHROMIUM names the browser, else /usr/bin/chromium.
import { execSync } from "node:child_process";
import { resolve } from "node:path";
import { pathToFileURL } from "node:url";

import puppeteer from "puppeteer-core";

import { randomNames } from "./bench_names.mjs";

const [pagePath, namesArgument = "1000000"] = process.argv.slice(2);
if (!pagePath) {
  console.error("usage: node bench_chain.mjs TREESHELL_HTML [NAMES]");
  process.exit(2);
}
const count = Number(namesArgument);

// The resident memory of the largest renderer process of `browser`, in MiB.
function rendererMiB(browser) {
  const rows = execSync("ps -eo pid,ppid,rss,args")
    .toString()
    .trim()
    .split("\n")
    .slice(1)
    .map((line) => line.trim().split(/\s+/));
  const ours = new Set([String(browser.process().pid)]);
  for (let grew = true; grew; ) {
    grew = false;
    for (const [pid, parent] of rows) {
      if (ours.has(parent) && !ours.has(pid)) {
        ours.add(pid);
        grew = true;
      }
    }
  }
  const renderers = rows.filter(([pid, , , ...args]) => ours.has(pid) && args.join(" ").includes("--type=renderer"));
  return Math.max(...renderers.map(([, , rss]) => Number(rss))) / 1024;
}

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
  headless: true,
  protocolTimeout: 0,
  args: ["--disable-gpu", ...(process.getuid?.() === 0 ? ["--no-sandbox"] : [])],
});
const [page] = await browser.pages();
await page.emulateMediaFeatures([{ name: "prefers-reduced-motion", value: "reduce" }]);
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
    // Until the names are in (random names may hold one twice) and the
    // page no longer works.
    while (card.textContent === "0" || document.getElementById("picture").hasAttribute("aria-busy")) {
      await new Promise((done) => setTimeout(done, 20));
    }
  }, names.join("\n"));
  return { ms: Date.now() - start };
};
const appended = await pasted();
const sorted = await typed("sortToRight");
console.log(`paste of the names ${(appended.ms / 1000).toFixed(2)} s, sortToRight ${(sorted.ms / 1000).toFixed(2)} s`);
console.log(`${count.toLocaleString("en")} names in a chain: renderer ${rendererMiB(browser).toFixed(0)} MiB`);
console.log("| line | time | longest frame gap | renderer after |");
console.log("|---|---:|---:|---:|");
for (const line of ["append zzzzzzzz0", "isIn zzzzzzzz1", "isIn aaaaaaaa"]) {
  const { ms, longest } = await typed(line);
  console.log(`| ${line} | ${(ms / 1000).toFixed(2)} s | ${longest.toFixed(0)} ms | ${rendererMiB(browser).toFixed(0)} MiB |`);
}
await browser.close();
