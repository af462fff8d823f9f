// The page's figures for bench/README.md. Not a test: it measures.
//
//   node web/tests/bench.mjs build/web/treeshell.html build/check/treeshell/treeshell [SIZES] [SCRIPT_SESSION]
//
// 1. The interpreter in the page against native treeshell -q, for each of
//    SIZES (default 10000,100000,1000000) random names of eight mixed-case
//    letters, given two ways: a script of one "append NAME" line a name,
//    and one "append" line of all the names. Three figures a script, each
//    the best of 5 runs, the runs of all three taken in turn (a page run,
//    then one of each native), so that each sees the same load of the
//    machine:
//    - the page: in a ready page, a shell made by the page's own
//      js/shell.js (bundled and minified as the page's) on a module of its own,
//      called as the page's replay calls it for a script: the script
//      split by the interpreter's line reader (splitScript), its lines run
//      by runLines, each line's result checked and its output and error
//      read back; quiet as -q, from the empty tree to the session ended
//      (the tree and undo history released, as native's exit releases
//      them); timed with performance.now() inside one page.evaluate,
//      after one run not timed, so that the browser has optimised the
//      module's hot code;
//    - native, ready: SCRIPT_SESSION (default bench/treelib_script_session
//      of NATIVE's build), one process for the whole benchmark that runs
//      what treeshell -q FILE runs between its start and its exit (the
//      script read from its file with getline, a quiet session from the
//      empty tree until the tree is released), timed inside it with
//      steady_clock, after one run not timed, its heap's free blocks
//      merged after each run (outside the time) as a new process finds
//      them; the page's ratio is to this figure. Left out, and said so,
//      when SCRIPT_SESSION is not there;
//    - native, process: the whole process treeshell -q FILE, less the
//      whole process on an empty script (its start and exit), the two run
//      in turn, best of 5 each: what a user of the terminal waits for.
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
import { spawn, spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { createInterface } from "node:readline";
import { pathToFileURL } from "node:url";

import puppeteer from "puppeteer-core";

import { randomNames } from "./bench_names.mjs";
import { shellScript } from "./page_shell.mjs";

const [pagePath, native, sizesArgument = "10000,100000,1000000", sessionArgument] = process.argv.slice(2);
if (!pagePath || !native) {
  console.error("usage: node bench.mjs TREESHELL_HTML NATIVE_TREESHELL [SIZES] [SCRIPT_SESSION]");
  process.exit(2);
}
const sizes = sizesArgument.split(",").map(Number);
const scriptSession = sessionArgument ?? join(dirname(resolve(native)), "..", "bench", "treelib_script_session");
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const runs = 5;

// The scripts of each size, by size and way ("lines", "one line").
const scripts = sizes.map((size) => {
  const names = randomNames(size);
  return {
    size,
    distinct: new Set(names.map((name) => name.toLowerCase())).size,
    lines: `${names.map((name) => `append ${name}`).join("\n")}\n`,
    "one line": `append ${names.join(" ")}\n`,
  };
});
const ways = ["lines", "one line"];

// The whole process treeshell -q on `file`, in ms.
function processTime(file) {
  const start = process.hrtime.bigint();
  const result = spawnSync(native, ["-q", file]);
  if (result.status !== 0) {
    throw new Error(`native treeshell failed: ${result.stderr}`);
  }
  return Number(process.hrtime.bigint() - start) / 1e6;
}

// The ready native process (treelib_script_session --serve): ready.run(file)
// gives one run's time in ms as it measures it; ready.end() ends it. Null
// when there is no such program.
function startReady() {
  if (!existsSync(scriptSession)) {
    return null;
  }
  const child = spawn(scriptSession, ["--serve"], { stdio: ["pipe", "pipe", "inherit"] });
  const answers = createInterface({ input: child.stdout })[Symbol.asyncIterator]();
  return {
    async run(file) {
      child.stdin.write(`${file}\n`);
      const { value, done } = await answers.next();
      if (done || value === "failed") {
        throw new Error(`${scriptSession} failed on ${file}`);
      }
      return Number(value);
    },
    end: () => child.stdin.end(),
  };
}

const args = ["--disable-gpu", "--no-first-run"];
if (process.getuid?.() === 0) {
  args.push("--no-sandbox");
}
const dir = mkdtempSync(join(tmpdir(), "treeshell-bench-"));
const ready = startReady();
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

  // Each script through the page's interpreter, in the page opened last,
  // by a shell of the page's own js/shell.js and the modules it imports
  // (the page's script is one bundle: its shell is not reachable from
  // outside).
  await page.evaluate(await shellScript("benchShell", { minify: true }));
  // One run of `text` in the page: its time in ms.
  async function pageTime(text, distinct) {
    const [time, card] = await page.evaluate((text) => {
      const shell = window.benchShell;
      const bytes = new TextEncoder().encode(text);
      shell.reset(true);
      const start = performance.now();
      const lines = shell.splitScript(bytes);
      let written = "";
      for (let from = 0; from < lines.count; ) {
        const records = shell.runLines(lines, { from });
        for (let n = 0; n < records.length; ++n) {
          if (records.result(n) !== 0) {
            throw new Error("a line failed");
          }
          written += records.output(n) + records.error(n);
        }
        from = records.next;
      }
      const ran = performance.now() - start;
      const names = shell.module._treeshell_card();
      const end = performance.now();
      shell.reset(true);
      const time = ran + performance.now() - end;
      shell.reset(false);
      if (written !== "") {
        throw new Error(`the quiet session wrote ${written.slice(0, 80)}`);
      }
      return [time, names];
    }, text);
    if (card !== distinct) {
      throw new Error(`${card} names in the tree, not ${distinct}`);
    }
    return time;
  }

  // The runs of each script: one of each side not timed, then `runs`
  // rounds of a page run, a ready native run and the two native processes.
  const timesOf = {};
  writeFileSync(join(dir, "empty.tree"), "");
  const startsAndExits = [];
  for (const script of scripts) {
    for (const way of ways) {
      const file = join(dir, "script.tree");
      writeFileSync(file, script[way]);
      const times = { page: [], ready: [], process: [], empty: [] };
      await pageTime(script[way], script.distinct);
      await ready?.run(file);
      for (let run = 0; run < runs; ++run) {
        times.page.push(await pageTime(script[way], script.distinct));
        if (ready) {
          times.ready.push(await ready.run(file));
        }
        times.empty.push(processTime(join(dir, "empty.tree")));
        times.process.push(processTime(file));
      }
      startsAndExits.push(Math.min(...times.empty));
      timesOf[`${script.size} ${way}`] = times;
    }
  }

  // One step at 100 and 1,000 names, with and without the animation, the
  // tree built by a link of one-name lines in an order scrambled by a
  // fixed multiplier.
  const lines = Array.from({ length: 1000 }, (_, at) => `append n${String((at * 7919) % 1000).padStart(4, "0")}`);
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

  const [least, most] = [Math.min(...startsAndExits), Math.max(...startsAndExits)];
  const shownRuns = (values) => values.map((time) => time.toFixed(1)).join(", ");
  if (!ready) {
    console.log(`native, ready: left out, ${scriptSession} not found`);
  }
  console.log(`native start and exit (empty script): ${least.toFixed(1)} to ${most.toFixed(1)} ms, subtracted from native, process`);
  for (const script of scripts) {
    for (const way of ways) {
      const times = timesOf[`${script.size} ${way}`];
      const best = Math.min(...times.page);
      const asProcess = Math.min(...times.process) - Math.min(...times.empty);
      const readyPart = ready
        ? `native, ready ${Math.min(...times.ready).toFixed(1)} ms, ratio ${(best / Math.min(...times.ready)).toFixed(2)}; `
        : "";
      console.log(
        `${script.size} appends, ${way}: page ${best.toFixed(1)} ms; ${readyPart}native, process ${asProcess.toFixed(1)} ms, ratio ${(best / asProcess).toFixed(2)} (runs: page ${shownRuns(times.page)}${ready ? `; ready ${shownRuns(times.ready)}` : ""})`,
      );
    }
  }
  console.log(`first tree drawn: median ${median(firstTree)} ms after navigation start (${firstTree.join(", ")})`);
  for (const [what, [script, framed]] of Object.entries(stepTimes)) {
    console.log(`one step at ${what}: median ${script.toFixed(1)} ms in the page's script, ${framed.toFixed(1)} ms to the end of the next frame`);
  }
  console.log(`page size: ${statSync(pagePath).size} bytes`);
} finally {
  await browser.close();
  ready?.end();
  rmSync(dir, { recursive: true, force: true });
}
