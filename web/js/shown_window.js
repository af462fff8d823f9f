// A list of a long session (the transcript's entries, the steps) that
// shows its newest items only: past MOST_ITEMS_SHOWN, the oldest are taken
// out of the page, a batch at a time, and a button before the list puts
// them back. The browser then lays out and paints a few hundred items after
// each line, not all of them, so a line costs the same at step 10 and at
// step 10,000. The items taken out are kept as they are.

import { word } from "./words.js";

const MOST_ITEMS_SHOWN = 200;
const ITEMS_TAKEN_OUT_AT_ONCE = 50;
// The most items shown at any time: a list's older items are shown only
// when the learner asks for them.
export const MOST_ITEMS_EVER_SHOWN = MOST_ITEMS_SHOWN + ITEMS_TAKEN_OUT_AT_ONCE;

// `container` holds the items (an ol numbers them from the first shown);
// `wordKey` is the page's word for the button, and `countKey` its
// description, with {1} the number of items not shown.
export function createShownWindow(container, wordKey, countKey) {
  const items = [];
  // The index of the first item shown.
  let first = 0;
  const earlier = document.createElement("button");
  earlier.type = "button";
  earlier.className = "earlier";
  earlier.hidden = true;
  container.before(earlier);

  // What the labels say now: of the first item shown, and the digits of
  // the widest number.
  let labelled = { first: -1, digits: -1 };

  // Puts the button's words and the list's numbering in again.
  function relabel() {
    labelled = { first, digits: String(items.length).length };
    earlier.hidden = first === 0;
    earlier.textContent = word(wordKey);
    earlier.title = word(countKey, first);
    if (container instanceof HTMLOListElement) {
      container.start = first + 1;
      // Room for the widest number shown.
      container.style.setProperty("--digits", String(labelled.digits));
    }
  }

  earlier.addEventListener("click", () => {
    const from = Math.max(0, first - MOST_ITEMS_SHOWN);
    items[first].before(...items.slice(from, first));
    first = from;
    relabel();
  });

  // Appends `item`, taking the oldest out when too many are shown.
  function add(item) {
    items.push(item);
    container.append(item);
    if (items.length - first > MOST_ITEMS_SHOWN + ITEMS_TAKEN_OUT_AT_ONCE) {
      for (const old of items.slice(first, first + ITEMS_TAKEN_OUT_AT_ONCE)) {
        old.remove();
      }
      first += ITEMS_TAKEN_OUT_AT_ONCE;
    }
    relabelIfChanged();
  }

  // Puts the labels in again when what they say changed: a label set
  // again after every line would have the browser look at the list's style
  // again each time.
  function relabelIfChanged() {
    if (labelled.first !== first || labelled.digits !== String(items.length).length) {
      relabel();
    }
  }

  // Removes the items from `length` on (shown or not).
  function truncate(length) {
    for (const old of items.splice(length)) {
      old.remove();
    }
    if (first > items.length) {
      first = Math.max(0, items.length - MOST_ITEMS_SHOWN);
      container.append(...items.slice(first));
    }
    relabelIfChanged();
  }

  return { add, truncate, relabel, at: (index) => items[index], length: () => items.length };
}
