// treeshell.html opened from disk: what it shows at the start, and a
// session that goes out as a link and a script and comes back from the link;
// no request leaves the page (see openPage).
import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { describe, test } from "node:test";

import {
  allowDownloads,
  counts,
  drawingOf,
  enter,
  openPage,
  pageUrl,
  standardOutput,
  stepTexts,
  textOf,
  useBrowser,
} from "./support.mjs";

useBrowser();

// The cases run side by side, each in its own tab of the one browser.
describe("treeshell.html: loading and the link", { concurrency: true }, () => {
  test("loads from file:// and shows the empty tree", async (t) => {
    const page = await openPage(t);
    assert.equal(await textOf(page, "drawing"), drawingOf.empty);
    assert.equal(await textOf(page, "transcript"), "");
    assert.deepEqual(await counts(page), { card: 0, memcount: 0 });
    assert.deepEqual(await stepTexts(page), ["start: the empty tree"]);
    assert.equal(await page.$eval("::-p-aria(picture)", (figure) => figure.querySelector(".empty text").textContent), "empty tree");
  });

  test("the link replays the session and the script downloads as typed", async (t) => {
    const page = await openPage(t);
    const lines = ['append Zo\u00eb "two words" b', "apend x", "isIn ZO\u00cb", "removeTree b", "", "# a comment", "card"];
    for (const line of lines) {
      await enter(page, line);
    }
    // The failed line is no step, so the script runs unchanged in treeshell.
    const typed = lines.filter((line) => line !== "apend x");
    const script = typed.map((line) => `${line}\n`).join("");
    const original = {
      steps: await stepTexts(page),
      output: await standardOutput(page),
      drawing: await textOf(page, "drawing"),
      counts: await counts(page),
    };
    const link = await page.$eval("::-p-aria(link)", (input) => input.value);
    assert.ok(link.startsWith(`${pageUrl}#script=`), link);

    const dir = mkdtempSync(join(tmpdir(), "treeshell-downloads-"));
    t.after(() => rmSync(dir, { recursive: true, force: true }));
    const nextDownload = await allowDownloads(dir);
    const downloaded = nextDownload();
    await page.locator("::-p-aria(Download script)").click();
    assert.equal((await downloaded).toString("utf8"), script);

    const replayed = await openPage(t, { url: link });
    assert.deepEqual(
      {
        steps: await stepTexts(replayed),
        output: await standardOutput(replayed),
        drawing: await textOf(replayed, "drawing"),
        counts: await counts(replayed),
      },
      original,
    );
    assert.deepEqual(await replayed.evaluate(() => [...window.treeshellPage.script()]), [...Buffer.from(script)]);
  });
});
