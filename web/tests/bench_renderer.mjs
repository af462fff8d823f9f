// What the page's benchmarks read of the browser's processes.
import { execSync } from "node:child_process";

// The resident memory of the largest renderer process of `browser`, in MiB.
export function rendererMiB(browser) {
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
