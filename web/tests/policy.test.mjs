// treeshell.html's Content-Security-Policy in the browser: markup put into
// a copy of the page runs no script of its own (an inline script, an
// inline event handler) while the page's own scripts start it; the same
// copy without the policy runs both, so the markup put in does run where
// nothing stops it. The lesson file the page makes keeps a policy that
// allows exactly its scripts.
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { describe, test } from "node:test";
import { pathToFileURL } from "node:url";

import { allowDownloads, enter, openPage, useBrowser } from "./support.mjs";
import { policyFaults } from "./policy_check.mjs";

useBrowser();

// Markup that would set globals and the title when it runs.
const injected =
  '<script>window.injectedScript = true; document.title = "injected";</script>' +
  '<svg width="1" height="1" onload="window.injectedHandler = true"></svg>';

// The policy's violations the page reports, from before its own scripts.
function watchViolations() {
  window.violations = [];
  document.addEventListener("securitypolicyviolation", (event) =>
    window.violations.push({ directive: event.effectiveDirective, blocked: event.blockedURI }),
  );
}

describe("treeshell.html: the page runs only its own scripts", () => {
  const cases = [
    { name: "with the page's policy, markup put in runs nothing", policy: true, runs: false },
    { name: "without a policy, the same markup runs", policy: false, runs: true },
  ];
  for (const { name, policy, runs } of cases) {
    test(name, async (t) => {
      const dir = mkdtempSync(join(tmpdir(), "treeshell-policy-"));
      t.after(() => rmSync(dir, { recursive: true, force: true }));
      let html = readFileSync(process.env.TREESHELL_HTML, "utf8").replace("<body>", `<body>\n${injected}`);
      if (!policy) {
        html = html.replace(/<meta http-equiv="Content-Security-Policy"[^>]*>/, "");
      }
      const copy = join(dir, "treeshell-copy.html");
      writeFileSync(copy, html);
      const page = await openPage(t, {
        url: pathToFileURL(copy).href,
        beforeLoad: watchViolations,
        expectedErrors: /^Executing inline (script|event handler) violates the following Content Security Policy/,
      });
      // The page started: a command runs and its answer is shown.
      await enter(page, "append b a");
      await page.waitForFunction(() => document.querySelector("#card").value === "2");
      const seen = await page.evaluate(() => ({
        script: window.injectedScript === true,
        handler: window.injectedHandler === true,
        title: document.title,
        violations: window.violations,
      }));
      assert.equal(seen.script, runs, "the script put in ran");
      assert.equal(seen.handler, runs, "the event handler put in ran");
      assert.equal(seen.title, runs ? "injected" : "treeshell");
      assert.deepEqual(
        seen.violations,
        runs
          ? []
          : [
              { directive: "script-src-elem", blocked: "inline" },
              { directive: "script-src-attr", blocked: "inline" },
            ],
      );
    });
  }

  test("the lesson file's policy allows exactly its scripts", async (t) => {
    const dir = mkdtempSync(join(tmpdir(), "treeshell-policy-lesson-"));
    t.after(() => rmSync(dir, { recursive: true, force: true }));
    const nextDownload = await allowDownloads(dir);
    const page = await openPage(t, { reducedMotion: true });
    await enter(page, "append b a");
    const downloaded = nextDownload();
    await page.locator("::-p-aria(Download lesson)").click();
    const lesson = String(await downloaded);
    assert.match(lesson, /<script type="text\/plain" id="lesson">script=/);
    assert.deepEqual(policyFaults(lesson), []);
  });
});
