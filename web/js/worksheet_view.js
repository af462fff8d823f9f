// A worksheet on paper: its title with the seed, a line for the student's
// name, each item with its tree drawn as the "svg" command draws it (large
// enough to draw on), room for the answer; then the answer key on pages of
// its own (page.css: .sheet-key breaks before a page), each answer with the
// captions of the steps that justify it. Only the print style sheet shows
// it (print.js puts it in place).

import { word } from "./words.js";

/**
 * The element of the SVG document `text`, put in this document, named
 * `label` for a screen reader.
 * @param {string} text
 * @param {string} label
 */
function pictureOf(text, label) {
  const parsed = new DOMParser().parseFromString(text, "image/svg+xml");
  const svg = document.importNode(parsed.documentElement, true);
  svg.setAttribute("role", "img");
  svg.setAttribute("aria-label", label);
  return svg;
}

// An element `tag` of class `className` holding `text`.
function element(tag, className, text = "") {
  const made = document.createElement(tag);
  made.className = className;
  made.textContent = text;
  return made;
}

/**
 * A tree's figure: `names` in pre-order drawn by `draw`, with a caption
 * when `caption` is given.
 * @param {(names: string[]) => string} draw
 * @param {string[]} names
 * @param {string} className
 * @param {string} caption
 */
function treeFigure(draw, names, className, caption = "") {
  const figure = element("figure", className);
  figure.append(pictureOf(draw(names), caption || word("sheet.tree")));
  if (caption) {
    figure.append(element("figcaption", "sheet-choice-caption", caption));
  }
  return figure;
}

/**
 * The printed worksheet of `items` (worksheet.js's sheetItems) for `seed`,
 * each tree drawn by `draw` (pre-order names to an SVG document).
 * @param {import("./worksheet.js").SheetItem[]} items
 * @param {number} seed
 * @param {(names: string[]) => string} draw
 * @returns {HTMLElement}
 */
export function worksheetView(items, seed, draw) {
  const view = element("div", "worksheet");
  view.append(element("h1", "sheet-title", word("sheet.title", seed, items.length)), element("p", "sheet-name", word("sheet.nameLine")));
  for (const [at, item] of items.entries()) {
    const section = element("section", "sheet-item");
    // What the item is about, for a reader of the page's document: its
    // command and its tree's names in pre-order.
    Object.assign(section.dataset, { kind: item.kind, line: item.line, tree: item.tree.join(" ") });
    section.append(element("h2", "", word("sheet.item", at + 1, items.length, item.text)));
    section.append(treeFigure(draw, item.tree, "sheet-tree"));
    if (item.choices.length > 0) {
      const choices = element("div", "sheet-choices");
      choices.append(...item.choices.map((names, n) => treeFigure(draw, names, "sheet-choice", word("answer.tree", n + 1))));
      section.append(choices);
    }
    if (item.drawAfter) {
      section.append(element("div", "sheet-draw", word("sheet.drawHere")));
    } else if (item.writes) {
      section.append(element("p", "sheet-answer", word("sheet.answerLine")));
    }
    view.append(section);
  }
  const key = element("section", "sheet-key");
  key.append(element("h1", "sheet-title", word("sheet.keyTitle", seed)));
  for (const [at, item] of items.entries()) {
    const answer = element("div", "sheet-key-item");
    answer.append(element("h2", "", word("sheet.keyItem", at + 1, item.answer)));
    if (item.after.length > 0) {
      answer.append(treeFigure(draw, item.after, "sheet-key-tree"));
    }
    const list = element("ol", "print-captions");
    list.setAttribute("aria-label", word("sheet.keySteps", at + 1));
    list.style.setProperty("--digits", String(String(item.captions.length).length));
    list.append(...item.captions.map((caption) => element("li", "", caption)));
    answer.append(list);
    key.append(answer);
  }
  view.append(key);
  return view;
}
