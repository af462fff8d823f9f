// treeshell.html's replay of a link counts the work its lines really do:
// a search on a chain compares every name, and many such searches ask
// whether to go on as early as lines of as much work of another kind.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { linkTo, openPage, useBrowser } from "./support.mjs";

useBrowser();

// A chain of 1,000 names, each greater than the one before.
const chain = Array.from({ length: 1000 }, (_, at) => `n${String(at).padStart(5, "0")}`);
// The work the link may do before the replay asks ("&work="): the chain
// and its 400 lines of "card" are far less, 400 searches through the
// whole chain far more.
const WORK = 2_000_000;

describe("treeshell.html: a replay's limit counts each search's comparisons", () => {
  const cases = [
    { query: (at) => `isIn z${at}`, asks: true },
    { query: (at) => `ord z${at}`, asks: true },
    { query: () => "card", asks: false },
    { query: (at) => `isIn a${at}`, asks: false },
  ];
  for (const { query, asks } of cases) {
    test(`400 lines of "${query(0)}" on a chain of 1,000 ${asks ? "ask" : "do not ask"} whether to go on`, async (t) => {
      const lines = `append ${chain.join(" ")}\n${Array.from({ length: 400 }, (_, at) => `${query(at)}\n`).join("")}`;
      // The page opens first, then the link: a replay that asks leaves
      // the page not ready.
      const page = await openPage(t, { reducedMotion: true });
      const opened = page.waitForNavigation({ waitUntil: "load" });
      await page.evaluate((url) => {
        window.location.href = url;
        window.location.reload();
      }, `${linkTo(Buffer.from(lines))}&work=${WORK}`);
      await opened;
      const paused = await page.waitForFunction(
        () => (document.querySelector("#replay-status button") ? document.querySelector("#replay-status").textContent : document.body.dataset.ready === "true" && "ready"),
        { timeout: 60000 },
      );
      const status = await paused.jsonValue();
      if (asks) {
        const run = /has run (\d+) of its 401 lines/.exec(status);
        assert.ok(run, status);
        assert.ok(Number(run[1]) < 401, status);
      } else {
        assert.equal(status, "ready");
      }
    });
  }
});
