// The transcript: what each line wrote, in order. A drawing too large to
// show at once (the interpreter announces it: see bindings/views.cpp) comes with
// a button that draws it, and so do older drawings once the drawings shown
// pass a budget: the tree of each is kept with the session's steps
// (tree_store.js), so its drawing is made again when asked for, and the
// transcript's size stays that of the text the learner reads.

import { isolatedLine } from "./bidi_text.js";
import { createShownWindow } from "./shown_window.js";
import { word } from "./words.js";

// The most characters of drawings the transcript shows at once: 1 Mi.
// Past it, the oldest shown are folded to their button.
const MOST_DRAWING_TEXT_SHOWN = 1024 * 1024;

// `element` is the transcript; `views` makes a kept tree's drawing
// (views.js).
export function createTranscript(element, views) {
  const entries = createShownWindow(element, "earlierLines", "notShown");
  // The drawings shown, oldest first: {span (their element), tree, length}.
  const shown = [];
  let shownLength = 0;
  // The entry of the last line that ran a command, and that line's place
  // among the lines run (state.js's seq): its output is held while the
  // player plays its command.
  let counted = { entry: /** @type {HTMLElement | null} */ (null), seq: -1 };

  // A button in place of the drawing of kept tree `tree`, which draws it.
  function foldButton(tree) {
    const button = document.createElement("button");
    button.type = "button";
    button.className = "fold";
    button.dataset.word = "showDrawing";
    button.textContent = word("showDrawing");
    button.addEventListener("click", () => {
      const text = document.createTextNode(views.drawingOfTree(tree));
      const span = document.createElement("span");
      span.append(text);
      button.replaceWith(span);
      keepShown(span, tree);
    });
    return button;
  }

  // Counts `span`, showing the drawing of `tree`, in the budget, and folds
  // the oldest drawings shown while it is passed (never the newest).
  function keepShown(span, tree) {
    const length = span.textContent.length;
    shown.push({ span, tree, length });
    shownLength += length;
    while (shownLength > MOST_DRAWING_TEXT_SHOWN && shown.length > 1) {
      const oldest = shown.shift();
      shownLength -= oldest.length;
      if (oldest.span.isConnected) {
        oldest.span.replaceWith(foldButton(oldest.tree));
      }
    }
  }

  // Appends what the line `line` wrote: its `output`, or its `error` in its
  // place. `drawn` says what of the output is the drawing of the tree the
  // line left: {tree (kept), announced: the interpreter announced it,
  // later: the line ran without it, to be drawn when asked for} or null
  // when the line drew no tree; `seq` is the line's place among the lines
  // run when it ran a command (null: it did not). The line itself is shown
  // beside, not as part of the text: its echo (data-shown) each word
  // isolated and the controls that reorder text as bytes (bidi_text.js).
  function add(line, output, error, drawn, seq = null) {
    const entry = document.createElement("div");
    entry.className = "entry";
    entry.dataset.command = line;
    // The line as its echo shows it (page.css): each word isolated.
    entry.dataset.shown = isolatedLine(line);
    // A drawing starts its line with "|--" (a command's notes and captions
    // come before it and never do).
    const folded = drawn !== null && (drawn.announced || drawn.later);
    const drawingAt = drawn && !folded ? output.search(/^\|--/m) : -1;
    const text = drawingAt === -1 ? output : output.slice(0, drawingAt);
    if (text) {
      const span = document.createElement("span");
      span.textContent = text;
      entry.append(span);
    }
    if (drawingAt !== -1) {
      const span = document.createElement("span");
      span.textContent = output.slice(drawingAt);
      entry.append(span);
      keepShown(span, drawn.tree);
    } else if (folded) {
      entry.append(foldButton(drawn.tree));
    }
    if (error) {
      const span = document.createElement("span");
      span.className = "error";
      span.textContent = error;
      entry.append(span);
    }
    entries.add(entry);
    if (seq !== null) {
      // Only the newest command's output is ever held: the one before
      // shows, whether or not its steps played to their end.
      counted.entry?.classList.remove("held");
      counted = { entry, seq };
    }
  }

  // Holds the output of the line at `seq` while its command plays (the
  // line shown, its output not, until the player is at its last step);
  // null holds none.
  function holdOutput(seq) {
    counted.entry?.classList.toggle("held", seq !== null && seq === counted.seq);
  }

  // The entries, as many as length() says, and truncate(length) takes the
  // newer ones away (see shown_window.js).
  return { add, holdOutput, relabel: entries.relabel, length: entries.length, truncate: entries.truncate };
}
