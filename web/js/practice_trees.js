// The trees to choose from of a rebuild question: side by side where all
// of them fit at a readable scale, else one at a time, as large as the
// frame allows, with buttons to go between them. Each tree zooms and pans
// (practice_zoom.js); its button chooses it.

import { practiceSvg } from "./practice_view.js";
import { MIN_LABEL_PX, zoomablePicture } from "./practice_zoom.js";
import { describedBy } from "./tree_text.js";
import { word } from "./words.js";

// The room between two trees side by side and a card's own border and
// padding, in CSS pixels (practice.css).
const GAP = 8, CARD_EDGE = 12;

// Shows `trees` (layouts) in `container`, each with a button of
// data-choice "1", "2", ... that calls `onChoose` with it, named by the
// one text it shows and described by its tree's text (tree_text.js); the
// picture beside it is hidden from screen readers.
export function showTrees(container, trees, onChoose) {
  container.replaceChildren();
  const cards = [];
  const pictures = [];
  for (const [at, tree] of trees.entries()) {
    const card = document.createElement("div");
    card.className = "answer-card";
    const button = document.createElement("button");
    button.type = "button";
    button.dataset.choice = String(at + 1);
    button.textContent = word("answer.tree", at + 1);
    button.setAttribute("aria-label", word("answer.tree", at + 1));
    button.addEventListener("click", () => onChoose(String(at + 1)));
    const svg = practiceSvg(tree);
    svg.setAttribute("aria-hidden", "true");
    const picture = zoomablePicture(svg, tree, word("answer.tree", at + 1));
    card.append(button, picture.element, describedBy(button, `practice-tree-text-${at + 1}`, tree));
    cards.push(card);
    pictures.push(picture);
  }
  const readable = (tree) => (tree.width * MIN_LABEL_PX) / (tree.fontSize || 14) + CARD_EDGE;
  const needed = trees.reduce((sum, tree) => sum + readable(tree), GAP * (trees.length - 1));
  const sideBySide = container.clientWidth >= needed;
  container.classList.toggle("one-at-a-time", !sideBySide);
  if (sideBySide) {
    container.append(...cards);
    const each = (container.clientWidth - GAP * (trees.length - 1)) / trees.length - CARD_EDGE;
    for (const picture of pictures) {
      picture.fit(each);
    }
    return;
  }

  // One at a time: the cards in a strip that scrolls a card at a time
  // (a finger swipes it too), the pager below.
  const strip = document.createElement("div");
  strip.className = "answer-strip";
  strip.append(...cards);
  const pager = document.createElement("div");
  pager.className = "answer-pager";
  const previous = document.createElement("button");
  const next = document.createElement("button");
  const position = document.createElement("span");
  previous.type = next.type = "button";
  previous.textContent = `\u2190 ${word("practice.previous")}`;
  next.textContent = `${word("practice.next")} \u2192`;
  previous.setAttribute("aria-label", word("practice.previous"));
  next.setAttribute("aria-label", word("practice.next"));
  pager.append(previous, position, next);
  container.append(strip, pager);
  const shownCard = () => Math.round(strip.scrollLeft / Math.max(1, strip.clientWidth));
  const tell = () => {
    position.textContent = word("practice.shown", shownCard() + 1, cards.length);
  };
  const show = (at) => {
    const card = cards[(at + cards.length) % cards.length];
    strip.scrollTo({ left: card.offsetLeft, behavior: "instant" });
    tell();
  };
  previous.addEventListener("click", () => show(shownCard() - 1));
  next.addEventListener("click", () => show(shownCard() + 1));
  strip.addEventListener("scroll", tell, { passive: true });
  for (const picture of pictures) {
    picture.fit();
  }
  tell();
}
