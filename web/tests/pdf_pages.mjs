// The pages of a PDF that chromium printed, read back with poppler's
// pdftotext: each page's words with their boxes, and its text in reading
// order. Cases that need it are skipped, saying why, without pdftotext.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

// Why the cases that read a PDF are skipped: false when pdftotext is there.
export const withoutPoppler = spawnSync("pdftotext", ["-v"]).error ? "pdftotext (poppler-utils) is not installed" : false;

const ENTITIES = { lt: "<", gt: ">", apos: "'", quot: '"', amp: "&" };

// The words of each page of `pdf` (bytes) with their boxes, and the page's
// size in points: [{width, height, words: [{text, box: [xMin, yMin, xMax,
// yMax]}]}], a page each.
export function pagesOf(pdf) {
  const dir = mkdtempSync(join(tmpdir(), "treeshell-pdf-"));
  try {
    writeFileSync(join(dir, "printed.pdf"), pdf);
    const run = spawnSync("pdftotext", ["-bbox", join(dir, "printed.pdf"), "-"], { encoding: "utf8" });
    assert.equal(run.status, 0, `pdftotext: ${run.stderr}`);
    return run.stdout
      .split("<page ")
      .slice(1)
      .map((page) => ({
        width: Number(/width="([\d.]+)"/.exec(page)[1]),
        height: Number(/height="([\d.]+)"/.exec(page)[1]),
        words: [...page.matchAll(/<word xMin="([\d.-]+)" yMin="([\d.-]+)" xMax="([\d.-]+)" yMax="([\d.-]+)">([^<]*)<\/word>/g)].map(
          ([, xMin, yMin, xMax, yMax, text]) => ({
            text: text.replace(/&(lt|gt|apos|quot|amp);/g, (_, name) => ENTITIES[name]),
            box: [xMin, yMin, xMax, yMax].map(Number),
          }),
        ),
      }));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// A page's text as one string: its lines from the top (words whose tops
// are within 2 points are on one line), each line's words from the left.
export function pageText(page) {
  const lines = [];
  for (const one of [...page.words].sort((a, b) => a.box[1] - b.box[1])) {
    const line = lines.at(-1);
    if (line && one.box[1] - line[0].box[1] < 2) {
      line.push(one);
    } else {
      lines.push([one]);
    }
  }
  return lines.flatMap((line) => line.sort((a, b) => a.box[0] - b.box[0]).map((one) => one.text)).join(" ");
}

// window.print() counted instead of opening the browser's dialog (run in
// the page before its scripts): page.pdf() prints, telling beforeprint and
// afterprint.
export const countPrints = () => {
  window.printsAsked = 0;
  window.print = () => ++window.printsAsked;
};
