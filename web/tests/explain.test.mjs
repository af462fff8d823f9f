// treeshell.html's learner texts, read from the core: each operation
// button described by its command's paragraph, card and memcount explained
// beside the figures, the panel "About these trees"; in English, and in
// German for a German browser.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { openPage, useBrowser } from "./support.mjs";

useBrowser();

const operations = [
  "append", "removeTree", "removePartTree", "isIn", "ord",
  "sortToBalance", "sortToLeft", "sortToRight", "destroyTree",
  "walk inorder", "walk preorder", "walk postorder", "walk levelorder",
];

// Each operation button's description (through aria-describedby) and
// tooltip, by its command.
const descriptions = (page) =>
  page.$$eval("#operations button[data-command]", (buttons) =>
    buttons.map((button) => [
      button.dataset.command,
      document.getElementById(button.getAttribute("aria-describedby"))?.textContent ?? "",
      button.title,
    ]),
  );

const languages = [
  {
    language: "en-GB",
    append: /^Inserts each NAME in turn\./,
    parts: ["\nExample: ", "\nCost: "],
    card: /^card: the number of names/,
    memcount: /two for each name: its node and\s+its copy of the name/,
    about: /the root is on level 1/,
    order: /^Order: .* Özdemir comes after Zoe\. .* Müller and MÜLLER are two names\./m,
    figures: "What card and memcount mean",
  },
  {
    language: "de-DE",
    append: /^F\u00fcgt jeden NAME der Reihe nach ein\./,
    parts: ["\nBeispiel: ", "\nAufwand: "],
    card: /^card: die Anzahl der Namen im Baum/,
    memcount: /zwei f\u00fcr\s+jeden Namen: seinen Knoten und seine Kopie des Namens/,
    about: /Die Wurzel steht auf Ebene 1/,
    order: /^Reihenfolge: .* Özdemir kommt nach Zoe\. .* Müller und MÜLLER zwei Namen\./m,
    figures: "Was card und memcount bedeuten",
  },
];

describe("treeshell.html: every operation explained", { concurrency: true }, () => {
  for (const expected of languages) {
    test(`in ${expected.language}`, async (t) => {
      const page = await openPage(t, { language: expected.language });
      const described = await descriptions(page);
      assert.deepEqual(described.map(([command]) => command), operations);
      for (const [command, text, title] of described) {
        assert.equal(title, text, `${command}: the tooltip is the description`);
        for (const part of expected.parts) {
          assert.ok(text.includes(part), `${command}: ${JSON.stringify(part)} in ${JSON.stringify(text)}`);
        }
        const example = text.slice(text.indexOf(expected.parts[0]));
        assert.ok(example.includes(command), `${command}: its example uses it`);
      }
      assert.match(described[0][1], expected.append);

      // Pointing at a button shows its paragraph beside the buttons.
      await page.hover('#operations button[data-command="removeTree"]');
      const shown = await page.$$eval(".explanation p", (paragraphs) => paragraphs.map((paragraph) => paragraph.textContent));
      assert.equal(shown.join(" "), described[1][1].replace(/\s*\n\s*/g, " "));

      // The texts flow to the page's width: a paragraph is one line, the
      // terminal's line breaks joined, its paragraphs kept.
      assert.ok(shown.length >= 3 && shown.every((paragraph) => !paragraph.includes("\n")), JSON.stringify(shown));
      assert.ok(shown[1].startsWith(expected.parts[0].trim()) && shown[2].startsWith(expected.parts[1].trim()), JSON.stringify(shown));
      const about = await page.$$eval("#about p", (paragraphs) => paragraphs.map((paragraph) => paragraph.textContent));
      assert.ok(about.length >= 3 && about.every((paragraph) => !paragraph.includes("\n")), JSON.stringify(about));
      assert.match(about.join("\n"), expected.order);

      const figure = (id) =>
        page.$eval(`#${id}`, (output) => document.getElementById(output.getAttribute("aria-describedby")).textContent);
      assert.match(await figure("card"), expected.card);
      assert.match(await figure("memcount"), expected.memcount);
      assert.equal(await page.$eval(".figures-explained summary", (summary) => summary.textContent), expected.figures);
      assert.match(await page.$eval("#about", (panel) => panel.textContent), expected.about);
    });
  }
});
