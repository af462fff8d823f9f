// The page's words, by key, in one table a language with the same keys:
// every text of the page's own. A word may hold placeholders {1}, {2}, ...
// that word(key, ...values) fills. Elements of page.html take theirs from
// data-word (their text), data-word-label (their aria-label) and
// data-word-placeholder (their placeholder): see applyWords. The commands'
// names and what the interpreter prints are not words of the page.
const WORDS = {
  en: {
    // The player's controls and their shortcuts.
    play: "play",
    pause: "pause",
    stepForward: "step forward",
    stepBack: "step back",
    toTheEnd: "to the end",
    speed: "speed",
    shortcuts: "shortcuts",
    player: "player",
    captions: "the steps of the command",
    projector: "projector",
    slower: "slower",
    faster: "faster",
    speedTimes: "{1}\u00d7",
    // Where the player is, beside the caption.
    stepOf: "step {1} of {2} \u00b7 {3}",
    atStart: "the start: the empty tree",
    noSteps: "{1}: no steps (the tree is unchanged)",
    // The steps the page tells itself, for a line the core gives none of:
    // a search's comparisons and a command's change of the tree.
    compareLeft: "{1} < {2}: left",
    compareRight: "{1} > {2}: right",
    found: "{1} = {2}: found",
    notFoundLeft: "{1} is not in the tree: {2} has no left child",
    notFoundRight: "{1} is not in the tree: {2} has no right child",
    notFoundEmpty: "{1} is not in the tree: the tree is empty",
    treeChanged: "{1}: the tree as the library leaves it",
    // The line under the picture after isIn and ord.
    searchSaid: "{1} {2} printed {3}; compared {4}; {5}",
    comparedNothing: "nothing",
    foundAtLevel: "found at level {1}",
    notFoundPlace: "not found: its place would be the empty {1} child of {2}",
    sideLeft: "left",
    sideRight: "right",
    notFoundTreeEmpty: "not found: the tree is empty",
    emptyTree: "empty tree",
    // The steps, the files, the session kept.
    start: "start: the empty tree",
    forward: "Forward",
    fileToLoad: "file to load",
    namesBox: "names, one a line",
    loadNames: "Load names",
    loadNamesHint:
      "Paste or type a list, or drop a text file anywhere on the page: its names are appended as load appends a file's lines.",
    pastedFile: "pasted names",
    downloadLesson: "Download lesson",
    lessonFile: "lesson.html",
    linkHint:
      "The link is this page's address with the session's script in it: opening it replays the session, here, where this file is. " +
      "For others, download the lesson: one file with the page and the session, which starts at its first step. Nothing is sent anywhere.",
    chooseFile: "load {1}: choose the file to load (the page reads only a file you give it).",
    noFileChosen: "load {1}: no file chosen; nothing was loaded.",
    loadInLink: "treeshell: {1}: a page replays no load of a file (its names are in the script as append lines)\n",
    downloaded: "Downloaded {1}.",
    quit: "quit has no effect here: the session goes on. Close the tab to end it.",
    "linkFailed.one": "{1} line of this link failed: {2}",
    "linkFailed.many": "{1} lines of this link failed: {2}",
    lineNumber: "line {1}",
    stored:
      "This session ({1} KiB) is too long for an address: it is kept in this browser's storage, and the address names it. " +
      "To share it, download the lesson.",
    notStored: "This session is too long for an address and this browser keeps no storage for the page: download the lesson to keep it.",
    storedMissing: "The session this address names is no longer in this browser's storage.",
  },
};

// The language of the page's words: a key of WORDS.
let pageLanguage = "en";

// The page's word `key` in the page's language with {N} replaced by
// values[N - 1]; the values' own text is never searched for placeholders.
function word(key, ...values) {
  const text = WORDS[pageLanguage][key];
  if (text === undefined) {
    throw new Error(`no page word '${key}'`);
  }
  return text.replace(/\{(\d+)\}/g, (placeholder, number) => (number <= values.length ? String(values[number - 1]) : placeholder));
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
