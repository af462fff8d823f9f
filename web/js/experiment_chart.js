// The experiment's chart: the heights of its rows against N, both axes
// logarithmic (a chain's height N and a balanced tree's log2(N+1) fit on
// one picture), one line per order of appending and the line log2(N+1),
// drawn as SVG with a title and a description that say what the table
// says.

import { svgElement } from "./picture.js";
import { pageLanguage, word } from "./words.js";

// The margins hold the axes' labels at the phone's larger type (page.css):
// "100,000" left of the plot with the axis's title beside it, the labels
// of N below it clear of the lowest height's, the last one right of it.
const WIDTH = 600;
const HEIGHT = 340;
const LEFT = 100;
const RIGHT = 40;
const TOP = 16;
const BOTTOM = 56;
// The distance of the legend's rows, a line of the larger type apart.
const LEGEND_ROW = 22;

// The orders drawn, each with its row field, its word and its class.
export const ORDERS = [
  { field: "sorted", label: () => word("experiment.sorted") },
  { field: "random", label: (seed) => word("experiment.random", seed) },
  { field: "balanced", label: () => word("experiment.balanced") },
];

// The least height of a tree of `size` names: log2(size + 1) rounded up.
export const leastHeight = (size) => Math.ceil(Math.log2(size + 1));

// The powers of ten from `low` to `high` (both powers of ten).
function decades(low, high) {
  const found = [];
  for (let value = low; value <= high; value *= 10) {
    found.push(value);
  }
  return found;
}

// The chart of `rows` (state_views.js's ExperimentRow, in increasing N)
// with the random order's `seed`, as an SVG element whose title and
// description have ids made from `id`.
/**
 * @param {import("./state_views.js").ExperimentRow[]} rows
 * @param {number} seed
 * @param {string} id
 */
export function experimentChart(rows, seed, id) {
  const largest = rows.at(-1);
  const lastN = 10 ** Math.max(2, Math.ceil(Math.log10(largest?.names ?? 100)));
  const lastHeight = 10 ** Math.max(1, Math.ceil(Math.log10(Math.max(1, ...rows.map((row) => row.sorted.height)))));
  const x = (n) => LEFT + ((Math.log10(n) - 1) / (Math.log10(lastN) - 1)) * (WIDTH - LEFT - RIGHT);
  const y = (h) => HEIGHT - BOTTOM - (Math.log10(h) / Math.log10(lastHeight)) * (HEIGHT - TOP - BOTTOM);
  const svg = svgElement("svg", {
    viewBox: `0 0 ${WIDTH} ${HEIGHT}`,
    class: "experiment-chart",
    role: "img",
    "aria-labelledby": `${id}-title`,
    "aria-describedby": `${id}-desc`,
  });
  const number = (value) => value.toLocaleString(pageLanguage());
  svg.append(svgElement("title", { id: `${id}-title` }, word("experiment.chartTitle")));
  const description = largest
    ? word("experiment.chartDesc", number(largest.names), number(largest.sorted.height), number(largest.random.height), number(largest.balanced.height), number(leastHeight(largest.names)))
    : word("experiment.chartTitle");
  svg.append(svgElement("desc", { id: `${id}-desc` }, description));

  const axes = svgElement("g", { class: "axes", "aria-hidden": "true" });
  for (const n of decades(10, lastN)) {
    axes.append(
      svgElement("line", { class: "grid", x1: x(n), y1: TOP, x2: x(n), y2: HEIGHT - BOTTOM }),
      svgElement("text", { x: x(n), y: HEIGHT - BOTTOM + 26, "text-anchor": "middle" }, number(n)),
    );
  }
  for (const h of decades(1, lastHeight)) {
    axes.append(
      svgElement("line", { class: "grid", x1: LEFT, y1: y(h), x2: WIDTH - RIGHT, y2: y(h) }),
      svgElement("text", { x: LEFT - 6, y: y(h) + 4, "text-anchor": "end" }, number(h)),
    );
  }
  axes.append(
    svgElement("text", { x: (LEFT + WIDTH - RIGHT) / 2, y: HEIGHT - 8, "text-anchor": "middle" }, word("experiment.axisN")),
    svgElement("text", { x: 22, y: (TOP + HEIGHT - BOTTOM) / 2, "text-anchor": "middle", transform: `rotate(-90 22 ${(TOP + HEIGHT - BOTTOM) / 2})` }, word("experiment.axisHeight")),
  );
  svg.append(axes);

  // log2(N+1) as a smooth line over the whole axis.
  const samples = Array.from({ length: 61 }, (_, at) => 10 ** (1 + (at / 60) * (Math.log10(lastN) - 1)));
  const lines = svgElement("g", { class: "lines", "aria-hidden": "true" });
  lines.append(svgElement("polyline", { class: "bound", points: samples.map((n) => `${x(n)},${y(Math.log2(n + 1))}`).join(" ") }));
  for (const { field } of ORDERS) {
    const points = rows.map((row) => [x(row.names), y(Math.max(1, row[field].height))]);
    lines.append(svgElement("polyline", { class: field, points: points.map((point) => point.join(",")).join(" ") }));
    for (const [cx, cy] of points) {
      lines.append(svgElement("circle", { class: field, cx, cy, r: 4 }));
    }
  }
  svg.append(lines);

  const legend = svgElement("g", { class: "legend", "aria-hidden": "true" });
  const entries = [...ORDERS.map(({ field, label }) => ({ field, text: label(seed) })), { field: "bound", text: "log2(N+1)" }];
  entries.forEach(({ field, text }, at) => {
    const top = TOP + 10 + at * LEGEND_ROW;
    legend.append(
      svgElement("line", { class: field, x1: LEFT + 10, y1: top, x2: LEFT + 34, y2: top }),
      svgElement("text", { x: LEFT + 40, y: top + 4 }, text),
    );
  });
  svg.append(legend);
  return svg;
}
