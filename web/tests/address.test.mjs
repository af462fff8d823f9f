// treeshell.html's settings and steps in its address and its lesson file:
// a lesson and a link keep the language, the projector, the arrangement and
// the step shown, before the browser's language; one without them opens as
// before. The browser's Back and Forward go from step to step of the page,
// and a reload after them shows the step they went to.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, describe, test } from "node:test";
import { pathToFileURL } from "node:url";

import { allowDownloads, drawingOf, enter, openPage, stepTexts, textOf, useBrowser } from "./support.mjs";

useBrowser();

// The browser's downloads, into one folder for the file's cases.
const dir = mkdtempSync(join(tmpdir(), "treeshell-address-"));
after(() => rmSync(dir, { recursive: true, force: true }));
let nextDownload = null;

// The file that the button named `name` of `page` downloads.
async function download(page, name) {
  nextDownload ??= await allowDownloads(dir);
  const downloaded = nextDownload();
  await page.locator(`::-p-aria(${name})`).click();
  return downloaded;
}

const LINES = ["append b a", "isIn a", "append c", "removeTree a"];
// The session's steps as the list names them, in English and in German.
const STEPS = { en: ["start: the empty tree", "append b a", "append c", "removeTree a"], de: ["Anfang: der leere Baum", "append b a", "append c", "removeTree a"] };

// What the page shows of its settings and its session.
const shown = (page) =>
  page.evaluate(() => {
    const { state } = window.treeshellPage;
    return {
      language: document.documentElement.lang,
      heading: document.querySelector("#transcript-heading").textContent,
      projector: document.querySelector("#projector").checked && document.body.classList.contains("projector"),
      arrangement: document.querySelector("#arrangement").value,
      shown: state.shownStep,
      current: state.current,
      steps: [...document.querySelectorAll("#steps li")].map((item) => item.firstElementChild.textContent),
    };
  });

// Goes `delta` entries through the browser's history (-1 Back, 1 Forward)
// and waits for the page to show step `step`.
async function travel(page, delta, step) {
  await page.evaluate((by) => history.go(by), delta);
  await page.waitForFunction((at) => window.treeshellPage.state.current === at && window.treeshellPage.state.shownStep === at, {}, step);
}

// One case at a time: the browser tells every download to each listener,
// and Back and Forward are the tab's in front.
describe("treeshell.html: settings and steps in the address", () => {
  test("a German projector lesson and link stay German, projector, tidy, at their step in an English browser", async (t) => {
    const teacher = await openPage(t, { reducedMotion: true, language: "en-US" });
    for (const line of LINES) {
      await enter(teacher, line);
    }
    await teacher.select("#language", "de");
    await teacher.click("#projector");
    await teacher.select("#arrangement", "1");
    await teacher.locator('::-p-aria([name="append c"][role="button"])').click();
    await teacher.locator("::-p-aria(Zurück zu diesem Schritt)").click();
    const made = await shown(teacher);
    assert.deepEqual(made, { language: "de", heading: "Protokoll", projector: true, arrangement: "1", shown: 2, current: 2, steps: STEPS.de });
    const link = await teacher.$eval("#link", (input) => input.value);
    assert.match(link, /&at=2&projector=1&lang=de&arrangement=tidy$/);
    const lesson = join(dir, "lesson.html");
    writeFileSync(lesson, await download(teacher, "Lektion herunterladen"));

    for (const url of [pathToFileURL(lesson).href, link]) {
      const student = await openPage(t, { url, reducedMotion: true, language: "en-US" });
      assert.deepEqual(await shown(student), made, url.slice(0, 40));
      assert.equal(await student.$eval("#drawing", (drawing) => drawing.textContent), drawingOf.bac);
    }
  });

  test("a lesson or link without settings opens as before; a link's own session keeps its own settings", async (t) => {
    const teacher = await openPage(t, { reducedMotion: true, language: "en-US" });
    await enter(teacher, "append b a");
    await teacher.select("#language", "de");
    await teacher.click("#projector");
    await teacher.select("#arrangement", "1");
    const page = (await download(teacher, "Lektion herunterladen")).toString();
    const settings = /(<script type="text\/plain" id="lesson">script=[^&<]*&at=0)(&[^<]*)<\/script>/.exec(page);
    assert.deepEqual(settings?.[2], "&projector=1&lang=de&arrangement=tidy", "the settings follow the session");
    const files = { settings: join(dir, "settings.html"), old: join(dir, "old.html") };
    writeFileSync(files.settings, page);
    writeFileSync(files.old, page.replace(settings[0], `${settings[1]}</script>`));
    const url = (file, fragment = "") => `${pathToFileURL(file).href}${fragment}`;
    const plain = { projector: false, arrangement: "0", shown: 0 };
    const cases = [
      // [address, browser's language, what the page shows]
      [url(files.old), "de-DE", { language: "de", ...plain }],
      [url(files.old), "en-US", { language: "en", ...plain }],
      [url(files.settings, "#script=append%20z%0A"), "en-US", { language: "en", ...plain, shown: 1 }],
      [url(files.settings, "#lang=en"), "de-DE", { language: "en", projector: true, arrangement: "1", shown: 0 }],
    ];
    for (const [address, language, expected] of cases) {
      const opened = await shown(await openPage(t, { url: address, reducedMotion: true, language }));
      const { language: seen, projector, arrangement } = opened;
      assert.deepEqual({ language: seen, projector, arrangement, shown: opened.shown }, expected, `${address.slice(-30)} ${language}`);
    }
  });

  test("Back and Forward go from step to step inside the page, and a reload shows the step gone to", async (t) => {
    const page = await openPage(t, { reducedMotion: true });
    const entries = await page.evaluate(() => history.length);
    for (const line of LINES) {
      await enter(page, line);
    }
    assert.equal(await page.evaluate(() => history.length), entries + 3, "an entry a step, none for the query");
    const origin = await page.evaluate(() => location.href.split("#")[0]);
    for (const [step, drawing] of [
      [2, drawingOf.bac],
      [1, drawingOf.ba],
      [0, drawingOf.empty],
    ]) {
      await travel(page, -1, step);
      assert.equal(await textOf(page, "drawing"), drawing);
      assert.equal(await page.evaluate(() => location.href.split("#")[0]), origin, "still the page");
      assert.deepEqual(await stepTexts(page), STEPS.en, "the steps ahead stay, for Forward");
    }
    await travel(page, 1, 1);
    await travel(page, 1, 2);
    assert.equal(await textOf(page, "drawing"), drawingOf.bac);
    assert.match(await page.$eval("#link", (input) => input.value), /&at=2$/);
    const before = await shown(page);

    await page.reload({ waitUntil: "load" });
    await page.waitForFunction(() => document.body.dataset.ready === "true");
    assert.deepEqual(await shown(page), before);
    assert.equal(await textOf(page, "drawing"), drawingOf.bac);
    // The entries outlive the reload; a command after Back drops those ahead.
    await travel(page, -1, 1);
    await enter(page, "append x");
    assert.deepEqual(await stepTexts(page), ["start: the empty tree", "append b a", "append x"]);
    await travel(page, -1, 1);
    await travel(page, -1, 0);
    await travel(page, 1, 1);
    await travel(page, 1, 2);
    assert.equal(await page.evaluate(() => window.treeshellPage.state.steps[2].bytes.length), "append x".length);
  });

  test("a step chosen in the list is the address's step, and a reload shows it", async (t) => {
    const page = await openPage(t, { reducedMotion: true });
    for (const line of LINES) {
      await enter(page, line);
    }
    await page.$eval("#steps li:nth-child(2) > button", (button) => button.click());
    assert.match(await page.evaluate(() => location.hash), /&at=1$/);
    await page.reload({ waitUntil: "load" });
    await page.waitForFunction(() => document.body.dataset.ready === "true");
    assert.equal(await textOf(page, "drawing"), drawingOf.ba);
    assert.deepEqual(await stepTexts(page), STEPS.en, "the steps after it stay, for Forward");
    await page.$eval("#steps li:nth-child(4) > button", (button) => button.click());
    assert.doesNotMatch(await page.evaluate(() => location.hash), /&at=/, "the last step shown: no step named");
  });
});
