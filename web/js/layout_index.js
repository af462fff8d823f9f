// A layout's index, for drawing only what is in view: its boxes row by row
// (a row is a depth) in the order of their x, its links by the row of their
// child, and its boxes by key. Made once for each layout, when first asked
// for (or made beforehand in slices between frames), and kept as long as
// the layout is. Plain loops over typed arrays: a million boxes cost no
// call stack and no argument lists.

import { runAtOnce, runInSlices } from "./slices.js";

// The most names the picture draws one element each, moving them from one
// layout to the next; a larger tree is drawn as far as it is in view.
const MOST_NAMES_DRAWN_WHOLE = 2000;

export const isLargeLayout = (layout) => layout.boxes.length > MOST_NAMES_DRAWN_WHOLE;

const layoutIndexes = new WeakMap();
const layoutKeys = new WeakMap();

// The first place in [from, to) whose `reach` is above `x` (reach grows
// along a row), or `to`.
export function firstReaching(reach, from, to, x) {
  while (from < to) {
    const middle = (from + to) >>> 1;
    if (reach[middle] > x) {
      to = middle;
    } else {
      from = middle + 1;
    }
  }
  return from;
}

// How many boxes or links between two places where making an index in
// slices may stop for a frame.
const ITEMS_A_SLICE = 1 << 15;
const sliceEnds = (at) => at % ITEMS_A_SLICE === ITEMS_A_SLICE - 1;

// Intervals [left, right) in rows: `starts[row]` .. `starts[row + 1]` are a
// row's places, each with the thing it stands for (`ids`), its left and right
// ends, sorted by the left end, and `reach`, the largest right end up to it.
// A generator that yields now and then (slices.js).
function* intervalRows(rowOf, leftOf, rightOf, count, rows) {
  const starts = new Int32Array(rows + 1);
  for (let id = 0; id < count; ++id) {
    ++starts[rowOf(id) + 1];
  }
  for (let row = 0; row < rows; ++row) {
    starts[row + 1] += starts[row];
  }
  yield;
  const ids = new Int32Array(count);
  const next = starts.slice(0, rows);
  for (let id = 0; id < count; ++id) {
    ids[next[rowOf(id)]++] = id;
  }
  yield;
  const left = new Float64Array(count);
  const right = new Float64Array(count);
  const reach = new Float64Array(count);
  // The places and rows done since the last yield.
  let sinceYield = 0;
  for (let row = 0; row < rows; ++row) {
    const from = starts[row];
    const to = starts[row + 1];
    let sorted = true;
    for (let at = from; at < to; ++at) {
      left[at] = leftOf(ids[at]);
      sorted &&= at === from || left[at] >= left[at - 1];
    }
    if (!sorted) {
      const order = Array.from(ids.subarray(from, to)).sort((a, b) => leftOf(a) - leftOf(b));
      for (let at = from; at < to; ++at) {
        ids[at] = order[at - from];
        left[at] = leftOf(ids[at]);
      }
    }
    for (let at = from; at < to; ++at) {
      right[at] = rightOf(ids[at]);
      reach[at] = at === from ? right[at] : Math.max(reach[at - 1], right[at]);
    }
    sinceYield += to - from + 1;
    if (sinceYield >= ITEMS_A_SLICE) {
      sinceYield = 0;
      yield;
    }
  }
  return { starts, ids, left, right, reach };
}

// Calls `visit(id)` for each interval of row `row` of `rows` that overlaps
// [x0, x1], from left to right.
export function visitRow(rows, row, x0, x1, visit) {
  const to = rows.starts[row + 1];
  for (let at = firstReaching(rows.reach, rows.starts[row], to, x0); at < to && rows.left[at] <= x1; ++at) {
    if (rows.right[at] >= x0) {
      visit(rows.ids[at]);
    }
  }
}

// The index of `layout` (see layoutIndex), made by a generator that yields
// now and then.
function* indexSteps(layout) {
  const { boxes, links } = layout;
  // The numbers the rows are made of, read from the boxes once.
  const depth = new Int32Array(boxes.length);
  const left = new Float64Array(boxes.length);
  const right = new Float64Array(boxes.length);
  const centre = new Float64Array(boxes.length);
  let rows = 0;
  for (let at = 0; at < boxes.length; ++at) {
    const box = boxes[at];
    depth[at] = box.depth;
    left[at] = box.x;
    right[at] = box.x + box.width;
    centre[at] = box.x + box.width / 2;
    rows = Math.max(rows, box.depth + 1);
    if (sliceEnds(at)) {
      yield;
    }
  }
  const top = new Float64Array(rows).fill(Infinity);
  const bottom = new Float64Array(rows).fill(-Infinity);
  for (let at = 0; at < boxes.length; ++at) {
    const box = boxes[at];
    top[box.depth] = Math.min(top[box.depth], box.y);
    bottom[box.depth] = Math.max(bottom[box.depth], box.y + box.height);
    if (sliceEnds(at)) {
      yield;
    }
  }
  const parent = new Int32Array(links.length);
  const child = new Int32Array(links.length);
  for (let at = 0; at < links.length; ++at) {
    [parent[at], child[at]] = links[at];
    if (sliceEnds(at)) {
      yield;
    }
  }
  const boxRows = yield* intervalRows((id) => depth[id], (id) => left[id], (id) => right[id], boxes.length, rows);
  const linkRows = yield* intervalRows(
    (link) => depth[child[link]],
    (link) => Math.min(centre[parent[link]], centre[child[link]]),
    (link) => Math.max(centre[parent[link]], centre[child[link]]),
    links.length,
    rows,
  );
  return { rows, top, bottom, boxes: boxRows, links: linkRows };
}

// The index of `layout`: {rows, top, bottom (of each row), boxes (its
// boxes as intervalRows), links (its links by their child's row, between
// the centres of their ends)}.
export function layoutIndex(layout) {
  let index = layoutIndexes.get(layout);
  if (index === undefined) {
    index = runAtOnce(indexSteps(layout));
    layoutIndexes.set(layout, index);
  }
  return index;
}

// Makes the index of `layout` in slices between frames, unless it is made:
// layoutIndex then gives it at once. Resolves once it is made.
export async function indexInSlices(layout) {
  if (!layoutIndexes.has(layout)) {
    const index = await runInSlices(indexSteps(layout));
    layoutIndexes.set(layout, index);
  }
}

// The first row of `index` whose boxes reach below `y` (rows go down in
// order), or index.rows.
export function firstRowBelow(index, y) {
  return firstReaching(index.bottom, 0, index.rows, y);
}

// The box of each key of `layout`, by its place in layout.boxes: get(key)
// (undefined for a key it has not) and has(key). Keys are mostly in the
// order of the boxes as strings compare (a tree's names in in-order, folded
// and shown): then a binary search finds them, with no table of a million
// entries to make; else a Map does.
export function keysOf(layout) {
  let keys = layoutKeys.get(layout);
  if (keys === undefined) {
    const { boxes } = layout;
    let sorted = true;
    for (let at = 1; at < boxes.length && sorted; ++at) {
      sorted = boxes[at - 1].key < boxes[at].key;
    }
    if (sorted) {
      const get = (key) => {
        let [from, to] = [0, boxes.length];
        while (from < to) {
          const middle = (from + to) >>> 1;
          if (boxes[middle].key < key) {
            from = middle + 1;
          } else {
            to = middle;
          }
        }
        return from < boxes.length && boxes[from].key === key ? from : undefined;
      };
      keys = { get, has: (key) => get(key) !== undefined };
    } else {
      keys = new Map(boxes.map((box, at) => [box.key, at]));
    }
    layoutKeys.set(layout, keys);
  }
  return keys;
}

// The root's box of `layout`, or undefined for the empty tree.
export function rootBox(layout) {
  return layout.boxes.length === 0 ? undefined : layout.boxes[layoutIndex(layout).boxes.ids[0]];
}
