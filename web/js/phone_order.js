// A phone's width shows the page as one column in the order a learner
// works in (page.css): the tree and the player, the command line and the
// buttons, the transcript, the text drawing, then the steps and the
// practice. The document follows that order there, so that Tab and a
// screen reader go as the eye does: the tree's section comes first, and
// the transcript and the drawing go to the end of the session's section.
// At other widths everything is where page.html has it.

// The width at which page.css lays the page out for a phone.
const PHONE = "(max-width: 699.98px)";

// Moves the parts of `main` into the phone's order while the phone's
// layout applies, and back when it no longer does.
/** @param {HTMLElement} main */
export function followPhoneOrder(main) {
  const tree = /** @type {HTMLElement} */ (main.querySelector("section.tree"));
  const session = /** @type {HTMLElement} */ (main.querySelector("section.session"));
  const moved = ["transcript-heading", "transcript", "drawing-heading", "drawing"].map((id) => document.getElementById(id));
  // Where each moved part is in page.html: its parent and the node after it.
  const home = [tree, ...moved].map((part) => ({ part, parent: part.parentNode, next: part.nextSibling }));
  const query = window.matchMedia(PHONE);
  const arrange = () => {
    if (query.matches) {
      main.insertBefore(tree, session);
      session.append(...moved);
    } else {
      for (const { part, parent, next } of [...home].reverse()) {
        parent.insertBefore(part, next);
      }
    }
  };
  arrange();
  query.addEventListener("change", arrange);
}
