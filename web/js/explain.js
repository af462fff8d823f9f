// The learner's texts where the page shows what they explain, all read
// from the core (command_guide.h through the bindings), none kept here:
// each operation button described by its command's paragraph (its
// accessible description, its tooltip, and the explanation shown beside
// the buttons while it is pointed at or focused), card and memcount
// explained beside the figures, and the panel "About these trees".
function createExplanations(elements, scratch, language) {
  const { operations, card, memcount, about } = elements;
  const lang = language();

  // The place where the paragraph of the button pointed at or focused is
  // shown, below the buttons.
  const shown = document.createElement("div");
  shown.className = "explanation";
  shown.setAttribute("role", "region");
  shown.setAttribute("aria-label", word(lang, "explain.operation"));
  shown.setAttribute("aria-live", "polite");
  shown.textContent = word(lang, "explain.hint");
  operations.after(shown);

  // `element` described by `text` through a hidden element of its own.
  function describe(element, id, text) {
    const description = document.createElement("div");
    description.id = id;
    description.hidden = true;
    description.textContent = text;
    document.body.append(description);
    element.setAttribute("aria-describedby", id);
    element.title = text;
  }

  for (const button of operations.querySelectorAll("button[data-command]")) {
    const text = scratch.guide(button.dataset.command, lang);
    describe(button, `guide-${button.dataset.command}`, text);
    const show = () => {
      shown.textContent = text;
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
  summary.textContent = word(lang, "explain.figures");
  details.append(summary);
  for (const [output, name, topic] of figures) {
    const text = scratch.topic(topic, lang);
    describe(output, `topic-${name}`, text);
    const paragraph = document.createElement("p");
    paragraph.textContent = text;
    details.append(paragraph);
  }
  card.closest("p").after(details);

  about.textContent = scratch.topic(GuideTopic.ABOUT, lang);
}
