// treeshell.html at size: a tree of 200,000 names pasted is drawn as far
// as it is in view, readable, summarised when zoomed out, drawn again as
// the view pans and zooms; the page says it is working while it builds it;
// a small tree still has every name drawn; a layout read from the module's
// memory is the one its JSON gives; a command on a large tree runs while
// the page goes on drawing frames, and leaves the tree it would leave here.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { camera, enter, namesOf, openPage, textOf, useBrowser } from "./support.mjs";

useBrowser();

// `names` in the order that appends them as a balanced tree: the middle
// name first, then the middles of the halves, breadth first.
function balanced(names) {
  const sorted = [...names].sort();
  const order = [];
  for (let ranges = [[0, sorted.length]]; ranges.length > 0; ) {
    const next = [];
    for (const [from, to] of ranges) {
      if (from < to) {
        const middle = (from + to) >> 1;
        order.push(sorted[middle]);
        next.push([from, middle], [middle + 1, to]);
      }
    }
    ranges = next;
  }
  return order;
}

// Waits until the picture shows `card` names and the page no longer says
// it is working.
const settled = (page, card) =>
  page.waitForFunction(
    (expected) => document.querySelector("#card").value === expected && !document.querySelector("#picture").hasAttribute("aria-busy"),
    { timeout: 60000 },
    String(card),
  );

// Pastes `names` into the box of names and clicks its button, as a person
// does, and with `then` enters that line at once after the click; waits
// until the picture shows `card` names and the page no longer says it is
// working. The elements are found before the names are in the box: a box
// of many lines makes every query of the accessibility tree slow.
async function paste(page, names, card = names.length, then = "") {
  const box = await page.$("::-p-aria(names, one a line)");
  const button = await page.$("::-p-aria(Load names)");
  const command = await page.$("::-p-aria(command)");
  await box.evaluate((element, text) => {
    element.value = text;
  }, names.join("\n"));
  if (then) {
    await button.evaluate((load, line, input) => {
      load.click();
      input.value = line;
      input.form.requestSubmit();
    }, then, command);
  } else {
    await button.click();
  }
  await settled(page, card);
}

// The picture against its frame: {nodes: the names drawn as nodes, keys:
// theirs, outside: the keys of nodes not within half the frame's size of
// it (the room the picture draws around the view), missing: the names whose
// boxes lie wholly in the frame with no node, inFrame: how many those boxes
// are, smallest: the smallest label in pixels, summary: the accessible name
// of the picture's summary, or null}.
const pictureInFrame = (page) =>
  page.evaluate(() => {
    const frame = document.querySelector("#picture svg").getBoundingClientRect();
    const { state } = window.treeshellPage;
    const { x, y, scale } = state.camera;
    const nodes = [...document.querySelectorAll("#picture .node")];
    const keys = new Set(nodes.map((node) => node.dataset.key));
    const outside = nodes
      .filter((node) => {
        const box = node.querySelector("rect").getBoundingClientRect();
        const [marginX, marginY] = [frame.width / 2, frame.height / 2];
        return box.right < frame.left - marginX || box.left > frame.right + marginX || box.bottom < frame.top - marginY || box.top > frame.bottom + marginY;
      })
      .map((node) => node.dataset.key);
    let inFrame = 0;
    const missing = [];
    for (const box of state.picture.layout.boxes) {
      const [left, top] = [box.x * scale + x, box.y * scale + y];
      if (left >= 0 && top >= 0 && left + box.width * scale <= frame.width && top + box.height * scale <= frame.height) {
        ++inFrame;
        if (!keys.has(box.key)) {
          missing.push(box.label);
        }
      }
    }
    const smallest = Math.min(...nodes.slice(0, 500).map((node) => node.querySelector("text").getScreenCTM().a * 14));
    const summary = document.querySelector('#picture [role="img"]')?.getAttribute("aria-label") ?? null;
    return { nodes: nodes.length, keys: [...keys], outside, missing, inFrame, smallest, summary };
  });

// The most nodes a view of the 200,000 names may hold: a few thousand.
const MOST_NODES = 4000;

describe("treeshell.html: large trees", () => {
  test("200,000 names pasted: drawn in view, readable, summarised zoomed out, drawn again on pan and zoom", async (t) => {
    const page = await openPage(t, { reducedMotion: true });
    await page.bringToFront();
    await page.setViewport({ width: 1366, height: 768 });
    // What the status and the picture said while the names were loaded.
    await page.evaluate(() => {
      window.seen = [];
      const status = document.querySelector("#working");
      new MutationObserver(() =>
        window.seen.push([status.textContent, document.querySelector("#picture").getAttribute("aria-busy")]),
      ).observe(status, { childList: true, characterData: true, subtree: true });
    });
    // Balanced: 18 rows, the lowest ones dense. A line entered while the
    // page waits to load them runs after them.
    const names = balanced(namesOf(200000));
    await paste(page, names, names.length, "card");
    assert.deepEqual(await page.evaluate(() => window.seen), [["Working\u2026", "true"], ["", null]], "working, then done");
    // The load's drawing announced, with the button that draws it.
    assert.match(await textOf(page, "transcript"), /^\(the drawing of 200000 names, [^\n]*\)\nshow the drawing200000\n$/, "card after the load");
    assert.equal(await textOf(page, "page status"), "");
    assert.match(await textOf(page, "drawing"), /^\(the drawing of 200000 names, depth \d+, would be \d+ bytes: not shown; "output" draws it\)\n$/);

    const fitted = await pictureInFrame(page);
    assert.ok(fitted.nodes > 0 && fitted.nodes <= MOST_NODES, `${fitted.nodes} nodes`);
    assert.deepEqual(fitted.missing, [], "every name in the frame is drawn");
    assert.deepEqual(fitted.outside, [], "no node far from the frame");
    assert.ok(fitted.smallest >= 11 - 1e-3, `labels ${fitted.smallest} px`);
    assert.equal(fitted.summary, null, "no summary at a readable scale");

    // Panned by the arrow keys down to the lowest rows, then along them past
    // the room drawn: other names, drawn.
    await page.focus("::-p-aria(picture)");
    for (let press = 0; press < 12; ++press) {
      await page.keyboard.press("ArrowDown");
    }
    const low = await pictureInFrame(page);
    assert.ok(low.inFrame >= 4, `${low.inFrame} names in the frame of the lowest rows`);
    assert.deepEqual(low.missing, [], "every name in the frame is drawn");
    for (let press = 0; press < 40; ++press) {
      await page.keyboard.press("ArrowLeft");
    }
    const panned = await pictureInFrame(page);
    assert.ok(panned.inFrame >= 4, `${panned.inFrame} names in the frame after the pan`);
    assert.ok(low.keys.some((key) => !panned.keys.includes(key)), "names no longer drawn");
    assert.ok(panned.keys.some((key) => !low.keys.includes(key)), "names drawn that were not");
    assert.ok(panned.nodes <= MOST_NODES, `${panned.nodes} nodes`);
    assert.deepEqual(panned.missing, [], "every name in the panned frame is drawn");
    assert.deepEqual(panned.outside, [], "the nodes left behind are gone");

    // Zoomed out below the readable scale (a large tree may): a summary that
    // says how many names it stands for, and no nodes.
    const readable = (await camera(page)).scale;
    for (let click = 0; click < 30; ++click) {
      await page.locator("::-p-aria(zoom out)").click();
    }
    assert.ok((await camera(page)).scale < readable / 100, "zoomed far out");
    const summarised = await pictureInFrame(page);
    assert.equal(summarised.nodes, 0);
    const [, count] = summarised.summary.match(/^([\d,]+) names too small to read, drawn as bands: zoom in to read them$/);
    assert.ok(Number(count.replaceAll(",", "")) > 1000, summarised.summary);
    const bands = await page.$eval("::-p-aria(picture)", (figure) => figure.querySelectorAll(".summary .band").length);
    assert.ok(bands > 0 && bands <= 3, `${bands} band paths`);

    // Zoomed in again on the middle of the frame with the wheel: nodes
    // again, those in the frame, no more than a view's.
    const frame = await page.$eval("::-p-aria(picture)", (figure) => {
      const area = figure.getBoundingClientRect();
      return { x: area.x + area.width / 2, y: area.y + area.height / 2 };
    });
    await page.mouse.move(frame.x, frame.y);
    for (let turn = 0; turn < 40 && (await camera(page)).scale < readable; ++turn) {
      await page.mouse.wheel({ deltaY: -400 });
    }
    const zoomed = await pictureInFrame(page);
    assert.ok(zoomed.nodes > summarised.nodes && zoomed.nodes <= MOST_NODES, `${zoomed.nodes} nodes zoomed in`);
    assert.deepEqual(zoomed.missing, []);
    assert.deepEqual(zoomed.outside, []);
    assert.ok(zoomed.smallest >= 11 - 1e-3);

    // A search on the large tree marks its path in the picture.
    await enter(page, `isIn ${names[1234]}`);
    await page.waitForFunction(() => document.querySelector("#search").textContent !== "");
    assert.match(await textOf(page, "caption"), new RegExp(`^isIn ${names[1234]}: \\d+, found as ${names[1234]}$`));
    assert.deepEqual(await page.$$eval("#picture .node.found text", (texts) => texts.map((text) => text.textContent)), [names[1234]]);

    // The tree made a chain of 200,000 rows: drawn in part, and summarised
    // as a band of rows when zoomed out.
    await enter(page, "sortToRight");
    await page.waitForFunction(() => document.querySelectorAll("#steps li").length === 3 && !document.querySelector("#picture").hasAttribute("aria-busy"), {
      timeout: 60000,
    });
    const chain = await pictureInFrame(page);
    assert.ok(chain.nodes > 0 && chain.nodes <= MOST_NODES && chain.missing.length === 0, `${chain.nodes} nodes of the chain`);
    for (let click = 0; click < 40; ++click) {
      await page.locator("::-p-aria(zoom out)").click();
    }
    const whole = await pictureInFrame(page);
    assert.match(whole.summary, /^[\d,]+ names too small to read/);
    assert.equal(whole.nodes, 0);
  });

  test("a tree of up to 2,000 names has every name drawn; one more, those in view", async (t) => {
    const page = await openPage(t, { reducedMotion: true });
    const names = namesOf(2001);
    await paste(page, names.slice(0, 2000));
    const whole = await pictureInFrame(page);
    assert.equal(whole.nodes, 2000, "every name a node");
    await enter(page, `append ${names[2000]}`);
    await settled(page, 2001);
    const part = await pictureInFrame(page);
    assert.ok(part.nodes < 2001 && part.nodes > 0, `${part.nodes} nodes of 2001`);
    assert.deepEqual(part.missing, []);
    // And back to the 2,000 names: all of them again.
    await enter(page, "undo");
    await settled(page, 2000);
    assert.equal((await pictureInFrame(page)).nodes, 2000);
  });

  test("a small tree's zoom and a large tree's go on to a quarter of the whole tree's fit", async (t) => {
    const page = await openPage(t, { reducedMotion: true });
    await page.bringToFront();
    await page.setViewport({ width: 1366, height: 768 });
    // Zoomed out with the wheel as far as it goes.
    const lowest = async () => {
      await page.focus("::-p-aria(picture)");
      const frame = await page.$eval("::-p-aria(picture)", (figure) => {
        const area = figure.getBoundingClientRect();
        return { x: area.x + area.width / 2, y: area.y + area.height / 2 };
      });
      await page.mouse.move(frame.x, frame.y);
      for (let turn = 0; turn < 8; ++turn) {
        await page.mouse.wheel({ deltaY: 1000 });
      }
      return (await camera(page)).scale;
    };
    const wholeFit = () =>
      page.evaluate(() => {
        const { width, height } = window.treeshellPage.state.picture.layout;
        const frame = document.querySelector("#picture svg").getBoundingClientRect();
        return Math.min(frame.width / width, frame.height / height);
      });
    for (const count of [300, 30000]) {
      await paste(page, namesOf(count));
      const scale = await lowest();
      const fits = await wholeFit();
      assert.ok(Math.abs(scale - fits / 4) < 1e-9, `${count} names: zoomed out to ${scale}, the whole tree at ${fits}`);
    }
  });

  test("a layout read from the module's memory is the one its JSON gives, for the current step and an earlier one", async (t) => {
    const page = await openPage(t);
    // A backslash (shown doubled), UTF-8, a Latin-1 byte, a control byte, a
    // wide character, and names equal but for case (one key).
    await enter(page, 'append Mango "a\\\\b" Zo\u00eb "\\xE4pfel" "\\x01ctl" ABC abc \u65e5\u672c');
    const json = () =>
      page.evaluate(() => {
        const layout = window.treeshellPage.module.cwrap("treeshell_layout", "string", ["number"]);
        return [0, 1].map((arrangement) => JSON.parse(layout(arrangement)));
      });
    const shown = async () => {
      const both = [];
      for (const arrangement of ["0", "1"]) {
        await page.select("::-p-aria(arrangement)", arrangement);
        both.push(await page.evaluate(() => window.treeshellPage.layout()));
      }
      return both;
    };
    assert.equal((await json())[0].boxes.length, 7);
    assert.deepEqual(await shown(), await json());
    await enter(page, "removeTree Mango");
    const second = await json();
    assert.deepEqual(await shown(), second);
    // The earlier step's tree is laid out again from its names.
    await enter(page, "append Otto");
    await page.locator('::-p-aria([name="removeTree Mango"][role="button"])').click();
    assert.deepEqual(await shown(), second);
  });

  // A line of 100,000 names typed into the command line (each a word of
  // the step's button once) made the list of steps overflow the script's
  // stack: the list shows such a line cut short.
  test("a typed line of 100,000 names makes its step, listed cut short", async (t) => {
    const page = await openPage(t, { reducedMotion: true });
    const names = namesOf(100000);
    await page.evaluate((line) => {
      const input = /** @type {HTMLInputElement} */ (document.querySelector("#command"));
      input.value = line;
      input.form.requestSubmit();
    }, `append ${names.join(" ")}`);
    await page.waitForFunction(() => document.querySelectorAll("#steps li").length === 2, { polling: 50, timeout: 60000 });
    await settled(page, names.length);
    const listed = await page.$eval("#steps li:last-child button", (button) => ({ text: button.textContent, title: button.title }));
    assert.equal(listed.text, `append ${names.join(" ")}`.slice(0, 200) + "\u2026");
    assert.equal(listed.title, listed.text);
  });

  test("a command on a large tree runs while the page draws frames, and leaves the same tree", async (t) => {
    const page = await openPage(t, { reducedMotion: true });
    await page.bringToFront();
    const names = namesOf(100000);
    await paste(page, names);
    // The frames drawn from the Enter until the command's step is listed.
    const framesWhile = (line, steps) =>
      page.evaluate(
        (command, count) =>
          new Promise((done) => {
            let frames = 0;
            const tick = () => {
              ++frames;
              if (document.querySelectorAll("#steps li").length === count) {
                done(frames);
              } else {
                requestAnimationFrame(tick);
              }
            };
            const input = document.getElementById("command");
            input.value = command;
            input.form.requestSubmit();
            requestAnimationFrame(tick);
          }),
        line,
        steps,
      );
    // The rows of the shown tree's names, in order.
    const depths = () => page.evaluate(() => window.treeshellPage.layout().boxes.map((box) => box.depth));
    const before = await depths();
    assert.ok(Math.max(...before) < 100, "a tree of random order is low");

    const frames = await framesWhile("sortToRight", 3);
    assert.ok(frames >= 5, `${frames} frames while sortToRight ran`);
    await settled(page, names.length);
    assert.deepEqual(await depths(), before.map((_, at) => at), "a chain to the right, each name a row lower");
    assert.deepEqual(await page.evaluate(() => ({ card: document.querySelector("#card").value, memcount: document.querySelector("#memcount").value })), {
      card: "100000",
      memcount: "200000",
    });

    // Its undo history came back with it: undo (run away too) gives the
    // tree before.
    await framesWhile("undo", 4);
    await settled(page, names.length);
    assert.deepEqual(await depths(), before);

    // A call into the page's module while a line runs away (here one that
    // empties its tree, made as soon as the memory has gone to the worker,
    // during a query that changes little of the memory) is undone by the
    // memory that comes back: the tree is the one the line left.
    const lastEntry = () => page.$eval("::-p-aria(transcript)", (log) => [log.lastElementChild.dataset.command, log.lastElementChild.textContent]);
    const entered = async (line) => {
      const count = await page.$$eval("#transcript .entry", (entries) => entries.length);
      await enter(page, line);
      await page.waitForFunction((before) => document.querySelectorAll("#transcript .entry").length > before, {}, count);
      return lastEntry();
    };
    await page.evaluate(() => {
      const post = Worker.prototype.postMessage;
      Worker.prototype.postMessage = function (message, given) {
        post.call(this, message, given);
        if (message.memory) {
          Worker.prototype.postMessage = post;
          window.treeshellPage.module._treeshell_reset(0);
        }
      };
    });
    assert.deepEqual(await entered("card"), ["card", "100000\n"]);
    assert.deepEqual(await entered("isIn zzzzzz"), ["isIn zzzzzz", "0\n"]);
    assert.deepEqual(await entered("card"), ["card", "100000\n"]);
    await settled(page, names.length);
    assert.deepEqual(await depths(), before);
  });

  test("where the browser starts no worker, a line on a large tree runs in the page", async (t) => {
    const page = await openPage(t, { reducedMotion: true });
    await page.evaluate(() => {
      window.Worker = function refused() {
        throw new DOMException("refused by the page's policy", "SecurityError");
      };
    });
    const names = namesOf(30000);
    await paste(page, names);
    await enter(page, "removeTree aaaaaa");
    await page.waitForFunction(() => document.querySelectorAll("#steps li").length === 3);
    await settled(page, names.length - 1);
    assert.equal(await page.$eval("::-p-aria(memcount)", (count) => count.value), String(2 * (names.length - 1)));
  });
});
