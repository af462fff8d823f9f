// The class table on the page: the teacher opens students' result files
// (the file chooser, several at once, or dropped on its area), each read
// in the page itself (nothing is sent anywhere) and checked (results.js);
// a file refused is named with the reason, the others go into the table
// (class_table_view.js), which prints on its own (print.js).

import { readResult } from "./results.js";
import { classTable, classTableView } from "./class_table_view.js";
import { word } from "./words.js";

// A refusal's reason (results.js's readResult) as the page tells it.
const REASONS = {
  json: () => word("class.notJson"),
  format: () => word("class.notResult"),
  field: (refusal) => word("class.badField", refusal.field),
  checksum: () => word("class.badChecksum"),
  twice: () => word("class.twice"),
};
const reasonText = (refusal) => REASONS[refusal.reason](refusal);

/**
 * Readies the class table's section: `elements` {input, drop, refused,
 * missed, table, print, clear} of page.html; `printView` (print.js)
 * prints an element in place of the step.
 * @param {{input: HTMLInputElement, drop: HTMLElement, refused: HTMLElement, missed: HTMLElement, table: HTMLElement, print: HTMLButtonElement, clear: HTMLButtonElement}} elements
 * @param {(make: () => HTMLElement) => void} printView
 */
export function createClassTable(elements, printView) {
  /** @type {import("./results.js").Result[]} */
  let results = [];
  // The checksums of the files read, so that a file opened twice counts once.
  const seen = new Set();
  // The files of the last choice or drop that were refused: name, refusal.
  /** @type {{name: string, refusal: {reason: string, field?: string}}[]} */
  let refusals = [];

  // Shows the refusals, the table and its most missed questions, in the
  // page's language.
  function show() {
    elements.refused.replaceChildren(
      ...refusals.map(({ name, refusal }) => {
        const item = document.createElement("li");
        item.textContent = word("class.refusedFile", name, reasonText(refusal));
        return item;
      }),
    );
    elements.refused.hidden = refusals.length === 0;
    const has = results.length > 0;
    elements.print.hidden = elements.clear.hidden = !has;
    // A table wider than its box scrolls: the keys scroll it once focused.
    if (!has) {
      elements.table.removeAttribute("tabindex");
      elements.table.replaceChildren();
      elements.missed.textContent = "";
      return;
    }
    elements.table.tabIndex = 0;
    const view = classTableView(classTable(results));
    elements.table.replaceChildren(view.element);
    elements.missed.textContent = view.missed;
  }

  // Reads `files` (File[]): each result file into the table, each refused
  // one into the list of refusals with its name and reason.
  async function readFiles(files) {
    refusals = [];
    for (const file of files) {
      const read = await readResult(await file.text());
      if ("refusal" in read || seen.has(read.result.checksum)) {
        refusals.push({ name: file.name, refusal: "refusal" in read ? read.refusal : { reason: "twice" } });
        continue;
      }
      seen.add(read.result.checksum);
      results.push(read.result);
    }
    show();
  }

  elements.input.addEventListener("change", async () => {
    await readFiles([...elements.input.files]);
    elements.input.value = "";
  });
  elements.drop.addEventListener("dragover", (event) => {
    event.preventDefault();
    elements.drop.classList.add("dropping");
  });
  elements.drop.addEventListener("dragleave", () => elements.drop.classList.remove("dropping"));
  elements.drop.addEventListener("drop", (event) => {
    event.preventDefault();
    elements.drop.classList.remove("dropping");
    readFiles([...(event.dataTransfer?.files ?? [])]);
  });
  elements.clear.addEventListener("click", () => {
    results = [];
    refusals = [];
    seen.clear();
    show();
  });
  elements.print.addEventListener("click", () =>
    printView(() => {
      const view = document.createElement("div");
      view.className = "class-print";
      const made = classTableView(classTable(results));
      const note = document.createElement("p");
      note.textContent = made.missed;
      view.append(made.element, note);
      return view;
    }),
  );
  // The words of the table again, in the page's language now.
  return { relabel: show };
}
