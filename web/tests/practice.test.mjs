// treeshell.html's practice: each kind of question answered right and
// wrong, its right answer checked against the interpreter of the page's
// own session (the command run there on the same tree); the same link
// gives the same questions; practice on the learner's own tree leaves the
// session alone; the questions in German, and a screenshot of one.
import assert from "node:assert/strict";
import { dirname, join } from "node:path";
import { describe, test } from "node:test";

import { commandEnd, counts, enter, openPage, pageUrl, stepTexts, textOf, useBrowser } from "./support.mjs";

useBrowser();

const practiceUrl = (seed, kinds, size = 9) => `${pageUrl}#practice=${seed}&kinds=${kinds}&size=${size}`;

// The question shown: its line, its tree's names in pre-order and layout,
// and the trees to choose from, as the page keeps them.
const shownQuestion = (page) =>
  page.evaluate(() => {
    const { question } = window.treeshellPage.state.practice;
    return { line: question.line, preorder: question.before.preorder, layout: question.before.layout, trees: question.trees ?? null };
  });

// What the page's own session says the answer to `question` is: its tree
// built by the command line, the question's line run there.
async function sessionAnswer(page, question) {
  await enter(page, "destroyTree");
  await enter(page, `append ${question.preorder.join(" ")}`);
  await commandEnd(page);
  const before = await counts(page);
  const transcriptBefore = (await textOf(page, "transcript")).length;
  await enter(page, question.line);
  const printed = (await textOf(page, "transcript")).slice(transcriptBefore).trim();
  const layout = await page.evaluate(() => window.treeshellPage.layout());
  await commandEnd(page);
  const after = await counts(page);
  const [command, name] = question.line.split(" ");
  const oracles = {
    append() {
      const keys = new Set(question.layout.boxes.map((box) => box.key));
      const added = layout.boxes.find((box) => !keys.has(box.key));
      const [parent] = layout.links.find(([, child]) => child === added.index);
      return `empty place ${added.index < parent ? "left" : "right"} of ${layout.boxes[parent].label}`;
    },
    // The in-order predecessor is the box just before in in-order; it has
    // to be in the tree after, and the removed name not.
    removeTree() {
      const removed = question.layout.boxes.find((box) => box.label === name);
      const predecessor = question.layout.boxes[removed.index - 1].label;
      const labels = layout.boxes.map((box) => box.label);
      assert.ok(labels.includes(predecessor) && !labels.includes(name));
      return predecessor;
    },
    ord: () => printed,
    isIn: () => printed,
    removePartTree: () => String(before.card - after.card),
    // The tree to choose is the one equal to the session's tree after.
    sortToRight: rebuilt,
    sortToLeft: rebuilt,
    sortToBalance: rebuilt,
  };
  function rebuilt() {
    const shape = (tree) => JSON.stringify([tree.boxes.map((box) => box.label), tree.links]);
    const matching = question.trees.map((tree, at) => [shape(tree), at + 1]).filter(([text]) => text === shape(layout));
    assert.equal(matching.length, 1, "one tree to choose is the session's");
    return `tree ${matching[0][1]}`;
  }
  return oracles[command]();
}

// A choice other than `right` of the question shown.
async function wrongChoice(page, kind, right) {
  if (kind === "number") {
    return String(Number(right) + 1);
  }
  const names = await page.$$eval("#practice-run [data-choice][aria-label]", (elements) =>
    elements.map((element) => element.getAttribute("aria-label")),
  );
  return names.find((name) => name !== right);
}

// Gives `answer`: the target of that name chosen, or the number typed.
async function give(page, kind, answer) {
  if (kind === "number") {
    await page.locator("::-p-aria(answer)").fill(answer);
    await page.keyboard.press("Enter");
  } else {
    await page.locator(`::-p-aria([name="${answer}"][role="button"])`).click();
  }
}

const score = (page) => textOf(page, "score");

describe("treeshell.html: practice", { concurrency: true }, () => {
  const kinds = [
    { kind: "place", answer: "target", asks: /^Where does \w+ go\?/ },
    { kind: "predecessor", answer: "target", asks: /^removeTree (\w+): \1 has two children\./ },
    { kind: "ord", answer: "number", asks: /^What does ord \w+ answer\?/ },
    { kind: "isIn", answer: "number", asks: /^What does isIn \w+ answer/ },
    { kind: "count", answer: "number", asks: /^How many names does removePartTree \w+ remove\?/ },
    { kind: "rebuild", answer: "target", asks: /^Which tree does sortTo(Right|Left|Balance) make of this one\?/ },
  ];
  for (const { kind, answer, asks } of kinds) {
    test(`${kind}: answered right, then wrong, checked against the session's interpreter`, async (t) => {
      const page = await openPage(t, { url: practiceUrl(11, kind) });
      const given = answer === "number" ? "number" : "target";
      for (const [round, right] of [[1, true], [2, false]]) {
        assert.match(await textOf(page, "question"), asks);
        const question = await shownQuestion(page);
        const expected = await sessionAnswer(page, question);
        await give(page, given, right ? expected : await wrongChoice(page, given, expected));
        const feedback = await textOf(page, "feedback");
        if (right) {
          assert.match(feedback, /^Right\./);
          assert.equal(await score(page), "1 right of 1 asked, streak 1");
        } else {
          assert.ok(feedback.startsWith(`Not quite. The right answer: ${expected}.`), feedback);
          assert.equal(await score(page), `1 right of 2 asked, streak 0`);
          if (given === "target") {
            const marked = await page.$eval("#practice-run .right-answer", (element) => element.getAttribute("aria-label"));
            assert.equal(marked, expected, "the right target is marked");
          }
        }
        if (round === 1) {
          await page.locator("::-p-aria(next question)").click();
        }
      }
    });
  }

  // Ten questions answered from the keyboard alone: the first target or
  // the answer field has the focus, Enter chooses, Enter goes on.
  async function walk(url) {
    const page = await openPage(walk.t, { url });
    const questions = [];
    for (let at = 0; at < 10; ++at) {
      const question = await shownQuestion(page);
      questions.push([await textOf(page, "question"), question.preorder]);
      if (await page.$eval("#practice-value", (input) => document.activeElement === input)) {
        await page.keyboard.type("1");
      }
      await page.keyboard.press("Enter");
      if (at < 9) {
        assert.equal(await page.evaluate(() => document.activeElement.textContent), "next question");
        await page.keyboard.press("Enter");
      }
    }
    assert.match(await textOf(page, "feedback"), /Done: \d+ of 10 right\./);
    assert.match(await score(page), /^\d+ right of 10 asked, streak \d+$/);
    return questions;
  }

  test("the same link gives the same ten questions, from the keyboard", async (t) => {
    walk.t = t;
    const url = practiceUrl(42, "place,predecessor,ord,isIn,count,rebuild", 12);
    const first = await walk(url);
    assert.deepEqual(await walk(url), first);
    assert.equal(first[0][1].length, 12, "trees of the size asked for");
    assert.notDeepEqual(await walk(practiceUrl(43, "place,predecessor,ord,isIn,count,rebuild", 12)), first);
    assert.ok(new Set(first.map(([text]) => text.split(" ")[0])).size > 1, "questions of more than one kind");
  });

  test("a practice started from the form has its link; the link gives its questions", async (t) => {
    const page = await openPage(t);
    await page.locator("::-p-aria(size)").fill("7");
    await page.locator("::-p-aria(practice)").click();
    const link = await page.$eval("::-p-aria(practice link)", (input) => input.value);
    assert.match(link, /#practice=\d+&kinds=place,predecessor,ord,isIn,count,rebuild&size=7$/);
    const question = await textOf(page, "question");
    const tree = (await shownQuestion(page)).preorder;
    assert.equal(tree.length, 7);
    const again = await openPage(t, { url: link });
    assert.equal(await textOf(again, "question"), question);
    assert.deepEqual((await shownQuestion(again)).preorder, tree);
  });

  test("practice on the learner's own tree leaves the session as it was", async (t) => {
    const page = await openPage(t);
    await enter(page, "append Mila Emil Theo Anna Jana Paul Zoe");
    await commandEnd(page);
    const before = { counts: await counts(page), steps: await stepTexts(page), drawing: await textOf(page, "drawing") };
    await page.select("::-p-aria(trees)", "own");
    for (const box of await page.$$("#practice-kinds input")) {
      if ((await box.evaluate((input) => input.value)) !== "predecessor") {
        await box.click();
      }
    }
    await page.locator("::-p-aria(practice)").click();
    const question = await shownQuestion(page);
    assert.deepEqual(question.preorder, ["Mila", "Emil", "Anna", "Jana", "Theo", "Paul", "Zoe"]);
    assert.match(await textOf(page, "question"), /^removeTree (Mila|Emil|Theo): /);
    assert.equal(await page.$eval("#practice-share", (share) => share.hidden), true, "no link for the learner's own tree");
    await page.locator("::-p-aria(Anna)").click();
    await commandEnd(page);
    assert.deepEqual(
      { counts: await counts(page), steps: await stepTexts(page), drawing: await textOf(page, "drawing") },
      before,
    );
  });

  test("in German: the practice's words, and a screenshot of a question", async (t) => {
    const page = await openPage(t, { url: practiceUrl(5, "place", 9), language: "de-DE" });
    await page.setViewport({ width: 1366, height: 768 });
    assert.equal(await textOf(page, "\u00dcben starten"), "\u00dcben starten");
    assert.match(await textOf(page, "Frage"), /^Wohin kommt \w+\? W\u00e4hle den freien Platz, an dem append \w+ den Namen als neues Blatt einh\u00e4ngt\.$/);
    const places = await page.$$eval("#practice-picture [data-choice]", (marks) => marks.map((mark) => mark.getAttribute("aria-label")));
    assert.equal(places.length, 10, "nine names have ten empty places");
    assert.ok(places.every((name) => /^freier Platz (links|rechts) unter \w+$/.test(name)), places.join("; "));
    assert.equal(await textOf(page, "Punktestand"), "0 von 0 richtig, richtig in Folge: 0");
    await page.$eval("::-p-aria(\u00dcben)", (heading) => heading.scrollIntoView());
    const shot = await page.screenshot({ path: join(dirname(process.env.TREESHELL_HTML), "practice-de.png") });
    assert.deepEqual([shot.readUInt32BE(16), shot.readUInt32BE(20)], [1366, 768]);
    await page.locator(`::-p-aria([name="${places[0]}"][role="button"])`).click();
    assert.match(await textOf(page, "R\u00fcckmeldung"), /^(Richtig\.|Leider nicht\. Richtig ist: freier Platz (links|rechts) unter \w+\.)$/);
    assert.match(await textOf(page, "Punktestand"), /^[01] von 1 richtig, richtig in Folge: [01]$/);
  });
});
