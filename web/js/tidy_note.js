// The line under the picture's tools that says, while the in-order
// arrangement cannot show the whole tree with readable labels and the
// tidy one can, that the tidy arrangement fits, with a button to switch
// to it. The learner's arrangement is never changed unasked: the in-order
// one shows the names' order, which the tidy one does not.

import { word } from "./words.js";

// Names past which the tidy arrangement is not tried: it fits no tree
// that large with readable labels.
const MOST_NAMES_TRIED = 500;

// The note in `element`; `arrangement` is the arrangement's select, and
// `tidyFits()` says whether the tidy arrangement of the tree shown fits
// the figure readable. update(fits) takes the camera's word on the tree
// shown (camera.js).
export function createTidyNote(element, arrangement, tidyFits) {
  const text = document.createElement("span");
  const button = document.createElement("button");
  button.type = "button";
  button.hidden = true;
  element.append(text, button);
  button.addEventListener("click", () => {
    arrangement.value = "1";
    arrangement.dispatchEvent(new Event("change"));
  });

  /** @param {boolean} fits @param {number} names the names of the tree shown */
  function update(fits, names) {
    const shown = !fits && arrangement.value === "0" && names <= MOST_NAMES_TRIED && tidyFits();
    text.textContent = shown ? word("tidyFitsNote") : "";
    text.title = text.textContent;
    button.textContent = shown ? word("tidyFitsSwitch") : "";
    button.hidden = !shown;
  }

  return { update };
}
