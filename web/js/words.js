// The page's words, by key, in one table a language; word(key, ...) gives
// one, filled in. Elements of page.html take theirs at start-up from
// data-word (their text), data-word-label (their aria-label) and
// data-word-placeholder (their placeholder): see applyWords.
const WORDS = {
  en: {
    start: "start: the empty tree",
    forward: "Forward",
    fileToLoad: "file to load",
    namesBox: "names, one a line",
    loadNames: "Load names",
    loadNamesHint: "Paste or type a list, or drop a text file anywhere on the page: its names are appended as load appends a file's lines.",
    pastedFile: "pasted names",
    downloadLesson: "Download lesson",
    lessonFile: "lesson.html",
    linkHint:
      "The link is this page's address with the session's script in it: opening it replays the session, here, where this file is. " +
      "For others, download the lesson: one file with the page and the session, which starts at its first step. Nothing is sent anywhere.",
    chooseFile: (name) => `load ${name}: choose the file to load (the page reads only a file you give it).`,
    noFileChosen: (name) => `load ${name}: no file chosen; nothing was loaded.`,
    loadInLink: (line) => `treeshell: ${line}: a page replays no load of a file (its names are in the script as append lines)\n`,
    downloaded: (names) => `Downloaded ${names.join(", ")}.`,
    quit: "quit has no effect here: the session goes on. Close the tab to end it.",
    linkFailed: (lines) =>
      `${lines.length} ${lines.length === 1 ? "line" : "lines"} of this link failed: ${lines.map((line) => `line ${line}`).join(", ")}`,
    stored: (kib) =>
      `This session (${kib} KiB) is too long for an address: it is kept in this browser's storage, and the address names it. ` +
      "To share it, download the lesson.",
    notStored: "This session is too long for an address and this browser keeps no storage for the page: download the lesson to keep it.",
    storedMissing: "The session this address names is no longer in this browser's storage.",
  },
};

const pageWords = WORDS.en;

// The page's word `key`; a word that takes values is called with `values`.
function word(key, ...values) {
  const entry = pageWords[key];
  if (entry === undefined) {
    throw new Error(`no page word '${key}'`);
  }
  return typeof entry === "function" ? entry(...values) : entry;
}

// Puts the words of the elements under `root` in place (see above).
function applyWords(root) {
  for (const element of root.querySelectorAll("[data-word]")) {
    element.textContent = word(element.dataset.word);
  }
  for (const element of root.querySelectorAll("[data-word-label]")) {
    element.setAttribute("aria-label", word(element.dataset.wordLabel));
  }
  for (const element of root.querySelectorAll("[data-word-placeholder]")) {
    element.placeholder = word(element.dataset.wordPlaceholder);
  }
}
