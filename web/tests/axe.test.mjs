// treeshell.html checked by the axe-core accessibility engine, run inside
// the page: no violation at start, after a short session, in each kind of
// practice with its question shown and after a wrong answer, in German,
// and on a phone (390x844, touch). Each violation found is printed with
// its rule, impact and the elements it names.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { describe, test } from "node:test";

import { commandEnd, openPage, pageUrl, submitLine, useBrowser } from "./support.mjs";

useBrowser();

// The engine's source, evaluated in the page by the test: the page's
// Content-Security-Policy governs the page's own scripts, not the test's.
const axeSource = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");

const PHONE = { width: 390, height: 844, hasTouch: true, isMobile: true };
const practiceUrl = (kind, extra = "") => `${pageUrl}#practice=5&kinds=${kind}&size=9${extra}`;
const KINDS = ["place", "predecessor", "ord", "isIn", "count", "rebuild"];

// Runs axe on the whole page as it is now and fails, naming each
// violation's rule, impact and targets, when it finds one. `state` says
// which state of the page was checked.
async function assertNoViolation(page, state) {
  if (!(await page.evaluate(() => "axe" in window))) {
    await page.evaluate(axeSource);
  }
  const violations = await page.evaluate(async () => {
    const results = await window.axe.run(document, { resultTypes: ["violations"] });
    return results.violations.map((violation) => ({
      id: violation.id,
      impact: violation.impact,
      help: violation.help,
      targets: violation.nodes.map((node) => node.target.join(" ")),
    }));
  });
  const found = violations.map((violation) => `${violation.id} (${violation.impact}): ${violation.help}\n    ${violation.targets.join("\n    ")}`);
  assert.deepEqual(found, [], `${state}: ${found.length} violations\n${found.join("\n")}`);
}

// Answers the question shown wrong: a number one off the right one, or a
// shown target other than the right one.
async function answerWrong(page) {
  const right = await page.evaluate(() => window.treeshellPage.state.practice.question.right);
  const field = await page.$("#practice-value:not([hidden])");
  if (field && (await field.evaluate((input) => input.getClientRects().length > 0))) {
    await field.evaluate((input, value) => {
      const answer = /** @type {HTMLInputElement} */ (input);
      answer.value = value;
      answer.form?.requestSubmit();
    }, String(Number(right) + 1));
  } else {
    const choices = await page.$$("#practice-run [data-choice]");
    let chosen = null;
    for (const choice of choices) {
      const [name, shown] = await choice.evaluate((element) => [element.getAttribute("data-choice"), element.getClientRects().length > 0]);
      if (shown && name !== right) {
        chosen = choice;
        break;
      }
    }
    assert.ok(chosen, "a wrong target is shown");
    await chosen.click();
  }
  await page.waitForFunction(() => document.querySelector("#practice-feedback")?.textContent !== "");
}

describe("treeshell.html: no accessibility violation axe finds", { concurrency: true }, () => {
  test("at start and after a few commands", async (t) => {
    const page = await openPage(t);
    await assertNoViolation(page, "at start");
    for (const line of ["append Mila Emil Theo Anna", "isIn Emil", "nosuchcommand", "removeTree Mila"]) {
      await submitLine(page, line);
      await commandEnd(page);
    }
    await assertNoViolation(page, "after a few commands");
  });

  const cases = [
    ...KINDS.map((kind) => ({ kind, extra: "", viewport: null, name: kind })),
    ...KINDS.map((kind) => ({ kind, extra: "&lang=de", viewport: null, name: `${kind} in German` })),
    ...KINDS.map((kind) => ({ kind, extra: "", viewport: PHONE, name: `${kind} on a phone` })),
  ];
  for (const { kind, extra, viewport, name } of cases) {
    test(`practice ${name}: a question shown, then a wrong answer's feedback`, async (t) => {
      const page = await openPage(t, { url: practiceUrl(kind, extra), viewport });
      await assertNoViolation(page, `${name}, question shown`);
      await answerWrong(page);
      await assertNoViolation(page, `${name}, feedback shown`);
    });
  }

  test("on a phone in German, at start", async (t) => {
    const page = await openPage(t, { url: `${pageUrl}#lang=de`, viewport: PHONE });
    await assertNoViolation(page, "phone, German, at start");
  });
});
