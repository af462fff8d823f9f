// treeshell.html presenting a lesson: every command of the session is a
// position of the player, reached in the order typed, with the picture,
// card, the list of steps and the teacher's notes at the same position;
// play goes on from the lesson's start to its end, or stops after each
// command.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { counts, enter, linkTo, nativePicture, nativeTranscript, openPage, pictureLabels, submitAndProbe, textOf, useBrowser, withoutNative } from "./support.mjs";

useBrowser();

// The lesson: two changes, a note, two queries and a removal.
const NOTE = "Jana and Ida go below Emil";
const LINES = ["append Mila Emil Theo", `# ${NOTE}`, "append Jana Ida", "isIn Jana", "ord Ida", "removeTree Mila"];
const COMMANDS = LINES.filter((line) => !line.startsWith("#"));
const LESSON = Buffer.from(LINES.map((line) => `${line}\n`).join(""));
const START = "start: the empty tree";

const press = (page, name) => page.$eval(`::-p-aria([name="${name}"][role="button"])`, (button) => button.click());
// Ticks "stop after each command" from inside the page (a tab behind
// others draws no frames for a locator's click to wait on).
const tick = (page) => page.$eval("::-p-aria(stop after each command)", (box) => box.click());
// Clicks the button of the list of steps that says `text`.
const choose = (page, text) =>
  page.$eval("::-p-aria(steps)", (list, wanted) => [...list.querySelectorAll("button")].find((button) => button.textContent === wanted).click(), text);

// Where the page is: the line the list of steps marks, the player's step
// of its command and how many it has, whether it plays, the note (null
// while hidden), the caption, card and memcount, and whether step back and step forward are disabled.
// With `button` (an id), that button is clicked first.
const where = (page, button = null) =>
  page.evaluate((id) => {
    if (id) {
      document.getElementById(id).click();
    }
    const { state } = window.treeshellPage;
    const { index, query, at, playing } = state.player;
    const play = query >= 0 ? state.steps[index].plays[query] : state.steps[index];
    const note = document.querySelector("#note");
    return {
      line: document.querySelector('#steps [aria-current="step"]').textContent,
      at,
      steps: play.told?.length ?? 0,
      playing,
      note: note.hidden ? null : note.textContent,
      caption: document.querySelector("#caption").textContent,
      card: Number(document.querySelector("#card").value),
      memcount: Number(document.querySelector("#memcount").value),
      first: document.getElementById("step-back").disabled,
      last: document.getElementById("step-forward").disabled,
    };
  }, button);

// Steps back from where the page is to the lesson's start, then forward
// to its end; returns the lines met at each command's last step, going
// back and going forward, and calls `atEnd(line)` at each going forward.
async function walk(page, atEnd = async () => {}) {
  const lines = { back: [], forward: [] };
  for (let now = await where(page); ; now = await where(page, "step-back")) {
    if (now.at === Math.max(0, now.steps - 1)) {
      lines.back.push(now.line);
    }
    if (now.first) {
      break;
    }
  }
  for (let now = await where(page); ; now = await where(page, "step-forward")) {
    if (now.at === Math.max(0, now.steps - 1)) {
      lines.forward.push(now.line);
      await atEnd(now.line);
    }
    if (now.last) {
      break;
    }
  }
  return lines;
}

// Records each line the list of steps marks from now on, in order.
const recordMarked = (page) =>
  page.evaluate(() => {
    window.marked = [];
    new MutationObserver((records) => {
      for (const record of records) {
        if (record.target instanceof Element && record.target.getAttribute("aria-current") === "step") {
          window.marked.push(record.target.textContent);
        }
      }
    }).observe(document.querySelector("#steps"), { attributes: true, attributeFilter: ["aria-current"], subtree: true });
  });

// Opens the lesson's link at the fastest speed, with motion, shown from
// its start.
async function atTheStart(t, link = linkTo(LESSON)) {
  const page = await openPage(t, { url: link });
  await page.select("::-p-aria(speed)", "4");
  await choose(page, START);
  await page.waitForFunction(() => !document.body.dataset.playing);
  return page;
}

describe("treeshell.html: presenting a lesson", { concurrency: true }, () => {
  test("back to the start and forward to the end: each command once, in order, its note with it", async (t) => {
    const page = await openPage(t, { url: linkTo(LESSON), reducedMotion: true });
    const notes = new Map();
    const { back, forward } = await walk(page, async (line) => {
      notes.set(line, (await where(page)).note);
      if (line === "append Jana Ida") {
        const note = await page.$eval("::-p-aria(teacher's note)", (element) => [element.getAttribute("role"), element.textContent]);
        assert.deepEqual(note, ["note", NOTE], "found by its name, a note");
      }
    });
    assert.deepEqual(forward, [START, ...COMMANDS]);
    assert.deepEqual(back, [...forward].reverse());
    assert.deepEqual(
      [...notes],
      forward.map((line) => [line, line === "append Jana Ida" ? NOTE : null]),
      "the note shown with the command after it, and with no other",
    );
  });

  test("at each command's end the picture's names and card are native treeshell's up to that line", { skip: withoutNative }, async (t) => {
    const page = await openPage(t, { url: linkTo(LESSON), reducedMotion: true });
    // The lesson's lines up to command `line`, as native treeshell runs them.
    const upTo = (line) => Buffer.from(line === START ? "" : LINES.slice(0, LINES.indexOf(line) + 1).map((one) => `${one}\n`).join(""));
    const compared = [];
    await walk(page, async (line) => {
      const svg = nativePicture(upTo(line), "svg").toString("utf8");
      const names = [...svg.matchAll(/<g class="node">[^]*?<text[^>]*>([^<]*)<\/text>/g)].map(([, name]) => name).sort();
      const [card, memcount] = nativeTranscript(Buffer.concat([upTo(line), Buffer.from("card\nmemcount\n")]))
        .split("\n")
        .filter((printed) => printed !== "" && !printed.startsWith("> "))
        .slice(-2)
        .map(Number);
      assert.deepEqual({ names: (await pictureLabels(page)).sort(), ...(await counts(page)) }, { names, card, memcount }, line);
      compared.push(line);
    });
    assert.deepEqual(compared, [START, ...COMMANDS]);
  });

  test("card and memcount count as a command's steps go: a name when it is placed, and when it goes", async (t) => {
    const page = await openPage(t, { url: linkTo(LESSON), reducedMotion: true });
    await choose(page, START);
    const seen = [];
    for (let now = await where(page); !now.last; ) {
      now = await where(page, "step-forward");
      seen.push(now);
    }
    const of = (line) => seen.filter((step) => step.line === line);
    assert.deepEqual(
      of("append Jana Ida").map((step) => [step.caption, step.card]),
      [
        ["Jana < Mila: left", 3],
        ["Jana > Emil: right", 3],
        ["Jana becomes the right child of Emil", 4],
        ["Ida < Mila: left", 4],
        ["Ida > Emil: right", 4],
        ["Ida < Jana: left", 4],
        ["Ida becomes the left child of Jana", 5],
      ],
    );
    assert.deepEqual([...new Set([...of("isIn Jana"), ...of("ord Ida")].map((step) => step.card))], [5], "a query changes no count");
    const removal = of("removeTree Mila").map((step) => step.card);
    assert.deepEqual([removal[0], removal.at(-1)], [5, 4], "Mila counted until her node goes");
    assert.ok(removal.every((card, at) => at === 0 || card <= removal[at - 1]), removal.join(" "));
    // Two blocks a name, at every step.
    assert.deepEqual(seen.filter((step) => step.memcount !== 2 * step.card), []);
  });

  test("the transcript shows a command's output once its last step has played", async (t) => {
    const page = await openPage(t);
    // The last entry's line and whether its output is on screen (a style's
    // display: a tab behind others is not laid out for checkVisibility).
    const LAST_ENTRY = `() => {
      const entry = document.querySelector("#transcript").lastElementChild;
      return [entry.dataset.command, [...entry.children].some((child) => getComputedStyle(child).display !== "none")];
    }`;
    const lastEntry = () => page.evaluate(`(${LAST_ENTRY})()`);
    for (const [line, end] of [
      ["append Mila Emil Theo", (tab) => tab.waitForFunction(() => !document.body.dataset.playing, { timeout: 20000 })],
      ["isIn Theo", (tab) => press(tab, "to the end")],
    ]) {
      assert.deepEqual(await submitAndProbe(page, line, LAST_ENTRY), [line, false], `${line}: held while it plays`);
      await end(page);
      assert.deepEqual(await lastEntry(), [line, true], `${line}: shown at its end`);
    }
    // An error is shown at once.
    await enter(page, "nosuchcommand");
    assert.deepEqual(await lastEntry(), ["nosuchcommand", true]);
    // A command entered while the one before still plays: that one's
    // output shows, only the newest is held.
    await submitAndProbe(page, "append Zoe Anna", "() => null");
    await submitAndProbe(page, "append Ida", "() => null");
    const before = await page.evaluate(() => {
      const entry = [...document.querySelectorAll("#transcript .entry")].find((item) => item.dataset.command === "append Zoe Anna");
      return [...entry.children].some((child) => getComputedStyle(child).display !== "none");
    });
    assert.equal(before, true, "the output of the command before shows");
  });

  test("a command chosen in the list of steps plays from its first step", async (t) => {
    const page = await atTheStart(t);
    await tick(page);
    await choose(page, "append Jana Ida");
    const first = await where(page);
    assert.deepEqual([first.line, first.at, first.playing], ["append Jana Ida", 0, true]);
    assert.equal(await textOf(page, "caption"), "Jana < Mila: left");
    await page.waitForFunction(() => !document.body.dataset.playing, { timeout: 10000 });
    const end = await where(page);
    assert.deepEqual([end.line, end.at], ["append Jana Ida", end.steps - 1], "stopped at its end");
  });

  test("play goes from the lesson's start to its end; stop after each command stops after one", async (t) => {
    const page = await atTheStart(t);
    await recordMarked(page);
    await press(page, "play");
    assert.equal(await textOf(page, "pause"), "\u2016 pause", "the button says pause while it plays");
    await page.waitForFunction(() => !document.body.dataset.playing, { timeout: 20000 });
    assert.deepEqual(await page.evaluate(() => window.marked), COMMANDS, "each command in turn");
    const end = await where(page);
    assert.deepEqual([end.line, end.at], ["removeTree Mila", end.steps - 1]);
    assert.ok(await page.$('::-p-aria([name="play"][role="button"])'), "play again at the end");

    const stopping = await atTheStart(t);
    await tick(stopping);
    assert.match(await stopping.$eval("#link", (input) => input.value), /&stop=1/, "the setting kept in the link");
    await recordMarked(stopping);
    await press(stopping, "play");
    await stopping.waitForFunction(() => !document.body.dataset.playing, { timeout: 10000 });
    assert.deepEqual(await stopping.evaluate(() => window.marked), [COMMANDS[0]], "one command played");
    const stopped = await where(stopping);
    assert.deepEqual([stopped.line, stopped.at], [COMMANDS[0], stopped.steps - 1]);
  });

  test("after Back to this step and Forward, the list, the player, the picture and card are at the next step", async (t) => {
    const page = await openPage(t, { url: linkTo(LESSON), reducedMotion: true });
    await choose(page, "append Mila Emil Theo");
    await press(page, "Back to this step");
    assert.equal((await counts(page)).card, 3);
    await press(page, "Forward");
    const shown = await where(page);
    assert.deepEqual([shown.line, shown.at, shown.note], ["append Jana Ida", shown.steps - 1, NOTE]);
    assert.equal(await textOf(page, "caption"), "Ida becomes the left child of Jana");
    assert.deepEqual((await pictureLabels(page)).sort(), ["Emil", "Ida", "Jana", "Mila", "Theo"]);
    assert.equal((await counts(page)).card, 5);
    assert.equal(await page.evaluate(() => window.treeshellPage.state.current), 2, "the interpreter's tree is that step's");
  });
});
