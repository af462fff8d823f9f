// treeshell.html's heights: the experiment panel's heights against native
// treeshell's "height" on the same names (the page gives the names it
// appends; the test writes them as a script), and the tree's height, mean
// level and each name's level beside the picture against native "height"
// and "ord"; in German once.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { describe, test } from "node:test";

import { commandEnd, enter, openPage, pageUrl, useBrowser, withoutNative } from "./support.mjs";

useBrowser();

// What native treeshell -q prints for `script`, line by line.
function nativeLines(script) {
  const dir = mkdtempSync(join(tmpdir(), "treeshell-native-"));
  try {
    writeFileSync(join(dir, "script.tree"), script);
    const run = spawnSync(process.env.TREESHELL_NATIVE, ["-q", "script.tree"], { cwd: dir, maxBuffer: 1 << 26 });
    assert.equal(run.status, 0, `native treeshell: ${run.stderr}`);
    return run.stdout.toString("utf8").split("\n").filter((line) => line !== "");
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// The script that measures the tree `names` make in `order`: appended as
// they are, or ("balanced") appended, rebuilt by sortToBalance, and its
// pre-order (as save writes it) loaded into the empty tree.
const measuringScript = (names, order) =>
  [`append ${names.join(" ")}`, ...(order === "balanced" ? ["sortToBalance", "save balanced.names", "destroyTree", "load balanced.names"] : []), "height", "destroyTree"]
    .map((line) => `${line}\n`)
    .join("");

// The experiment's table as numbers, a row a list, the separators of
// thousands of either language taken out.
const tableRows = (page) =>
  page.$$eval("#experiment-table tbody tr", (rows) =>
    rows.map((row) => [...row.cells].map((cell) => Number(cell.textContent.replace(/[,.]/g, "")))),
  );

const ORDERS = ["sorted", "random", "balanced"];
const PHONE = { width: 390, height: 844, hasTouch: true, isMobile: true };

const axeSource = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");

// What axe-core finds wrong in the experiment's section, one line each.
async function experimentViolations(page) {
  await page.evaluate(axeSource);
  return page.evaluate(async () => {
    const results = await window.axe.run("section.experiment", { resultTypes: ["violations"] });
    return results.violations.map((violation) => `${violation.id}: ${violation.nodes.map((node) => node.target.join(" ")).join(", ")}`);
  });
}

describe("treeshell.html: heights and the experiment", { concurrency: true }, () => {
  test("the experiment's heights are native treeshell's on the same names", { skip: withoutNative }, async (t) => {
    const page = await openPage(t);
    const open = await page.waitForSelector("::-p-aria(Open the experiment)");
    await open.click();
    // A preset sets N; N typed need not be one.
    await page.locator('::-p-aria(1,000[role="button"])').click();
    assert.equal(await page.$eval("::-p-aria(number of names N)", (input) => input.value), "1000");
    await page.locator("::-p-aria(number of names N)").fill("777");
    await page.locator("::-p-aria(Measure the heights)").click();
    await page.waitForFunction(() => document.querySelector("#experiment-status").textContent.startsWith("Measured 9 trees"));
    const rows = await tableRows(page);
    assert.deepEqual(
      rows.map((row) => row[0]),
      [10, 100, 777],
    );
    const sizes = rows.map((row) => row[0]);
    const names = await page.evaluate(
      (sizes, orders) => sizes.map((size) => orders.map((order) => window.treeshellPage.experimentNames(size, order))),
      sizes,
      ORDERS,
    );
    const script = names.flatMap((byOrder) => byOrder.map((list, at) => measuringScript(list, ORDERS[at]))).join("");
    const native = nativeLines(script).map(Number);
    assert.deepEqual(
      rows.map((row) => row.slice(1, 4)),
      sizes.map((_, at) => native.slice(at * 3, at * 3 + 3)),
    );
    // The least height the table gives is the balanced tree's.
    assert.deepEqual(
      rows.map((row) => row[4]),
      rows.map((row) => row[3]),
    );
    // The chart says the largest N's heights, as the table does.
    const description = await page.$eval("#experiment-chart desc", (desc) => desc.textContent);
    const last = rows.at(-1);
    assert.match(description, new RegExp(`N = ${last[0]} the heights are ${last[1]} .*, ${last[2]} .* ${last[3]} `));
    assert.equal(await page.$eval("#experiment-chart svg", (svg) => svg.querySelectorAll("polyline").length), 4);
    assert.deepEqual(await experimentViolations(page), []);
  });

  test("by keyboard: Enter on the measuring button leaves the focus on it when the heights are in", async (t) => {
    const page = await openPage(t);
    await page.locator("::-p-aria(Open the experiment)").click();
    await page.locator("::-p-aria(number of names N)").fill("100");
    await page.focus("#experiment-run");
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => document.querySelector("#experiment-status").textContent.startsWith("Measured 6 trees"));
    assert.equal(await page.evaluate(() => document.activeElement?.id), "experiment-run");
  });

  // The chart's words at each size of type: every label and legend entry
  // inside the picture and none over another. N = 20,000 gives the axes
  // their longest labels, 100,000 on both.
  const chartCases = [
    { name: "on a phone", viewport: PHONE, hash: "" },
    { name: "on a phone in German", viewport: PHONE, hash: "#lang=de" },
    { name: "on a laptop in German", viewport: { width: 1366, height: 768 }, hash: "#lang=de" },
    { name: "on the projector", viewport: { width: 1920, height: 1080 }, hash: "#projector=1" },
  ];
  for (const { name, viewport, hash } of chartCases) {
    test(`${name}: the chart's labels are inside it and apart, the table's caption in view`, async (t) => {
      const page = await openPage(t, { url: `${pageUrl}${hash}`, viewport });
      await page.$eval("#experiment-open", (button) => button.click());
      await page.$eval("#experiment-size", (input) => (input.value = "20000"));
      await page.$eval("#experiment-run", (button) => button.click());
      await page.waitForFunction(() => document.querySelectorAll("#experiment-table tbody tr").length === 5, { timeout: 30000 });
      const { box, labels } = await page.$eval("#experiment-chart svg", (svg) => {
        const rect = (element) => {
          const { left, top, right, bottom } = element.getBoundingClientRect();
          return { left, top, right, bottom };
        };
        const parts = [...svg.querySelectorAll("text"), ...svg.querySelectorAll(".legend line")];
        return { box: rect(svg), labels: parts.map((part) => ({ text: part.textContent || `legend line ${part.getAttribute("class")}`, ...rect(part) })) };
      });
      const outside = labels.filter((label) => label.left < box.left - 0.5 || label.right > box.right + 0.5 || label.top < box.top - 0.5 || label.bottom > box.bottom + 0.5);
      assert.deepEqual(outside.map((label) => label.text), [], "labels cut off at the picture's edge");
      const overlapping = [];
      for (const [at, one] of labels.entries()) {
        for (const other of labels.slice(at + 1)) {
          const apart = one.right <= other.left + 0.5 || other.right <= one.left + 0.5 || one.bottom <= other.top + 0.5 || other.bottom <= one.top + 0.5;
          if (!apart) {
            overlapping.push(`${one.text} / ${other.text}`);
          }
        }
      }
      assert.deepEqual(overlapping, [], "labels over one another");
      // The table scrolls sideways where it is wider than the panel; its
      // caption stays within what the panel shows.
      const rightOf = (selector) => page.$eval(selector, (element) => element.getBoundingClientRect().right);
      const [caption, scroller] = [await rightOf("#experiment-table caption"), await rightOf(".experiment-scroll")];
      assert.ok(caption <= scroller + 0.5, `the caption ends at ${caption}, the table's box at ${scroller}`);
    });
  }

  test("height, mean level and each name's level are native height's and ord's", { skip: withoutNative }, async (t) => {
    const page = await openPage(t, { reducedMotion: true });
    const shown = () =>
      page.evaluate(() => ({
        height: document.querySelector("#height").textContent,
        mean: document.querySelector("#mean-level").textContent,
        description: document.getElementById(document.querySelector("#picture").getAttribute("aria-describedby")).textContent,
        levels: Object.fromEntries([...document.querySelectorAll("#picture .node")].map((node) => [node.querySelector("text").textContent, node.querySelector("title").textContent])),
      }));
    assert.deepEqual(await shown(), { height: "0", mean: "\u2013", description: "The tree is empty.", levels: {} });
    const names = ["Mila", "Emil", "Theo", "Anna", "Jana", "Zora", "Karl", "Bert"];
    const lines = [`append ${names.join(" ")}`, "removeTree Mila", "sortToRight", "sortToBalance"];
    for (const [at, line] of lines.entries()) {
      await enter(page, line);
      await commandEnd(page);
      const kept = at === 0 ? names : names.filter((name) => name !== "Mila");
      const script = [...lines.slice(0, at + 1), "height", ...kept.map((name) => `ord ${name}`)].map((text) => `${text}\n`).join("");
      const [height, ...levels] = nativeLines(script).map(Number);
      const mean = levels.reduce((sum, level) => sum + level, 0) / levels.length;
      const onPage = await shown();
      assert.equal(onPage.height, String(height), line);
      assert.ok(Math.abs(Number(onPage.mean) - mean) < 0.005, `${line}: ${onPage.mean} against ${mean}`);
      // The picture's description, read on focus: each level, then the height.
      assert.ok(onPage.description.endsWith(`Height ${height}; a successful search compares ${onPage.mean} names on average.`), onPage.description);
      assert.equal(onPage.description.match(/Level \d+:/g).length, height, onPage.description);
      assert.deepEqual(onPage.levels, Object.fromEntries(kept.map((name, n) => [name, `level ${levels[n]}`])), line);
    }
  });

  test("in German: the levels, the mean and the experiment's words", async (t) => {
    const page = await openPage(t, { reducedMotion: true });
    await enter(page, "append Mila Emil Theo Anna");
    await commandEnd(page);
    await page.select("::-p-aria(language)", "de");
    // Levels 1, 2, 2, 3: 8 / 4 names.
    assert.equal(await page.$eval("::-p-aria(Vergleiche einer erfolgreichen Suche im Mittel)", (output) => output.textContent), "2");
    assert.equal(await page.$eval('#picture .node[data-key="anna"] title', (title) => title.textContent), "Ebene 3");
    await page.locator("::-p-aria(Experiment öffnen)").click();
    await page.locator("::-p-aria(Anzahl der Namen N)").fill("100");
    await page.locator("::-p-aria(Höhen messen)").click();
    await page.waitForFunction(() => document.querySelectorAll("#experiment-table tbody tr").length === 2);
    const headers = await page.$$eval("#experiment-table thead th", (cells) => cells.map((cell) => cell.textContent));
    assert.deepEqual(headers.slice(1, 3), ["sortiert", "zufällig (Startwert 1)"]);
    assert.equal(await page.$eval("#experiment-chart title", (title) => title.textContent), "Höhe über N, beide Achsen logarithmisch");
    // The mean in German decimals: 3 names on levels 1, 2, 2.
    await page.locator("::-p-aria(Befehl)").fill("removePartTree Anna");
    await page.keyboard.press("Enter");
    await commandEnd(page);
    await page.waitForFunction(() => document.querySelector("#mean-level").textContent === "1,67");
  });
});
