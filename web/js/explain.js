import { GuideTopic } from "./scratch.js";
import { applyWords, pageLanguage, word } from "./words.js";

// The learner's texts where the page shows what they explain, all read
// from the core (command_guide.h through the bindings), none kept here:
// each operation button described by its command's paragraph (its
// accessible description, its tooltip, and the explanation shown beside
// the buttons while it is pointed at or focused), card and memcount
// explained beside the figures, and the panel "About these trees". apply()
// puts them in again in the page's language (words.js).
// The paragraphs of a learner's text as the core wraps it (lines of at
// most 78 columns, for the terminal): a blank line, and a line that starts
// with a word and a colon ("Example:", "Cost:", "Order:"), start one; the
// lines of a paragraph are joined, so that it flows to the page's width.
export function paragraphsOf(text) {
  const paragraphs = [];
  let lines = [];
  const end = () => {
    if (lines.length > 0) {
      paragraphs.push(lines.join(" "));
    }
    lines = [];
  };
  for (const line of text.split("\n")) {
    if (line.trim() === "" || /^\p{Lu}\p{Ll}+:/u.test(line)) {
      end();
    }
    if (line.trim() !== "") {
      lines.push(line.trim());
    }
  }
  end();
  return paragraphs;
}

// `element` holding `text`'s paragraphs (paragraphsOf), each a <p>.
function showParagraphs(element, text) {
  element.replaceChildren(
    ...paragraphsOf(text).map((paragraph) => {
      const shown = document.createElement("p");
      shown.textContent = paragraph;
      return shown;
    }),
  );
}

export function createExplanations(elements, scratch) {
  const { operations, card, memcount, about } = elements;

  // The place where the paragraph of the button pointed at or focused is
  // shown, below the buttons.
  const shown = document.createElement("div");
  shown.className = "explanation";
  shown.setAttribute("role", "region");
  shown.dataset.wordLabel = "explain.operation";
  shown.setAttribute("aria-live", "polite");
  operations.after(shown);

  // `element` described through a hidden element of its own, `id`; the
  // text is put in by apply().
  const descriptions = [];
  function describe(element, id, text) {
    const description = document.createElement("div");
    description.id = id;
    description.hidden = true;
    document.body.append(description);
    element.setAttribute("aria-describedby", id);
    descriptions.push({ element, description, text });
  }

  const buttons = [...operations.querySelectorAll("button[data-command]")];
  for (const button of buttons) {
    // A button may run its command with a word ("walk inorder"): the
    // paragraph is its command's, the id one word.
    const command = button.dataset.command.split(" ")[0];
    describe(button, `guide-${button.dataset.command.replaceAll(" ", "-")}`, () => scratch.guide(command, pageLanguage()));
    const show = () => {
      showParagraphs(shown, scratch.guide(command, pageLanguage()));
    };
    button.addEventListener("focus", show);
    button.addEventListener("mouseenter", show);
  }

  const figures = [
    [card, "card", GuideTopic.CARD],
    [memcount, "memcount", GuideTopic.MEMCOUNT],
  ];
  const details = document.createElement("details");
  details.className = "figures-explained";
  const summary = document.createElement("summary");
  summary.dataset.word = "explain.figures";
  details.append(summary);
  for (const [output, name, topic] of figures) {
    const paragraph = document.createElement("div");
    details.append(paragraph);
    describe(output, `topic-${name}`, () => scratch.topic(topic, pageLanguage()));
    descriptions.at(-1).paragraph = paragraph;
  }
  card.closest("p").after(details);

  // Puts every text in, in the page's language.
  function apply() {
    shown.textContent = word("explain.hint");
    applyWords(details);
    shown.setAttribute("aria-label", word("explain.operation"));
    for (const { element, description, text, paragraph } of descriptions) {
      const said = text();
      description.textContent = said;
      element.title = said;
      if (paragraph) {
        showParagraphs(paragraph, said);
      }
    }
    showParagraphs(about, scratch.topic(GuideTopic.ABOUT, pageLanguage()));
  }

  apply();
  return { apply };
}
