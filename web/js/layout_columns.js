// A layout read straight from the module's memory (bindings/layout.cpp's
// treeshell_layout_columns): the same object that JSON.parse makes of
// treeshell_layout's JSON, {width, height, margin, markSize, captionGap,
// baseline, fontSize, treeHeight, levelSum, boxes: [{label, key, x, y, width, height, depth,
// index}] in in-order, links: [[parent, child]...]}, without writing and
// parsing a JSON text, which at a million names takes seconds.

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

// The texts of the `length` bytes at `address` in `bytes`, each ended by a
// zero byte, in order.
function zeroEndedTexts(bytes, address, length) {
  return length === 0 ? [] : layoutText.decode(bytes.subarray(address, address + length - 1)).split("\0");
}

// The layout whose numbers start at `address` in `module`'s memory, as the
// module's function just gave them (they stay valid until its next call).
/** @returns {Layout} */
export function readLayoutColumns(module, address) {
  const numbers = module.HEAP32;
  const start = address >> 2;
  const [boxCount, linkCount, width, height, margin, markSize, captionGap, baseline, fontSize, labelsAt, labelsLength, keysAt, keysLength, treeHeight, sumLow, sumHigh] =
    numbers.subarray(start, start + HEADER_NUMBERS);
  // The level sum passes as two 32-bit halves: a chain of a million names sums to 5e11.
  const levelSum = sumHigh * 2 ** 32 + (sumLow >>> 0);
  const labels = zeroEndedTexts(module.HEAPU8, labelsAt, labelsLength);
  const keys = zeroEndedTexts(module.HEAPU8, keysAt, keysLength);
  const boxes = [];
  let at = start + HEADER_NUMBERS;
  for (let index = 0; index < boxCount; ++index, at += BOX_NUMBERS) {
    const label = labels[index];
    // A key spelt as its label is the label's string, kept once.
    const key = keys[index] === label ? label : keys[index];
    boxes.push({ label, key, x: numbers[at], y: numbers[at + 1], width: numbers[at + 2], height: numbers[at + 3], depth: numbers[at + 4], index });
  }
  /** @type {[number, number][]} */
  const links = [];
  for (let link = 0; link < linkCount; ++link, at += 2) {
    links.push([numbers[at], numbers[at + 1]]);
  }
  return { width, height, margin, markSize, captionGap, baseline, fontSize, treeHeight, levelSum, boxes, links };
}
