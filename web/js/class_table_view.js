// The class table of the result files read (results.js): a row a student,
// a column a question (a question is its seed's question N: students given
// one practice link answered the same questions), each cell the answer
// given, right or wrong; each student's total, each question's, and the
// questions most got wrong, named.

import { word } from "./words.js";

/**
 * A question's column: the questions of the files with its seed and number.
 * @typedef {{id: string, seed: number, number: number, line: string, question: string, answered: number, wrong: number}} Column
 */

/**
 * The columns, rows and most missed questions of `results` (read result
 * files): the columns by seed, then number; the rows by student; the most
 * missed the columns with the most wrong answers, when any was wrong.
 * @param {import("./results.js").Result[]} results
 */
export function classTable(results) {
  /** @type {Map<string, Column>} */
  const columns = new Map();
  const rows = results.map((result) => {
    const cells = new Map();
    for (const one of result.questions) {
      const id = `${result.seed}/${one.number}`;
      if (!columns.has(id)) {
        columns.set(id, { id, seed: result.seed, number: one.number, line: one.line, question: one.question, answered: 0, wrong: 0 });
      }
      const column = columns.get(id);
      column.answered += 1;
      column.wrong += one.right ? 0 : 1;
      cells.set(id, one);
    }
    return { student: result.student, cells, right: result.questions.filter((one) => one.right).length, asked: result.questions.length };
  });
  rows.sort((a, b) => a.student.localeCompare(b.student));
  const ordered = [...columns.values()].sort((a, b) => a.seed - b.seed || a.number - b.number);
  const most = Math.max(0, ...ordered.map((column) => column.wrong));
  return { columns: ordered, rows, mostMissed: most === 0 ? [] : ordered.filter((column) => column.wrong === most) };
}

// A column's heading: its number and command, with its seed where the
// table has several.
/** @param {Column} column @param {boolean} seeds */
const headingOf = (column, seeds) =>
  seeds ? word("class.columnSeed", column.number, column.line, column.seed) : word("class.column", column.number, column.line);

/**
 * The table of `table` (classTable's) and the sentence naming the most
 * missed questions.
 * @param {ReturnType<typeof classTable>} table
 * @returns {{element: HTMLTableElement, missed: string}}
 */
export function classTableView(table) {
  const seeds = new Set(table.columns.map((column) => column.seed)).size > 1;
  const element = document.createElement("table");
  element.className = "class-table";
  const caption = element.createCaption();
  caption.textContent = word("class.caption", table.rows.length);
  const head = element.createTHead().insertRow();
  const cornerCell = document.createElement("th");
  cornerCell.scope = "col";
  cornerCell.textContent = word("class.student");
  head.append(cornerCell);
  for (const column of table.columns) {
    const th = document.createElement("th");
    th.scope = "col";
    th.textContent = headingOf(column, seeds);
    th.title = column.question;
    head.append(th);
  }
  const totalHead = document.createElement("th");
  totalHead.scope = "col";
  totalHead.textContent = word("class.total");
  head.append(totalHead);
  const body = element.createTBody();
  for (const row of table.rows) {
    const tr = body.insertRow();
    const name = document.createElement("th");
    name.scope = "row";
    name.textContent = row.student;
    tr.append(name);
    for (const column of table.columns) {
      const cell = tr.insertCell();
      const one = row.cells.get(column.id);
      if (one) {
        cell.className = one.right ? "class-right" : "class-wrong";
        cell.textContent = word(one.right ? "class.right" : "class.wrong", one.answer);
      } else {
        cell.textContent = word("class.none");
      }
    }
    tr.insertCell().textContent = word("class.of", row.right, row.asked);
  }
  const foot = element.createTFoot().insertRow();
  const footHead = document.createElement("th");
  footHead.scope = "row";
  footHead.textContent = word("class.total");
  foot.append(footHead);
  for (const column of table.columns) {
    foot.insertCell().textContent = word("class.of", column.answered - column.wrong, column.answered);
  }
  const right = table.rows.reduce((sum, row) => sum + row.right, 0);
  foot.insertCell().textContent = word("class.of", right, table.rows.reduce((sum, row) => sum + row.asked, 0));
  const missed =
    table.mostMissed.length === 0
      ? word("class.noneMissed")
      : word(
          "class.mostMissed",
          table.mostMissed.map((column) => word("class.missedOne", headingOf(column, seeds), column.wrong, column.answered)).join("; "),
        );
  return { element, missed };
}
