// A layout read straight from the module's memory (bindings/layout.cpp's
// treeshell_layout_columns): the same object that JSON.parse makes of
// treeshell_layout's JSON, {width, height, margin, markSize, captionGap,
// baseline, fontSize, treeHeight, levelSum, boxes: [{label, key, x, y, width, height, depth,
// index}] in in-order, links: [[parent, child]...]}, without writing and
// parsing a JSON text, which at a million names takes seconds; read at
// once, or in slices between frames from a copy of its columns.

import { runAtOnce } from "./slices.js";

/**
 * A name's box in a layout: its label, its key (unique in the layout), its
 * place and size, its depth (0 for the root) and its index in in-order.
 * @typedef {{label: string, key: string, x: number, y: number, width: number, height: number, depth: number, index: number}} LayoutBox
 */

/**
 * A tree's layout (see above); `links` are [parent, child] indexes of `boxes`.
 * @typedef {object} Layout
 * @property {number} width
 * @property {number} height
 * @property {number} margin
 * @property {number} markSize
 * @property {number} captionGap
 * @property {number} baseline
 * @property {number} fontSize
 * @property {number} treeHeight the tree's height: its largest level, 0 when empty
 * @property {number} levelSum the sum of its names' levels (the root's is 1)
 * @property {LayoutBox[]} boxes
 * @property {[number, number][]} links
 */

const HEADER_NUMBERS = 16;
const BOX_NUMBERS = 5;
const layoutText = new TextDecoder("utf-8");
// About how many bytes of labels, and how many boxes, between two places
// where reading a layout in slices may stop for a frame.
const TEXT_BYTES_A_SLICE = 1 << 18;
const BOXES_A_SLICE = 1 << 14;

/**
 * A layout's numbers and texts as the module laid them out: the header's
 * numbers, then the boxes' and links' numbers, and the labels and keys,
 * each ended by a zero byte.
 * @typedef {{header: number[], numbers: Int32Array, labels: Uint8Array, keys: Uint8Array}} LayoutColumns
 */

// The texts of `bytes`, each ended by a zero byte, in order, pushed onto
// `texts` a piece of about TEXT_BYTES_A_SLICE bytes at a time, yielding
// after each piece.
function* zeroEndedTexts(bytes, texts) {
  for (let at = 0; at < bytes.length; ) {
    const zero = bytes.indexOf(0, Math.min(bytes.length - 1, at + TEXT_BYTES_A_SLICE));
    const end = zero === -1 ? bytes.length : zero;
    for (const text of layoutText.decode(bytes.subarray(at, end)).split("\0")) {
      texts.push(text);
    }
    at = end + 1;
    yield;
  }
}

// The layout whose numbers start at `address` in `module`'s memory, as the
// module's function just gave them, as its columns: views of the module's
// memory (valid until its next call), or with `copied` copies that stay.
/** @returns {LayoutColumns} */
export function layoutColumns(module, address, copied = false) {
  const start = address >> 2;
  const header = Array.from(module.HEAP32.subarray(start, start + HEADER_NUMBERS));
  const [boxCount, linkCount, , , , , , , , labelsAt, labelsLength, keysAt, keysLength] = header;
  const part = (array, from, to) => (copied ? array.slice(from, to) : array.subarray(from, to));
  return {
    header,
    numbers: part(module.HEAP32, start + HEADER_NUMBERS, start + HEADER_NUMBERS + boxCount * BOX_NUMBERS + linkCount * 2),
    labels: part(module.HEAPU8, labelsAt, labelsAt + labelsLength),
    keys: part(module.HEAPU8, keysAt, keysAt + keysLength),
  };
}

// The layout of `columns` (see layoutColumns), made by a generator that
// yields now and then (slices.js runs it at once or in slices).
/** @returns {Generator<void, Layout, void>} */
export function* layoutOfColumns({ header, numbers, labels: labelBytes, keys: keyBytes }) {
  const [boxCount, linkCount, width, height, margin, markSize, captionGap, baseline, fontSize, , , , , treeHeight, sumLow, sumHigh] = header;
  // The level sum passes as two 32-bit halves: a chain of a million names sums to 5e11.
  const levelSum = sumHigh * 2 ** 32 + (sumLow >>> 0);
  /** @type {string[]} */
  const labels = [];
  yield* zeroEndedTexts(labelBytes, labels);
  /** @type {string[]} */
  const keys = [];
  yield* zeroEndedTexts(keyBytes, keys);
  const boxes = [];
  let at = 0;
  for (let index = 0; index < boxCount; ++index, at += BOX_NUMBERS) {
    const label = labels[index];
    // A key spelt as its label is the label's string, kept once.
    const key = keys[index] === label ? label : keys[index];
    boxes.push({ label, key, x: numbers[at], y: numbers[at + 1], width: numbers[at + 2], height: numbers[at + 3], depth: numbers[at + 4], index });
    if (index % BOXES_A_SLICE === BOXES_A_SLICE - 1) {
      yield;
    }
  }
  /** @type {[number, number][]} */
  const links = [];
  for (let link = 0; link < linkCount; ++link, at += 2) {
    links.push([numbers[at], numbers[at + 1]]);
    if (link % (4 * BOXES_A_SLICE) === 4 * BOXES_A_SLICE - 1) {
      yield;
    }
  }
  return { width, height, margin, markSize, captionGap, baseline, fontSize, treeHeight, levelSum, boxes, links };
}

// The layout whose numbers start at `address` in `module`'s memory, as the
// module's function just gave them (they stay valid until its next call).
/** @returns {Layout} */
export function readLayoutColumns(module, address) {
  return runAtOnce(layoutOfColumns(layoutColumns(module, address)));
}
