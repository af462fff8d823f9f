// treeshell.html going back without losing: a command entered after "Back
// to this step" takes the place of the later steps, which are kept as a
// branch; returning to the branch brings them back, and the steps it
// replaces become the branch in turn.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { commandEnd, counts, enter, linkTo, openPage, stepTexts, useBrowser } from "./support.mjs";

useBrowser();

const START = "start: the empty tree";
const LESSON = Buffer.from("append Mila Emil Theo\nappend Jana\nisIn Jana\nappend Ida\n");

const press = (page, name) => page.$eval(`::-p-aria([name="${name}"][role="button"])`, (button) => button.click());
// The branch's note and whether its button is there.
const branchNote = (page) =>
  page.evaluate(() => ({
    text: document.getElementById("branch-text").textContent,
    button: !document.getElementById("branch-return").hidden,
    kept: window.treeshellPage.state.branch?.steps ?? 0,
  }));
// Waits until the page has `count` steps.
const stepsAre = (page, count) =>
  page.waitForFunction((wanted) => window.treeshellPage.state.steps.length === wanted, { polling: 50 }, count);

// The cases one at a time, each tab in front: a tab behind others draws no
// frames, which the player and a locator's click wait on.
describe("treeshell.html: going back keeps the later steps as a branch", () => {
  test("a command after Back to this step keeps the later steps, and returning brings them back", async (t) => {
    const page = await openPage(t, { url: linkTo(LESSON), reducedMotion: true });
    await page.bringToFront();
    assert.deepEqual(await branchNote(page), { text: "", button: false, kept: 0 }, "no branch before going back");
    await page.$eval("::-p-aria(steps)", (list) => list.querySelector("li:nth-child(2) > button").click());
    await press(page, "Back to this step");
    await enter(page, "append Zoe");
    await stepsAre(page, 3);
    await commandEnd(page);
    assert.deepEqual(await stepTexts(page), [START, "append Mila Emil Theo", "append Zoe"]);
    assert.deepEqual(await branchNote(page), {
      text: "The 2 later steps after step 2 are kept as a branch.",
      button: true,
      kept: 2,
    });
    assert.equal((await counts(page)).card, 4);

    await press(page, "return to the branch");
    await stepsAre(page, 4);
    await page.waitForFunction(() => window.treeshellPage.state.branch?.steps === 1, { polling: 50 });
    assert.deepEqual(await stepTexts(page), [START, "append Mila Emil Theo", "append Jana", "append Ida"]);
    assert.deepEqual(await counts(page), { card: 5, memcount: 10 });
    assert.deepEqual(
      await page.evaluate(() => window.treeshellPage.state.steps[2].queries.map((line) => new TextDecoder().decode(line))),
      ["isIn Jana"],
      "the query kept with its step runs again",
    );
    assert.equal((await branchNote(page)).text, "The later step after step 2 is kept as a branch.");

    // And back to the first branch's own step.
    await press(page, "return to the branch");
    await stepsAre(page, 3);
    assert.deepEqual(await stepTexts(page), [START, "append Mila Emil Theo", "append Zoe"]);
    assert.equal((await counts(page)).card, 4);
  });

  test("a query after going back, or a command at the last step, keeps no branch", async (t) => {
    const page = await openPage(t, { url: linkTo(LESSON), reducedMotion: true });
    await page.bringToFront();
    await enter(page, "append Paul");
    await stepsAre(page, 5);
    assert.equal((await branchNote(page)).kept, 0, "nothing was ahead");
    await page.$eval("::-p-aria(steps)", (list) => list.querySelector("li:nth-child(2) > button").click());
    await press(page, "Back to this step");
    await enter(page, "isIn Theo");
    await page.waitForFunction(() => window.treeshellPage.state.steps[1].queries.length === 1, { polling: 50 });
    assert.equal(await page.evaluate(() => window.treeshellPage.state.steps.length), 5, "a query drops no step");
    assert.deepEqual(await branchNote(page), { text: "", button: false, kept: 0 });
  });

  test("the note speaks the page's language", async (t) => {
    const page = await openPage(t, { url: `${linkTo(LESSON)}&lang=de`, reducedMotion: true });
    await page.bringToFront();
    await page.$eval("#steps li:nth-child(2) > button", (button) => button.click());
    await page.$eval("#back", (button) => button.click());
    await page.$eval("#command", (input, line) => {
      input.value = line;
      input.form.requestSubmit();
    }, "append Zoe");
    await stepsAre(page, 3);
    assert.equal((await branchNote(page)).text, "Die 2 späteren Schritte nach Schritt 2 sind als Zweig aufbewahrt.");
    assert.equal(await page.$eval("#branch-return", (button) => button.textContent), "zum Zweig zurückkehren");
  });
});
