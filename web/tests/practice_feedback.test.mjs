// treeshell.html's practice feedback: a wrong answer tells why, with the
// names the command compares in the order it compares them, and shows the
// command's steps on its tree under a button; a practice varies its
// questions and asks the trivial case of removePartTree at most once.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { openPage, pageUrl, textOf, useBrowser } from "./support.mjs";

useBrowser();

const practiceUrl = (seed, kinds, size = 9) => `${pageUrl}#practice=${seed}&kinds=${kinds}&size=${size}`;

// The question shown: its line, right answer, answer kind and its tree's
// in-order layout.
const shownQuestion = (page) =>
  page.evaluate(() => {
    const { question } = window.treeshellPage.state.practice;
    return { line: question.line, right: question.right, answer: question.answer, layout: question.before.layout };
  });

// The tree of an in-order layout: its root and each box's children.
function treeOf(layout) {
  const children = layout.boxes.map(() => ({ left: null, right: null }));
  const isChild = new Set();
  for (const [parent, child] of layout.links) {
    children[parent][child < parent ? "left" : "right"] = child;
    isChild.add(child);
  }
  const root = layout.boxes.findIndex((box) => !isChild.has(box.index));
  return { root, children };
}

// The labels a search for `name` compares, root first, as the tree's
// order has them (ASCII letters folded, bytes compared), and where it ends.
function searchPath(layout, name) {
  const { root, children } = treeOf(layout);
  const key = name.replace(/[A-Z]/g, (letter) => letter.toLowerCase());
  const path = [];
  let at = root;
  while (at !== null && at >= 0) {
    const box = layout.boxes[at];
    path.push(box.label);
    if (key === box.key) {
      return { path, found: at };
    }
    at = children[at][Buffer.compare(Buffer.from(key), Buffer.from(box.key)) < 0 ? "left" : "right"];
  }
  return { path, found: null };
}

// The names removeTree NAME compares: the search, then for two children
// the left child and on to the right as far as it goes.
function removePath(layout, name) {
  const { children } = treeOf(layout);
  const { path, found } = searchPath(layout, name);
  for (let at = children[found].left; at !== null; at = children[at].right) {
    path.push(layout.boxes[at].label);
  }
  return path;
}

// Whether `text` names each of `labels`, as whole words, in their order.
function namesInOrder(text, labels) {
  let from = 0;
  for (const label of labels) {
    const found = new RegExp(`(?<![\\p{L}])${label}(?![\\p{L}])`, "u").exec(text.slice(from));
    if (!found) {
      return false;
    }
    from += found.index + label.length;
  }
  return true;
}

describe("treeshell.html: practice feedback", { concurrency: true }, () => {
  const kinds = [
    // [kind, the names its command compares]
    ["place", (layout, name) => searchPath(layout, name).path],
    ["predecessor", removePath],
    ["count", (layout, name) => searchPath(layout, name).path],
    ["ord", (layout, name) => searchPath(layout, name).path],
    ["isIn", (layout, name) => searchPath(layout, name).path],
  ];
  for (const [kind, pathOf] of kinds) {
    test(`${kind}: a wrong answer tells the path, and its steps are shown on asking`, async (t) => {
      const page = await openPage(t, { url: practiceUrl(7, kind) });
      const question = await shownQuestion(page);
      if (question.answer === "number") {
        await page.locator("::-p-aria(answer)").fill(String(Number(question.right) + 1));
        await page.keyboard.press("Enter");
      } else {
        await page.$$eval("#practice-run [data-choice]", (targets, right) => targets.find((target) => target.dataset.choice !== right).dispatchEvent(new MouseEvent("click")), question.right);
      }
      const feedback = await textOf(page, "feedback");
      const name = question.line.split(" ")[1];
      const path = pathOf(question.layout, name);
      const why = feedback.slice(feedback.indexOf("Why: "));
      assert.ok(feedback.startsWith("Not quite.") && why.startsWith("Why: "), feedback);
      assert.ok(namesInOrder(why, path), `${why} names ${path.join(", ")} in order`);
      assert.equal(why.split(", then ").length >= path.length, true, why);

      const show = page.locator('::-p-aria([name="Show the steps"][role="button"])');
      const list = () =>
        page.$eval("#practice-steps", (element) => ({
          hidden: element.hidden,
          items: [...element.querySelectorAll("li")].map((item) => item.textContent),
        }));
      assert.equal((await list()).hidden, true, "the steps wait to be asked for");
      await show.click();
      const shown = await list();
      assert.equal(shown.hidden, false);
      assert.equal(await page.$eval("::-p-aria(the command's steps on this tree)", (element) => element.id), "practice-steps");
      assert.equal(await page.$eval("#practice-show-steps", (button) => button.getAttribute("aria-expanded")), "true");
      assert.ok(namesInOrder(shown.items.join("\n"), path), shown.items.join("\n"));
      assert.equal(why, `Why: ${shown.items.join(", then ")}.`, "the path is the steps' captions");
      await show.click();
      assert.equal((await list()).hidden, true, "hidden again");
      await page.locator("::-p-aria(next question)").click();
      assert.equal(await page.$eval("#practice-show-steps", (button) => button.hidden), true, "no steps before the answer");
    });
  }

  test("a German wrong answer tells the path in German", async (t) => {
    const page = await openPage(t, { url: practiceUrl(7, "isIn"), language: "de-DE" });
    await page.locator("::-p-aria(Antwort)").fill("7");
    await page.keyboard.press("Enter");
    assert.match(await textOf(page, "R\u00fcckmeldung"), /Warum: \S+ [<>] \S+: Es geht (links|rechts) weiter\. /);
  });

  // The pattern of a question's answer, read from its tree: which side a
  // name goes, the left child or one further right, in the tree or not,
  // the root, a leaf or another name, the rebuild.
  function patternOf({ line, right, layout }) {
    const [command, name] = line.split(" ");
    const { root, children } = treeOf(layout);
    const found = name === undefined ? null : searchPath(layout, name).found;
    switch (command) {
      case "append":
        return right.split(" ")[0];
      case "removeTree":
        return children[children[found].left].right === null ? "left child" : "further";
      case "removePartTree":
        return found === root ? "root" : children[found].left === null && children[found].right === null ? "leaf" : "inner";
      case "isIn":
      case "ord":
        return found === null ? "absent" : "present";
      default:
        return command;
    }
  }

  test("a practice varies its questions and asks the root of removePartTree once at most", async (t) => {
    const rounds = [
      [3, "count", 5],
      [4, "count", 5],
      [5, "isIn,ord", 6],
      [6, "place,predecessor,ord,isIn,count,rebuild", 7],
    ];
    for (const [seed, kinds, size] of rounds) {
      const page = await openPage(t, { url: practiceUrl(seed, kinds, size) });
      const asked = [];
      for (let at = 0; at < 10; ++at) {
        const question = await shownQuestion(page);
        asked.push([question.line.split(" ")[0], patternOf(question), question.line]);
        await page.evaluate(() => {
          const form = document.querySelector("#practice-answer");
          if (!form.hidden) {
            document.querySelector("#practice-value").value = "1";
            form.requestSubmit();
          } else {
            document.querySelector("#practice-run [data-choice]").dispatchEvent(new MouseEvent("click"));
          }
          document.querySelector("#practice-next").click();
        });
      }
      const seen = asked.map(([command, pattern]) => `${command} ${pattern}`);
      for (let at = 1; at < seen.length; ++at) {
        assert.notEqual(seen[at], seen[at - 1], `seed ${seed}: ${asked.map(([, , line]) => line).join("; ")}`);
      }
      assert.ok(seen.filter((text) => text === "removePartTree root").length <= 1, `seed ${seed}: ${seen.join("; ")}`);
    }
  });
});
