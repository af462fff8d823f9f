// treeshell.html's result files and class table: students answer practice
// rounds in the page, each downloads the round's result file; a teacher
// opens them in the page (chooser or drop) and sees a row a student, a
// column a question, the totals and the question most got wrong; a file
// edited by hand or malformed is refused with its name and reason while
// the others are read; the table prints; no request leaves the page.
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, describe, test } from "node:test";

import { allowDownloads, openPage, pageUrl, textOf, useBrowser } from "./support.mjs";
import { countPrints, pageText, pagesOf, withoutPoppler } from "./pdf_pages.mjs";

useBrowser();

const dir = mkdtempSync(join(tmpdir(), "treeshell-class-"));
after(() => rmSync(dir, { recursive: true, force: true }));
let nextDownload = null;

const QUESTIONS = 10;
const roundUrl = (seed) => `${pageUrl}#practice=${seed}&kinds=place,predecessor,ord,isIn,count,rebuild&size=9`;

// Answers the round shown, question n wrong when `wrong` has it, else
// right (the page's own right answer); gives each answer as the page
// names it to the student (a target's accessible name, a number typed)
// and the question's line.
async function answerRound(page, wrong) {
  const given = [];
  for (let n = 1; n <= QUESTIONS; ++n) {
    const question = await page.evaluate(() => {
      const { question: shown } = window.treeshellPage.state.practice;
      return { answer: shown.answer, right: shown.right, line: shown.line };
    });
    if (question.answer === "number") {
      const value = wrong.has(n) ? String(Number(question.right) + 1) : question.right;
      await page.locator("#practice-value").fill(value);
      await page.keyboard.press("Enter");
      given.push({ line: question.line, answer: value });
    } else {
      const name = await page.evaluate(
        (right, choose) => {
          const targets = [...document.querySelectorAll("#practice-run [data-choice]")];
          const target = targets.find((one) => (one.dataset.choice === right) !== choose);
          target.dispatchEvent(new MouseEvent("click", { bubbles: true }));
          return target.getAttribute("aria-label");
        },
        question.right,
        wrong.has(n),
      );
      given.push({ line: question.line, answer: name });
    }
    await page.waitForFunction((count) => window.treeshellPage.state.practice.asked === count, {}, n);
    if (n < QUESTIONS) {
      await page.$eval("#practice-next", (button) => button.click());
    }
  }
  return given;
}

// The result file that the round's form downloads for `student`.
async function saveResult(page, student, nameLabel, button) {
  nextDownload ??= await allowDownloads(dir);
  await page.locator(`::-p-aria([name="${nameLabel}"][role="textbox"])`).fill(student);
  const downloaded = nextDownload();
  await page.locator(`::-p-aria([name="${button}"][role="button"])`).click();
  return (await downloaded).toString();
}

// The class table as shown: its head, its rows and its foot, each a list
// of cells' texts; the most missed sentence; the refusals listed.
const shownTable = (page) =>
  page.evaluate(() => {
    const cells = (row) => [...row.cells].map((cell) => cell.textContent);
    const table = document.querySelector("#class-table table");
    return {
      head: table ? cells(table.tHead.rows[0]) : [],
      rows: table ? [...table.tBodies[0].rows].map(cells) : [],
      foot: table ? cells(table.tFoot.rows[0]) : [],
      missed: document.querySelector("#class-missed").textContent,
      refused: [...document.querySelectorAll("#class-refused li")].map((item) => item.textContent),
    };
  });

// The axe-core engine's violations on the whole page as it is now, each as
// its rule and targets (the engine evaluated by the test, not the page).
const axeSource = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");
async function axeViolations(page) {
  await page.evaluate(axeSource);
  return page.evaluate(async () =>
    (await window.axe.run(document, { resultTypes: ["violations"] })).violations.map(
      (violation) => `${violation.id}: ${violation.nodes.map((node) => node.target.join(" ")).join(", ")}`,
    ),
  );
}

// One case at a time: the browser tells every download to each listener.
describe("treeshell.html: result files and the class table", () => {
  test("three students' rounds in the class table, an edited and a malformed file refused, nothing sent", { skip: withoutPoppler }, async (t) => {
    const seed = 2024;
    const students = [
      { name: "Cleo", wrong: new Set([1, 3, 7]) },
      { name: "Ada", wrong: new Set([3]) },
      { name: "Ben", wrong: new Set([3, 7]) },
    ];
    const files = [];
    for (const student of students) {
      const page = await openPage(t, { url: roundUrl(seed), reducedMotion: true });
      student.given = await answerRound(page, student.wrong);
      // The name first: without it, no file.
      await page.locator("::-p-aria([name=\"Download result file\"][role=\"button\"])").click();
      assert.equal(await page.$eval("#result-note", (note) => note.textContent), "Type your name first.");
      const text = await saveResult(page, student.name, "Your name for the result file", "Download result file");
      const result = JSON.parse(text);
      assert.equal(result.student, student.name);
      assert.equal(result.seed, seed);
      assert.match(result.checksum, /^sha256:[0-9a-f]{64}$/);
      assert.deepEqual(
        result.questions.map((one) => [one.number, one.line, one.answer, one.right]),
        student.given.map((one, at) => [at + 1, one.line, one.answer, !student.wrong.has(at + 1)]),
        `${student.name}: each question, the answer given, right or wrong`,
      );
      assert.ok(result.questions.every((one) => one.seconds >= 0 && one.seconds < 60), "each question's time");
      const path = join(dir, `${student.name}-${seed}.json`);
      assert.equal(readFileSync(path, "utf8"), text, "the file is named by the student and the seed");
      files.push(path);
    }
    // One seed: everyone was asked the same questions.
    assert.deepEqual(students[1].given.map((one) => one.line), students[0].given.map((one) => one.line));

    // Ben's file with a wrong answer made right by hand; a file of notes.
    const edited = JSON.parse(readFileSync(files[2], "utf8"));
    edited.questions[2].right = true;
    writeFileSync(join(dir, "Ben-edited.json"), JSON.stringify(edited, null, 2));
    writeFileSync(join(dir, "notes.json"), "questions for Monday\n");

    const requests = [];
    const teacher = await openPage(t, { reducedMotion: true, beforeLoad: countPrints, onPage: (tab) => tab.on("request", (request) => requests.push(request.url())) });
    const chooser = teacher.waitForFileChooser();
    await teacher.locator("::-p-text(Open result files)").click();
    await (await chooser).accept([...files, join(dir, "Ben-edited.json"), join(dir, "notes.json")]);
    await teacher.waitForFunction(() => document.querySelectorAll("#class-table tbody tr").length === 3);
    const shown = await shownTable(teacher);
    const lines = students[0].given.map((one) => one.line);
    assert.deepEqual(shown.head, ["Student", ...lines.map((line, at) => `${at + 1}: ${line}`), "Total"]);
    const byName = [...students].sort((a, b) => a.name.localeCompare(b.name));
    assert.deepEqual(
      shown.rows,
      byName.map((student) => [
        student.name,
        ...student.given.map((one, at) => `${student.wrong.has(at + 1) ? "wrong" : "right"}: ${one.answer}`),
        `${QUESTIONS - student.wrong.size}/${QUESTIONS}`,
      ]),
    );
    const rightOf = (n) => students.filter((student) => !student.wrong.has(n)).length;
    const allRight = students.reduce((sum, student) => sum + QUESTIONS - student.wrong.size, 0);
    assert.deepEqual(shown.foot, ["Total", ...lines.map((_, at) => `${rightOf(at + 1)}/3`), `${allRight}/${3 * QUESTIONS}`]);
    assert.equal(shown.missed, `Most got wrong: 3: ${lines[2]}, 3 of 3 wrong`);
    assert.deepEqual(shown.refused, [
      "Ben-edited.json refused: its checksum does not match: it was edited after it was saved.",
      "notes.json refused: it is not JSON.",
    ]);

    // On paper: the table alone, every student and total on it.
    await teacher.locator("::-p-aria([name=\"Print class table\"][role=\"button\"])").click();
    assert.equal(await teacher.evaluate(() => window.printsAsked), 1);
    const printed = pagesOf(await teacher.pdf({ format: "A4", landscape: true })).map(pageText).join(" ");
    for (const row of shown.rows) {
      assert.ok(printed.includes(`${row[0]} `) && printed.includes(row.at(-1)), `${row[0]}'s row is printed`);
    }
    assert.ok(printed.includes("Most got wrong: 3:"), printed);
    assert.ok(!printed.includes("Open result files"), "no control is printed");

    // Only the page itself was asked for: the files were read in it.
    const page = new URL(pageUrl).href;
    assert.deepEqual(
      requests.filter((url) => new URL(url).href.replace(/#.*$/, "") !== page),
      [],
      "no request besides the page",
    );
  });

  test("German: dropped files, each refused with its reason, the others read", async (t) => {
    const student = await openPage(t, { url: roundUrl(7), reducedMotion: true, language: "de-DE" });
    await answerRound(student, new Set([2]));
    assert.deepEqual(await axeViolations(student), [], "the round's end with its result form");
    const text = await saveResult(student, "Jo", "Dein Name für die Ergebnisdatei", "Ergebnisdatei herunterladen");
    const valid = JSON.parse(text);
    const changed = (change) => {
      const copy = structuredClone(valid);
      change(copy);
      return JSON.stringify(copy);
    };
    // Each file dropped, and why it is refused ("" when it is read).
    const CASES = [
      { name: "jo.json", text, refused: "" },
      { name: "keys-reordered.json", text: JSON.stringify(Object.fromEntries(Object.entries(valid).reverse())), refused: "Die Datei ist schon in der Tabelle." },
      { name: "jo-again.json", text, refused: "Die Datei ist schon in der Tabelle." },
      { name: "answer.json", text: changed((copy) => (copy.questions[1].answer = valid.questions[0].answer + "x")), refused: "Die Prüfsumme stimmt nicht: Die Datei wurde nach dem Speichern geändert." },
      { name: "name.json", text: changed((copy) => (copy.student = "Jonas")), refused: "Die Prüfsumme stimmt nicht: Die Datei wurde nach dem Speichern geändert." },
      { name: "no-name.json", text: changed((copy) => delete copy.student), refused: "Das Feld student fehlt oder ist fehlerhaft." },
      { name: "slow.json", text: changed((copy) => (copy.questions[4].seconds = "slow")), refused: "Das Feld questions.5.seconds fehlt oder ist fehlerhaft." },
      { name: "other.json", text: changed((copy) => (copy.format = "lesson")), refused: "Die Datei ist keine Ergebnisdatei dieser Seite." },
      { name: "cut.json", text: text.slice(0, text.length / 2), refused: "Die Datei ist kein JSON." },
    ];
    const teacher = await openPage(t, { reducedMotion: true, language: "de-DE" });
    await teacher.$eval(
      "#class-drop",
      (drop, files) => {
        const transfer = new DataTransfer();
        for (const file of files) {
          transfer.items.add(new File([file.text], file.name, { type: "application/json" }));
        }
        drop.dispatchEvent(new DragEvent("drop", { bubbles: true, cancelable: true, dataTransfer: transfer }));
      },
      CASES,
    );
    await teacher.waitForFunction(() => document.querySelectorAll("#class-table tbody tr").length > 0);
    const shown = await shownTable(teacher);
    assert.deepEqual(
      shown.refused,
      CASES.filter((one) => one.refused).map((one) => `${one.name} abgelehnt: ${one.refused}`),
    );
    assert.equal(shown.rows.length, 1, "the file read once");
    assert.equal(shown.rows[0][0], "Jo");
    assert.equal(shown.rows[0].at(-1), `${QUESTIONS - 1}/${QUESTIONS}`);
    assert.match(shown.missed, /^Am häufigsten falsch: 2: \S+ /);
    assert.match(await textOf(teacher, '[name="abgelehnte Dateien"]'), /abgelehnt/);
    assert.deepEqual(await axeViolations(teacher), [], "the class table with its refusals");

    // In English now: the refusals and the table in the page's language.
    await teacher.select("#language", "en");
    const english = await shownTable(teacher);
    assert.equal(english.refused[0], "keys-reordered.json refused: it is in the table already.");
    assert.deepEqual([english.head[0], english.head.at(-1), english.foot[0]], ["Student", "Total", "Total"]);
    assert.match(english.missed, /^Most got wrong: 2: /);
    // Emptied: no table, no refusals.
    await teacher.locator('::-p-aria([name="Empty the table"][role="button"])').click();
    assert.deepEqual(await shownTable(teacher), { head: [], rows: [], foot: [], missed: "", refused: [] });
  });
});
