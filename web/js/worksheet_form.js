// The worksheet's form: its seed (a new one at start-up, shown and
// editable: the same seed prints the same sheet) and its number of items;
// its button prints the worksheet (worksheet.js, worksheet_view.js)
// through the browser's print.

import { freshSeed } from "./random_tree.js";
import { namesBytes } from "./scratch.js";
import { TreeView } from "./shell.js";
import { SHEET_COUNTS, createWorksheets } from "./worksheet.js";
import { worksheetView } from "./worksheet_view.js";

// A whole number of `field`'s value kept within `least` and `most`, or
// `usual` when it holds none; the field shows what is used.
function wholeOf(field, least, most, usual) {
  const value = Math.trunc(Number(field.value));
  const kept = field.value.trim() !== "" && Number.isFinite(value) ? Math.max(least, Math.min(most, value)) : usual;
  field.value = String(kept);
  return kept;
}

/**
 * Readies the form `elements` {form, seed, count}: `scratch` runs the
 * questions' lines, `shell` draws their trees, `printView` (print.js)
 * prints the sheet; `language()` is the page's language.
 * @param {{form: HTMLFormElement, seed: HTMLInputElement, count: HTMLInputElement}} elements
 * @param {ReturnType<typeof import("./scratch.js").createScratch>} scratch
 * @param {Awaited<ReturnType<typeof import("./shell.js").createShell>>} shell
 * @param {(make: () => HTMLElement) => void} printView
 * @param {() => string} language
 */
export function createWorksheetForm(elements, scratch, shell, printView, language) {
  const sheets = createWorksheets(scratch);
  elements.seed.value = String(freshSeed());
  elements.count.value = String(SHEET_COUNTS.usual);
  const draw = (names) => shell.drawTree({ preorder: namesBytes(names) }, TreeView.SVG, 0);
  elements.form.addEventListener("submit", (event) => {
    event.preventDefault();
    const seed = wholeOf(elements.seed, 0, 0xffffffff, 0);
    const count = wholeOf(elements.count, SHEET_COUNTS.min, SHEET_COUNTS.max, SHEET_COUNTS.usual);
    printView(() => worksheetView(sheets.sheetItems(seed, count, language()), seed, draw));
  });
}
