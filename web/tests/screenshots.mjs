// Screenshots of treeshell.html in the middle of a lesson: a name with two
// children removed, at a laptop's size and a phone's, each mid-step with
// its caption (the link's field blanked, so that no local path shows).
// Not a test: pictures to look at, and the README's (laptop-en-04.png, the
// predecessor moving up, is web/screenshot-player.png).
//
//   node web/tests/screenshots.mjs build/web/treeshell.html OUTPUT_DIR [de]
//
// "de" takes them in German (the link's &lang=de).
// CHROMIUM names the browser, else /usr/bin/chromium.
import { mkdirSync } from "node:fs";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";

import puppeteer from "puppeteer-core";

const [pagePath, outputDir, language = "en"] = process.argv.slice(2);
if (!pagePath || !outputDir) {
  console.error("usage: node screenshots.mjs TREESHELL_HTML OUTPUT_DIR [de]");
  process.exit(2);
}
mkdirSync(outputDir, { recursive: true });

const args = ["--disable-gpu", "--no-first-run"];
if (process.getuid?.() === 0) {
  args.push("--no-sandbox");
}
const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium", headless: true, args });
const sizes = [
  ["laptop", { width: 1366, height: 768 }],
  ["phone", { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2 }],
];
try {
  for (const [name, viewport] of sizes) {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    await page.goto(`${pathToFileURL(resolve(pagePath)).href}${language === "en" ? "" : `#lang=${language}`}`);
    await page.waitForFunction(() => document.body.dataset.ready === "true");
    const enter = async (line) => {
      await page.locator("#command").fill(line);
      await page.keyboard.press("Enter");
    };
    const settle = () => page.waitForFunction(() => !document.body.dataset.animating, { timeout: 60000 });
    await page.select("#speed", "4");
    await enter("append Mila Lina Theo Anna Otto Zoe");
    await settle();
    await page.select("#speed", "1");
    // Mila has two children: Lina, its in-order predecessor, moves up.
    await enter("removeTree Mila");
    // Each step of the removal, paused on it, and the move half done.
    await page.locator("#play").click();
    for (let at = 0; ; ++at) {
      const caption = await page.$eval("#caption", (element) => element.textContent);
      // The link holds the page's local path: blanked for the pictures.
      await page.$eval("#link", (link) => {
        link.value = "";
      });
      await page.screenshot({ path: join(outputDir, `${name}-${language}-${String(at).padStart(2, "0")}.png`) });
      console.log(name, at, caption);
      if (await page.$eval("#step-forward", (button) => button.disabled)) {
        break;
      }
      await page.locator("#step-forward").click();
      await new Promise((done) => setTimeout(done, 300));
    }
    await page.close();
  }
} finally {
  await browser.close();
}
