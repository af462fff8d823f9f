// The page's words: every text the page's script writes or the player's
// controls show, in one table a language, by key. A value is a string, or
// a function of the text's parts for those made of names and numbers.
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
    speedTimes: (factor) => `${factor}\u00d7`,
    // Where the player is, beside the caption.
    stepOf: (at, count, line) => `step ${at} of ${count} \u00b7 ${line}`,
    atStart: "the start: the empty tree",
    noSteps: (line) => `${line}: no steps (the tree is unchanged)`,
    // The steps the page tells itself, for a line the core gives none of:
    // a search's comparisons and a command's change of the tree.
    compareLeft: (name, stored) => `${name} < ${stored}: left`,
    compareRight: (name, stored) => `${name} > ${stored}: right`,
    found: (name, stored) => `${name} = ${stored}: found`,
    notFoundLeft: (name, stored) => `${name} is not in the tree: ${stored} has no left child`,
    notFoundRight: (name, stored) => `${name} is not in the tree: ${stored} has no right child`,
    notFoundEmpty: (name) => `${name} is not in the tree: the tree is empty`,
    treeChanged: (line) => `${line}: the tree as the library leaves it`,
    // The line under the picture after isIn and ord.
    searchSaid: (command, name, printed, compared, answer) =>
      `${command} ${name} printed ${printed}; compared ${compared}; ${answer}`,
    comparedNothing: "nothing",
    foundAtLevel: (level) => `found at level ${level}`,
    notFoundPlace: (side, stored) => `not found: its place would be the empty ${side} child of ${stored}`,
    notFoundTreeEmpty: "not found: the tree is empty",
    emptyTree: "empty tree",
  },
};

// The words of the page's language.
const words = WORDS.en;

// Puts the words into the page's elements that name a key: data-word for
// their text, data-word-label for their accessible name.
function applyWords(root) {
  for (const element of root.querySelectorAll("[data-word]")) {
    element.textContent = words[element.dataset.word];
  }
  for (const element of root.querySelectorAll("[data-word-label]")) {
    element.setAttribute("aria-label", words[element.dataset.wordLabel]);
  }
}
