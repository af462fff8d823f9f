// The built page's Content-Security-Policy allows its own inline scripts
// and style elements by hash and nothing else inline: checked against the
// page and its debug page as built, and against copies of the page each
// with one fault, which the check must find. Runs in Node alone.
//
// TREESHELL_HTML names the page, TREESHELL_DEBUG_HTML its debug page.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { describe, test } from "node:test";

import { policyFaults } from "./policy_check.mjs";

const built = {
  page: process.env.TREESHELL_HTML,
  "debug page": process.env.TREESHELL_DEBUG_HTML,
};

describe("treeshell.html: the policy allows the page's own inline elements by hash", () => {
  for (const [name, path] of Object.entries(built)) {
    test(`the ${name} as built`, () => {
      assert.ok(path, `the environment names the ${name}`);
      const html = readFileSync(path, "utf8");
      assert.deepEqual(policyFaults(html), []);
      // Two scripts (the module, the page's own) and one style element.
      assert.equal(html.match(/<script>/g)?.length, 2);
      assert.equal(html.match(/<style>/g)?.length, 1);
    });
  }

  // Each copy of the page differs from it by one fault.
  const page = built.page ? readFileSync(built.page, "utf8") : "";
  const faulty = [
    ["a script added", (html) => html.replace("<body>", "<body>\n<script>window.injected = true;</script>"), /<script> 1 .* is not allowed/],
    ["one character of the page's script changed", (html) => html.replace(/(<script>\n[\s\S]*?)\}\)\(\);/, "$1})( );"), /is not allowed by script-src/],
    ["a style element added", (html) => html.replace("</head>", "<style>body{color:red}</style>\n</head>"), /<style> 2 .* is not allowed/],
    ["the style changed", (html) => html.replace(/(<style>[^}]*)\}/, "$1;}"), /<style> 1 .* is not allowed by style-src/],
    ["inline scripts allowed", (html) => html.replace("script-src ", "script-src 'unsafe-inline' "), /script-src allows 'unsafe-inline'/],
    ["a hash of no script", (html) => html.replace("script-src ", `script-src 'sha256-${"A".repeat(43)}=' `), /allows 'sha256-A+=', which is no <script>/],
    ["a script with a CR", (html) => html.replace("<script>\n", "<script>\r\n"), /holds a CR/],
    ["a script before the policy", (html) => html.replace("<head>", "<head>\n<script>1</script>"), /comes before the policy/],
    ["no policy", (html) => html.replace(/<meta http-equiv="Content-Security-Policy"[^>]*>/, ""), /not one Content-Security-Policy/],
  ];
  for (const [name, change, fault] of faulty) {
    test(`a page with ${name} is found out`, { skip: !built.page && "TREESHELL_HTML names no page" }, () => {
      const html = change(page);
      assert.ok(html !== page, "the fault went in");
      assert.ok(
        policyFaults(html).some((line) => fault.test(line)),
        `${policyFaults(html).join("; ")}`,
      );
    });
  }

  test("the lesson's data, a text/plain script, needs no hash", { skip: !built.page && "TREESHELL_HTML names no page" }, () => {
    const lesson = page.replace("</head>", '<script type="text/plain" id="lesson">script=append%20b&at=0</script></head>');
    assert.deepEqual(policyFaults(lesson), []);
  });
});
