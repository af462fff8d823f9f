// Screenshots of treeshell.html at three moments of a lesson: after the
// appends, in the middle of removing a name with two children, and after
// sortToBalance. Not a test: pictures to look at, and the README's.
//
//   node web/tests/screenshots.mjs build/web/treeshell.html OUTPUT_DIR
//
// CHROMIUM names the browser, else /usr/bin/chromium.
import { mkdirSync } from "node:fs";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";

import puppeteer from "puppeteer-core";

const [pagePath, outputDir] = process.argv.slice(2);
if (!pagePath || !outputDir) {
  console.error("usage: node screenshots.mjs TREESHELL_HTML OUTPUT_DIR");
  process.exit(2);
}
mkdirSync(outputDir, { recursive: true });

const args = ["--disable-gpu", "--no-first-run"];
if (process.getuid?.() === 0) {
  args.push("--no-sandbox");
}
const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium", headless: true, args });
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 760 });
  await page.goto(pathToFileURL(resolve(pagePath)).href);
  await page.waitForFunction(() => document.body.dataset.ready === "true");
  const enter = async (line) => {
    await page.locator("::-p-aria(command)").fill(line);
    await page.keyboard.press("Enter");
  };
  const settle = () => page.waitForFunction(() => !document.body.dataset.animating && !document.body.dataset.searching);

  await enter("append Mango Birne Zitrone Apfel Kiwi Quitte Dattel Feige Limette Orange");
  await enter("isIn Limette");
  await settle();
  await page.screenshot({ path: join(outputDir, "1-appends.png") });

  // Mango has two children: Limette, its in-order predecessor, moves up.
  await enter("removeTree Mango");
  await new Promise((done) => setTimeout(done, 150));
  await page.screenshot({ path: join(outputDir, "2-removing.png") });
  await settle();

  await enter("sortToBalance");
  await settle();
  await page.screenshot({ path: join(outputDir, "3-balanced.png") });
} finally {
  await browser.close();
}
