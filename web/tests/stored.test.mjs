// treeshell.html's sessions in the browser's storage: each tab keeps its
// own (a tab that opens another's "#stored=" link keeps a copy, and never
// writes or takes out the other's), a link that names nothing says so and
// takes nothing out, one long link opened again and again is kept once,
// a full storage makes room by taking out the sessions used longest ago,
// and says why when even that is not enough, keeping the address's name
// and the session kept before; a session larger than the storage would
// hold as it is is kept compressed.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, describe, test } from "node:test";

import { allowDownloads, counts, enter, linkTo, openPage, pageUrl, stepTexts, submitLine, useBrowser } from "./support.mjs";

useBrowser();

const dir = mkdtempSync(join(tmpdir(), "treeshell-stored-"));
after(() => rmSync(dir, { recursive: true, force: true }));

// `count` names of `length` letters, each different and hard to
// compress: letters from a fixed pseudo-random sequence started at `seed`
// (a Lehmer generator, exact in doubles).
function names(count, length, seed = 1) {
  let value = seed;
  return Array.from({ length: count }, (_, at) => {
    let name = `${at.toString(36)}x`;
    while (name.length < length) {
      value = (value * 48271) % 2147483647;
      name += String.fromCharCode(97 + (value % 26));
    }
    return name;
  });
}

// Enters `line` from inside the page and waits until the steps list
// `steps` items and the storage's work is done.
async function run(page, line, steps) {
  await submitLine(page, line);
  await page.waitForFunction((count) => document.querySelectorAll("#steps li").length === count, { timeout: 20000, polling: 50 }, steps);
  await page.evaluate(() => window.treeshellPage.stored?.());
}

// The names in the page's tree, as it says.
const card = (page) => page.$eval("#card", (element) => Number(element.textContent));

// The page's message, and its note on where the session is kept.
const notice = (page) => page.$eval("#notice", (element) => element.textContent);
const note = (page) => page.$eval("#storage-note", (element) => element.textContent);

// What the page shows of its session, to compare a reload with (its tab
// in front: the accessibility tree of a tab behind others waits).
async function shown(page) {
  await page.bringToFront();
  return { steps: await stepTexts(page), counts: await counts(page), notice: await notice(page) };
}

// Reloads `page`, its tab in front: a tab behind others draws no frames,
// and the page's start-up waits for one.
const reload = async (page) => {
  await page.bringToFront();
  await page.reload({ waitUntil: "load" });
  await page.waitForFunction(() => document.body.dataset.ready === "true", { timeout: 20000, polling: 50 });
  await page.evaluate(() => window.treeshellPage.stored?.());
};

// The name the address gives its stored session, or null.
const storedName = (page) => page.evaluate(() => /^#stored=([^&]*)/.exec(location.hash)?.[1] ?? null);

// Every key of the storage with its value's length.
const storage = (page) =>
  page.evaluate(() => Object.fromEntries(Object.keys(localStorage).map((key) => [key, localStorage.getItem(key).length])));

// The characters the storage holds for the page (keys and values).
const storedChars = (page) =>
  page.evaluate(() => Object.keys(localStorage).reduce((sum, key) => sum + key.length + localStorage.getItem(key).length, 0));

// A session too long for an address: 70 names of 1000 letters (about 70
// KiB), as its step's line.
const LONG = `append ${names(70, 1000).join(" ")}`;

// One case at a time: the cases look at the one storage they share.
describe("treeshell.html: a tab's own session in the storage", () => {
  test("a tab that opens another's stored link keeps a copy of its own, and neither writes nor takes out the other's", async (t) => {
    const first = await openPage(t, { reducedMotion: true });
    await run(first, LONG, 2);
    const name = await storedName(first);
    assert.ok(name, "the first tab's session is stored");
    const before = await shown(first);

    const second = await openPage(t, { url: await first.evaluate(() => location.href), reducedMotion: true });
    assert.deepEqual((await shown(second)).steps, before.steps, "the second tab opens the first's session");
    await run(second, "append zz", 3);
    const copy = await storedName(second);
    assert.ok(copy !== null && copy !== name, `the second tab keeps its own key (${copy} beside ${name})`);
    await reload(first);
    assert.deepEqual(await shown(first), before, "the first tab's reload holds none of the second's lines");

    // The second tab goes back to its start and types: short again, out
    // of the storage; the first tab's session stays.
    await second.bringToFront();
    await second.locator('::-p-aria([name="start: the empty tree"][role="button"])').click();
    await second.locator("::-p-aria(Back to this step)").click();
    await enter(second, "append x");
    await second.waitForFunction(() => location.hash.startsWith("#script="), { polling: 50 });
    await reload(first);
    assert.deepEqual(await shown(first), before, "the first tab's session is still stored");
    await first.evaluate(() => localStorage.clear());
  });

  test("a stored link that names nothing, or no name the page makes, says so and takes nothing out", async (t) => {
    const owner = await openPage(t, { reducedMotion: true });
    await run(owner, LONG, 2);
    const name = await storedName(owner);
    const kept = await storage(owner);
    const cases = [
      // [the address's name, what the page says]
      [`${name}:0`, "This address names no session kept in this browser's storage."],
      [`${name}.x`, "This address names no session kept in this browser's storage."],
      ["nosuchsession", "The session this address names is no longer in this browser's storage."],
    ];
    for (const [asked, said] of cases) {
      const page = await openPage(t, { url: `${pageUrl}#stored=${asked}`, reducedMotion: true });
      assert.equal(await notice(page), said, asked);
      assert.equal(await card(page), 0, asked);
      await run(page, "append q", 2);
      assert.deepEqual(await storage(page), kept, `${asked}: the storage holds what it held`);
    }
    await reload(owner);
    assert.equal((await shown(owner)).counts.card, 70);
    await owner.evaluate(() => localStorage.clear());
  });

  test("one long link opened four times is kept once, however many tabs keep it", async (t) => {
    // A link of a script too long for an address to keep: each tab that
    // opens it keeps the session in the storage.
    const link = linkTo(Buffer.from(`${LONG}\n`));
    const sizes = [];
    for (let opening = 0; opening < 4; ++opening) {
      const page = await openPage(t, { url: link, reducedMotion: true });
      assert.equal(await card(page), 70);
      assert.ok(await storedName(page), "the session is stored");
      await page.evaluate(() => window.treeshellPage.stored?.());
      sizes.push(await storedChars(page));
    }
    assert.ok(sizes[3] - sizes[0] < 4096, `the storage held ${sizes.join(", ")} characters after each opening`);
    await (await openPage(t)).evaluate(() => localStorage.clear());
  });
});

// Fills the storage with keys of the test's own ("filler.N"), leaving
// about `room` characters.
const fill = (page, room) =>
  page.evaluate((left) => {
    let size = 1 << 20;
    for (let at = 0; size >= 16; ++at) {
      try {
        localStorage.setItem(`filler.${at}`, "f".repeat(size));
      } catch {
        size >>= 1;
      }
    }
    // Free `left` characters again from the fillers' ends.
    for (let freed = 0, at = 0; freed < left && localStorage.getItem(`filler.${at}`) !== null; ++at) {
      const value = localStorage.getItem(`filler.${at}`);
      const cut = Math.min(value.length, left - freed);
      localStorage.setItem(`filler.${at}`, value.slice(cut));
      freed += cut;
    }
  }, room);

const fillers = (page) => page.evaluate(() => Object.keys(localStorage).filter((key) => key.startsWith("filler.")).length);

describe("treeshell.html: a full storage", () => {
  test("the sessions used longest ago make room, never this tab's; when none is left the page says why and keeps what it kept", async (t) => {
    // Two older sessions, in tabs of their own, used in turn.
    for (const seed of [2, 3]) {
      const old = await openPage(t, { reducedMotion: true });
      await run(old, `append ${names(70, 1000, seed).join(" ")}`, 2);
    }
    const page = await openPage(t, { reducedMotion: true });
    const older = await page.evaluate(() => Object.keys(localStorage).filter((key) => key.startsWith("treeshell.session.")));
    await fill(page, 30000);
    const filled = await fillers(page);
    await run(page, LONG, 2);
    const name = await storedName(page);
    assert.ok(name, "the address names the session");
    assert.match(await note(page), /is kept in this browser's storage/);
    const left = await page.evaluate(() => Object.keys(localStorage).filter((key) => key.startsWith("treeshell.session.")));
    assert.ok(left.length < older.length + 1, `an older session made room: ${left}`);
    assert.ok(left.includes(`treeshell.session.${name}`));
    assert.equal(await fillers(page), filled, "the page took out none of the keys not its own");

    // No room left at all: the next long line is not kept, the address
    // keeps its name, nothing half written stays, and a reload shows the
    // session as kept before.
    await fill(page, 0);
    const before = await storage(page);
    await run(page, `append ${names(40, 1000, 9).join(" ")}`, 3);
    assert.equal(await storedName(page), name, "the address keeps its name");
    assert.match(await note(page), /storage for the page is full/);
    assert.deepEqual(await storage(page), before, "nothing half written stays");
    await page.bringToFront();
    const downloads = await allowDownloads(dir);
    const lesson = downloads();
    await page.locator("::-p-aria(Download this session as a lesson)").click();
    assert.match((await lesson).toString(), /<script type="text\/plain" id="lesson">script=append%20/);
    await reload(page);
    assert.equal(await card(page), 70, "the session kept before");
    assert.equal(await storedName(page), name);
    await page.evaluate(() => localStorage.clear());
  });

  test("a storage the browser refuses is told as such, with the lesson offered", async (t) => {
    const refuse = () => {
      Storage.prototype.setItem = () => {
        throw new DOMException("The page may not use the storage.", "SecurityError");
      };
    };
    const page = await openPage(t, { reducedMotion: true, beforeLoad: refuse });
    await run(page, LONG, 2);
    assert.match(await note(page), /this browser keeps no storage for the page/);
    assert.ok(await page.$("::-p-aria(Download this session as a lesson)"), "the lesson is offered");
  });
});
