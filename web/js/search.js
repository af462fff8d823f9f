// Searches: the names that isIn and ord compare, told as the player's steps
// (see player.js), the line that says what the search found, and the mark
// of the empty place where a name not found would hang.

// The steps of `search` (bindings.cpp's searchJson), whose path numbers
// the boxes `boxes` of the tree's in-order layout: one a name compared,
// with the side taken, then the empty place if the name is not there.
function stepsOfSearch(search, boxes) {
  const steps = [];
  const name = search.name;
  search.path.forEach((index, at) => {
    const stored = boxes[index].label;
    const next = search.path[at + 1];
    if (next !== undefined) {
      const left = next < index;
      steps.push({
        kind: left ? "compareGoLeft" : "compareGoRight",
        names: [name, stored],
        caption: left ? word("compareLeft", name, stored) : word("compareRight", name, stored),
      });
    } else if (search.found) {
      steps.push({ kind: "found", names: [name, stored], caption: word("found", name, stored) });
    } else {
      const left = search.side === "left";
      steps.push({ kind: left ? "compareGoLeft" : "compareGoRight", names: [name, stored], caption: left ? word("compareLeft", name, stored) : word("compareRight", name, stored) });
      steps.push({
        kind: left ? "notFoundNoLeftChild" : "notFoundNoRightChild",
        names: [name, stored],
        caption: left ? word("notFoundLeft", name, stored) : word("notFoundRight", name, stored),
      });
    }
  });
  if (search.path.length === 0) {
    steps.push({ kind: "notFoundEmptyTree", names: [name], caption: word("notFoundEmpty", name) });
  }
  return steps;
}

// What `search` found, in one line; `printed` is what the line printed.
function searchSentence(search, boxes, printed) {
  const names = search.path.map((index) => boxes[index].label);
  const last = names[names.length - 1];
  const answer = search.found
    ? word("foundAtLevel", search.path.length)
    : last !== undefined
      ? word("notFoundPlace", word(search.side === "left" ? "sideLeft" : "sideRight"), last)
      : word("notFoundTreeEmpty");
  return word("searchSaid", search.command, search.name, printed.trim(), names.join(", ") || word("comparedNothing"), answer);
}

// The empty place on `side` ("left" or "right") below `box`: a dashed
// circle and the dashed link to it, drawn in `markLayer`.
function drawEmptyPlace(markLayer, box, side) {
  const offset = side === "left" ? -1 : 1;
  const cx = box.x + box.width / 2 + (offset * box.width) / 2;
  const cy = box.y + box.height + 22;
  markLayer.append(
    svgElement("line", { x1: box.x + box.width / 2, y1: box.y + box.height, x2: cx, y2: cy - 9 }),
    svgElement("circle", { class: "empty-place", cx, cy, r: 9 }),
  );
}
