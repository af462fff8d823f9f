// The player's figure for bench/README.md. Not a test: it measures.
//
//   node web/tests/bench_player.mjs build/web/treeshell.html [SIZES]
//
// For each of SIZES (default 100,10000) names "n" and five digits, in an
// order that keeps the tree's height low, appended by one line in a ready
// page at 1366x768: then five times "append" of a new name, from the
// command's submit (the Enter of the form) to its first step drawn, on
// performance.now() in the page: `script` when the page's script has
// drawn and marked the first step (the submit returns), `frame` when the
// frame that shows it has been rendered (a message posted from the next
// animation frame's callback). Best of 5 each.
//
// CHROMIUM names the browser, else /usr/bin/chromium.
import { resolve } from "node:path";
import { pathToFileURL } from "node:url";

import puppeteer from "puppeteer-core";

const [pagePath, sizesArgument = "100,10000"] = process.argv.slice(2);
if (!pagePath) {
  console.error("usage: node bench_player.mjs TREESHELL_HTML [SIZES]");
  process.exit(2);
}
const args = ["--disable-gpu", "--no-first-run"];
if (process.getuid?.() === 0) {
  args.push("--no-sandbox");
}
const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium", headless: true, args });
// Names 0..count-1 in the order of a breadth-first walk of their balanced
// tree: appended in it, the tree is balanced.
const balancedOrder = (count) => {
  const order = [];
  const ranges = [[0, count]];
  while (ranges.length > 0) {
    const [from, to] = ranges.shift();
    if (from < to) {
      const middle = (from + to) >> 1;
      order.push(middle);
      ranges.push([from, middle], [middle + 1, to]);
    }
  }
  return order.map((at) => `n${String(at * 2).padStart(6, "0")}`);
};
try {
  for (const size of sizesArgument.split(",").map(Number)) {
    const page = await browser.newPage();
    await page.setViewport({ width: 1366, height: 768 });
    await page.goto(pathToFileURL(resolve(pagePath)).href);
    await page.waitForFunction(() => document.body.dataset.ready === "true");
    await page.evaluate((line) => {
      const input = document.querySelector("#command");
      input.value = line;
      input.form.requestSubmit();
      document.querySelector("#to-the-end").click();
    }, `append ${balancedOrder(size).join(" ")}`);
    await page.waitForFunction(() => !document.body.dataset.animating, { timeout: 120000 });
    const times = [];
    for (let run = 0; run < 5; ++run) {
      // A new name between two of the tree's: a leaf at the bottom.
      const name = `n${String(2 * ((run * 7919) % size) + 1).padStart(6, "0")}`;
      times.push(
        await page.evaluate(
          (line) =>
            new Promise((done) => {
              const input = document.querySelector("#command");
              input.value = line;
              const start = performance.now();
              input.form.requestSubmit();
              const script = performance.now() - start;
              requestAnimationFrame(() => {
                const channel = new MessageChannel();
                channel.port1.onmessage = () => done({ script, frame: performance.now() - start });
                channel.port2.postMessage(0);
              });
            }),
          `append ${name}`,
        ),
      );
      await page.evaluate(() => document.querySelector("#to-the-end").click());
      await page.waitForFunction(() => !document.body.dataset.animating, { timeout: 60000 });
    }
    const best = (key) => Math.min(...times.map((time) => time[key])).toFixed(1);
    console.log(`${size} names: script ${best("script")} ms, frame ${best("frame")} ms`);
    await page.close();
  }
} finally {
  await browser.close();
}
