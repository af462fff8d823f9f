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
    figures: "What card and memcount mean",
  },
  {
    language: "de-DE",
    append: /^F\u00fcgt jeden NAME der Reihe nach ein\./,
    parts: ["\nBeispiel: ", "\nAufwand: "],
    card: /^card: die Anzahl der Namen im Baum/,
    memcount: /zwei f\u00fcr\s+jeden Namen: seinen Knoten und seine Kopie des Namens/,
    about: /Die Wurzel steht auf Ebene 1/,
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
      const shown = await page.$eval(".explanation", (region) => region.textContent);
      assert.equal(shown, described[1][1]);

      const figure = (id) =>
        page.$eval(`#${id}`, (output) => document.getElementById(output.getAttribute("aria-describedby")).textContent);
      assert.match(await figure("card"), expected.card);
      assert.match(await figure("memcount"), expected.memcount);
      assert.equal(await page.$eval(".figures-explained summary", (summary) => summary.textContent), expected.figures);
      assert.match(await page.$eval("#about", (panel) => panel.textContent), expected.about);
    });
  }
});
