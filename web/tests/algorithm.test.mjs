// treeshell.html's algorithm beside the player: over scripted commands
// (an append into the empty tree, a removal of a node with two children,
// a rebuild), the line marked at each step is the one the algorithm is at
// there, as read off its pseudo-code, and the one native treeshell numbers
// with --explain-lines; the marked line has its arrow and aria-current,
// the values it works with are shown beside it; in English and German.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { describe, test } from "node:test";

import { openPage, submitLine, useBrowser, withoutNative } from "./support.mjs";

useBrowser();

// The lines native treeshell numbers each step of the last of `lines`
// with (--explain-lines), in `language`.
function nativeLines(lines, language) {
  const dir = mkdtempSync(join(tmpdir(), "treeshell-native-"));
  try {
    writeFileSync(join(dir, "script.tree"), lines.map((line) => `${line}\n`).join(""));
    const run = spawnSync(process.env.TREESHELL_NATIVE, ["-q", "--echo", "--explain-lines", "--lang", language, "script.tree"], {
      cwd: dir,
    });
    assert.equal(run.status, 0, `native treeshell: ${run.stderr}`);
    const last = run.stdout.toString("utf8").split("\n> ").at(-1);
    return [...last.matchAll(/^ {2}= \[(\d+)\] /gm)].map(([, number]) => Number(number));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// Every step of the command the player shows, from its first to its last:
// the line marked (from 1; 0 none), its text and arrow, whether it alone
// is aria-current, the heading, the values shown, and the step's line as
// the bindings told it.
const walkSteps = (page) =>
  page.evaluate(() => {
    const { state } = window.treeshellPage;
    const press = (id) => /** @type {HTMLButtonElement} */ (document.getElementById(id)).click();
    press("to-the-end");
    while (state.player.at > 0) {
      press("step-back");
    }
    const told = state.steps[state.player.index].told;
    const seen = [];
    for (let at = 0; at < told.length; ++at) {
      if (at > 0) {
        press("step-forward");
      }
      const items = [...document.querySelectorAll("#algorithm-lines li")];
      const current = items.findIndex((item) => item.getAttribute("aria-current") === "step");
      seen.push({
        line: current + 1,
        text: current >= 0 ? items[current].querySelector("code").textContent : "",
        indent: current >= 0 ? Number(items[current].querySelector("code").style.getPropertyValue("--indent")) : -1,
        marker: current >= 0 ? items[current].querySelector(".algorithm-marker").textContent : "",
        currents: items.filter((item) => item.hasAttribute("aria-current")).length,
        heading: document.getElementById("algorithm-heading").textContent,
        values: [...document.querySelectorAll("#algorithm-values div")].map(
          (pair) => `${pair.querySelector("dt").textContent} = ${pair.querySelector("dd").textContent}`,
        ),
        told: told[state.player.at].algorithmLine,
      });
    }
    return seen;
  });

// Runs `lines` in the page, waiting for each to be a step of the session.
async function runLines(page, lines) {
  for (const line of lines) {
    const before = await page.evaluate(() => window.treeshellPage.state.steps.length);
    await submitLine(page, line);
    await page.waitForFunction((count) => window.treeshellPage.state.steps.length > count, {}, before);
  }
}

const cases = [
  {
    label: "append into the empty tree",
    lines: ["append Mila"],
    expected: [1],
    heading: { en: "Algorithm of append", de: "Algorithmus von append" },
    // The step and the values it shows.
    at: 0,
    values: { en: ["NAME = Mila"], de: ["NAME = Mila"] },
    text: { en: "if the tree is empty: NAME becomes the root; done", de: "falls der Baum leer ist: NAME wird die Wurzel; fertig" },
    indent: 0,
  },
  {
    label: "a removal of a node with two children",
    lines: ["append Mila Emil Theo Jana Ida", "removeTree Mila"],
    // Found (2), two children (8), left once (9), right (10), no right
    // child: the predecessor (10), its name up (11), its node unlinked (12).
    expected: [2, 8, 9, 10, 10, 11, 12],
    heading: { en: "Algorithm of removeTree", de: "Algorithmus von removeTree" },
    at: 2,
    values: { en: ["node = Mila", "pred = Emil"], de: ["knoten = Mila", "vorg = Emil"] },
    text: { en: "pred ← the left child of node", de: "vorg ← linkes Kind von knoten" },
    indent: 1,
  },
  {
    label: "a rebuild",
    lines: ["append Anna Ida Karl Zoe", "sortToBalance"],
    // The names in order (1), the whole built (3), Anna to Ida at its
    // upper middle Ida (7), Anna alone (6), Zoe alone (6).
    expected: [1, 3, 7, 6, 6],
    heading: { en: "Algorithm of sortToBalance", de: "Algorithmus von sortToBalance" },
    at: 2,
    values: { en: ["range = Anna to Ida", "middle = Ida"], de: ["bereich = Anna bis Ida", "mitte = Ida"] },
    text: {
      en: "middle ← the name at position ⌊count / 2⌋ of range, from 0: the upper middle",
      de: "mitte ← der Name an Position ⌊Anzahl / 2⌋ von bereich, ab 0 gezählt (die obere Mitte)",
    },
    indent: 1,
  },
];

describe("treeshell.html: the algorithm beside the player", { concurrency: true }, () => {
  for (const language of ["en", "de"]) {
    for (const c of cases) {
      test(`${c.label} (${language})`, async (t) => {
        const page = await openPage(t, { language: language === "de" ? "de-DE" : "en-GB" });
        await runLines(page, c.lines);
        const seen = await walkSteps(page);
        assert.deepEqual(
          seen.map((step) => step.line),
          c.expected,
          "the lines marked",
        );
        assert.deepEqual(
          seen.map((step) => step.told),
          c.expected,
          "the lines the bindings told",
        );
        if (!withoutNative) {
          assert.deepEqual(nativeLines(c.lines, language), c.expected, "native treeshell's lines");
        }
        for (const step of seen) {
          assert.equal(step.marker, "\u25b6", "the marked line has its arrow");
          assert.equal(step.currents, 1, "one line is aria-current");
          assert.equal(step.heading, c.heading[language]);
        }
        assert.equal(seen[c.at].text, c.text[language]);
        assert.equal(seen[c.at].indent, c.indent, "the line's level of indent");
        assert.deepEqual(seen[c.at].values, c.values[language]);
      });
    }
  }

  test("a step of no algorithm shows the note, and the language switch the other lines", async (t) => {
    const page = await openPage(t, { language: "en-GB" });
    await runLines(page, ["append Mila Theo", "undo"]);
    const shown = () =>
      page.evaluate(() => ({
        heading: document.getElementById("algorithm-heading").textContent,
        none: !document.getElementById("algorithm-none").hidden,
        lines: document.getElementById("algorithm-lines").hidden ? [] : [...document.querySelectorAll("#algorithm-lines code")].map((code) => code.textContent),
      }));
    assert.deepEqual(await shown(), { heading: "Algorithm", none: true, lines: [] });
    await page.evaluate(() => document.getElementById("step-back").click());
    const english = await shown();
    assert.equal(english.heading, "Algorithm of append");
    assert.equal(english.lines[1], "node ← the root");
    assert.equal(english.lines[3], "if NAME = the name of node (letter case aside):");
    await page.select("#language", "de");
    const german = await shown();
    assert.equal(german.heading, "Algorithmus von append");
    assert.equal(german.lines[1], "knoten ← Wurzel");
    assert.equal(german.lines.length, english.lines.length);
  });
});
