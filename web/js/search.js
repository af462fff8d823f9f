// Searches: the names that isIn and ord compare, marked one after the other
// in the picture, and a line that says what the search found.

// How long each name of a search's path takes.
const SEARCH_STEP_MS = 260;

function createSearch(picture, state, searchLine, reducedMotion) {
  const drawn = state.picture;

  // Takes the marks of the last search off the picture.
  function clear() {
    for (const timer of drawn.searchTimers) {
      clearTimeout(timer);
    }
    drawn.searchTimers = [];
    for (const element of picture.nodeLayer.querySelectorAll(".compared, .found")) {
      element.classList.remove("compared", "found");
    }
    picture.markLayer.replaceChildren();
    delete document.body.dataset.searching;
  }

  // Highlights the path of `search` (bindings.cpp's searchJson) in the
  // drawn picture and says what it found; `result` is what was printed.
  function show(search, result) {
    const boxes = drawn.layout.boxes;
    const names = search.path.map((index) => boxes[index].label);
    const last = boxes[search.path[search.path.length - 1]];
    const answer = search.found
      ? `found at level ${search.path.length}`
      : last
        ? `not found: its place would be the empty ${search.side} child of ${last.label}`
        : "not found: the tree is empty";
    searchLine.textContent = `${search.command} ${search.name} printed ${result.trim()}; compared ${names.join(", ") || "nothing"}; ${answer}`;
    const stepMs = reducedMotion.matches ? 0 : SEARCH_STEP_MS;
    document.body.dataset.searching = "true";
    search.path.forEach((index, at) => {
      drawn.searchTimers.push(
        setTimeout(() => drawn.elements.get(boxes[index].key).classList.add("compared"), at * stepMs),
      );
    });
    drawn.searchTimers.push(
      setTimeout(() => {
        if (search.found) {
          drawn.elements.get(last.key).classList.add("found");
        } else if (last) {
          // The empty place: a dashed circle below the last name compared.
          const offset = search.side === "left" ? -1 : 1;
          const cx = last.x + last.width / 2 + (offset * last.width) / 2;
          const cy = last.y + last.height + 22;
          picture.markLayer.append(
            svgElement("line", { x1: last.x + last.width / 2, y1: last.y + last.height, x2: cx, y2: cy - 9 }),
            svgElement("circle", { class: "empty-place", cx, cy, r: 9 }),
          );
        }
        delete document.body.dataset.searching;
      }, search.path.length * stepMs),
    );
  }

  // Says nothing about a search (the line shown made none).
  function forget() {
    searchLine.textContent = "";
  }

  return { clear, show, forget };
}
