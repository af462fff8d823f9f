// The page's figures for bench/README.md. Not a test: it measures.
//
//   node web/tests/bench.mjs build/web/treeshell.html build/check/treeshell/treeshell [SIZES]
//
// 1. The interpreter in the page against native treeshell -q, for each of
//    SIZES (default 10000,100000,1000000) random names of eight mixed-case
//    letters, given two ways: a script of one "append NAME" line a name,
//    and one "append" line of all the names. Native: the whole process on
//    the script, less the whole process on an empty script (its start and
//    exit), the two run in turn, best of 5 each. The page: in a ready page, a shell made by the
//    page's own js/shell.js (taken from the page's file) on a module of its
//    own, called as the page's replay calls it for a script: the script
//    split by the interpreter's line reader (splitScript), its lines run by
//    runLines, each line's result checked and its output and error read
//    back; quiet as -q, from the empty tree to the session ended (the tree
//    and undo history released, as native's exit releases them); after one
//    run not timed, so that the browser has optimised the module's hot
//    code, best of 5.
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

import { randomNames } from "./bench_names.mjs";

const [pagePath, native, sizesArgument = "10000,100000,1000000"] = process.argv.slice(2);
if (!pagePath || !native) {
  console.error("usage: node bench.mjs TREESHELL_HTML NATIVE_TREESHELL [SIZES]");
  process.exit(2);
}
const sizes = sizesArgument.split(",").map(Number);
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

// Native treeshell -q on each script, less its start and exit: runs on
// the script and on the empty script in turn, so that both see the same
// load of the machine; best of 5 each.
const dir = mkdtempSync(join(tmpdir(), "treeshell-bench-"));
function nativeTime(file) {
  const start = process.hrtime.bigint();
  const result = spawnSync(native, ["-q", file]);
  if (result.status !== 0) {
    throw new Error(`native treeshell failed: ${result.stderr}`);
  }
  return Number(process.hrtime.bigint() - start) / 1e6;
}
const nativeTimes = {};
const startsAndExits = [];
try {
  writeFileSync(join(dir, "empty.tree"), "");
  for (const script of scripts) {
    for (const way of ways) {
      writeFileSync(join(dir, "script.tree"), script[way]);
      const empty = [];
      const full = [];
      for (let run = 0; run < runs; ++run) {
        empty.push(nativeTime(join(dir, "empty.tree")));
        full.push(nativeTime(join(dir, "script.tree")));
      }
      startsAndExits.push(Math.min(...empty));
      nativeTimes[`${script.size} ${way}`] = Math.min(...full) - Math.min(...empty);
    }
  }
} finally {
  rmSync(dir, { recursive: true, force: true });
}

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

  // Each script through the page's interpreter, in the page opened last,
  // by a shell of the page's own module_guard.js, shell.js and
  // shell_lines.js (the page's script is one block: its shell is not
  // reachable from outside).
  const html = readFileSync(pagePath, "utf8");
  const partOf = (file) => {
    const at = html.indexOf(`// ---- js/${file}\n`);
    return html.slice(at, html.indexOf("// ---- js/", at + 1)).replaceAll("<\\/script", "</script");
  };
  const shellSource = ["module_guard.js", "shell.js", "shell_lines.js"].map(partOf).join("");
  await page.evaluate(`(() => {\n${shellSource}\nreturn createShell();\n})().then((shell) => { window.benchShell = shell; })`);
  const pageTimes = {};
  const pageRuns = {};
  for (const script of scripts) {
    for (const way of ways) {
      const times = [];
      for (let run = 0; run <= runs; ++run) {
        const [time, card] = await page.evaluate((text) => {
          const shell = window.benchShell;
          const bytes = new TextEncoder().encode(text);
          shell.reset(true);
          const start = performance.now();
          const lines = shell.splitScript(bytes);
          let written = "";
          for (let from = 0; from < lines.count; ) {
            const records = shell.runLines(lines, { from });
            for (const record of records) {
              if (record.result !== 0) {
                throw new Error("a line failed");
              }
              written += record.output + record.error;
            }
            from = records.at(-1).at + 1;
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
        }, script[way]);
        if (card !== script.distinct) {
          throw new Error(`${card} names in the tree, not ${script.distinct}`);
        }
        if (run > 0) {
          times.push(time);
        }
      }
      pageTimes[`${script.size} ${way}`] = Math.min(...times);
      pageRuns[`${script.size} ${way}`] = times;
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
  console.log(`native start and exit (empty script): ${least.toFixed(1)} to ${most.toFixed(1)} ms, subtracted below`);
  for (const script of scripts) {
    for (const way of ways) {
      const key = `${script.size} ${way}`;
      const ratio = pageTimes[key] / nativeTimes[key];
      console.log(
        `${script.size} appends, ${way}: page ${pageTimes[key].toFixed(1)} ms, native treeshell -q ${nativeTimes[key].toFixed(1)} ms, ratio ${ratio.toFixed(2)} (the page's runs: ${pageRuns[key].map((time) => time.toFixed(1)).join(", ")})`,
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
}
