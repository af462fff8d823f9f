// The experiment panel: the same N names appended to scratch trees in
// sorted order, in a seeded random order and in the order sortToBalance
// leaves them (bindings/experiment.cpp measures each tree's height with
// treelib's visitor; the learner's session is not touched), for the preset
// steps of N up to the one chosen. One tree is measured at a time, with a
// pause between, so that the page answers while 100,000 names are
// measured. The heights show as a table and as a chart that says the same.

import { experimentChart, leastHeight, ORDERS } from "./experiment_chart.js";
import { pickNames, seededRandom } from "./random_tree.js";
import { namesBytes } from "./scratch.js";
import { addExperimentRow, endExperiment, setExperimentOpen, setExperimentSize, startExperiment } from "./state_views.js";
import { pageLanguage, word } from "./words.js";

// The preset steps of N, and the bounds of N.
export const EXPERIMENT_STEPS = [10, 100, 1000, 10000, 100000];
const LEAST_SIZE = 10;
const MOST_SIZE = 100000;
// The seed of the random order: the same order, and heights, every time.
export const EXPERIMENT_SEED = 1;

// N names that sort as their numbers do ("n000001" ...), in sorted order.
export const experimentNames = (size) => Array.from({ length: size }, (_, at) => `n${String(at + 1).padStart(6, "0")}`);

// The names of the experiment of `size` names in the order `order`
// ("sorted", "random", or "balanced": the sorted names, which the bindings
// rebuild by sortToBalance before they append its pre-order).
export function experimentOrder(size, order) {
  const names = experimentNames(size);
  return order === "random" ? pickNames(seededRandom(EXPERIMENT_SEED), names, size) : names;
}

// The N measured for a chosen `size`: the preset steps below it, then it.
export const sizesUpTo = (size) => [...EXPERIMENT_STEPS.filter((step) => step < size), size];

// A pause that lets the page paint and take input between two trees.
const pause = () => new Promise((resolve) => setTimeout(resolve, 0));

/**
 * @param {{open: HTMLButtonElement, panel: HTMLElement, size: HTMLInputElement, presets: HTMLElement, run: HTMLButtonElement, status: HTMLElement, table: HTMLTableElement, chart: HTMLElement}} elements
 * @param {import("./state.js").PageState} state
 * @param {{module: any}} shell
 */
export function createExperiment(elements, state, shell) {
  const { open, panel, size, presets, run, status, table, chart } = elements;
  const experiment = state.experiment;
  const measureIn = () => shell.module.cwrap("treeshell_experiment", "string", ["number", "number"]);
  let measureCall = null;

  // The height and level sum of the tree that appending `names` makes
  // (with `balanced`, rebuilt by sortToBalance and appended anew).
  function measure(names, balanced) {
    measureCall ??= measureIn();
    const bytes = namesBytes(names);
    const at = shell.module._treeshell_buffer(bytes.length);
    shell.module.HEAPU8.set(bytes, at);
    const { height, levelSum } = JSON.parse(measureCall(bytes.length, balanced ? 1 : 0));
    return { height, levelSum };
  }

  const number = (value) => value.toLocaleString(pageLanguage());

  function showTable() {
    const caption = document.createElement("caption");
    caption.textContent = word("experiment.caption");
    const head = document.createElement("tr");
    for (const text of ["N", ...ORDERS.map(({ label }) => label(EXPERIMENT_SEED)), word("experiment.bound")]) {
      const cell = document.createElement("th");
      cell.scope = "col";
      cell.textContent = text;
      head.append(cell);
    }
    const body = experiment.rows.map((row) => {
      const line = document.createElement("tr");
      const first = document.createElement("th");
      first.scope = "row";
      first.textContent = number(row.names);
      line.append(first);
      for (const value of [...ORDERS.map(({ field }) => row[field].height), leastHeight(row.names)]) {
        const cell = document.createElement("td");
        cell.textContent = number(value);
        line.append(cell);
      }
      return line;
    });
    const thead = document.createElement("thead");
    thead.append(head);
    const tbody = document.createElement("tbody");
    tbody.append(...body);
    table.replaceChildren(caption, thead, tbody);
  }

  // The panel in the page's language: the button, the table, the chart.
  function show() {
    open.textContent = word(experiment.open ? "experiment.close" : "experiment.open");
    open.setAttribute("aria-expanded", String(experiment.open));
    panel.hidden = !experiment.open;
    size.value = String(experiment.size);
    run.disabled = experiment.running;
    showTable();
    chart.replaceChildren(experimentChart(experiment.rows, EXPERIMENT_SEED, "experiment-chart"));
  }

  // N as typed, within its bounds.
  const chosenSize = () => Math.max(LEAST_SIZE, Math.min(MOST_SIZE, Math.trunc(Number(size.value)) || LEAST_SIZE));

  async function measureAll() {
    if (experiment.running) {
      return;
    }
    // The button is disabled while the trees are measured, which takes
    // the focus from it: it gets the focus back at the end, unless the
    // learner has moved it elsewhere meanwhile.
    const focused = document.activeElement === run;
    setExperimentSize(state, chosenSize());
    startExperiment(state);
    show();
    try {
      for (const names of sizesUpTo(experiment.size)) {
        status.textContent = word("experiment.running", number(names));
        const row = { names };
        for (const { field } of ORDERS) {
          await pause();
          row[field] = measure(experimentOrder(names, field), field === "balanced");
        }
        addExperimentRow(state, /** @type {import("./state_views.js").ExperimentRow} */ (row));
        showTable();
      }
      status.textContent = word("experiment.done", number(experiment.rows.length * ORDERS.length));
    } finally {
      endExperiment(state);
      show();
      if (focused && (document.activeElement === null || document.activeElement === document.body)) {
        run.focus();
      }
    }
  }

  open.addEventListener("click", () => {
    setExperimentOpen(state, !experiment.open);
    show();
  });
  for (const step of EXPERIMENT_STEPS) {
    const button = document.createElement("button");
    button.type = "button";
    button.textContent = number(step);
    button.dataset.size = String(step);
    button.addEventListener("click", () => {
      size.value = String(step);
      setExperimentSize(state, step);
    });
    presets.append(button);
  }
  size.addEventListener("change", () => {
    setExperimentSize(state, chosenSize());
    size.value = String(experiment.size);
  });
  run.addEventListener("click", () => void measureAll());
  show();
  return {
    // The panel's words again, after a change of language.
    apply() {
      for (const button of presets.querySelectorAll("button")) {
        button.textContent = number(Number(/** @type {HTMLElement} */ (button).dataset.size));
      }
      show();
    },
  };
}
