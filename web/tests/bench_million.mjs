// The page's frames while it takes a million names, for bench/README.md.
// Not a test: it measures.
//
//   node web/tests/bench_million.mjs build/web/treeshell.html [NAMES] [--profile]
//
// In a new page at 1366x768 with reduced motion: NAMES (default 1,000,000)
// random names of eight mixed-case letters (bench_names.mjs) put into the
// box "names, one a line" (the box drawn with them before the clock
// starts, as after a paste) and loaded with its button; then "sortToRight"
// and "undo" entered. Each is timed from the click or the submit to the
// frame after the page is done (the list of steps has the step, the page
// no longer works, the box is empty); meanwhile every gap between frames
// (requestAnimationFrame) is kept, and the longest is printed with the
// gaps over 100 ms.
//
// With --profile, chromium's CPU profiler samples the main thread (0.5 ms)
// during each case, and for each run of busy samples longer than 100 ms
// the functions that took most of it are printed (self time, and the
// page's own functions with what they called): where the stall went. Use
// the unminified page (treeshell.debug.html) to read the names.
//
// CHROMIUM names the browser, else /usr/bin/chromium.
import { resolve } from "node:path";
import { pathToFileURL } from "node:url";

import puppeteer from "puppeteer-core";

import { randomNames } from "./bench_names.mjs";

const positional = process.argv.slice(2).filter((argument) => !argument.startsWith("--"));
const profiling = process.argv.includes("--profile");
const tracing = process.argv.includes("--trace");
const [pagePath, namesArgument = "1000000"] = positional;
if (!pagePath) {
  console.error("usage: node bench_million.mjs TREESHELL_HTML [NAMES] [--profile]");
  process.exit(2);
}
const count = Number(namesArgument);

const args = ["--disable-gpu", "--no-first-run", "--js-flags=--max-old-space-size=16384"];
if (process.getuid?.() === 0) {
  args.push("--no-sandbox");
}
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
  headless: true,
  args,
  protocolTimeout: 0,
});
const page = await browser.newPage();
await page.setViewport({ width: 1366, height: 768 });
await page.emulateMediaFeatures([{ name: "prefers-reduced-motion", value: "reduce" }]);
await page.goto(pathToFileURL(resolve(pagePath)).href, { timeout: 0 });
await page.waitForFunction(() => document.body.dataset.ready === "true", { timeout: 0, polling: 50 });
const cdp = await page.createCDPSession();

// Starts `action` ({paste: text} or {line}) and waits for the frame after
// the page is done with it, `steps` more items in the list of steps. Gives
// {ms, gaps: [[at, gap]...] over 100 ms, longest, frames}.
const timed = (action, steps) =>
  page.evaluate(
    async (what, wanted) => {
      const frame = () => new Promise((done) => requestAnimationFrame(() => setTimeout(done)));
      const stepsBefore = document.querySelectorAll("#steps li").length;
      const gaps = [];
      let frames = 0;
      let longest = 0;
      let watching = true;
      const start = performance.now();
      let previous = start;
      const watch = (now) => {
        longest = Math.max(longest, now - previous);
        if (now - previous > 100) {
          gaps.push([previous - start, now - previous]);
        }
        previous = Math.max(previous, now);
        ++frames;
        if (watching) {
          requestAnimationFrame(watch);
        }
      };
      requestAnimationFrame(watch);
      if (what.paste !== undefined) {
        document.getElementById("load-names").click();
      } else {
        const command = document.getElementById("command");
        command.value = what.line;
        command.form.requestSubmit();
      }
      const done = () =>
        document.querySelectorAll("#steps li").length === stepsBefore + wanted &&
        document.body.dataset.working !== "true" &&
        document.getElementById("working").textContent === "" &&
        document.getElementById("names").value === "";
      while (!done()) {
        await new Promise((resolve) => setTimeout(resolve, 5));
      }
      await frame();
      watching = false;
      const end = performance.now();
      longest = Math.max(longest, end - previous);
      if (end - previous > 100) {
        gaps.push([previous - start, end - previous]);
      }
      return { ms: end - start, gaps, longest, frames };
    },
    action,
    steps,
  );

// Puts `text` into the box of names and waits until the box is drawn with
// it, as after a paste; gives how long that took (ms).
const putIn = (text) =>
  page.evaluate(async (names) => {
    const frame = () => new Promise((done) => requestAnimationFrame(() => setTimeout(done)));
    const put = performance.now();
    document.getElementById("names").value = names;
    await frame();
    await frame();
    return performance.now() - put;
  }, text);

// The runs of busy samples over 100 ms in the CPU profile `profile`, each
// with its length and the functions of most self time in it.
function stalls(profile) {
  const nodes = new Map(profile.nodes.map((node) => [node.id, node]));
  const parents = new Map();
  for (const node of profile.nodes) {
    for (const child of node.children ?? []) {
      parents.set(child, node.id);
    }
  }
  const label = (node) => `${node.callFrame.functionName || "(anonymous)"}:${node.callFrame.lineNumber + 1}`;
  const idle = (node) => ["(idle)", "(program)", "(root)"].includes(node.callFrame.functionName);
  const found = [];
  let run = null;
  const close = () => {
    if (run !== null && run.ms > 100) {
      found.push(run);
    }
    run = null;
  };
  profile.samples.forEach((id, at) => {
    const ms = (profile.timeDeltas[at + 1] ?? 0) / 1000;
    const node = nodes.get(id);
    if (idle(node) && node.callFrame.functionName !== "(program)") {
      close();
      return;
    }
    run ??= { ms: 0, self: new Map(), total: new Map() };
    run.ms += ms;
    run.self.set(label(node), (run.self.get(label(node)) ?? 0) + ms);
    const seen = new Set();
    for (let up = id; up !== undefined; up = parents.get(up)) {
      const name = label(nodes.get(up));
      if (!seen.has(name)) {
        seen.add(name);
        run.total.set(name, (run.total.get(name) ?? 0) + ms);
      }
    }
  });
  close();
  const top = (map, n) =>
    [...map]
      .filter(([name]) => !name.startsWith("(root)"))
      .sort((a, b) => b[1] - a[1])
      .slice(0, n)
      .map(([name, ms]) => `${name} ${ms.toFixed(0)}`)
      .join(", ");
  return found.map((stall) => `  busy ${stall.ms.toFixed(0)} ms; self: ${top(stall.self, 8)}\n    total: ${top(stall.total, 14)}`);
}

// The page's tasks over 80 ms in the trace `trace` (page.tracing's), each
// with the events of over 10 ms in it: what chromium did, and which of the
// page's functions it called.
function longTasks(trace) {
  const events = trace.traceEvents.filter((event) => event.ph === "X" && event.dur !== undefined);
  const main = events.find((event) => event.name === "FunctionCall" && event.args?.data?.functionName === "watch")?.tid;
  const tasks = events.filter((event) => event.tid === main && event.name === "RunTask" && event.dur > 80000);
  return tasks.map((task) => {
    const inside = events
      .filter((event) => event.tid === main && event !== task && event.ts >= task.ts && event.ts + event.dur <= task.ts + task.dur && event.dur > 5000)
      .map((event) => {
        const data = event.args?.data ?? {};
        const what = data.functionName ? `${event.name} ${data.functionName}:${data.lineNumber ?? ""}` : event.name;
        return `${what} ${(event.dur / 1000).toFixed(0)}`;
      });
    return `  task ${(task.dur / 1000).toFixed(0)} ms: ${inside.join(", ")}`;
  });
}

const names = randomNames(count);
const cases = [
  ["paste", { paste: names.join("\n") }, 1],
  ["sortToRight", { line: "sortToRight" }, 1],
  ["undo", { line: "undo" }, 1],
];
try {
  console.log(`${count.toLocaleString("en")} names`);
  console.log("| what | time | frames | longest gap | gaps over 100 ms (at: gap) |");
  console.log("|---|---:|---:|---:|---|");
  const notes = [];
  for (const [what, action, steps] of cases) {
    const pasted = action.paste === undefined ? 0 : await putIn(action.paste);
    if (tracing) {
      await page.tracing.start({ categories: ["devtools.timeline", "disabled-by-default-devtools.timeline", "v8"] });
    }
    if (profiling) {
      await cdp.send("Profiler.enable");
      await cdp.send("Profiler.setSamplingInterval", { interval: 500 });
      await cdp.send("Profiler.start");
    }
    const result = await timed(action, steps);
    const gaps = result.gaps.map(([at, gap]) => `${at.toFixed(0)}: ${gap.toFixed(0)}`).join(", ");
    console.log(`| ${what} | ${result.ms.toFixed(0)} ms | ${result.frames} | ${result.longest.toFixed(0)} ms | ${gaps} |`);
    if (what === "paste") {
      notes.push(`the box drawn with the names, before the clock: ${pasted.toFixed(0)} ms`);
    }
    if (tracing) {
      notes.push(`${what}:`, ...longTasks(JSON.parse(Buffer.from(await page.tracing.stop()).toString())));
    }
    if (profiling) {
      const { profile } = await cdp.send("Profiler.stop");
      notes.push(`${what}:`, ...stalls(profile));
    }
  }
  console.log(notes.join("\n"));
} finally {
  await browser.close();
}
