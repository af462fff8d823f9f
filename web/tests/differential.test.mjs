// treeshell.html against native treeshell on treeshell's own test scripts:
// the same output, and the same picture at every step.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { describe, test } from "node:test";

import {
  linkTo,
  nativePicture,
  nativeTranscript,
  openPage,
  scripts,
  scriptsDir,
  shownAsInPictures,
  standardOutput,
  useBrowser,
  withoutNative,
} from "./support.mjs";

useBrowser();

// The cases run side by side, each in its own tab of the one browser.
describe("treeshell.html against native treeshell", { concurrency: true }, () => {
  // The page runs as a terminal session does: notes included, each command
  // shown beside its output rather than in it. Native treeshell with
  // --echo writes the same, plus a "> LINE" line per command.
  describe("the page's transcript is treeshell's output for each test script", { skip: withoutNative }, () => {
    for (const file of scripts) {
      const script = readFileSync(join(scriptsDir, file));
      const dataFile = script.toString("latin1").match(/^\s*load\s+(\S+)/m)?.[1];
      const skip = dataFile && `it loads ${dataFile}: a page reads only files given to it, and replays no load (files.test.mjs loads given files)`;
      test(file, { skip }, async (t) => {
        const native = nativeTranscript(script);
        const withoutEcho = native.split("\n").filter((line) => !line.startsWith("> ")).join("\n");
        const expected = shownAsInPictures(Buffer.from(withoutEcho, "latin1"));
        const page = await openPage(t, { url: linkTo(script) });
        assert.equal(await standardOutput(page), expected);
      });
    }
  });

  describe("the page's picture is native svg's for every step of each test script", { skip: withoutNative }, () => {
    for (const file of scripts) {
      test(file, async (t) => {
        // The script up to its "quit", where native treeshell stops reading.
        const lines = readFileSync(join(scriptsDir, file)).toString("latin1").split("\n");
        const end = lines.findIndex((line) => line.trim() === "quit");
        const script = Buffer.from(lines.slice(0, end === -1 ? lines.length : end).join("\n"), "latin1");
        const page = await openPage(t, { url: linkTo(script), reducedMotion: true });
        // The changes' buttons (not those of the lines played after them).
        const stepButtons = await page.$$("::-p-aria(steps) li > button:first-child");
        for (const [arrangement, command] of [["0", "svg"], ["1", "svg --tidy"]]) {
          await page.select("::-p-aria(arrangement)", arrangement);
          for (let step = 0; step < stepButtons.length; ++step) {
            await stepButtons[step].click();
            const svg = Buffer.from(await page.evaluate(() => window.treeshellPage.svg()), "utf8");
            const upTo = Buffer.from(await page.evaluate((index) => [...window.treeshellPage.scriptUpTo(index)], step));
            assert.ok(svg.equals(nativePicture(upTo, command)), `${file}: ${command} after step ${step}`);
          }
        }
      });
    }
  });
});
