// The page's words, by key, in one table a language with the same keys:
// every text of the page's own. A word may hold placeholders {1}, {2}, ...
// that word(key, ...values) fills. Elements of page.html take theirs from
// data-word (their text), data-word-label (their aria-label),
// data-word-title (their title) and data-word-placeholder (their
// placeholder): see applyWords. The commands' names and what the
// interpreter prints are not words of the page: they stay as the library
// has them.
const WORDS = Object.freeze({
  en: Object.freeze({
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
    // The one step the page tells itself: a change of the tree past the
    // steps the core told (a line cut short).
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
    // The page's headings, labels and hints (page.html).
    intro: "Binary search trees of names: the library's own operations, in treeshell's command language.",
    introType: "Type",
    introHelp: "for the list of commands.",
    transcriptHeading: "Transcript",
    transcript: "transcript",
    command: "command",
    run: "Run",
    operations: "Operations",
    name: "name",
    treeHeading: "Tree",
    pictureTools: "picture tools",
    zoomOut: "zoom out",
    zoomOutTitle: "zoom out (-)",
    zoomIn: "zoom in",
    zoomInTitle: "zoom in (+)",
    fit: "fit",
    fitTitle: "fit the picture (0)",
    arrangement: "arrangement",
    inOrder: "in-order",
    tidy: "tidy",
    panHint: "wheel or + and \u2212 zoom; drag or arrow keys pan",
    picture: "picture",
    caption: "caption",
    drawingHeading: "Drawing",
    drawing: "drawing",
    stepsHeading: "Steps",
    steps: "steps",
    back: "Back to this step",
    exportHeading: "Export",
    downloadScript: "Download script",
    downloadPicture: "Download picture (SVG)",
    link: "link",
    // The practice, the random tree and the learner's texts.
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
    // The player's controls and their shortcuts.
    play: "abspielen",
    pause: "anhalten",
    stepForward: "Schritt vor",
    stepBack: "Schritt zur\u00fcck",
    toTheEnd: "zum Ende",
    speed: "Geschwindigkeit",
    shortcuts: "Tastenk\u00fcrzel",
    player: "Abspieler",
    captions: "die Schritte des Befehls",
    projector: "Beamer",
    slower: "langsamer",
    faster: "schneller",
    speedTimes: "{1}\u00d7",
    // Where the player is, beside the caption.
    stepOf: "Schritt {1} von {2} \u00b7 {3}",
    atStart: "der Anfang: der leere Baum",
    noSteps: "{1}: keine Schritte (der Baum bleibt, wie er ist)",
    // The one step the page tells itself.
    treeChanged: "{1}: der Baum, wie die Bibliothek ihn hinterl\u00e4sst",
    // The line under the picture after isIn and ord.
    searchSaid: "{1} {2} gab {3} aus; verglichen: {4}; {5}",
    comparedNothing: "nichts",
    foundAtLevel: "gefunden auf Ebene {1}",
    notFoundPlace: "nicht gefunden: sein Platz w\u00e4re das freie {1} Kind von {2}",
    sideLeft: "linke",
    sideRight: "rechte",
    notFoundTreeEmpty: "nicht gefunden: der Baum ist leer",
    emptyTree: "leerer Baum",
    // The steps, the files, the session kept.
    start: "Anfang: der leere Baum",
    forward: "Vorw\u00e4rts",
    fileToLoad: "Datei zum Laden",
    namesBox: "Namen, einer pro Zeile",
    loadNames: "Namen laden",
    loadNamesHint:
      "F\u00fcge eine Liste ein oder tippe sie, oder lege eine Textdatei irgendwo auf der Seite ab: ihre Namen werden eingef\u00fcgt, wie load die Zeilen einer Datei einf\u00fcgt.",
    pastedFile: "eingef\u00fcgte Namen",
    downloadLesson: "Lektion herunterladen",
    lessonFile: "lektion.html",
    linkHint:
      "Der Link ist die Adresse dieser Seite mit dem Skript der Sitzung darin: \u00d6ffnen spielt die Sitzung erneut ab, hier, wo diese Datei liegt. " +
      "F\u00fcr andere lade die Lektion herunter: eine Datei mit der Seite und der Sitzung, die bei ihrem ersten Schritt beginnt. Nichts wird irgendwohin gesendet.",
    chooseFile: "load {1}: w\u00e4hle die Datei zum Laden (die Seite liest nur eine Datei, die du ihr gibst).",
    noFileChosen: "load {1}: keine Datei gew\u00e4hlt; nichts wurde geladen.",
    loadInLink: "treeshell: {1}: eine Seite spielt kein Laden einer Datei ab (ihre Namen stehen als append-Zeilen im Skript)\n",
    downloaded: "Heruntergeladen: {1}.",
    quit: "quit wirkt hier nicht: die Sitzung geht weiter. Schlie\u00dfe den Tab, um sie zu beenden.",
    "linkFailed.one": "{1} Zeile dieses Links ist fehlgeschlagen: {2}",
    "linkFailed.many": "{1} Zeilen dieses Links sind fehlgeschlagen: {2}",
    lineNumber: "Zeile {1}",
    stored:
      "Diese Sitzung ({1} KiB) ist zu lang f\u00fcr eine Adresse: sie liegt im Speicher dieses Browsers, und die Adresse nennt sie. " +
      "Um sie weiterzugeben, lade die Lektion herunter.",
    notStored:
      "Diese Sitzung ist zu lang f\u00fcr eine Adresse, und dieser Browser speichert nichts f\u00fcr die Seite: lade die Lektion herunter, um sie zu behalten.",
    storedMissing: "Die Sitzung, die diese Adresse nennt, ist nicht mehr im Speicher dieses Browsers.",
    intro: "Bin\u00e4re Suchb\u00e4ume aus Namen: die Operationen der Bibliothek in der Befehlssprache von treeshell.",
    introType: "Gib",
    introHelp: "ein, um die Liste der Befehle zu sehen.",
    transcriptHeading: "Protokoll",
    transcript: "Protokoll",
    command: "Befehl",
    run: "Ausf\u00fchren",
    operations: "Operationen",
    name: "Name",
    treeHeading: "Baum",
    pictureTools: "Bildwerkzeuge",
    zoomOut: "verkleinern",
    zoomOutTitle: "verkleinern (-)",
    zoomIn: "vergr\u00f6\u00dfern",
    zoomInTitle: "vergr\u00f6\u00dfern (+)",
    fit: "einpassen",
    fitTitle: "das Bild einpassen (0)",
    arrangement: "Anordnung",
    inOrder: "Inorder",
    tidy: "aufger\u00e4umt",
    panHint: "Mausrad oder + und \u2212 zoomen; Ziehen oder Pfeiltasten verschieben",
    picture: "Bild",
    caption: "Beschriftung",
    drawingHeading: "Zeichnung",
    drawing: "Zeichnung",
    stepsHeading: "Schritte",
    steps: "Schritte",
    back: "Zur\u00fcck zu diesem Schritt",
    exportHeading: "Export",
    downloadScript: "Skript herunterladen",
    downloadPicture: "Bild herunterladen (SVG)",
    link: "Link",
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

// The languages of the switch, each named in itself.
const LANGUAGE_NAMES = { en: "English", de: "Deutsch" };

// The language of the page's words: a key of WORDS.
let pageLanguage = "en";

// The browser's language as one of the tables': German when the browser
// asks for German first, else English.
function browserLanguage() {
  return /^de\b/i.test(navigator.language ?? "") ? "de" : "en";
}

// The language of the link's "&lang=XX" when WORDS has it, else the
// browser's.
function linkLanguage(hash) {
  const asked = /[#&]lang=([a-z]+)(&|$)/.exec(hash)?.[1];
  return asked && Object.hasOwn(WORDS, asked) ? asked : browserLanguage();
}

// Makes `language` (a key of WORDS) the page's, also as the document's lang.
function setLanguage(language) {
  pageLanguage = language;
  document.documentElement.lang = language;
}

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
  for (const element of root.querySelectorAll("[data-word-title]")) {
    element.title = word(element.dataset.wordTitle);
  }
  for (const element of root.querySelectorAll("[data-word-placeholder]")) {
    element.placeholder = word(element.dataset.wordPlaceholder);
  }
}
