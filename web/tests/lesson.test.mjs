// treeshell.html's lesson file: a copy of the page with the session in it,
// which opened from disk starts at its first step with the whole session
// in its list of steps, and makes a lesson of its own in turn.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { describe, test } from "node:test";
import { pathToFileURL } from "node:url";

import { allowDownloads, counts, drawingOf, enter, openPage, stepTexts, textOf, useBrowser } from "./support.mjs";

useBrowser();

const shownStep = (page) => page.$$eval("::-p-aria(steps) li > button:first-child", (buttons) => buttons.findIndex((button) => button.getAttribute("aria-current") === "step"));

describe("treeshell.html: the lesson file", () => {
  test("opened from disk, the lesson starts at its first step with the whole session", async (t) => {
    const dir = mkdtempSync(join(tmpdir(), "treeshell-lesson-"));
    t.after(() => rmSync(dir, { recursive: true, force: true }));
    const nextDownload = await allowDownloads(dir);
    const page = await openPage(t, { reducedMotion: true });
    for (const line of ["append b a", "isIn a", "append c", "removeTree a"]) {
      await enter(page, line);
    }
    const steps = await stepTexts(page);
    const script = await page.evaluate(() => [...window.treeshellPage.script()]);
    assert.match(await page.$eval("::-p-aria(Download lesson)", (button) => button.closest("section").textContent), /For others, download the lesson/);
    const downloaded = nextDownload();
    await page.locator("::-p-aria(Download lesson)").click();
    const lesson = join(dir, "lesson-copy.html");
    writeFileSync(lesson, await downloaded);

    const student = await openPage(t, { url: pathToFileURL(lesson).href, reducedMotion: true });
    assert.deepEqual(await stepTexts(student), steps);
    assert.equal(await shownStep(student), 0);
    assert.equal(await textOf(student, "drawing"), drawingOf.empty);
    assert.deepEqual(await counts(student), { card: 0, memcount: 0 });
    assert.deepEqual(await student.evaluate(() => [...window.treeshellPage.script()]), script);
    for (const drawing of [drawingOf.ba, drawingOf.bac]) {
      await student.locator('::-p-aria([name="Forward"][role="button"])').click();
      assert.equal(await textOf(student, "drawing"), drawing);
    }

    // The student's own lesson is the student's session, not the first.
    await student.locator('::-p-aria([name="append b a"][role="button"])').click();
    await student.locator("::-p-aria(Back to this step)").click();
    await enter(student, "append x");
    const again = nextDownload();
    await student.locator("::-p-aria(Download lesson)").click();
    const second = join(dir, "lesson-second.html");
    writeFileSync(second, await again);
    const next = await openPage(t, { url: pathToFileURL(second).href });
    assert.deepEqual(await stepTexts(next), ["start: the empty tree", "append b a", "append x"]);
    assert.equal((await next.$$("script#lesson")).length, 1, "one lesson in the file");
  });
});
