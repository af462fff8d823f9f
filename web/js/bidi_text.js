// Names of either direction on the page: a name in Hebrew or Arabic, or
// one holding a character that reorders text, stays in its own place in
// a line. The controls that reorder text show as the \xHH of their UTF-8
// bytes, as the interpreter shows them in its messages and pictures; each
// word of a line is isolated, so that its direction reaches no further.

// The characters that reorder the text around them: the embeddings and
// overrides (U+202A..U+202E), the isolates (U+2066..U+2069), the marks
// (U+200E, U+200F) and the Arabic letter mark (U+061C).
const DIRECTION_CONTROLS = /[\u061C\u200E\u200F\u202A-\u202E\u2066-\u2069]/gu;
const utf8 = new TextEncoder();

// `text` with each direction control as the \xHH of its UTF-8 bytes, in
// upper-case hex digits.
export const withControlsShown = (text) =>
  text.replace(DIRECTION_CONTROLS, (control) =>
    [...utf8.encode(control)].map((byte) => `\\x${byte.toString(16).toUpperCase().padStart(2, "0")}`).join(""),
  );

// The words of `text` (direction controls shown) and the runs of space
// between them, in order (empty strings where the text starts or ends
// with space).
const wordsOf = (text) => withControlsShown(text).split(/(\s+)/u);

// `text` as nodes for an element: each word in a <bdi> of its own.
export function isolatedWords(text) {
  return wordsOf(text)
    .filter((piece) => piece !== "")
    .map((piece) => {
      if (/^\s+$/u.test(piece)) {
        return document.createTextNode(piece);
      }
      const bdi = document.createElement("bdi");
      bdi.textContent = piece;
      return bdi;
    });
}

// `text` as a plain string that isolates each word as a <bdi> would:
// between the first-strong isolate U+2068 and the pop U+2069 (for text
// that markup cannot hold, such as generated content).
export const isolatedLine = (text) =>
  wordsOf(text)
    .map((piece) => (piece === "" || /^\s+$/u.test(piece) ? piece : `\u2068${piece}\u2069`))
    .join("");
