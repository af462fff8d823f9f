// The page's figures for bench/README.md. Not a test: it measures.
//
//   node web/tests/bench.mjs build/web/treeshell.html build/check/treeshell/treeshell
//
// 1. A 10,000-line append script (one name a line, in a scrambled order)
//    through the page's interpreter, quiet as treeshell -q, against native
//    treeshell -q on the same file: best of 5 each.
// 2. From opening the page to the first tree drawn (the page's ready mark,
//    on the clock that starts with the navigation): median of 5 loads.
// 3. One step's update at 100 and 1,000 names: running "append" of a new
//    name and everything the page's script does for it (the drawing, the
//    layout as JSON, the picture's elements placed), and the time until
//    the next frame is rendered; with the move's animation started and
//    with reduced motion; median of 20 steps.
// 4. The page's size in bytes.
//
// CHROMIUM names the browser, else /usr/bin/chromium.
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";

import puppeteer from "puppeteer-core";

const [pagePath, native] = process.argv.slice(2);
if (!pagePath || !native) {
  console.error("usage: node bench.mjs TREESHELL_HTML NATIVE_TREESHELL");
  process.exit(2);
}
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The script: 10,000 distinct names in an order scrambled by a fixed
// multiplier, so the tree is of random-like height, not a chain.
const lines = Array.from({ length: 10000 }, (_, at) => `append n${String((at * 7919) % 10000).padStart(5, "0")}`);
const script = `${lines.join("\n")}\n`;
const dir = mkdtempSync(join(tmpdir(), "treeshell-bench-"));
writeFileSync(join(dir, "append.tree"), script);
const nativeTimes = [];
for (let run = 0; run < 5; ++run) {
  const start = process.hrtime.bigint();
  const result = spawnSync(native, ["-q", join(dir, "append.tree")]);
  nativeTimes.push(Number(process.hrtime.bigint() - start) / 1e6);
  if (result.status !== 0) {
    throw new Error(`native treeshell failed: ${result.stderr}`);
  }
}
rmSync(dir, { recursive: true, force: true });

const args = ["--disable-gpu", "--no-first-run"];
if (process.getuid?.() === 0) {
  args.push("--no-sandbox");
}
const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium", headless: true, args });
const url = pathToFileURL(resolve(pagePath)).href;
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 800 });

  const firstTree = [];
  for (let load = 0; load < 5; ++load) {
    await page.goto(`${url}?load=${load}`);
    await page.waitForFunction(() => document.body.dataset.ready === "true");
    firstTree.push(await page.evaluate(() => Number(document.body.dataset.readyAt)));
  }

  // The whole script through the page's interpreter: its lines split by
  // the interpreter's line reader, each put in and run, quiet.
  const pageTimes = await page.evaluate((text) => {
    const module = window.treeshellPage.module;
    const bytes = new TextEncoder().encode(text);
    const times = [];
    for (let run = 0; run < 5; ++run) {
      const start = performance.now();
      module._treeshell_reset(1);
      let at = module._treeshell_buffer(bytes.length);
      module.HEAPU8.set(bytes, at);
      const count = module._treeshell_split_script();
      const lines = [];
      for (let line = 0; line < count; ++line) {
        const from = module._treeshell_script_line(line);
        lines.push(module.HEAPU8.slice(from, from + module._treeshell_script_line_length(line)));
      }
      for (const line of lines) {
        at = module._treeshell_buffer(line.length);
        module.HEAPU8.set(line, at);
        if (module._treeshell_run() !== 0) {
          throw new Error("a line failed");
        }
      }
      times.push(performance.now() - start);
      if (module._treeshell_card() !== 10000) {
        throw new Error("not every name is in the tree");
      }
    }
    module._treeshell_reset(0);
    return times;
  }, script);

  // One step at 100 and 1,000 names, with and without the animation.
  const stepTimes = {};
  for (const reduced of [false, true]) {
    await page.emulateMediaFeatures([{ name: "prefers-reduced-motion", value: reduced ? "reduce" : "no-preference" }]);
    for (const size of [100, 1000]) {
      await page.goto(`${url}#script=${encodeURIComponent(lines.slice(0, size).join("\n"))}`);
      await page.waitForFunction(() => document.body.dataset.ready === "true");
      const times = await page.evaluate(async () => {
        const input = document.querySelector("#command");
        const result = [];
        for (let step = 0; step < 20; ++step) {
          input.value = `append m${String(step).padStart(2, "0")}`;
          const start = performance.now();
          input.form.requestSubmit();
          const script = performance.now() - start;
          // The frame after: its callbacks, style, layout and paint are
          // done when a message posted from its animation callback arrives.
          const framed = await new Promise((done) =>
            requestAnimationFrame(() => {
              const channel = new MessageChannel();
              channel.port1.onmessage = () => done(performance.now() - start);
              channel.port2.postMessage(0);
            }),
          );
          result.push([script, framed]);
          await new Promise((done) => setTimeout(done, 400));
        }
        return result;
      });
      stepTimes[`${size} names${reduced ? ", reduced motion" : ", animated"}`] = [
        median(times.map(([script]) => script)),
        median(times.map(([, framed]) => framed)),
      ];
    }
  }

  const nativeBest = Math.min(...nativeTimes);
  const pageBest = Math.min(...pageTimes);
  console.log(`10,000 appends: page ${pageBest.toFixed(1)} ms, native treeshell -q ${nativeBest.toFixed(1)} ms, ratio ${(pageBest / nativeBest).toFixed(2)}`);
  console.log(`first tree drawn: median ${median(firstTree)} ms after navigation start (${firstTree.join(", ")})`);
  for (const [what, [script, framed]] of Object.entries(stepTimes)) {
    console.log(`one step at ${what}: median ${script.toFixed(1)} ms in the page's script, ${framed.toFixed(1)} ms to the end of the next frame`);
  }
  console.log(`page size: ${statSync(pagePath).size} bytes`);
} finally {
  await browser.close();
}
