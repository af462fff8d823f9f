// treeshell.html's files: what save and svg write downloads with native
// treeshell's bytes; load reads only a file the learner gives it, through
// the file chooser, a drop or the box of names, with load's own checks, and
// keeps the step as the append line of its names.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { describe, test } from "node:test";

import {
  allowDownloads,
  counts,
  drawingOf,
  enter,
  linkTo,
  nativePicture,
  openPage,
  stepTexts,
  textOf,
  useBrowser,
  withoutNative,
} from "./support.mjs";

useBrowser();

// A scratch folder, removed after the test.
function scratch(t) {
  const dir = mkdtempSync(join(tmpdir(), "treeshell-files-"));
  t.after(() => rmSync(dir, { recursive: true, force: true }));
  return dir;
}

// Names as a class list holds them: blanks, a quote, a backslash, UTF-8, a
// name equal to one before but for case, and a blank line.
const classList = 'Mila\r\nAnna Lena\r\n\r\nZo\u00eb "Z" Back\\slash\r\nmila\r\n#hash\r\n';
const classNames = ["Mila", "Anna Lena", 'Zo\u00eb "Z" Back\\slash', "mila", "#hash"];
const BOM = "\ufeff";

const lastEntryError = (page) => page.$eval("#transcript .entry:last-child .error", (span) => span.textContent);
const script = (page) => page.evaluate(() => new TextDecoder().decode(window.treeshellPage.script()));

// What a page shows of a session, to compare a replay with.
async function session(page) {
  return { drawing: await textOf(page, "drawing"), counts: await counts(page), script: await script(page) };
}

// Drops a file of `bytes` named `name` onto the page's transcript.
const drop = (page, name, bytes) =>
  page.evaluate(
    (fileName, content) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([new Uint8Array(content)], fileName, { type: "text/plain" }));
      const target = document.querySelector("#transcript");
      target.dispatchEvent(new DragEvent("dragover", { dataTransfer: transfer, bubbles: true, cancelable: true }));
      target.dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true, cancelable: true }));
    },
    name,
    [...bytes],
  );

// The cases run side by side, each in its own tab of the one browser.
describe("treeshell.html: files", { concurrency: true }, () => {
  test("save, svg and svg --tidy download native treeshell's bytes, named after the path's last part", { skip: withoutNative }, async (t) => {
    const page = await openPage(t, { reducedMotion: true });
    const setup = 'append Mango "Anna Lena" Zo\u00eb Apfel Kiwi Birne\n';
    await enter(page, setup.trim());
    const nextDownload = await allowDownloads(scratch(t));
    for (const [line, name, command] of [
      ["save lists/class.txt", "class.txt", "save"],
      ["svg ../pictures/tree.svg", "tree.svg", "svg"],
      ["svg --tidy tidy.svg", "tidy.svg", "svg --tidy"],
    ]) {
      const downloaded = nextDownload();
      await enter(page, line);
      const bytes = await downloaded;
      assert.ok(bytes.equals(nativePicture(Buffer.from(setup), command)), `${line}: native's bytes`);
      assert.equal(await page.$eval("#notice", (notice) => notice.textContent), `Downloaded ${name}.`);
    }
    assert.deepEqual(await stepTexts(page), ["start: the empty tree", setup.trim()], "save and svg are no steps");
    await enter(page, "save lists/");
    assert.equal(await lastEntryError(page), "treeshell: save: cannot write 'lists/': Is a directory\n");
  });

  test("load asks for the file, reads it as load does and keeps the step as its append line", async (t) => {
    const dir = scratch(t);
    const file = join(dir, "class.txt");
    writeFileSync(file, BOM + classList);
    const page = await openPage(t, { reducedMotion: true });
    await enter(page, "append Zack");

    // No file chosen: nothing runs.
    let chooser = page.waitForFileChooser();
    await enter(page, "load class.txt");
    assert.match(await page.$eval("#notice", (notice) => notice.textContent), /^load class\.txt: choose the file/);
    await (await chooser).cancel();
    await page.waitForFunction(() => document.querySelector("#notice").textContent.includes("no file chosen"));
    assert.deepEqual(await stepTexts(page), ["start: the empty tree", "append Zack"]);

    chooser = page.waitForFileChooser();
    await enter(page, "load class.txt");
    await (await chooser).accept([file]);
    await page.waitForFunction(() => document.querySelectorAll("#steps li").length === 3);
    assert.deepEqual(await stepTexts(page), ["start: the empty tree", "append Zack", "load class.txt"]);
    assert.equal(
      (await script(page)).split("\n")[1],
      'append Mila "Anna Lena" "Zo\u00eb \\"Z\\" Back\\\\slash" mila #hash',
      "the names as one append line, quoted where the line parser needs it",
    );
    assert.ok((await textOf(page, "transcript")).includes("note: 'mila' is already in the tree as 'Mila'\n"), "load's notes");
    await enter(page, "isIn Mila");
    assert.ok((await textOf(page, "transcript")).endsWith("1\n"), "the byte-order mark is not part of the first name");
    assert.equal((await counts(page)).card, 1 + classNames.length - 1);

    // The link replays the step without the file. (A tab behind another
    // one answers no query of its accessibility tree: read this one first.)
    const loaded = await session(page);
    const replayed = await openPage(t, { url: await page.$eval("::-p-aria(link)", (input) => input.value), reducedMotion: true });
    assert.deepEqual(await session(replayed), loaded);
  });

  test("a dropped file and pasted names load as load does", async (t) => {
    const page = await openPage(t, { reducedMotion: true });
    await drop(page, "my class.txt", Buffer.from(BOM + classList));
    await page.waitForFunction(() => document.querySelectorAll("#steps li").length === 2);
    assert.deepEqual(await stepTexts(page), ["start: the empty tree", 'load "my class.txt"']);
    const dropped = await session(page);

    const box = page.locator("::-p-aria(names, one a line)");
    await box.fill(`${BOM}Fynn\nLou Ann\n\n`);
    await page.locator('::-p-aria([name="Load names"][role="button"])').click();
    assert.deepEqual((await stepTexts(page)).slice(2), ['load "pasted names"']);
    assert.equal((await script(page)).split("\n")[1], 'append Fynn "Lou Ann"');
    assert.equal(await page.$eval("#names", (area) => area.value), "", "the box is emptied once its names are in");
    await enter(page, "isIn fynn");
    assert.ok((await textOf(page, "transcript")).endsWith("1\n"));

    // The same list through a link builds the same tree as the drop did.
    const other = await openPage(t, { url: linkTo(Buffer.from(`append ${classNames.map((name) => (/[ "\\]/.test(name) ? JSON.stringify(name) : name)).join(" ")}\n`)) });
    assert.equal(await textOf(other, "drawing"), dropped.drawing);
  });

  test("a file that is not text or too large is refused with load's message and the session goes on", async (t) => {
    const dir = scratch(t);
    const large = join(dir, "large.txt");
    writeFileSync(large, Buffer.alloc(16 * 1024 * 1024 + 1, 0x61));
    const page = await openPage(t, { reducedMotion: true });
    await enter(page, "append a");
    const cases = [
      ["binary.dat", () => drop(page, "binary.dat", Buffer.from("Mila\nF\u0000ynn\n", "latin1")), "treeshell: load: binary.dat:2: a name cannot hold the byte 0\n"],
      ["large.txt", async () => {
        const chooser = page.waitForFileChooser();
        await enter(page, "load large.txt");
        await (await chooser).accept([large]);
      }, "treeshell: load: cannot read 'large.txt': larger than 16 MiB, too large to load\n"],
    ];
    for (const [name, give, error] of cases) {
      const entries = await page.$$eval("#transcript .entry", (items) => items.length);
      await give();
      await page.waitForFunction((count) => document.querySelectorAll("#transcript .entry").length > count, {}, entries);
      assert.equal(await lastEntryError(page), error, name);
      assert.equal(await page.$eval("#error", (alert) => alert.textContent), error, name);
      assert.deepEqual(await counts(page), { card: 1, memcount: 2 }, `${name}: nothing appended`);
    }
    assert.deepEqual(await stepTexts(page), ["start: the empty tree", "append a"]);
    await enter(page, "append b");
    assert.deepEqual(await counts(page), { card: 2, memcount: 4 }, "the session goes on");
  });

  test("a load line in a link is not run: the page reads no path", async (t) => {
    const page = await openPage(t, { url: linkTo(Buffer.from("append a\nload /etc/passwd\n")) });
    assert.equal(
      await lastEntryError(page),
      "treeshell: load /etc/passwd: a page replays no load of a file (its names are in the script as append lines)\n",
    );
    assert.equal(await textOf(page, "drawing"), drawingOf.a);
  });
});
