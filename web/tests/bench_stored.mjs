// The page's storage of a long session, for bench/README.md. Not a test:
// it measures.
//
//   node web/tests/bench_stored.mjs build/web/treeshell.html [SIZES]
//
// For each of SIZES (default 100000,1000000) random names of eight
// mixed-case letters, in a browser of its own: the names pasted into the
// box of names and loaded; the session's fragment (the note's KiB), the
// characters the storage holds for it (keys and values), the time from the
// click to the session kept (the page's stored() settled), and the time of
// a reload until the session is read back (the replay under way).
//
// CHROMIUM names the browser, else /usr/bin/chromium.
import { resolve } from "node:path";
import { pathToFileURL } from "node:url";

import puppeteer from "puppeteer-core";

import { randomNames } from "./bench_names.mjs";

const [pagePath, sizesArgument = "100000,1000000"] = process.argv.slice(2);
if (!pagePath) {
  console.error("usage: node bench_stored.mjs TREESHELL_HTML [SIZES]");
  process.exit(2);
}
const pageUrl = pathToFileURL(resolve(pagePath)).href;

console.log("| names | fragment | stored | store | reopen |");
console.log("|---:|---:|---:|---:|---:|");
for (const count of sizesArgument.split(",").map(Number)) {
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
    headless: true,
    protocolTimeout: 0,
    args: ["--disable-gpu", ...(process.getuid?.() === 0 ? ["--no-sandbox"] : [])],
  });
  const [page] = await browser.pages();
  // The player shows the tree at the command's end at once.
  await page.emulateMediaFeatures([{ name: "prefers-reduced-motion", value: "reduce" }]);
  await page.goto(pageUrl, { timeout: 0 });
  await page.waitForFunction(() => document.body.dataset.ready === "true", { timeout: 0, polling: 50 });
  await page.$eval("#names", (box, text) => {
    box.value = text;
  }, randomNames(count).join("\n"));
  const started = Date.now();
  await page.$eval("#load-names", (button) => button.click());
  await page.waitForFunction((expected) => document.querySelector("#card").textContent === expected, { timeout: 0, polling: 50 }, String(count));
  await page.evaluate(() => window.treeshellPage.stored());
  const storeMs = Date.now() - started;
  const kept = await page.evaluate(() => ({
    note: document.querySelector("#storage-note").textContent,
    chars: Object.keys(localStorage).reduce((sum, key) => sum + key.length + localStorage.getItem(key).length, 0),
  }));
  const reloaded = Date.now();
  await page.reload({ timeout: 0 });
  // Read back once the replay has the session's lines (the replay says
  // how far it is, or, quicker, holds the names again).
  await page.waitForFunction(
    (expected) => document.querySelector("#replay-status")?.textContent !== "" || document.querySelector("#card")?.textContent === expected,
    { timeout: 0, polling: 10 },
    String(count),
  );
  const reopenMs = Date.now() - reloaded;
  const kib = /\((\d+) KiB\)/.exec(kept.note)?.[1] ?? "?";
  console.log(
    `| ${count.toLocaleString("en")} | ${kib} KiB | ${(kept.chars / 1e6).toFixed(2)} M characters | ${(storeMs / 1000).toFixed(2)} s | ${(reopenMs / 1000).toFixed(2)} s |`,
  );
  await browser.close();
}
