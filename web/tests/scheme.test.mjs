// treeshell.html as it looks: a dark colour scheme with the light one's
// contrast, forced colours over the whole picture, no sideways scroll at
// 1024x768, and one message at a time where the page's messages go.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { enter, openPage, useBrowser } from "./support.mjs";

useBrowser();

// The colours of the page's text and of its picture, as computed: each an
// [r, g, b] (a transparent background is the nearest opaque one's).
const colours = (page) =>
  page.evaluate(() => {
    const rgb = (text) => text.match(/[\d.]+/g).slice(0, 3).map(Number);
    const opaque = (element) => {
      for (let at = element; at; at = at.parentElement) {
        const background = getComputedStyle(at).backgroundColor;
        if (!/rgba\(.*, 0\)$/.test(background) && background !== "transparent") {
          return rgb(background);
        }
      }
      return [255, 255, 255];
    };
    const texts = ["header p", "h2", "#transcript", ".counts", "#about p", "#operations button"].map((selector) => {
      const element = document.querySelector(selector);
      return [selector, rgb(getComputedStyle(element).color), opaque(element)];
    });
    const background = document.querySelector("#picture .background");
    const node = document.querySelector("#picture .node rect");
    const label = document.querySelector("#picture .node text");
    return {
      texts,
      frame: opaque(document.querySelector("#picture")),
      background: rgb(getComputedStyle(background).fill),
      node: [rgb(getComputedStyle(node).fill), rgb(getComputedStyle(node).stroke), rgb(getComputedStyle(label).fill)],
    };
  });

// The relative luminance of an sRGB colour, and the contrast of two.
function luminance(colour) {
  const [r, g, b] = colour.map((value) => {
    const c = value / 255;
    return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}
const contrast = (a, b) => (Math.max(luminance(a), luminance(b)) + 0.05) / (Math.min(luminance(a), luminance(b)) + 0.05);

describe("treeshell.html: its colours and its room", { concurrency: true }, () => {
  test("the dark scheme: text at 4.5:1 at least, the picture dark with its names readable", async (t) => {
    const page = await openPage(t);
    await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: "dark" }]);
    await enter(page, "append Mila Anna");
    const seen = await colours(page);
    for (const [selector, ink, paper] of seen.texts) {
      assert.ok(luminance(paper) < 0.1, `${selector}: a dark background ${paper}`);
      assert.ok(contrast(ink, paper) >= 4.5, `${selector}: ${ink} on ${paper} is ${contrast(ink, paper).toFixed(2)}:1`);
    }
    assert.ok(luminance(seen.frame) < 0.1 && luminance(seen.background) < 0.1, `picture ${seen.frame}, ${seen.background}`);
    const [fill, edge, label] = seen.node;
    assert.ok(contrast(label, fill) >= 4.5, `a name ${label} on its box ${fill}`);
    assert.ok(contrast(edge, seen.background) >= 3, `a box's edge ${edge} on ${seen.background}`);
  });

  test("forced colours: the picture's background covers its whole frame, boxes in the text's colour", async (t) => {
    const page = await openPage(t);
    // Puppeteer's emulateMediaFeatures does not take forced-colors; the
    // browser's protocol does. A dark theme: its Canvas differs from the
    // dark scheme's own picture background and from white.
    const session = await page.createCDPSession();
    const features = [
      { name: "forced-colors", value: "active" },
      { name: "prefers-color-scheme", value: "dark" },
    ];
    await session.send("Emulation.setEmulatedMedia", { features });
    await enter(page, "append Mila Anna");
    const seen = await colours(page);
    assert.deepEqual(seen.background, seen.frame, "the tree's background is the frame's");
    const [fill, edge, label] = seen.node;
    assert.deepEqual(fill, seen.frame, "boxes on the system's background");
    assert.ok(contrast(edge, fill) >= 4.5 && contrast(label, fill) >= 4.5, `edge ${edge}, name ${label} on ${fill}`);
  });

  test("no sideways scroll at 1024x768", async (t) => {
    const page = await openPage(t, { viewport: { width: 1024, height: 768 } });
    const { scrollWidth, clientWidth } = await page.evaluate(() => {
      const { scrollWidth: wide, clientWidth: room } = document.scrollingElement;
      return { scrollWidth: wide, clientWidth: room };
    });
    assert.ok(scrollWidth <= clientWidth, `${scrollWidth} wide in ${clientWidth}`);
  });

  test("an error, then load: only the new message shows", async (t) => {
    const page = await openPage(t);
    await enter(page, "apend Mila");
    const messages = () => page.$$eval("#error, #notice", (elements) => elements.map((element) => element.textContent));
    assert.match((await messages())[0], /unknown command/);
    const chooser = page.waitForFileChooser();
    await enter(page, "load names.txt");
    await (await chooser).cancel();
    await page.waitForFunction(() => document.querySelector("#notice").textContent.includes("no file chosen"));
    assert.deepEqual(await messages(), ["", "load names.txt: no file chosen; nothing was loaded."]);
  });
});
