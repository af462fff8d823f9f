// The summary of a large tree's names at a scale too small to read them
// (see picture_cull.js): each row, or band of rows when rows are thinner
// than a few pixels, is a strip of bands where its names are, shaded by
// how many names a band holds; the links while the rows are far enough
// apart; the names the player marks drawn over it, large enough to see.

import { firstReaching, firstRowBelow, keysOf, visitRow } from "./layout_index.js";
import { svgElement } from "./picture.js";

// The bands: the pixels of a band's smallest piece and a band's least
// height on screen.
const BAND_PX = 2;
const BAND_HEIGHT_PX = 3;
// Names per piece of a band: up to the first, up to the second, more.
const DENSITY_STEPS = [1, 8];
// The links are drawn while a row is at least this many pixels below the
// next, and this many links at most.
const LINK_ROW_PX = 6;
const MOST_SUMMARY_LINKS = 20000;
// The most marked names drawn over the summary.
const MOST_SUMMARY_MARKS = 1000;

// The rows of `index` (layout_index.js) that `room` ({x0, y0, x1, y1} in
// the layout's numbers) holds, as [first, end).
export function rowsInRoom(index, room) {
  const first = firstRowBelow(index, room.y0);
  let end = first;
  while (end < index.rows && index.top[end] <= room.y1) {
    ++end;
  }
  return [first, end];
}

// Draws into `layer` the summary of the names of `layout` in `room` at
// room.scale: for each band of rows, its pieces of BAND_PX on screen that
// hold names, joined where they touch, one path for each density; under
// them the links when the rows are far enough apart. Returns how many
// names it summarises. Each row is walked piece by piece (a binary search
// for the end of each), so a row costs no more than its pieces however
// many names it holds.
export function drawSummary(layer, layout, index, room) {
  const { scale } = room;
  const piece = BAND_PX / scale;
  const pieces = Math.max(1, Math.ceil((room.x1 - room.x0) / piece));
  const counts = new Uint32Array(pieces);
  const filled = new Uint8Array(pieces);
  const pitch = index.rows > 1 ? (index.top[1] - index.top[0]) * scale : Infinity;
  const band = Math.max(1, Math.ceil(BAND_HEIGHT_PX / pitch));
  const paths = [...DENSITY_STEPS, Infinity].map(() => []);
  const [first, end] = rowsInRoom(index, room);
  const { starts, left, right, reach } = index.boxes;
  let summarised = 0;
  // Bands start at multiples of `band`, so that they stay as they are when
  // the view moves.
  for (let from = first - (first % band); from < end; from += band) {
    counts.fill(0);
    filled.fill(0);
    const to = Math.min(end, from + band);
    for (let row = Math.max(from, first); row < to; ++row) {
      const last = starts[row + 1];
      let at = firstReaching(reach, starts[row], last, room.x0);
      while (at < last && left[at] <= room.x1) {
        const p = Math.min(pieces - 1, Math.max(0, Math.floor((left[at] - room.x0) / piece)));
        // The names whose left side is in piece p, and the pieces they fill.
        const next = Math.max(at + 1, firstReaching(left, at, last, room.x0 + (p + 1) * piece));
        counts[p] += next - at;
        summarised += next - at;
        const reached = Math.min(pieces - 1, Math.floor((right[next - 1] - room.x0) / piece));
        filled.fill(1, p, Math.max(p, reached) + 1);
        at = next;
      }
    }
    const top = index.top[from];
    const height = Math.max(index.bottom[to - 1] - top, BAND_HEIGHT_PX / scale);
    for (let p = 0; p < pieces; ) {
      if (!filled[p]) {
        ++p;
        continue;
      }
      const start = p;
      let names = 0;
      for (; p < pieces && filled[p]; ++p) {
        names += counts[p];
      }
      const level = [...DENSITY_STEPS, Infinity].findIndex((most) => names / (p - start) <= most);
      const width = (p - start) * piece;
      paths[level].push(`M${room.x0 + start * piece} ${top}h${width}v${height}h${-width}z`);
    }
  }
  if (pitch >= LINK_ROW_PX) {
    drawSummaryLinks(layer, layout, index, room, first, end);
  }
  for (const [level, parts] of paths.entries()) {
    if (parts.length > 0) {
      layer.append(svgElement("path", { class: `band density-${level}`, d: parts.join("") }));
    }
  }
  return summarised;
}

// The links into the rows [first, end) in `room` as one path in `layer`,
// when they are no more than MOST_SUMMARY_LINKS.
function drawSummaryLinks(layer, layout, index, room, first, end) {
  const parts = [];
  for (let row = Math.max(1, first); row < end && parts.length <= MOST_SUMMARY_LINKS; ++row) {
    visitRow(index.links, row, room.x0, room.x1, (link) => {
      const parent = layout.boxes[layout.links[link][0]];
      const child = layout.boxes[layout.links[link][1]];
      parts.push(`M${parent.x + parent.width / 2} ${parent.y + parent.height}L${child.x + child.width / 2} ${child.y}`);
    });
  }
  if (parts.length > 0 && parts.length <= MOST_SUMMARY_LINKS) {
    layer.append(svgElement("path", { class: "summary-links", d: parts.join("") }));
  }
}

// Draws into `layer` the names of `layout` that `marks` marks (key to its
// classes, as picture.js's mark takes them) in `room`, each at least a few
// pixels wide at room.scale, in place of the marks drawn before; none when
// they are more than MOST_SUMMARY_MARKS. A name marked "pending" is not
// drawn.
export function markSummary(layer, layout, room, marks) {
  for (const old of layer.querySelectorAll(".marked")) {
    old.remove();
  }
  if (marks.size > MOST_SUMMARY_MARKS) {
    return;
  }
  const keys = keysOf(layout);
  const least = (2 * BAND_HEIGHT_PX) / room.scale;
  for (const [key, classes] of marks) {
    const box = layout.boxes[keys.get(key)];
    if (box === undefined || classes.includes("pending") || box.x > room.x1 || box.x + box.width < room.x0) {
      continue;
    }
    const width = Math.max(box.width, least);
    const height = Math.max(box.height, least);
    const rect = svgElement("rect", {
      class: "marked",
      x: box.x + box.width / 2 - width / 2,
      y: box.y + box.height / 2 - height / 2,
      width,
      height,
    });
    rect.classList.add(...classes);
    layer.append(rect);
  }
}
