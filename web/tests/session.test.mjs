// treeshell.html keeps its session: the address holds it after every
// change (a history entry a step, replaced by a line that adds none), a
// session too long for an address is kept in the browser's storage, and a
// reload brings either back, with the step the session had gone back to; a
// link's failing lines are named at the top.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { counts, drawingOf, enter, linkTo, openPage, pageUrl, stepTexts, submitAndProbe, textOf, useBrowser } from "./support.mjs";

useBrowser();

// What the page shows of its session, to compare a reload with.
async function shown(page) {
  return {
    steps: await stepTexts(page),
    current: await page.$$eval("::-p-aria(steps) li", (items) => items.findIndex((item, at) => !item.classList.contains("ahead") && items[at + 1]?.classList.contains("ahead") !== false)),
    drawing: await textOf(page, "drawing"),
    counts: await counts(page),
  };
}

const reload = async (page) => {
  await page.reload({ waitUntil: "load" });
  await page.waitForFunction(() => document.body.dataset.ready === "true");
};

// The cases run side by side, each in its own tab of the one browser.
describe("treeshell.html: a session that is never lost", { concurrency: true }, () => {
  test("a reload brings back the session from the address, at the step it had gone back to", async (t) => {
    const page = await openPage(t, { reducedMotion: true });
    const entries = await page.evaluate(() => history.length);
    for (const line of ["append b a c", "isIn a", "removeTree b", "append d"]) {
      await enter(page, line);
    }
    // Three of the lines add a step, each an entry; the query adds none.
    assert.equal(await page.evaluate(() => history.length), entries + 3, "an entry a step");
    assert.equal(await page.evaluate(() => location.href), await page.$eval("::-p-aria(link)", (input) => input.value));
    await page.locator('::-p-aria([name="append b a c"][role="button"])').click();
    await page.locator("::-p-aria(Back to this step)").click();
    const before = await shown(page);
    assert.equal(before.drawing, drawingOf.bac);

    await reload(page);
    assert.deepEqual(await shown(page), before);
    assert.equal(await page.$eval("#forward", (button) => button.disabled), false, "the steps ahead are back too");
    await enter(page, "card");
    assert.ok((await textOf(page, "transcript")).endsWith("3\n"), "the interpreter is at that step");
  });

  test("a session too long for an address is kept in the browser's storage", async (t) => {
    const page = await openPage(t, { reducedMotion: true });
    // 70 names of 1000 bytes: about 69 KiB of fragment.
    const names = Array.from({ length: 70 }, (_, at) => `${String(at).padStart(2, "0")}${"n".repeat(998)}`);
    await submitAndProbe(page, `append ${names.join(" ")}`, "() => null");
    await page.waitForFunction(() => document.querySelectorAll("#steps li").length === 2);
    const address = await page.evaluate(() => location.href);
    assert.match(address, /#stored=[0-9a-z]+$/);
    assert.match(await page.$eval("#storage-note", (note) => note.textContent), /too long for an address: it is kept in this browser's storage/);
    await enter(page, "append zz");
    const before = await shown(page);
    assert.equal(before.counts.card, 71);

    await reload(page);
    assert.equal(await page.evaluate(() => location.href), address, "the same storage key");
    assert.deepEqual(await shown(page), before);

    // Shorter again: back in the address, and out of the storage.
    await enter(page, "destroyTree");
    await page.locator('::-p-aria([name="start: the empty tree"][role="button"])').click();
    await page.locator("::-p-aria(Back to this step)").click();
    await enter(page, "append x");
    assert.match(await page.evaluate(() => location.hash), /^#script=append%20x%0A$/);
    assert.equal(await page.evaluate(() => Object.keys(localStorage).filter((key) => key.startsWith("treeshell.")).length), 0);
    assert.equal(await page.$eval("#storage-note", (note) => note.textContent), "");
  });

  test("a link with failing lines says which at the top, each error in its place", async (t) => {
    const page = await openPage(t, { url: linkTo(Buffer.from("append a\napend b\nappend c\nisIn a b\ncard\n")) });
    assert.equal(await page.$eval("#link-report", (report) => (report.hidden ? "" : report.textContent)), "2 lines of this link failed: line 2, line 4");
    const entries = await page.$$eval("#transcript .entry", (items) =>
      items.map((item) => [item.dataset.command, item.querySelector(".error")?.textContent ?? ""]),
    );
    assert.deepEqual(entries, [
      ["append a", ""],
      ["apend b", "treeshell: unknown command 'apend'; did you mean 'append'?\n"],
      ["append c", ""],
      ["isIn a b", "treeshell: wrong number of words: 'isIn' takes exactly one NAME, got 2 (usage: isIn NAME)\n"],
      ["card", ""],
    ]);
    assert.deepEqual(await stepTexts(page), ["start: the empty tree", "append a", "append c"]);

    const clean = await openPage(t, { url: linkTo(Buffer.from("append a\n")) });
    assert.equal(await clean.$eval("#link-report", (report) => report.hidden), true, "no report when every line ran");
  });
});

// After the cases above, which look at what the storage holds.
describe("treeshell.html: a long session in the storage", () => {
  test("a long session in the storage is written a piece at a time, and one kept whole is read too", async (t) => {
    const page = await openPage(t, { reducedMotion: true });
    // 70 names of 1000 bytes, then a line each that leaves the big step
    // behind the current one, where its pieces stay as written.
    const names = Array.from({ length: 70 }, (_, at) => `${String(at).padStart(2, "0")}${"n".repeat(998)}`);
    await submitAndProbe(page, `append ${names.join(" ")}`, "() => null");
    await page.waitForFunction(() => document.querySelectorAll("#steps li").length === 2);
    await enter(page, "append zz");
    await page.evaluate(() => {
      window.storedBytes = 0;
      const setItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function (key, value) {
        window.storedBytes += String(value).length;
        return setItem.call(this, key, value);
      };
    });
    await enter(page, "append yy");
    const written = await page.evaluate(() => window.storedBytes);
    assert.ok(written < 16 * 1024, `a line wrote ${written} bytes of a session of about 70 KiB`);
    const before = await shown(page);
    await reload(page);
    assert.deepEqual(await shown(page), before);

    await page.evaluate(() => localStorage.setItem("treeshell.session.whole", "script=append%20q%20r%0A"));
    const whole = await openPage(t, { url: `${pageUrl}#stored=whole` });
    assert.equal((await counts(whole)).card, 2);
    await page.evaluate(() => localStorage.clear());
  });

});
