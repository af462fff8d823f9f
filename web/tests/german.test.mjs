// treeshell.html in German from the first word to the last: what the
// interpreter writes in the page (help, notes, messages) and the picture's
// title are German, line for line unlike the English page's; and a switch
// of language changes what the interpreter writes next.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { openPage, pageUrl, useBrowser } from "./support.mjs";

useBrowser();

// A help paragraph, a note, an error, a line that cannot be split and a
// query, after a tree to work on.
const LINES = ["append Mila Lina Theo", "help ord", "removeTree Xaver", "apend Otto", 'append "Otto', "ord Lina"];

// Types `line` into the command line ("command" or "Befehl" by its name)
// of `page`, brought to the front, where it draws frames, and presses Enter.
async function enter(page, line) {
  await page.bringToFront();
  await page.locator("#command").click();
  await page.keyboard.type(line);
  await page.keyboard.press("Enter");
}

// The transcript's lines, output and errors alike, without the echoed
// lines and the drawings, and the shown picture's SVG title.
const written = (page) =>
  page.evaluate(() => {
    const log = document.querySelector("#transcript");
    const text = [...log.querySelectorAll(".entry span")].map((span) => span.textContent).join("");
    const title = /<title>([^<]*)<\/title>/.exec(window.treeshellPage.svg())?.[1];
    return { lines: text.split("\n").filter((line) => line !== "" && !/^\s*\|--/.test(line)), title };
  });

// Lines that are the same in both languages: a number, or a usage line
// ("ord NAME" and the like before the colon) is checked by its words after it.
const sameInBoth = (line) => /^\d+$/.test(line);

// One test at a time: each brings its tabs to the front in turn.
describe("treeshell.html: German throughout", () => {
  test("help, a note, an error and the picture's title have no English line", async (t) => {
    const [english, german] = await Promise.all([
      openPage(t, { url: `${pageUrl}#lang=en`, reducedMotion: true, language: "en-US" }),
      openPage(t, { url: `${pageUrl}#lang=de`, reducedMotion: true, language: "de-DE" }),
    ]);
    for (const page of [english, german]) {
      for (const line of LINES) {
        await enter(page, line);
      }
    }
    const [inEnglish, inGerman] = await Promise.all([written(english), written(german)]);
    assert.equal(inGerman.lines.length > 8, true, inGerman.lines.join("\n"));
    const englishLines = new Set(inEnglish.lines);
    for (const line of inGerman.lines.filter((each) => !sameInBoth(each))) {
      // A usage line keeps its command and words, its summary is German.
      const [usage, ...rest] = line.split(": ");
      const compared = /^[a-z][A-Za-z]* ?[A-Z]*$/.test(usage) && rest.length > 0 ? rest.join(": ") : line;
      assert.ok(!englishLines.has(line), `English in the German page: ${line}`);
      assert.ok(![...englishLines].some((each) => each.endsWith(compared)), `English words in the German page: ${line}`);
    }
    assert.ok(inGerman.lines.includes("Hinweis: 'Xaver' ist nicht im Baum."), inGerman.lines.join("\n"));
    assert.ok(inGerman.lines.some((line) => line.includes("unbekannter Befehl 'apend'; meinst du 'append'?")));
    const unsplit = "nicht geschlossenes Anführungszeichen: dem Wort, das in Spalte 8 beginnt";
    assert.ok(inGerman.lines.some((line) => line.includes(unsplit)), inGerman.lines.join("\n"));
    assert.deepEqual([inEnglish.title, inGerman.title], ["A tree of 3 names", "Ein Baum mit 3 Namen"]);
  });

  test("the switch changes what the interpreter writes next; what it wrote stays", async (t) => {
    const page = await openPage(t, { url: `${pageUrl}#lang=en`, reducedMotion: true, language: "en-US" });
    await enter(page, "removeTree Xaver");
    await page.select("#language", "de");
    await enter(page, "removeTree Yvonne");
    const { lines, title } = await written(page);
    assert.deepEqual(lines, ["note: 'Xaver' is not in the tree", "Hinweis: 'Yvonne' ist nicht im Baum."]);
    assert.equal(title, "Der leere Baum");
    await page.select("#language", "en");
    assert.equal((await written(page)).title, "The empty tree");
  });
});
