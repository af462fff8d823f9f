// The figures of big trees in the page for bench/README.md. Not a test:
// it measures.
//
//   node web/tests/bench_picture.mjs build/web/treeshell.html [SIZES] [RUNS]
//
// For each of SIZES (default 100000,1000000) random names of eight mixed-case
// letters (xorshift32 from a fixed seed, as bench.mjs makes them), in a new
// page at 1366x768 with reduced motion (each command's tree drawn at once,
// as the command leaves it), on performance.now() in the page, from the
// click or the Enter to the end of the frame that shows the result (a
// message posted from the animation callback of the first frame after the
// page is done: the picture has names, the command's step is shown and the
// page no longer says it is working):
//
// 1. the names pasted into the box "names, one a line" (put in and the box
//    drawn, before the clock starts; how long the browser takes to draw it
//    is printed too) and loaded with its button;
// 2. then "sortToRight" entered;
// 3. at the first size only, in a new page with the names loaded again:
//    "isIn NAME" of a name in the tree, and one frame of pan (the right
//    arrow key on the picture) and of zoom (the zoom buttons, in and out in
//    turn), each from the key or the click to the end of the next frame.
//
// Best of RUNS (default 3) for 1 to 3, median of 20 for the frames. A page
// error ends the case, reported with the time it took. Also printed: the
// page's JavaScript heap after the case (the CDP's JSHeapUsedSize) and the
// SVG elements in the picture.
//
// CHROMIUM names the browser, else /usr/bin/chromium.
import { resolve } from "node:path";
import { pathToFileURL } from "node:url";

import puppeteer from "puppeteer-core";

import { randomNames } from "./bench_names.mjs";

const [pagePath, sizesArgument = "100000,1000000", runsArgument = "3"] = process.argv.slice(2);
if (!pagePath) {
  console.error("usage: node bench_picture.mjs TREESHELL_HTML [SIZES] [RUNS]");
  process.exit(2);
}
const sizes = sizesArgument.split(",").map(Number);
const runs = Number(runsArgument);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];


const args = ["--disable-gpu", "--no-first-run", "--js-flags=--max-old-space-size=16384"];
if (process.getuid?.() === 0) {
  args.push("--no-sandbox");
}
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
  headless: true,
  args,
  protocolTimeout: 600000,
});
const url = pathToFileURL(resolve(pagePath)).href;

// A new ready page with reduced motion; page errors are kept in the page as
// window.benchErrors.
async function newPage() {
  const page = await browser.newPage();
  await page.setViewport({ width: 1366, height: 768 });
  await page.emulateMediaFeatures([{ name: "prefers-reduced-motion", value: "reduce" }]);
  await page.evaluateOnNewDocument(() => {
    window.benchErrors = [];
    window.addEventListener("error", (event) => window.benchErrors.push({ message: String(event.message), at: performance.now() }));
  });
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.ready === "true");
  return page;
}

// Starts `what` in the page ({paste: text}: the text put into the box of
// names, then, on the clock, its button clicked; {line}: the line entered on
// the command line) and waits, frame by frame, until the page is done with it: the
// picture has names, the list of steps has `steps` items (when given), the
// search line says something (with `search`), and the picture is not busy.
// {ms, error}: the time to the end of that frame, or to the frame that saw
// a page error.
const timed = (page, what, { steps = 0, search = false } = {}) =>
  page.evaluate(
    (action, wanted) =>
      new Promise((done) => {
        const figure = document.querySelector("#picture");
        const frameEnd = (then) =>
          requestAnimationFrame(() => {
            const channel = new MessageChannel();
            channel.port1.onmessage = then;
            channel.port2.postMessage(0);
          });
        const ready = () =>
          figure.querySelector(".node") !== null &&
          figure.getAttribute("aria-busy") !== "true" &&
          (wanted.steps === 0 || document.querySelectorAll("#steps li").length === wanted.steps) &&
          (!wanted.search || document.querySelector("#search").textContent !== "");
        let begin = 0;
        let ended = false;
        const check = () => {
          if (ended) {
            return;
          }
          if (ready()) {
            ended = true;
            const channel = new MessageChannel();
            channel.port1.onmessage = () => done({ ms: performance.now() - begin, pasted, error: null });
            channel.port2.postMessage(0);
          } else {
            requestAnimationFrame(check);
          }
        };
        // A page error ends the case at once, timed to the error: the frames
        // after it may never come.
        const failed = () => {
          if (ended) {
            return;
          }
          if (window.benchErrors.length > 0) {
            ended = true;
            const [error] = window.benchErrors;
            done({ ms: error.at - begin, pasted, error: error.message });
          } else {
            setTimeout(failed, 50);
          }
        };
        const start = () => {
          begin = performance.now();
          try {
            if (action.paste !== undefined) {
              document.querySelector("#load-names").click();
            } else {
              const input = document.querySelector("#command");
              input.value = action.line;
              input.form.requestSubmit();
            }
          } catch (error) {
            window.benchErrors.push({ message: String(error), at: performance.now() });
          }
          requestAnimationFrame(check);
          failed();
        };
        // The names are in the box, and the box drawn with them, before the
        // clock starts, as after a paste; `pasted` is how long that took.
        let pasted = 0;
        if (action.paste === undefined) {
          start();
        } else {
          const put = performance.now();
          document.querySelector("#names").value = action.paste;
          frameEnd(() => {
            pasted = performance.now() - put;
            frameEnd(start);
          });
        }
      }),
    what,
    { steps, search },
  );

// The page's JavaScript heap in MB and the picture's SVG elements.
async function footprint(page) {
  const metrics = await page.metrics();
  const elements = await page.evaluate(() => document.querySelectorAll("#picture svg *").length);
  return `heap ${(metrics.JSHeapUsedSize / 1e6).toFixed(0)} MB, ${elements} SVG elements`;
}

const said = (result) => (result.error ? `${result.ms.toFixed(0)} ms, then failed: ${result.error}` : `${result.ms.toFixed(0)} ms`);

// The best of `runs` results (the first error, if any run failed).
const best = (results) => results.find((result) => result.error) ?? results.reduce((a, b) => (a.ms <= b.ms ? a : b));

// One frame after `action` ("pan": the right arrow key on the picture;
// "zoom": a click on zoom in, then on zoom out, in turn), `count` times:
// each from the key or click to the end of the next frame, in ms.
const frames = (page, action, count = 20) =>
  page.evaluate(
    async (kind, times) => {
      const result = [];
      for (let at = 0; at < times; ++at) {
        const start = performance.now();
        if (kind === "pan") {
          document.querySelector("#picture").dispatchEvent(new KeyboardEvent("keydown", { key: "ArrowRight", bubbles: true }));
        } else {
          document.querySelector(at % 2 === 0 ? "#zoom-in" : "#zoom-out").click();
        }
        result.push(
          await new Promise((done) =>
            requestAnimationFrame(() => {
              const channel = new MessageChannel();
              channel.port1.onmessage = () => done(performance.now() - start);
              channel.port2.postMessage(0);
            }),
          ),
        );
        await new Promise((done) => setTimeout(done, 50));
      }
      return result;
    },
    action,
    count,
  );

try {
  for (const [number, size] of sizes.entries()) {
    const names = randomNames(size);
    const text = names.join("\n");
    const loads = [];
    const sorts = [];
    let shown = "";
    for (let run = 0; run < runs; ++run) {
      const page = await newPage();
      const load = await timed(page, { paste: text }, { steps: 2 });
      loads.push(load);
      const sort = load.error ? load : await timed(page, { line: "sortToRight" }, { steps: 3 });
      sorts.push(sort);
      shown = sort.error ? "" : await footprint(page);
      await page.close();
      if (load.error) {
        break;
      }
    }
    console.log(`${size} names pasted and loaded: ${said(best(loads))} (${loads.map((r) => r.ms.toFixed(0)).join(", ")})`);
    console.log(`  the box drawn with them, before: ${loads.map((r) => r.pasted.toFixed(0)).join(", ")} ms`);
    if (loads.some((load) => load.error)) {
      console.log("sortToRight after them: not run, the load failed");
    } else {
      console.log(`sortToRight after them: ${said(best(sorts))} (${sorts.map((r) => r.ms.toFixed(0)).join(", ")}); ${shown}`);
    }
    if (number > 0) {
      continue;
    }
    const page = await newPage();
    const load = await timed(page, { paste: text }, { steps: 2 });
    if (load.error) {
      console.log(`isIn, pan, zoom at ${size}: not measured, the load failed: ${load.error}`);
      await page.close();
      continue;
    }
    const searches = [];
    for (let run = 0; run < runs; ++run) {
      searches.push(await timed(page, { line: `isIn ${names[Math.floor(size / 3) + run]}` }, { search: true }));
      await page.evaluate(() => {
        document.querySelector("#search").textContent = "";
      });
    }
    console.log(`isIn NAME at ${size}: ${said(best(searches))} (${searches.map((r) => r.ms.toFixed(0)).join(", ")}); ${await footprint(page)}`);
    const pan = await frames(page, "pan");
    console.log(`one frame of pan at ${size}: median ${median(pan).toFixed(1)} ms (${Math.min(...pan).toFixed(1)} to ${Math.max(...pan).toFixed(1)})`);
    const zoom = await frames(page, "zoom");
    console.log(`one frame of zoom at ${size}: median ${median(zoom).toFixed(1)} ms (${Math.min(...zoom).toFixed(1)} to ${Math.max(...zoom).toFixed(1)}); ${await footprint(page)}`);
    await page.close();
  }
} finally {
  await browser.close();
}
