// treeshell.html's "do it yourself": each kind of command done step by
// step with the mouse, the keyboard and a finger on a phone, fully right
// and with one wrong choice at each kind of step; every expected choice
// read from the steps the page's own session tells for the same command
// on the same tree (the player's steps), the marks, the rule shown and the
// count checked; the end's result and the library's own steps; German once.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { commandEnd, openPage, submitLine, useBrowser } from "./support.mjs";

useBrowser();

// The tree of every case, as appended: Mila at the root; Mila's
// predecessor Lena has a left child (Kurt), Karl one child, Anna none.
const TREE = ["Mila", "Emil", "Theo", "Anna", "Ida", "Karl", "Sara", "Zoe", "Hugo", "Lena", "Kurt"];

// One command of each kind, removeTree in each of its cases (two
// children: the predecessor's child moves up, and the predecessor a leaf),
// isIn and ord of a name in the tree and not.
const LINES = [
  "append Jana",
  "removeTree Anna",
  "removeTree Karl",
  "removeTree Mila",
  "removeTree Emil",
  "removePartTree Ida",
  "isIn Karl",
  "isIn Jana",
  "ord Lena",
  "ord Otto",
  "sortToBalance",
];

const SIDES = { "compare-left": "left", "compare-right": "right", found: "equal" };
const CASES = { "remove-leaf": "leaf", "remove-one-child": "one", "remove-two-children": "two" };

// What the session tells of `line` on TREE: its steps (kind, names,
// captions in English and German), what it printed and the names it
// removed.
async function sessionSteps(page, line) {
  await submitLine(page, "destroyTree");
  await submitLine(page, `append ${TREE.join(" ")}`);
  await commandEnd(page);
  const before = await page.evaluate(() => window.treeshellPage.state.steps.length);
  await submitLine(page, line);
  await commandEnd(page);
  return page.evaluate((count) => {
    const { state } = window.treeshellPage;
    const step = state.steps[state.current];
    const query = state.steps.length === count;
    const told = query ? step.plays.at(-1).told : step.told;
    const printed = query ? (step.plays.at(-1).searched?.output ?? "") : "";
    return { told, printed: printed.trim(), removed: state.steps[count - 1].tree.card - step.tree.card };
  }, before);
}

// The choices a learner makes for `told`, in order: each one's key (the
// data-choice of its target), how it is given (in the picture, with a
// button, as a number, in the sorted row), the caption that decides it
// (null: the search starts at the root) and, for a name on the way the
// player marks, its look once chosen ("compared", "path").
function choicesOf({ told, printed, removed }, language = "en") {
  const captionAt = language === "en" ? 0 : 1;
  const choices = [];
  let previous = null;
  for (const { kind, names, captions } of told) {
    const [first, second, third] = names;
    const add = (via, key, caption = captions[captionAt], way = null) => choices.push({ via, key, caption, way });
    if (kind in SIDES) {
      add("picture", `node:${first}`, previous, "compared");
      add("button", `side:${SIDES[kind]}`);
      previous = captions[captionAt];
    } else if (kind === "new-left-child" || kind === "new-right-child") {
      add("picture", `place:${kind === "new-left-child" ? "left" : "right"}:${second}`);
    } else if (kind === "not-found-no-left" || kind === "not-found-no-right") {
      add("picture", `place:${kind === "not-found-no-left" ? "left" : "right"}:${first}`);
    } else if (kind in CASES) {
      add("button", `case:${CASES[kind]}`);
      if (kind === "remove-one-child") {
        add("picture", `node:${second}`);
      }
    } else if (kind === "predecessor-left-once" || kind === "predecessor-right") {
      add("picture", `node:${second}`, undefined, "path");
    } else if (kind === "predecessor-found") {
      add("picture", `place:right:${first}`);
    } else if (kind === "predecessor-child-moves-up") {
      add("picture", `node:${second}`);
    } else if (kind === "predecessor-leaf-unlinked") {
      add("button", "none");
    } else if (kind.startsWith("remove-subtree")) {
      add("number", `number:${removed}`);
    } else if (/^(isin|ord)-/.test(kind)) {
      add("number", `number:${printed}`);
    } else if (kind === "rebuild-balanced") {
      add("row", `node:${first}`);
    } else if (kind === "rebuild-range") {
      add("row", `node:${third}`);
    }
  }
  return choices;
}

const run = "#do-it-run";
const focusedKey = (page) => page.evaluate(() => document.activeElement?.getAttribute("data-choice") ?? null);
const choiceKeys = (page, within) =>
  page.$$eval(`${within} [data-choice]`, (elements) => elements.map((element) => element.getAttribute("data-choice")));
const within = { picture: "#do-it-picture", button: "#do-it-choices", row: "#do-it-row", number: "#do-it-number" };

// Taps (`mode` "touch") or clicks the middle of the element of `selector`,
// scrolled into view.
async function touchOrClick(page, mode, selector) {
  const middle = await page.$eval(selector, (element) => {
    element.scrollIntoView({ block: "center", inline: "center" });
    const box = element.getBoundingClientRect();
    return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
  });
  await (mode === "touch" ? page.touchscreen.tap(middle.x, middle.y) : page.mouse.click(middle.x, middle.y));
}

// Gives `key` as `mode` does ("mouse", "keyboard" or "touch"), for a
// choice made `via` the picture, a button, the row or a number.
async function give(page, mode, via, key) {
  if (via === "number") {
    const value = key.slice("number:".length);
    if (mode === "keyboard") {
      await page.keyboard.press("End");
      for (let typed = await page.$eval("#do-it-value", (input) => input.value.length); typed > 0; --typed) {
        await page.keyboard.press("Backspace");
      }
      await page.keyboard.type(value);
      await page.keyboard.press("Enter");
      return;
    }
    await page.$eval("#do-it-value", (input) => (input.value = ""));
    await touchOrClick(page, mode, "#do-it-value");
    await page.keyboard.type(value);
    await touchOrClick(page, mode, "#do-it-number button");
    return;
  }
  if (mode !== "keyboard") {
    await touchOrClick(page, mode, `${run} [data-choice="${key}"]`);
    return;
  }
  await reach(page, via, key);
  await page.keyboard.press(key.length % 2 === 0 ? "Enter" : " ");
}

// Takes the focus to `key` with the keys a learner presses: in the
// picture up to the root and down the links to the name (and on to its
// empty place) with the arrows, Tab from the picture to the button below
// it; among buttons Tab and Shift+Tab; in the row the left and right
// arrows. `shape` is TREE's: each name's parent and side.
async function reach(page, via, key) {
  if (via === "button" && key === "none") {
    await page.keyboard.press("Tab");
  } else if (via === "picture") {
    for (let up = 0; up < TREE.length && (await focusedKey(page)) !== `node:${TREE[0]}`; ++up) {
      await page.keyboard.press("ArrowUp");
    }
    const [kind, side, name] = key.split(":");
    const path = [];
    for (let at = kind === "node" ? side : name; SHAPE.has(at); at = SHAPE.get(at).parent) {
      path.unshift(SHAPE.get(at).side);
    }
    for (const down of kind === "node" ? path : [...path, side]) {
      await page.keyboard.press(down === "left" ? "ArrowLeft" : "ArrowRight");
    }
  } else {
    const keys = await choiceKeys(page, within[via]);
    const step = keys.indexOf(key) - keys.indexOf(await focusedKey(page));
    const back = step < 0 && via !== "row";
    if (back) {
      await page.keyboard.down("Shift");
    }
    for (let at = 0; at < Math.abs(step); ++at) {
      await page.keyboard.press(via === "row" ? (step > 0 ? "ArrowRight" : "ArrowLeft") : "Tab");
    }
    if (back) {
      await page.keyboard.up("Shift");
    }
  }
  assert.equal(await focusedKey(page), key, `the focus reaches ${key}`);
}

// TREE's shape: each name but the root's parent and its side.
const SHAPE = new Map();
{
  const insert = (name) => {
    let parent = null;
    for (let at = TREE[0]; at !== undefined; ) {
      parent = at;
      const side = name.toLowerCase() < at.toLowerCase() ? "left" : "right";
      at = [...SHAPE].find(([, place]) => place.parent === parent && place.side === side)?.[0];
      if (at === undefined) {
        SHAPE.set(name, { parent, side });
      }
    }
  };
  TREE.slice(1).forEach(insert);
}

// A choice other than `key` that the same task takes.
async function wrongOf(page, via, key) {
  if (via === "number") {
    return `number:${Number(key.slice("number:".length)) + 1}`;
  }
  const others = (await choiceKeys(page, via === "button" && key === "none" ? within.picture : within[via])).filter(
    (other) => other !== key && (via !== "picture" || key.startsWith("place:") || other.startsWith("node:")),
  );
  return others[0];
}

const doneText = (page) => page.$eval("#do-it-end", (end) => end.textContent);

// The accessible names of the names on the way taken, by their look.
const WAY_NAMES = {
  en: { compared: (name) => `${name}, compared`, path: (name) => `${name}, on the way to the predecessor` },
  de: { compared: (name) => `${name}, verglichen`, path: (name) => `${name}, auf dem Weg zum Vorgänger` },
};

// The picture's names marked as the way taken: [key, look, accessible
// name] of each, in the picture's order; a mark shown by the player's
// classes "compared" and "path".
const wayMarked = (page) =>
  page.$$eval("#do-it-picture [data-choice]", (elements) =>
    elements
      .filter((element) => element.classList.contains("compared") || element.classList.contains("path"))
      .map((element) => [element.getAttribute("data-choice"), element.classList.contains("path") ? "path" : "compared", element.getAttribute("aria-label")]),
  );

// What wayMarked gives once the choices `done` (choicesOf) are made: the
// names on the way among them, in the picture's order (`order`, its keys).
function wayOf(done, order, language) {
  const marked = new Map(done.filter(({ way }) => way).map(({ key, way }) => [key, way]));
  return order.filter((key) => marked.has(key)).map((key) => [key, marked.get(key), WAY_NAMES[language][marked.get(key)](key.slice("node:".length))]);
}

// Does `line` in `page` as `mode` does, wrong once at the first step of
// each way of answering when `wrong`; checks each step against
// `expected` (choicesOf) and the end against the session's steps.
async function doLine(page, mode, line, session, { wrong = false, language = "en" } = {}) {
  const expected = choicesOf(session, language);
  assert.ok(expected.length > 0, line);
  await page.evaluate(
    (command, names) => {
      window.doItResults = [];
      window.treeshellPage.openDoIt({ command, names, onDone: (result) => window.doItResults.push(result) });
    },
    line,
    TREE,
  );
  const wrongWays = new Set();
  let missed = 0;
  for (const [at, { via, key, caption }] of expected.entries()) {
    const position = await page.$eval("#do-it-position", (element) => element.textContent);
    assert.match(position, new RegExp(`\\b${at + 1}\\b.*\\b${expected.length}\\b`), `${line}: step ${at + 1}`);
    const way = `${via} ${key.split(":")[0]}`;
    if (wrong && !wrongWays.has(way)) {
      wrongWays.add(way);
      missed += 1;
      const other = await wrongOf(page, via, key);
      await give(page, mode, via, other);
      const marks = await page.evaluate(
        (chosen, right) => {
          const of = (choice) => document.querySelector(`#do-it-run [data-choice="${choice}"]`);
          const feedback = document.querySelector("#do-it-feedback");
          return {
            feedback: feedback.textContent,
            looks: feedback.className,
            wrong: of(chosen) && [of(chosen).classList.contains("wrong-answer"), of(chosen).getAttribute("aria-label")],
            right: of(right) && [of(right).classList.contains("right-answer"), of(right).getAttribute("aria-label")],
            at: window.treeshellPage.state.doIt.at,
          };
        },
        other,
        key,
      );
      assert.equal(marks.at, at, `${line}: a wrong choice does not go on`);
      assert.equal(marks.looks, "wrong", line);
      assert.match(marks.feedback, /^\u2717 /, `${line}: the sign, not colour alone`);
      if (caption !== null) {
        assert.ok(marks.feedback.includes(caption), `${line}: the rule "${caption}" in "${marks.feedback}"`);
      }
      if (via !== "number") {
        assert.ok(marks.wrong[0] && /wrong|falsch/.test(marks.wrong[1]), `${line}: ${other} marked wrong: ${marks.wrong}`);
        assert.ok(marks.right[0] && /right one|richtige/.test(marks.right[1]), `${line}: ${key} shown right: ${marks.right}`);
      }
    }
    await give(page, mode, via, key);
    const after = await page.evaluate(() => ({ at: window.treeshellPage.state.doIt.at, feedback: document.querySelector("#do-it-feedback").textContent }));
    assert.equal(after.at, at + 1, `${line}: ${key} goes on`);
    if (after.at < expected.length && line !== "sortToBalance") {
      const order = await choiceKeys(page, within.picture);
      assert.deepEqual(await wayMarked(page), wayOf(expected.slice(0, at + 1), order, language), `${line}: the way after step ${at + 1}`);
    }
  }
  const end = await doneText(page);
  const captions = await page.$$eval("#do-it-end li", (items) => items.map((item) => item.textContent));
  assert.deepEqual(captions, session.told.map((step) => step.captions[language === "en" ? 0 : 1]), `${line}: the library's own steps`);
  const rightFirstTime = expected.length - missed;
  assert.ok(end.includes(`${rightFirstTime} `) && end.includes(` ${expected.length} `), `${line}: ${end}`);
  assert.deepEqual(await page.evaluate(() => window.doItResults), [{ steps: expected.length, rightFirstTime, hints: 0 }], line);
  return end;
}

describe("do it yourself", () => {
  let sessions = null;
  // The session's steps of every line, from one tab.
  const stepsOf = async (t) => {
    if (!sessions) {
      const page = await openPage(t);
      sessions = {};
      for (const line of LINES) {
        sessions[line] = await sessionSteps(page, line);
      }
    }
    return sessions;
  };

  // Each way of choosing, and whether its runs are right throughout
  // (false) or wrong once at each kind of step (true).
  const desktop = { width: 1366, height: 768 };
  for (const [mode, viewport, runs] of [
    ["mouse", desktop, [false]],
    ["keyboard", desktop, [false, true]],
    ["touch", { width: 390, height: 844, isMobile: true, hasTouch: true }, [true]],
  ]) {
    test(`every command done by ${mode}${runs.includes(true) ? ", wrong once at each kind of step" : ""}`, async (t) => {
      const session = await stepsOf(t);
      const page = await openPage(t, { viewport });
      for (const line of LINES) {
        for (const wrong of runs) {
          await doLine(page, mode, line, session[line], { wrong });
        }
      }
    });
  }

  test("the arrows and the live region: a name told with its children", async (t) => {
    const page = await openPage(t);
    await page.evaluate((names) => window.treeshellPage.openDoIt({ command: "append Jana", names }), TREE);
    const told = () => page.$eval("#do-it-told", (element) => element.textContent);
    assert.equal(await focusedKey(page), "node:Mila");
    for (const [key, focused, text] of [
      ["ArrowLeft", "node:Emil", "Emil, left child Anna, right child Ida"],
      ["ArrowLeft", "node:Anna", "Anna, left child empty, right child empty"],
      ["ArrowLeft", "place:left:Anna", "empty place left of Anna"],
      ["ArrowRight", "place:right:Anna", "empty place right of Anna"],
      ["ArrowRight", "place:left:Hugo", "empty place left of Hugo"],
      ["ArrowUp", "node:Hugo", "Hugo, left child empty, right child empty"],
      ["ArrowUp", "node:Ida", "Ida, left child Hugo, right child Karl"],
      ["ArrowUp", "node:Emil", "Emil, left child Anna, right child Ida"],
      ["ArrowUp", "node:Mila", "Mila, left child Emil, right child Theo"],
      ["ArrowUp", "node:Mila", "Mila, left child Emil, right child Theo"],
    ]) {
      await page.keyboard.press(key);
      assert.deepEqual([await focusedKey(page), await told()], [focused, text], key);
    }
    // One target of the picture in the Tab order: the one reached.
    assert.deepEqual(await page.$$eval("#do-it-picture [data-choice][tabindex='0']", (all) => all.map((one) => one.getAttribute("data-choice"))), [
      "node:Mila",
    ]);
  });

  test("a hint tells the rule and counts", async (t) => {
    const session = (await stepsOf(t))["append Jana"];
    const page = await openPage(t);
    await page.evaluate((names) => window.treeshellPage.openDoIt({ command: "append Jana", names }), TREE);
    await page.click("::-p-aria(hint)");
    assert.equal(await page.$eval("#do-it-feedback", (element) => element.textContent), "Hint: Why: every search starts at the root.");
    const expected = choicesOf(session);
    for (const { via, key } of expected) {
      await give(page, "mouse", via, key);
    }
    assert.match(await doneText(page), new RegExp(`Done: ${expected.length - 1} of ${expected.length} steps right first time, 1 hints used\\.`));
  });

  // The score after each of a learner's actions on append Jana: the steps
  // done of all, those right first time among the steps done, the hints;
  // a wrong first choice leaves nothing done, which is said so.
  const SCORES = {
    en: { tag: "en-US", none: (all, hints) => `Steps done: 0 of ${all}; hints: ${hints}`, done: (at, all, right, hints) => `Steps done: ${at} of ${all}, ${right} of them right first time; hints: ${hints}` },
    de: { tag: "de-DE", none: (all, hints) => `Erledigte Schritte: 0 von ${all}; Tipps: ${hints}`, done: (at, all, right, hints) => `Erledigte Schritte: ${at} von ${all}, davon ${right} auf Anhieb richtig; Tipps: ${hints}` },
  };
  for (const [language, words] of Object.entries(SCORES)) {
    test(`${language}: the score counts the steps done and those right first time among them`, async (t) => {
      const expected = choicesOf((await stepsOf(t))["append Jana"], language);
      const all = expected.length;
      const page = await openPage(t, { language: words.tag });
      await page.evaluate((names) => window.treeshellPage.openDoIt({ command: "append Jana", names }), TREE);
      // Each action ("wrong": a wrong choice at the step at hand, "right":
      // its right one, "hint") and the score after it.
      const actions = [
        [null, words.none(all, 0)],
        ["wrong", words.none(all, 0)],
        ["right", words.done(1, all, 0, 0)],
        ["right", words.done(2, all, 1, 0)],
        ["hint", words.done(2, all, 1, 1)],
        ["right", words.done(3, all, 1, 1)],
      ];
      for (const [action, score] of actions) {
        const at = await page.evaluate(() => window.treeshellPage.state.doIt.at);
        const { via, key } = expected[at];
        if (action === "hint") {
          await page.click("#do-it-hint");
        } else if (action !== null) {
          await give(page, "mouse", via, action === "right" ? key : await wrongOf(page, via, key));
        }
        const shown = await page.$eval("#do-it-score", (output) => output.value);
        assert.equal(shown, score, `after ${action}`);
        assert.doesNotMatch(shown, /\b0 (of|von) 0\b/);
      }
    });
  }

  test("in German: the rule in the core's German caption", async (t) => {
    const session = (await stepsOf(t))["removeTree Mila"];
    const page = await openPage(t, { language: "de-DE" });
    const end = await doLine(page, "mouse", "removeTree Mila", session, { wrong: true, language: "de" });
    assert.match(end, /auf Anhieb richtig/);
  });

  test("a task from the form: a seeded random tree, the same seed the same task", async (t) => {
    const page = await openPage(t);
    const tasks = [];
    for (const command of ["removeTree", "removeTree"]) {
      await page.select("::-p-aria(command to do)", command);
      await page.$eval("#do-it-seed", (input) => (input.value = "4711"));
      await page.click('::-p-aria([name="do it yourself"][role="button"])');
      tasks.push(await page.evaluate(() => ({ line: window.treeshellPage.state.doIt.line, names: window.treeshellPage.state.doIt.names })));
    }
    // The same tree; removeTree's cases in turn: another name.
    assert.deepEqual(tasks[0].names, tasks[1].names);
    assert.notEqual(tasks[0].line, tasks[1].line);
  });

  // What a task shows and names: the run's visible text, every accessible
  // name in it, the trees' descriptions, the marks' classes, the place and
  // the counts. The live region, which tells the target reached, is left
  // out: it says a passing thing once.
  const shownTask = (page) =>
    page.evaluate(() => {
      const run = document.querySelector("#do-it-run");
      const { at, missed, hints } = window.treeshellPage.state.doIt;
      return {
        text: run.innerText.replace(document.querySelector("#do-it-told").innerText, "").replace(/\n+/g, "\n"),
        names: [...run.querySelectorAll("[aria-label]")].filter((one) => one.id !== "do-it-told").map((one) => one.getAttribute("aria-label")),
        descriptions: [...run.querySelectorAll("[id$='-text']")].map((one) => one.textContent),
        marks: [...run.querySelectorAll(".compared, .path, .wrong-answer, .right-answer")].map((one) => `${one.getAttribute("data-choice")} ${one.getAttribute("class")}`),
        task: { at, missed: [...missed], hints },
      };
    });

  // Switched to German while a task is under way, the page shows the task
  // as a page opened in German does after the same choices: at a search's
  // step with a wrong choice marked, at removeTree's case and on the way
  // to the predecessor, after a hint at a number, in a rebuild's row, at
  // the end. `upTo(choices)` is how many choices are made right first.
  const switchCases = [
    { line: "append Jana", at: "a search's third step", upTo: () => 2, then: "wrong" },
    { line: "removeTree Mila", at: "the case", upTo: (choices) => choices.findIndex(({ key }) => key.startsWith("case:")), then: "wrong" },
    { line: "removeTree Mila", at: "the way to the predecessor", upTo: (choices) => choices.findLastIndex(({ way }) => way === "path"), then: "wrong" },
    { line: "ord Lena", at: "the number", upTo: (choices) => choices.length - 1, then: "hint" },
    { line: "sortToBalance", at: "the row's second root", upTo: () => 1, then: "wrong" },
    { line: "isIn Jana", at: "the end", upTo: (choices) => choices.length, then: null },
  ];
  for (const { line, at, upTo, then } of switchCases) {
    test(`${line}: switched to German at ${at}${then ? ` after a ${then}` : ""}, the task shows in German at once`, async (t) => {
      const session = (await stepsOf(t))[line];
      const pages = { en: await openPage(t, { reducedMotion: true }), de: await openPage(t, { reducedMotion: true, language: "de-DE" }) };
      for (const [language, page] of Object.entries(pages)) {
        await page.bringToFront();
        const expected = choicesOf(session, language);
        await page.evaluate((command, names) => window.treeshellPage.openDoIt({ command, names }), line, TREE);
        const count = upTo(expected);
        assert.ok(count > 0 && count <= expected.length, `${line}: ${count} steps`);
        for (const { via, key } of expected.slice(0, count)) {
          await give(page, "mouse", via, key);
        }
        if (then === "hint") {
          await page.click("#do-it-hint");
        } else if (then === "wrong") {
          const { via, key } = expected[count];
          await give(page, "mouse", via, await wrongOf(page, via, key));
        }
      }
      await pages.en.bringToFront();
      const english = await shownTask(pages.en);
      await pages.en.focus("#language");
      await pages.en.select("#language", "de");
      const switched = await shownTask(pages.en);
      assert.deepEqual(switched, await shownTask(pages.de), `${line}: as in German from the start`);
      assert.notDeepEqual(switched.text, english.text, `${line}: the words change`);
      assert.equal(await pages.en.evaluate(() => document.activeElement?.id), "language", "the focus stays on the switch");
      await pages.en.select("#language", "en");
      assert.deepEqual(await shownTask(pages.en), english, `${line}: back in English as before`);
    });
  }

  // The form's command to do is the command of the task under way, one
  // from a lesson or from the page's openDoIt as well; after the task the
  // form starts a task of that command.
  const openers = [
    { from: "a lesson's task", command: "removeTree", open: (page) => page.locator("::-p-aria(Lesson 4: Removing a name: removeTree)").click().then(() => page.locator("::-p-aria(Do it yourself: removeTree Ida)").click()) },
    { from: "openDoIt", command: "ord", open: (page) => page.evaluate((names) => window.treeshellPage.openDoIt({ command: "ord Lena", names }), TREE) },
  ];
  for (const { from, command, open } of openers) {
    test(`a task from ${from}: the form shows its command ${command}, and starts the next one of it`, async (t) => {
      const page = await openPage(t, { reducedMotion: true });
      const chosen = () => page.$eval("#do-it-command", (select) => select.value);
      assert.notEqual(await chosen(), command, "the form's own choice before");
      await open(page);
      await page.waitForSelector("#do-it-run:not([hidden])");
      assert.equal(await page.evaluate(() => window.treeshellPage.state.doIt.line.split(" ")[0]), command);
      assert.equal(await chosen(), command);
      await page.click('::-p-aria([name="stop"][role="button"])');
      await page.click('::-p-aria([name="do it yourself"][role="button"])');
      assert.equal(await page.evaluate(() => window.treeshellPage.state.doIt.line.split(" ")[0]), command, "the form's next task");
    });
  }

  // Stopped by keyboard, a task gives the focus back to the control that
  // opened it: a lesson's task button, or the form's button.
  const stopCases = [
    { from: "a lesson's task", open: "::-p-aria(Lesson 4: Removing a name: removeTree)", opener: "::-p-aria(Do it yourself: removeTree Ida)", back: "Do it yourself: removeTree Ida" },
    { from: "the form", open: null, opener: '::-p-aria([name="do it yourself"][role="button"])', back: "do it yourself" },
  ];
  for (const { from, open, opener, back } of stopCases) {
    test(`stopped, a task from ${from} gives the focus back to ${back}`, async (t) => {
      const page = await openPage(t, { reducedMotion: true });
      if (open) {
        await page.locator(open).click();
      }
      await (await page.waitForSelector(opener)).focus();
      await page.keyboard.press("Enter");
      await page.waitForSelector("#do-it-run:not([hidden])");
      await (await page.waitForSelector('::-p-aria([name="stop"][role="button"])')).focus();
      await page.keyboard.press("Enter");
      await page.waitForSelector("#do-it-run", { hidden: true });
      assert.equal(await page.evaluate(() => document.activeElement?.textContent), back);
    });
  }
});
