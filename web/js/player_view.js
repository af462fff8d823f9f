// What the player shows of one step of a command (see player.js): its tree
// in the picture, its marks, its caption and place, the teacher's note
// before the command, the list of the command's captions, the algorithm
// with the step's line (algorithm_view.js, page.algorithm), card and
// memcount and the drawing of the session step's tree, the output of a
// walk so far (walk_view.js), and the view on its names.

import { withControlsShown } from "./bidi_text.js";
import { lineText } from "./export.js";
import { createFrames } from "./player_frames.js";
import { lookOf, marksAt, oldNodeKey } from "./player_marks.js";
import { noteOf, playOf } from "./player_position.js";
import { captionOf } from "./player_tell.js";
import { drawEmptyPlace, searchSentence } from "./search.js";
import { levelsText, meanLevelText, treeText } from "./tree_text.js";
import { createWalkView } from "./walk_view.js";
import { word } from "./words.js";

// A command line as the player names it: at most 60 characters, the rest
// as an ellipsis (a line of thousands of names stays one line).
const MOST_LINE_SHOWN = 60;
function shortLine(text) {
  const characters = Array.from(text);
  return characters.length <= MOST_LINE_SHOWN ? text : `${characters.slice(0, MOST_LINE_SHOWN - 1).join("")}\u2026`;
}

// The most names the picture's description reads one by one.
const MOST_NAMES_READ = 100;

// The most captions listed at once: those around the current step.
const MOST_CAPTIONS_LISTED = 200;

// `page` holds the picture, the camera, the state, the views and the
// elements (see main.js); `arrangement()` the arrangement chosen. Returns
// {render, forget}.
export function createPlayerView(page, arrangement) {
  const { picture, camera, state, views, elements } = page;
  const frameOf = createFrames(state, views, arrangement);
  const walkView = createWalkView(elements);
  // What the picture shows now (the frame's id), and the drawing.
  let drawnAs = "";
  let drawingOf = null;

  // Shows step `at` of the command at `position`, moving to its tree with
  // `animate` over `ms`, after `leadMs` in which the names about to go are
  // shown marked (0: at once).
  function render(position, at, animate, ms, leadMs = 0) {
    const { index, query } = position;
    const { told, searched, toldLine } = playOf(state, position);
    const frame = frameOf(index, at, query);
    if (frame.id !== drawnAs) {
      picture.draw(frame.layout, animate, ms, leadMs);
      drawnAs = frame.id;
    }
    const step = told[at];
    const look = step ? lookOf(step.kind) : null;
    const { marks, emptyPlace } = step ? marksAt(told, at, frame) : { marks: new Map(), emptyPlace: null };
    picture.mark(marks);
    if (emptyPlace) {
      drawEmptyPlace(picture.markLayer, picture.boxOfKey(emptyPlace.key), emptyPlace.side);
    }
    const start = index === 0 && query < 0;
    const line = withControlsShown(shortLine(start ? "" : (toldLine ?? lineText(state.steps[index].bytes))));
    elements.caption.textContent = step ? captionOf(step) : start ? word("atStart") : word("noSteps", line);
    elements.position.textContent = step ? word("stepOf", at + 1, told.length, line) : "";
    const note = noteOf(state, position);
    elements.note.textContent = note;
    elements.note.hidden = note === "";
    elements.search.textContent = searched ? searchSentence(searched.search, searched.output) : "";
    listCaptions(told, at);
    page.algorithm?.show(step);
    walkView.show(told, at, line);
    showCounts(index, step && at < told.length - 1 && query < 0 ? namesDrawn(frame, marks, look) : null);
    // The view follows the step's names, and midway through a two-child
    // removal the predecessor's old node too.
    const followed = step ? [...step.keys, ...(look?.midway ? [oldNodeKey(step.keys[0])] : [])] : [];
    camera.show(followed.filter((key) => picture.boxOfKey(key)));
  }

  // The command's captions, those around step `at`, it marked.
  function listCaptions(told, at) {
    const first = Math.max(0, Math.min(at - MOST_CAPTIONS_LISTED / 2, told.length - MOST_CAPTIONS_LISTED));
    if (elements.captions instanceof HTMLOListElement) {
      elements.captions.start = first + 1;
    }
    elements.captions.replaceChildren(
      ...told.slice(first, first + MOST_CAPTIONS_LISTED).map((listed, n) => {
        const item = document.createElement("li");
        item.textContent = captionOf(listed);
        if (first + n === at) {
          item.setAttribute("aria-current", "step");
        }
        return item;
      }),
    );
  }

  // The names the picture shows in `frame` with `marks`: those drawn, less
  // those a later step appends (hidden) and, midway through a two-child
  // removal (`look`), the predecessor's old node.
  const namesDrawn = (frame, marks, look) =>
    frame.layout.boxes.length - [...marks.values()].filter((classes) => classes.includes("pending")).length - (look?.midway ? 1 : 0);

  // Card, memcount and the drawing of session step `index`'s tree; while
  // its command plays (`card`, the names the step shows, not null), card
  // that count and memcount between the trees before and after the
  // command as card is between theirs.
  function showCounts(index, card) {
    const tree = state.steps[index].tree;
    const before = state.steps[index - 1]?.tree ?? tree;
    const shown = card ?? tree.card;
    const memcount =
      card === null || tree.card === before.card
        ? (card === null ? tree : before).memcount
        : before.memcount + Math.round(((tree.memcount - before.memcount) * (shown - before.card)) / (tree.card - before.card));
    elements.card.value = String(shown);
    elements.memcount.value = String(memcount);
    showLevels(views.layout(index, arrangement()));
    if (tree !== drawingOf) {
      elements.drawing.textContent = views.drawing(index);
      drawingOf = tree;
    }
  }

  // The height of the tree of `layout` and its mean level, the average
  // comparisons of a successful search, as the bindings measured them
  // with the layout ("–" for the empty tree, which no search finds in).
  // The picture's description, read when it has the focus, follows: the
  // tree level by level (treeText), or for a tree too large to read aloud
  // its height and mean level alone.
  let describedLayout = null;
  function showLevels(layout) {
    elements.height.value = String(layout.treeHeight);
    elements.meanLevel.value = layout.boxes.length === 0 ? "\u2013" : meanLevelText(layout);
    if (layout !== describedLayout) {
      elements.pictureText.textContent = layout.boxes.length > MOST_NAMES_READ ? levelsText(layout) : treeText(layout);
      describedLayout = layout;
    }
  }

  return {
    render,
    // Draws the picture and the drawing again at the next render.
    forget() {
      drawnAs = "";
      drawingOf = null;
      describedLayout = null;
    },
  };
}
