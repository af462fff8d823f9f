// The page in a long session, for bench/README.md. Not a test: it measures.
//
//   node web/tests/bench_long_session.mjs build/web/treeshell.html [STEPS] [SESSIONS]
//
// For each of STEPS (default 10,1000,10000) lines, two sessions opened from
// a link, each in a browser of its own: "growing", one "append NAME" line a
// name (random names of eight letters, so that the tree grows to STEPS
// names), and "steady", lines that append a name and remove it again in
// turn (the tree stays at one name or none), and "alphabetical", one
// "append NAME" line a name in ascending order (the tree a chain, each
// line's search as long as the tree). SESSIONS (default all three, apart
// by commas) chooses among them. For each: the time from
// opening the link to the page's ready mark; the script's heap (after a
// collection) and the largest renderer process's resident memory (ps),
// once ready; then one more "append" typed at the end of the session, from
// Enter to the frame rendered after its entry is in the transcript,
// median of 5.
//
// CHROMIUM names the browser, else /usr/bin/chromium.
import { resolve } from "node:path";
import { pathToFileURL } from "node:url";

import puppeteer from "puppeteer-core";

import { randomNames } from "./bench_names.mjs";
import { rendererMiB } from "./bench_renderer.mjs";

const [pagePath, stepsArgument = "10,1000,10000", sessionsArgument = "growing,steady,alphabetical"] = process.argv.slice(2);
if (!pagePath) {
  console.error("usage: node bench_long_session.mjs TREESHELL_HTML [STEPS]");
  process.exit(2);
}
const pageUrl = pathToFileURL(resolve(pagePath)).href;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// `count` names of eight letters a-z, the same on every run.
const lowerCaseNames = (count) => randomNames(count, { letters: "abcdefghijklmnopqrstuvwxyz", seed: 20261226 });

const sessions = {
  growing: (count) => lowerCaseNames(count).map((name) => `append ${name}`),
  steady: (count) =>
    lowerCaseNames(Math.ceil(count / 2))
      .flatMap((name) => [`append ${name}`, `removeTree ${name}`])
      .slice(0, count),
  alphabetical: (count) =>
    lowerCaseNames(count)
      .sort()
      .map((name) => `append ${name}`),
};

console.log("| session | lines | open | script heap | renderer | a line at its end |");
console.log("|---|---:|---:|---:|---:|---:|");
for (const count of stepsArgument.split(",").map(Number)) {
  for (const kind of sessionsArgument.split(",")) {
    const linesOf = sessions[kind];
    const browser = await puppeteer.launch({
      executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
      headless: true,
      args: ["--disable-gpu", ...(process.getuid?.() === 0 ? ["--no-sandbox"] : [])],
    });
    const [page] = await browser.pages();
    const fragment = linesOf(count)
      .map((line) => `${encodeURIComponent(line)}%0A`)
      .join("");
    const started = Date.now();
    await page.goto(`${pageUrl}#script=${fragment}`, { timeout: 0 });
    await page.waitForFunction(() => document.body.dataset.ready === "true", { timeout: 0, polling: 50 });
    const openMs = Date.now() - started;
    const cdp = await page.createCDPSession();
    await cdp.send("HeapProfiler.collectGarbage");
    const heap = (await page.metrics()).JSHeapUsedSize / 2 ** 20;
    const renderer = rendererMiB(browser);
    const lineMs = [];
    for (let run = 0; run < 5; ++run) {
      lineMs.push(
        await page.evaluate(async (name) => {
          const command = document.getElementById("command");
          const transcript = document.getElementById("transcript");
          const last = transcript.lastElementChild;
          const start = performance.now();
          command.value = `append ${name}`;
          command.form.requestSubmit();
          // A line on a large tree runs once the page has said it is
          // working: wait for its entry, then for the frame after it.
          while (transcript.lastElementChild === last) {
            await new Promise((done) => setTimeout(done, 1));
          }
          await new Promise((done) => requestAnimationFrame(() => setTimeout(done)));
          return performance.now() - start;
        }, `zz${run}`),
      );
    }
    console.log(
      `| ${kind} | ${count.toLocaleString("en")} | ${(openMs / 1000).toFixed(2)} s | ${heap.toFixed(1)} MiB | ${renderer.toFixed(0)} MiB | ${median(lineMs).toFixed(1)} ms |`,
    );
    await browser.close();
  }
}
