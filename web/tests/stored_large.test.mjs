// treeshell.html keeps a session larger than the browser's storage holds
// as it is (5,242,880 characters): compressed, and a reload brings it back.
import assert from "node:assert/strict";
import { test } from "node:test";

import { openPage, useBrowser } from "./support.mjs";

useBrowser();

// `count` different names of `length` characters: six letters from a
// number scrambled by a fixed multiplier (so that the tree is no chain),
// then "q"s.
const namesOf = (count, length) =>
  Array.from({ length: count }, (_, at) => {
    let code = (at * 7919 + 13) % count;
    let name = "";
    for (let letter = 0; letter < 6; ++letter, code = Math.floor(code / 26)) {
      name += String.fromCharCode(97 + (code % 26));
    }
    return name.padEnd(length, "q");
  });

const card = (page) => page.$eval("#card", (element) => Number(element.textContent));

test("a session larger than the storage holds as it is is kept compressed, and a reload brings it back", async (t) => {
  // 50,000 names of 106 characters: a fragment of about 5.4 million
  // characters ("%20" between names).
  const page = await openPage(t, { reducedMotion: true });
  const box = await page.$("::-p-aria(names, one a line)");
  await box.evaluate((element, text) => {
    element.value = text;
  }, namesOf(50000, 106).join("\n"));
  await page.$eval("::-p-aria(Load names)", (button) => button.click());
  await page.waitForFunction(() => document.querySelector("#card").textContent === "50000", { timeout: 30000 });
  await page.evaluate(() => window.treeshellPage.stored?.());
  const kept = await page.evaluate(() => ({
    address: location.hash,
    note: document.querySelector("#storage-note").textContent,
    chars: Object.keys(localStorage).reduce((sum, key) => sum + key.length + localStorage.getItem(key).length, 0),
  }));
  assert.match(kept.address, /^#stored=[0-9a-z]+$/);
  assert.match(kept.note, /^This session \(\d{4} KiB\) is too long for an address: it is kept in this browser's storage/);
  assert.ok(Number(/\((\d+) KiB\)/.exec(kept.note)[1]) * 1024 > 5242880, kept.note);
  assert.ok(kept.chars < 5242880, `${kept.chars} characters stored`);
  await page.reload({ waitUntil: "load" });
  await page.waitForFunction(() => document.body.dataset.ready === "true", { timeout: 30000 });
  assert.equal(await card(page), 50000);
  assert.equal(await page.evaluate(() => location.hash), kept.address);
  await page.evaluate(() => localStorage.clear());
});
