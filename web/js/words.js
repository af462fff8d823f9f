// The words of the page's own that the practice, the random tree and the
// learner's texts show, in English and German: one table per language,
// with the same keys. A word may hold placeholders {1}, {2}, ... that
// word() fills. The commands' names and what the interpreter prints are
// not words of the page: they stay as the library has them.
const WORDS = Object.freeze({
  en: Object.freeze({
    "practice.heading": "Practice",
    "practice.start": "practice",
    "practice.stop": "stop practice",
    "practice.size": "size",
    "practice.source": "trees",
    "practice.source.random": "random trees",
    "practice.source.own": "my tree",
    "practice.kinds": "questions",
    "practice.link": "practice link",
    "practice.linkHint": "Everyone who opens this link gets the same questions in the same order.",
    "practice.tree": "practice tree",
    "practice.trees": "trees to choose from",
    "practice.tooSmall": "This tree is too small for these questions.",
    "practice.done": "Done: {1} of {2} right.",
    "kind.place": "Where does the name go?",
    "kind.predecessor": "Which name takes its place?",
    "kind.ord": "What does ord answer?",
    "kind.isIn": "What does isIn answer?",
    "kind.count": "How many does removePartTree remove?",
    "kind.rebuild": "Which tree comes next?",
    "question.label": "question",
    "question.number": "Question {1} of {2}.",
    "question.place": "Where does {1} go? Choose the empty place where append {1} hangs it.",
    "question.predecessor": "removeTree {1}: {1} has two children. Which name takes its place? Choose it.",
    "question.ord": "What does ord {1} answer? The root is on level 1; 0 means not in the tree.",
    "question.isIn": "What does isIn {1} answer: 1 (in the tree) or 0 (not in the tree)?",
    "question.count": "How many names does removePartTree {1} remove?",
    "question.rebuild": "Which tree does {1} make of this one?",
    "place.left": "empty place left of {1}",
    "place.right": "empty place right of {1}",
    "answer.label": "answer",
    "answer.check": "check",
    "answer.tree": "tree {1}",
    "feedback.label": "feedback",
    "feedback.right": "Right.",
    "feedback.wrong": "Not quite. The right answer: {1}.",
    "feedback.prints": "{1} prints {2}.",
    "next": "next question",
    "score.label": "score",
    "score.text": "{1} right of {2} asked, streak {3}",
    "random.label": "random tree",
    "random.size": "random tree size",
    "random.hint": "Appends that many first names in a random order, as one append line.",
    "about.heading": "About these trees",
    "explain.figures": "What card and memcount mean",
    "explain.operation": "explanation",
    "explain.hint": "Point at or focus an operation to read what it does.",
  }),
  de: Object.freeze({
    "practice.heading": "\u00dcben",
    "practice.start": "\u00fcben",
    "practice.stop": "\u00dcbung beenden",
    "practice.size": "Gr\u00f6\u00dfe",
    "practice.source": "B\u00e4ume",
    "practice.source.random": "Zufallsb\u00e4ume",
    "practice.source.own": "mein Baum",
    "practice.kinds": "Fragen",
    "practice.link": "Link zur \u00dcbung",
    "practice.linkHint": "Wer diesen Link \u00f6ffnet, bekommt dieselben Fragen in derselben Reihenfolge.",
    "practice.tree": "\u00dcbungsbaum",
    "practice.trees": "B\u00e4ume zur Auswahl",
    "practice.tooSmall": "Dieser Baum ist f\u00fcr diese Fragen zu klein.",
    "practice.done": "Fertig: {1} von {2} richtig.",
    "kind.place": "Wohin kommt der Name?",
    "kind.predecessor": "Welcher Name r\u00fcckt nach?",
    "kind.ord": "Was gibt ord aus?",
    "kind.isIn": "Was gibt isIn aus?",
    "kind.count": "Wie viele entfernt removePartTree?",
    "kind.rebuild": "Welcher Baum entsteht?",
    "question.label": "Frage",
    "question.number": "Frage {1} von {2}.",
    "question.place":
      "Wohin kommt {1}? W\u00e4hle den freien Platz, an dem append {1} den Namen als neues Blatt einh\u00e4ngt.",
    "question.predecessor":
      "removeTree {1}: {1} hat zwei Kinder. Welcher Name r\u00fcckt an seine Stelle? W\u00e4hle ihn aus.",
    "question.ord": "Was gibt ord {1} aus? Die Wurzel steht auf Ebene 1; 0 hei\u00dft: nicht im Baum.",
    "question.isIn": "Was gibt isIn {1} aus: 1 (im Baum) oder 0 (nicht im Baum)?",
    "question.count": "Wie viele Namen entfernt removePartTree {1}?",
    "question.rebuild": "Welchen Baum macht {1} aus diesem Baum?",
    "place.left": "freier Platz links von {1}",
    "place.right": "freier Platz rechts von {1}",
    "answer.label": "Antwort",
    "answer.check": "pr\u00fcfen",
    "answer.tree": "Baum {1}",
    "feedback.label": "R\u00fcckmeldung",
    "feedback.right": "Richtig.",
    "feedback.wrong": "Leider nicht. Richtig ist: {1}.",
    "feedback.prints": "{1} gibt {2} aus.",
    "next": "n\u00e4chste Frage",
    "score.label": "Punktestand",
    "score.text": "{1} von {2} richtig, Serie {3}",
    "random.label": "Zufallsbaum",
    "random.size": "Gr\u00f6\u00dfe des Zufallsbaums",
    "random.hint": "F\u00fcgt so viele Vornamen in zuf\u00e4lliger Reihenfolge ein, als eine append-Zeile.",
    "about.heading": "\u00dcber diese B\u00e4ume",
    "explain.figures": "Was card und memcount bedeuten",
    "explain.operation": "Erkl\u00e4rung",
    "explain.hint": "Zeige auf eine Operation oder w\u00e4hle sie aus, um zu lesen, was sie tut.",
  }),
});

// The browser's language as one of the tables': German when the browser
// asks for German first, else English.
function browserLanguage() {
  return /^de\b/i.test(navigator.language ?? "") ? "de" : "en";
}

// The word `key` in `language` ("en" or "de") with {N} replaced by
// values[N - 1]. The values' own text is never searched for placeholders.
function word(language, key, ...values) {
  const text = WORDS[language][key];
  if (text === undefined) {
    throw new Error(`no word ${key}`);
  }
  return text.replace(/\{(\d+)\}/g, (placeholder, number) => (number <= values.length ? String(values[number - 1]) : placeholder));
}

// Puts the words of `language` into the elements under `root` that name
// one: data-word for the text, data-word-label for the accessible name.
function putWords(root, language) {
  for (const element of root.querySelectorAll("[data-word]")) {
    element.textContent = word(language, element.dataset.word);
  }
  for (const element of root.querySelectorAll("[data-word-label]")) {
    element.setAttribute("aria-label", word(language, element.dataset.wordLabel));
  }
}
