// treeshell.html in English and German: the language chosen from the link,
// else from the browser's; the switch puts every word in again at once and
// keeps the language in the link; the learner's texts come from the core
// in the language chosen.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { enter, nativeCaptions, openPage, pageUrl, useBrowser, withoutNative } from "./support.mjs";

useBrowser();

const TREE = "append Mila Lina Theo Anna Otto Zoe";
// What the page shows that tells its language, and the core's paragraph
// for append in the page's language (numbered as the bindings number them).
const shown = (page) =>
  page.evaluate(() => {
    const guide = window.treeshellPage.module.cwrap("treeshell_guide", "string", ["string", "number"]);
    const language = document.documentElement.lang;
    return {
      language,
      switch: document.querySelector("#language").value,
      heading: document.querySelector("#transcript-heading").textContent,
      back: document.querySelector("#back").textContent,
      start: document.querySelector("#steps button").textContent,
      appendTitle: document.querySelector('button[data-command="append"]').title,
      guide: guide("append", language === "de" ? 1 : 0),
    };
  });

describe("treeshell.html: English and German", { concurrency: true }, () => {
  test("a de-DE browser gets German, an English one English, the link's lang before both", async (t) => {
    const cases = [
      // [browser's language, link's fragment, language expected, heading]
      ["de-DE", "", "de", "Protokoll"],
      ["en-US", "", "en", "Transcript"],
      ["en-US", "#lang=de", "de", "Protokoll"],
      ["de-DE", "#script=append%20a%0A&lang=en", "en", "Transcript"],
    ];
    for (const [language, fragment, expected, heading] of cases) {
      const page = await openPage(t, { language, url: `${pageUrl}${fragment}` });
      const seen = await shown(page);
      assert.equal(seen.language, expected, `${language} ${fragment}`);
      assert.equal(seen.switch, expected);
      assert.equal(seen.heading, heading);
      assert.equal(seen.appendTitle, seen.guide, "the operation's paragraph is the core's, in that language");
    }
  });

  test("the switch puts the words in again, keeps the language in the link, and the link brings it back", async (t) => {
    const page = await openPage(t, { reducedMotion: true });
    await enter(page, TREE);
    assert.equal((await shown(page)).back, "Back to this step");
    assert.equal(await page.$eval("::-p-aria(language)", (select) => select.id), "language");
    await page.select("#language", "de");
    const german = await shown(page);
    assert.deepEqual(
      [german.language, german.heading, german.back, german.start],
      ["de", "Protokoll", "Zur\u00fcck zu diesem Schritt", "Anfang: der leere Baum"],
    );
    assert.equal(german.appendTitle, german.guide);
    // The command line is "Befehl" now.
    await page.click("#command");
    await page.keyboard.type("isIn Otto");
    await page.keyboard.press("Enter");
    assert.equal(await page.$eval("#caption", (caption) => caption.textContent), "isIn Otto: 1, der Name ist als Otto im Baum.");
    const link = await page.$eval("#link", (input) => input.value);
    assert.match(link, /&lang=de$/);
    const again = await openPage(t, { url: link, reducedMotion: true });
    assert.equal((await shown(again)).heading, "Protokoll");
    assert.equal(await again.$eval("#steps", (list) => list.children.length), 2, "the session back, in German");
    await page.select("#language", "en");
    assert.equal((await shown(page)).heading, "Transcript");
    assert.doesNotMatch(await page.$eval("#link", (input) => input.value), /lang=/);
  });

  test("the player's controls, position and captions follow the switch at once, earlier steps' too", { skip: withoutNative }, async (t) => {
    const page = await openPage(t, { reducedMotion: true, language: "en-US" });
    const lines = [TREE, "removeTree Mila", "isIn Otto"];
    for (const line of lines) {
      await enter(page, line);
    }
    const player = () =>
      page.evaluate(() => ({
        controls: ["#play", "#step-back", "#step-forward", "#to-the-end"].map((id) => document.querySelector(id).getAttribute("aria-label")),
        speed: document.querySelector("#speed").getAttribute("aria-label"),
        shortcuts: document.querySelector("#shortcuts").textContent,
        position: document.querySelector("#player-position").textContent,
        caption: document.querySelector("#caption").textContent,
        captions: [...document.querySelectorAll("#captions li")].map((item) => item.textContent),
        search: document.querySelector("#search").textContent,
      }));
    const english = await player();
    await page.select("#language", "de");
    const german = await player();
    const [appended, removed, searched] = nativeCaptions(lines, "de");
    const back = async (name) => page.$eval(`::-p-aria([name="${name}"][role="button"])`, (button) => button.click());
    assert.deepEqual(german.controls, ["abspielen", "Schritt zur\u00fcck", "Schritt vor", "zum Ende"]);
    assert.equal(german.speed, "Geschwindigkeit");
    assert.ok(german.shortcuts.startsWith("Tastenk\u00fcrzel: ") && german.shortcuts.includes("b Schritt zur\u00fcck"), german.shortcuts);
    assert.equal(german.position, `Schritt ${searched.length} von ${searched.length} \u00b7 isIn Otto`);
    assert.deepEqual([german.caption, german.captions], [searched.at(-1), searched]);
    assert.notEqual(german.search, english.search, "the line under the picture in German");
    // Back over the query's steps and the removal's, each a position of
    // its own, to the step before: entered in English, its captions in
    // German now.
    for (let at = 0; at < searched.length + removed.length; ++at) {
      await back("Schritt zur\u00fcck");
    }
    const first = await player();
    assert.deepEqual([first.caption, first.captions], [appended.at(-1), appended]);
    assert.equal(first.position, `Schritt ${appended.length} von ${appended.length} \u00b7 ${TREE}`);
    // And English again.
    await page.select("#language", "en");
    assert.deepEqual((await player()).captions, nativeCaptions([TREE])[0]);
  });
});
