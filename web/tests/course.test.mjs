// treeshell.html's course: the eight built-in lessons (web/course/*.txt),
// each in English and German with the same commands, whose lines run in
// native treeshell; a lesson opened, played to its end and its questions
// answered, its progress kept across a reload, in either language; and a
// teacher's own lesson file in the lesson format, whose text is shown as
// text, whose session plays, whose questions are checked and whose fields
// a lesson made from it keeps.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { describe, test } from "node:test";
import { pathToFileURL } from "node:url";

import { allowDownloads, openPage, useBrowser, withoutNative } from "./support.mjs";

useBrowser();

const courseDir = new URL("../course/", import.meta.url);
const lessonFiles = readdirSync(courseDir).filter((name) => name.endsWith(".txt")).sort();

// A lesson's text as [key, value] fields, as the README describes the
// format: fields joined by "&", blanks around each, "%HH" a byte.
function fieldsOf(text) {
  return text
    .split("&")
    .map((field) => field.trim())
    .filter((field) => field !== "")
    .map((field) => {
      const at = field.indexOf("=");
      return [field.slice(0, at).trim(), decodeURIComponent(field.slice(at + 1).trim())];
    });
}
// The teacher's note of each command of `script` that changes the tree:
// the comments just before it, each without its "# ", one a line.
function notesOf(script) {
  const notes = [];
  let comments = [];
  for (const line of script.split("\n").map((text) => text.trim())) {
    if (line.startsWith("#")) {
      comments.push(line.replace(/^#\s*/, ""));
    } else if (line !== "") {
      if (!/^(isIn|ord|card)\b/.test(line)) {
        notes.push(comments.join("\n"));
      }
      comments = [];
    }
  }
  return notes;
}
const valuesOf = (fields, key) => fields.filter(([name]) => name === key).map(([, value]) => value);
const commandsOf = (script) =>
  script
    .split("\n")
    .map((line) => line.trim())
    .filter((line) => line !== "" && !line.startsWith("#"));

// Native treeshell -q over `script` in a scratch folder: its status, its
// standard output's lines and its standard error.
function nativeRun(script) {
  const dir = mkdtempSync(join(tmpdir(), "treeshell-course-"));
  try {
    writeFileSync(join(dir, "script.tree"), script);
    const run = spawnSync(process.env.TREESHELL_NATIVE, ["-q", "script.tree"], { cwd: dir });
    return { status: run.status, lines: run.stdout.toString("utf8").split("\n").filter((line) => line !== ""), error: run.stderr.toString("utf8") };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// What treeshell prints for `line` (a query) on the tree that `script` leaves.
const nativeAnswer = (script, line) => nativeRun(`${script}\n${line}\n`).lines.at(-1);

const lessonOf = (file) => fieldsOf(readFileSync(new URL(file, courseDir), "utf8"));
// The list of steps' items and the one shown, in either language.
const stepTexts = (page) => page.$$eval("#steps li", (items) => items.map((item) => item.firstElementChild.textContent));
const shownStep = (page) =>
  page.$$eval("#steps li > button:first-child", (buttons) => buttons.findIndex((button) => button.getAttribute("aria-current") === "step"));
const courseTitle = (page) => page.$eval("#course-title", (title) => title.textContent);
const lessonStatus = (page, number) => page.$eval(`#course-lessons li:nth-child(${number}) .hint`, (status) => status.textContent);

// Gives `answer` to the number question shown and goes on to the next.
async function answerNumber(page, words, answer, last) {
  await page.locator(`::-p-aria(${words.answer})`).fill(answer);
  await page.keyboard.press("Enter");
  if (!last) {
    await page.locator(`::-p-aria(${words.next})`).click();
  }
}

// Does the task shown in "do it yourself" to its end: each step's right
// choice as the mode grades it (its state's), the first step given a
// wrong choice of the same kind first when `wrongFirst`.
async function doTask(page, wrongFirst) {
  const rightKey = () =>
    page.evaluate(() => {
      const doIt = window.treeshellPage.state.doIt;
      return doIt && doIt.at < doIt.tasks.length ? doIt.tasks[doIt.at].right : null;
    });
  const give = async (key) => {
    if (key.startsWith("number:")) {
      await page.$eval("#do-it-value", (input) => (input.value = ""));
      await page.type("#do-it-value", key.slice("number:".length));
      await page.click("#do-it-number button");
    } else {
      await page.click(`#do-it-run [data-choice="${key}"]`);
    }
  };
  let wrong = wrongFirst;
  for (let key = await rightKey(); key !== null; key = await rightKey()) {
    if (wrong) {
      const [kind, value] = key.split(":");
      const keys = await page.$$eval("#do-it-run [data-choice]", (elements) => elements.map((element) => element.dataset.choice));
      const other = kind === "number" ? `number:${Number(value) + 1}` : keys.find((choice) => choice !== key && choice.startsWith(`${kind}:`));
      assert.ok(other, `a wrong choice beside ${key}`);
      await give(other);
      assert.equal(await rightKey(), key, "a wrong choice leaves the step where it is");
      wrong = false;
    }
    await give(key);
  }
}

describe("treeshell.html: the course", { concurrency: true }, () => {
  test("each built-in lesson has its text in English and German, the same commands in both, and three tasks and questions that treeshell runs", { skip: withoutNative }, () => {
    assert.equal(lessonFiles.length, 8, lessonFiles.join(" "));
    for (const file of lessonFiles) {
      const fields = lessonOf(file);
      for (const key of ["title.en", "title.de", "text.en", "text.de", "script.en", "script.de"]) {
        assert.equal(valuesOf(fields, key).length, 1, `${file}: ${key}`);
        assert.notEqual(valuesOf(fields, key)[0].trim(), "", `${file}: ${key}`);
      }
      const [en] = valuesOf(fields, "script.en");
      assert.deepEqual(commandsOf(valuesOf(fields, "script.de")[0]), commandsOf(en), `${file}: the German script's commands`);
      assert.equal(valuesOf(fields, "text.en")[0].split(/\n\s*\n/).length, valuesOf(fields, "text.de")[0].split(/\n\s*\n/).length, `${file}: paragraphs`);
      const tasks = valuesOf(fields, "task");
      const questions = valuesOf(fields, "question");
      assert.equal(tasks.length, 3, `${file}: tasks`);
      assert.equal(questions.length, 3, `${file}: questions`);
      const played = nativeRun(`${en}\n`);
      assert.deepEqual([played.status, played.error], [0, ""], `${file}: its script`);
      for (const line of [...tasks, ...questions]) {
        const run = nativeRun(`${en}\n${line}\n`);
        assert.deepEqual([run.status, run.error], [0, ""], `${file}: ${line}`);
      }
      // A task changes the tree or prints an answer: none is a line that
      // does nothing.
      for (const line of tasks) {
        const withTask = nativeRun(`${en}\n${line}\noutput\n`);
        const plain = nativeRun(`${en}\noutput\n`);
        assert.notDeepEqual(withTask.lines, plain.lines, `${file}: ${line} changes the tree or prints`);
      }
    }
  });

  const languages = [
    {
      language: "en-US",
      file: "02-search.txt",
      number: 2,
      lesson: "Lesson 2: Searching: isIn and ord",
      words: { answer: "answer", next: "next question", questions: "Answer the lesson's questions", forward: "Forward", task: "Do it yourself: {1}" },
      before: "not read yet · tasks: 0 of 3 right · questions: 0 of 3 right",
      after: "read · played to the end · tasks: 2 of 3 right · questions: 2 of 3 right",
      wrongAt: 1,
    },
    {
      language: "de-DE",
      file: "08-cost.txt",
      number: 8,
      lesson: "Lektion 8: Was eine Suche kostet",
      words: { answer: "Antwort", next: "nächste Frage", questions: "Fragen der Lektion beantworten", forward: "Vorwärts", task: "Selbst ausführen: {1}" },
      before: "noch nicht gelesen · Aufgaben: 0 von 3 richtig · Fragen: 0 von 3 richtig",
      after: "gelesen · bis zum Ende abgespielt · Aufgaben: 3 von 3 richtig · Fragen: 3 von 3 richtig",
      wrongAt: null,
    },
  ];
  for (const { language, file, number, lesson, words, before, after, wrongAt } of languages) {
    test(`${language}: a lesson read, played to its end and its questions answered keeps its progress across a reload`, { skip: withoutNative }, async (t) => {
      const fields = lessonOf(file);
      const code = language.slice(0, 2);
      const script = valuesOf(fields, `script.${code}`)[0];
      const page = await openPage(t, { language, reducedMotion: true, ownProcess: true });
      assert.equal(await lessonStatus(page, number), before);
      await page.locator(`::-p-aria(${lesson})`).click();
      await page.waitForFunction(() => document.activeElement?.id === "course-title");
      assert.equal(await courseTitle(page), valuesOf(fields, `title.${code}`)[0]);
      const paragraphs = await page.$$eval("#course-text p", (elements) => elements.map((element) => element.textContent));
      const written = valuesOf(fields, `text.${code}`)[0].split(/\n\s*\n/).map((paragraph) => paragraph.replace(/\s+/g, " ").trim());
      assert.deepEqual(paragraphs, written);
      // The lesson's script is the session, shown from its first step.
      const changes = commandsOf(script).filter((line) => !/^(isIn|ord|card)\b/.test(line));
      assert.deepEqual((await stepTexts(page)).slice(1), changes);
      assert.equal(await shownStep(page), 0);
      assert.match(await lessonStatus(page, number), /^(read|gelesen) · /);
      // Each step with its note, in the page's language.
      const notes = notesOf(script);
      for (let step = 1; step <= changes.length; ++step) {
        await page.locator(`::-p-aria([name="${words.forward}"][role="button"])`).click();
        await page.waitForFunction((at) => window.treeshellPage.state.shownStep === at, {}, step);
        const note = await page.$eval("#note", (element) => (element.hidden ? "" : element.textContent));
        assert.equal(note, notes[step - 1], `the note of step ${step}`);
      }
      // The tasks in "do it yourself", the one at wrongAt with a wrong
      // choice first.
      for (const [at, task] of valuesOf(fields, "task").entries()) {
        await page.locator(`::-p-aria(${words.task.replace("{1}", task)})`).click();
        await page.waitForFunction((line) => window.treeshellPage.state.doIt?.line === line, {}, task);
        await doTask(page, at === wrongAt);
      }
      await page.locator(`::-p-aria(${words.questions})`).click();
      const questions = valuesOf(fields, "question");
      for (const [at, line] of questions.entries()) {
        await page.waitForFunction((asked) => document.getElementById("question").textContent.includes(asked), {}, line.split(" ")[1]);
        const right = nativeAnswer(commandsOf(script).join("\n"), line);
        assert.match(right, /^\d+$/, line);
        await answerNumber(page, words, at === wrongAt ? String(Number(right) + 1) : right, at === questions.length - 1);
      }
      await page.waitForFunction((text) => document.querySelector("#course-lessons li:nth-child(" + text.number + ") .hint").textContent === text.after, {}, { number, after });
      await page.reload();
      await page.waitForFunction(() => document.body.dataset.ready === "true");
      assert.equal(await lessonStatus(page, number), after);
      // The other lessons, each of three tasks and three questions, are as they were.
      const others = await page.$$eval("#course-lessons li .hint", (elements) => elements.map((element) => element.textContent));
      others.splice(number - 1, 1);
      assert.deepEqual(others, Array(7).fill(before));
    });
  }

  test("every built-in lesson opens, and each of its tasks opens in do it yourself with steps to do and each of its questions is asked", async (t) => {
    const page = await openPage(t, { reducedMotion: true, ownProcess: true });
    for (const [at, file] of lessonFiles.entries()) {
      const fields = lessonOf(file);
      await page.locator(`#course-lessons li:nth-child(${at + 1}) button`).click();
      await page.waitForFunction((title) => document.getElementById("course-title").textContent === title, {}, valuesOf(fields, "title.en")[0]);
      for (const task of valuesOf(fields, "task")) {
        await page.locator(`::-p-aria(Do it yourself: ${task})`).click();
        const steps = await page.waitForFunction((line) => window.treeshellPage.state.doIt?.line === line && window.treeshellPage.state.doIt.tasks.length, {}, task);
        assert.ok((await steps.jsonValue()) > 0, `${file}: ${task}`);
      }
      await page.locator("::-p-aria(Answer the lesson's questions)").click();
      for (const [asked, line] of valuesOf(fields, "question").entries()) {
        await page.waitForFunction((number) => document.getElementById("practice-number").textContent === `Question ${number} of 3.`, {}, asked + 1);
        const question = await page.evaluate(() => window.treeshellPage.state.practice.question?.line ?? null);
        assert.equal(question, line, `${file}: question ${asked + 1}`);
        const right = await page.evaluate(() => window.treeshellPage.state.practice.question.right);
        if (asked < 2) {
          if ((await page.evaluate(() => window.treeshellPage.state.practice.question.answer)) === "number") {
            await page.locator("::-p-aria(answer)").fill(right);
            await page.keyboard.press("Enter");
          } else {
            await page.click(`#practice-run [data-choice="${right}"]`);
          }
          await page.locator("::-p-aria(next question)").click();
        }
      }
    }
  });

  test("the README's example lesson opens with its title, paragraphs, session, task and questions", async (t) => {
    const readme = readFileSync(new URL("../../README.md", import.meta.url), "utf8");
    const example = /### Writing a lesson[\s\S]*?```text\n([\s\S]*?)```/.exec(readme);
    assert.ok(example, "README.md: no example under Writing a lesson");
    const dir = mkdtempSync(join(tmpdir(), "treeshell-course-"));
    t.after(() => rmSync(dir, { recursive: true, force: true }));
    const file = join(dir, "example.html");
    writeFileSync(file, readFileSync(process.env.TREESHELL_HTML, "utf8").replace("</head>", `<script type="text/plain" id="lesson">${example[1]}</script>\n</head>`));
    const page = await openPage(t, { url: pathToFileURL(file).href, reducedMotion: true });
    assert.equal(await courseTitle(page), "Where names go");
    assert.deepEqual(await page.$$eval("#course-text p", (elements) => elements.map((element) => element.textContent)), [
      "Each name walks down from the root.",
      "Small names go left, large ones right.",
    ]);
    assert.deepEqual(await stepTexts(page), ["start: the empty tree", "append Mila", "append Emil Theo Anna"]);
    assert.deepEqual(await page.$$eval("#course-tasks button", (buttons) => buttons.map((button) => button.textContent)), ["Do it yourself: append Ida"]);
    await page.locator("::-p-aria(Answer the lesson's questions)").click();
    await page.waitForFunction(() => document.getElementById("practice-number").textContent === "Question 1 of 2.");
  });

  test("a teacher's own lesson file opens with its text as text, plays, checks its questions and keeps its fields", async (t) => {
    const dir = mkdtempSync(join(tmpdir(), "treeshell-course-"));
    t.after(() => rmSync(dir, { recursive: true, force: true }));
    const own = [
      "title=Our own lesson",
      "&text=First paragraph, with %3Cb%3Emarkup%3C/b%3E %26 a percent sign: 100%25.",
      "",
      "Second paragraph",
      "over two lines.",
      "&script=# Three names first.",
      "append Mila Emil Theo",
      "append Anna",
      "&at=0",
      "&task=append Ida",
      "&question=ord Anna",
      "&question=removePartTree Emil",
      "&question=append Zoe",
    ].join("\n");
    const template = readFileSync(process.env.TREESHELL_HTML, "utf8");
    const file = join(dir, "own-lesson.html");
    writeFileSync(file, template.replace("</head>", `<script type="text/plain" id="lesson">${own}</script>\n</head>`));
    const nextDownload = await allowDownloads(dir);
    const page = await openPage(t, { url: pathToFileURL(file).href, reducedMotion: true });
    assert.equal(await courseTitle(page), "Our own lesson");
    assert.deepEqual(await page.$$eval("#course-text p", (elements) => elements.map((element) => element.textContent)), [
      "First paragraph, with <b>markup</b> & a percent sign: 100%.",
      "Second paragraph over two lines.",
    ]);
    assert.equal(await page.$$eval("#course-lesson b, #course-lesson script", (elements) => elements.length), 0, "no markup of the file made elements");
    assert.deepEqual(await stepTexts(page), ["start: the empty tree", "append Mila Emil Theo", "append Anna"]);
    assert.equal(await shownStep(page), 0);
    assert.deepEqual(await page.$$eval("#course-tasks button", (buttons) => buttons.map((button) => button.textContent)), ["Do it yourself: append Ida"]);
    await page.locator("::-p-aria(Answer the lesson's questions)").click();
    const words = { answer: "answer", next: "next question" };
    await page.waitForFunction(() => document.getElementById("question").textContent.includes("ord Anna"));
    await answerNumber(page, words, "3", false);
    await page.waitForFunction(() => document.getElementById("question").textContent.includes("removePartTree Emil"));
    await answerNumber(page, words, "2", false);
    await page.waitForFunction(() => document.getElementById("question").textContent.includes("Zoe"));
    await page.locator('::-p-aria([name="empty place right of Theo"][role="button"])').click();
    await page.waitForFunction(() => document.getElementById("course-progress").textContent === "read · tasks: 0 of 1 right · questions: 3 of 3 right");
    // Its task, done in "do it yourself" with a wrong choice first, each
    // choice graded; then again, right first time.
    for (const wrongFirst of [true, false]) {
      await page.locator("::-p-aria(Do it yourself: append Ida)").click();
      await page.waitForFunction(() => window.treeshellPage.state.doIt?.line === "append Ida" && window.treeshellPage.state.doIt.at === 0);
      await doTask(page, wrongFirst);
    }
    await page.waitForFunction(() => document.getElementById("course-progress").textContent === "read · tasks: 1 of 1 right · questions: 3 of 3 right");

    const downloaded = nextDownload();
    await page.locator("::-p-aria(Download lesson)").click();
    const copy = join(dir, "own-copy.html");
    writeFileSync(copy, await downloaded);
    const again = await openPage(t, { url: pathToFileURL(copy).href, reducedMotion: true });
    assert.equal(await courseTitle(again), "Our own lesson");
    assert.equal(await again.$$eval("#course-tasks button", (buttons) => buttons.length), 1);
    assert.equal(await again.$eval("#course-progress", (element) => element.textContent), "read · tasks: 1 of 1 right · questions: 3 of 3 right");
  });
});
