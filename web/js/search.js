// Searches: the line that says what the search of isIn and ord found, and
// the mark of the empty place where a name not found would hang (the
// player shows the search's steps as the core tells them).

import { svgElement } from "./picture.js";
import { word } from "./words.js";

// What `search` found, in one line; `printed` is what the line printed.
// A long search lists its first and last names, and counts the others.
export function searchSentence(search, printed) {
  const names = search.path;
  const last = names[names.length - 1];
  const half = names.length / 2;
  const listed =
    search.length > names.length
      ? [...names.slice(0, half), word("comparedMore", search.length - names.length), ...names.slice(half)]
      : names;
  const answer = search.found
    ? word("foundAtLevel", search.length)
    : last !== undefined
      ? word("notFoundPlace", word(search.side === "left" ? "sideLeft" : "sideRight"), last)
      : word("notFoundTreeEmpty");
  return word("searchSaid", search.command, search.name, printed.trim(), listed.join(", ") || word("comparedNothing"), answer);
}

// The empty place on `side` ("left" or "right") below `box`: a dashed
// circle and the dashed link to it, drawn in `markLayer`.
export function drawEmptyPlace(markLayer, box, side) {
  const offset = side === "left" ? -1 : 1;
  const cx = box.x + box.width / 2 + (offset * box.width) / 2;
  const cy = box.y + box.height + 22;
  markLayer.append(
    svgElement("line", { x1: box.x + box.width / 2, y1: box.y + box.height, x2: cx, y2: cy - 9 }),
    svgElement("circle", { class: "empty-place", cx, cy, r: 9 }),
  );
}
