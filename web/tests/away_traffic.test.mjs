// treeshell.html sends the worker only what changed: the first line on a
// large tree gives a new worker the whole of the module's memory, and each
// line after it only the pages of memory that the page changed since the
// worker's last answer; the page's count of those bytes is what the
// worker was given, and each line leaves the tree it would leave here.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { commandEnd, counts, enter, openPage, pageUrl, useBrowser } from "./support.mjs";

useBrowser();

const COUNT = 200000;

// `COUNT` different names of six letters, in an order scrambled by a
// fixed multiplier (so that the tree is not a chain).
const names = Array.from({ length: COUNT }, (_, at) => {
  let code = (at * 7919 + 13) % COUNT;
  let name = "";
  for (let letter = 0; letter < 6; ++letter, code = Math.floor(code / 26)) {
    name += String.fromCharCode(97 + (code % 26));
  }
  return name;
});

// Before the page's scripts: the bytes that every message to a worker
// the page starts holds (its buffers and views of buffers, wherever they
// are in it), message by message, in window.givenToWorker, and the
// workers started in window.workersStarted. With `silenced`, the answer
// to the line of that number (counted from 1 over all workers; a line's
// message holds bytes) never reaches the page, as from a worker gone
// silent; the first answer of each worker does. A line's message given,
// window.whileAway (when there is one) is called at once after it.
function watchWorkers(silenced = 0) {
  const Started = window.Worker;
  window.givenToWorker = [];
  window.workersStarted = 0;
  let lines = 0;
  const bytesIn = (value) => {
    if (value instanceof ArrayBuffer || ArrayBuffer.isView(value)) {
      return value.byteLength;
    }
    return value !== null && typeof value === "object" ? Object.values(value).reduce((sum, part) => sum + bytesIn(part), 0) : 0;
  };
  window.Worker = function watched(url) {
    const worker = new Started(url);
    window.workersStarted += 1;
    const post = worker.postMessage.bind(worker);
    worker.postMessage = (message, options) => {
      const bytes = bytesIn(message);
      window.givenToWorker.push(bytes);
      lines += bytes > 0 ? 1 : 0;
      post(message, options);
      if (bytes > 0 && window.whileAway) {
        setTimeout(window.whileAway);
      }
    };
    let handler = null;
    worker.addEventListener("message", (event) => {
      if (event.data.hello === true || lines !== silenced) {
        handler?.(event);
      }
    });
    Object.defineProperty(worker, "onmessage", {
      get: () => handler,
      set: (value) => {
        handler = value;
      },
    });
    return worker;
  };
}

// Waits until the page shows `card` names and says it is working no more.
const settled = (page, card) =>
  page.waitForFunction(
    (expected) => document.querySelector("#card").value === expected && document.querySelector("#working").textContent === "",
    { timeout: 60000 },
    String(card),
  );

// The bytes given to the worker since `from` messages, the page's own
// count of the last line's bytes, and the module's memory now.
const given = (page, from) =>
  page.evaluate((first) => {
    const watched = window.givenToWorker.slice(first).reduce((sum, bytes) => sum + bytes, 0);
    return { watched, messages: window.givenToWorker.length, counted: window.treeshellPage.awayTraffic?.(), memory: window.treeshellPage.module.HEAPU8.length };
  }, from);

describe("treeshell.html: a line in the worker sends what changed", () => {
  // Lines after the load on its 200,000 names: each changes one name or
  // none, and so a few pages of the memory.
  const lines = [
    { line: "append zz", card: COUNT + 1 },
    { line: `isIn ${names[5]}`, card: COUNT + 1 },
    { line: `removeTree ${names[100]}`, card: COUNT },
    { line: "append zzz", card: COUNT + 1 },
  ];
  test(`${COUNT.toLocaleString("en")} names loaded, then ${lines.length} lines`, async (t) => {
    const page = await openPage(t, { beforeLoad: watchWorkers, readyTimeout: 30000, reducedMotion: true, ownProcess: true });
    const box = await page.$("::-p-aria(names, one a line)");
    const button = await page.$("::-p-aria(Load names)");
    await box.evaluate((element, text) => {
      element.value = text;
    }, names.join("\n"));
    await button.click();
    await settled(page, COUNT);
    const loaded = await given(page, 0);
    let messages = loaded.messages;
    for (const { line, card } of lines) {
      await enter(page, line);
      await settled(page, card);
      await page.waitForFunction((command) => document.querySelector("#transcript").lastElementChild?.dataset.command === command, {}, line);
      const after = await given(page, messages);
      messages = after.messages;
      assert.ok(after.watched > 0 && after.watched < after.memory / 10, `${line}: ${after.watched} bytes of ${after.memory} given to the worker`);
      assert.equal(after.counted.sent, after.watched, `${line}: the page counts what it gave`);
      await commandEnd(page);
      assert.deepEqual(await counts(page), { card, memcount: 2 * card }, `${line} left the tree it leaves here`);
    }
    assert.ok(loaded.counted.memory > 0 && loaded.watched >= loaded.counted.memory, `a new worker is given the whole memory: ${JSON.stringify(loaded)}`);
    assert.equal(loaded.counted.sent, loaded.watched, "the page counts what it gave");
    const error = await page.$eval("[role=alert]", (alert) => alert.textContent);
    assert.equal(error, "");
  });

  // Lines on 25,000 names opened from a link (the replay runs in the
  // page): the first goes to a new worker, the second's answer never comes
  // (the worker is ended and the line runs in the page), the third goes to
  // the new worker that takes its place, the fourth to that worker's copy;
  // while the fifth runs there, the page's module makes the tree's drawing,
  // and the page asks the worker for the pages that differ from its own.
  const steps = [
    { line: "append zz", workers: 1, whole: true },
    { line: "append zy", workers: 1, whole: false, notice: true },
    { line: "append zx", workers: 2, whole: true },
    { line: "append zw", workers: 2, whole: false },
    { line: "append zv", workers: 2, whole: false, whileAway: true },
    { line: "append zu", workers: 2, whole: false },
  ];
  test("a worker ended: the next worker is given the whole memory", async (t) => {
    const few = names.slice(0, 25000);
    const url = `${pageUrl}#script=append%20${few.join("%20")}%0A`;
    const page = await openPage(t, { url, beforeLoad: `(${watchWorkers})(2)`, readyTimeout: 30000, reducedMotion: true });
    let messages = 0;
    let started = 0;
    for (const [at, { line, workers, whole, notice = false, whileAway = false }] of steps.entries()) {
      await page.evaluate((drawing) => {
        window.whileAway = drawing ? () => window.treeshellPage.module._treeshell_drawing() : null;
      }, whileAway);
      await enter(page, line);
      await settled(page, few.length + at + 1);
      await page.waitForFunction((command) => document.querySelector("#transcript").lastElementChild?.dataset.command === command, {}, line);
      const after = await given(page, messages);
      // A new worker's first message, the line's, and the ask for pages.
      assert.equal(after.messages - messages, workers - started + 1 + (whileAway ? 1 : 0), `${line}: messages to the worker`);
      started = workers;
      messages = after.messages;
      assert.equal(await page.evaluate(() => window.workersStarted), workers, `${line}: workers started`);
      if (whole) {
        assert.ok(after.counted.memory > 0 && after.watched >= after.counted.memory, `${line}: the whole memory given: ${JSON.stringify(after)}`);
      } else {
        assert.ok(after.watched > 0 && after.watched < after.memory / 10, `${line}: ${after.watched} bytes of ${after.memory} given to the worker`);
      }
      assert.equal(after.counted.sent, after.watched, `${line}: the page counts what it gave`);
      assert.equal((await page.$eval("#notice", (element) => element.textContent)) !== "", notice, `${line}: the notice of a silent worker`);
    }
    await commandEnd(page);
    assert.deepEqual(await counts(page), { card: few.length + steps.length, memcount: 2 * (few.length + steps.length) });
  });
});
