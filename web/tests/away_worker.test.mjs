// treeshell.html without a worker that answers: where a policy refuses
// workers, a worker fails as it starts, never answers, or answers its
// first message and then goes silent, a line on a large tree still runs,
// in the page, and the page says so when it waited for a silent worker.
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, describe, test } from "node:test";
import { pathToFileURL } from "node:url";

import { commandEnd, counts, enter, linkTo, pageUrl, openPage, useBrowser } from "./support.mjs";

useBrowser();

// 20,000 different names of six letters, the first one "aaaaaa".
const names = Array.from({ length: 20000 }, (_, at) => {
  let name = "";
  for (let letter = 0, code = at; letter < 6; ++letter, code = Math.floor(code / 26)) {
    name += String.fromCharCode(97 + (code % 26));
  }
  return name;
});
const script = Buffer.from(`append ${names.join(" ")}\n`);

const dir = mkdtempSync(join(tmpdir(), "treeshell-worker-"));
after(() => rmSync(dir, { recursive: true, force: true }));

// A copy of the page whose policy refuses every worker (a second policy,
// which the browser enforces beside the page's own), opened with the
// session of `script`.
function refusingWorkers() {
  const page = readFileSync(new URL(pageUrl), "utf8");
  const file = join(dir, "no-workers.html");
  writeFileSync(file, page.replace("<head>", `<head><meta http-equiv="Content-Security-Policy" content="worker-src 'none'">`));
  return `${pathToFileURL(file).href}${new URL(linkTo(script)).hash}`;
}

// A script to run before the page's own: every worker the page starts
// runs `body` instead of the page's worker script.
const workersRunning = (body) => `(() => {
  const Started = window.Worker;
  window.Worker = function replaced() {
    return new Started(URL.createObjectURL(new Blob([${JSON.stringify(body)}], { type: "text/javascript" })));
  };
})();`;

// The worker scripts: one that throws as it starts, one that never
// answers, and one that answers the first message and no other.
const THROWS = "throw new Error('a worker that fails as it starts');";
const NEVER_ANSWERS = "self.onmessage = () => {};";
const ANSWERS_ONCE = "let first = true; self.onmessage = () => { if (first) { first = false; self.postMessage({ hello: true }); } };";

const silentNotice = "The worker gave no answer within 4 s; the line ran in the page instead.";

describe("treeshell.html: a line on a large tree without a worker that answers", () => {
  const cases = [
    { what: "a policy that refuses workers", url: refusingWorkers, worker: null, notice: "" },
    { what: "a worker that fails as it starts", worker: THROWS, notice: "" },
    { what: "a worker that never answers", worker: NEVER_ANSWERS, notice: "" },
    { what: "a worker that goes silent", worker: ANSWERS_ONCE, notice: silentNotice },
  ];
  for (const { what, url, worker, notice } of cases) {
    test(`with ${what}, the line runs in the page`, async (t) => {
      const page = await openPage(t, {
        url: url ? url() : linkTo(script),
        beforeLoad: worker === null ? null : workersRunning(worker),
        readyTimeout: 30000,
        reducedMotion: true,
        expectedErrors: /worker|Worker/,
      });
      await enter(page, "removeTree aaaaaa");
      await page.waitForFunction(
        () => document.querySelector("#transcript").lastElementChild?.dataset.command === "removeTree aaaaaa" && document.querySelector("#working").textContent === "",
        { timeout: 20000 },
      );
      assert.equal(await page.$eval("[role=alert]", (alert) => alert.textContent), "");
      assert.equal(await page.$eval("#notice", (element) => element.textContent), notice);
      await commandEnd(page);
      assert.deepEqual(await counts(page), { card: names.length - 1, memcount: 2 * (names.length - 1) });
    });
  }
});
