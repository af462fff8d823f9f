// The interpreter's scratch tree and the learner's texts (bindings/practice.cpp):
// a line run on a tree of its own, built for the call from names and
// released after it, so that the learner's session is not touched; and
// the paragraphs of command_guide.h, in the page's two languages.

import { encoder } from "./shell.js";

// The numbers the bindings give the languages and the topics.
const GUIDE_LANGUAGE = { en: 0, de: 1 };
export const GuideTopic = { CARD: 0, MEMCOUNT: 1, ABOUT: 2 };

// `names` (strings) as the bindings take a tree: each name's UTF-8 ended
// by a zero byte.
export function namesBytes(names) {
  return encoder.encode(names.map((name) => `${name}\0`).join(""));
}

// `text` as one quoted word of a command line, each byte of its UTF-8 as
// \xHH: any name reads back as itself, whatever it holds.
export function quotedWord(text) {
  return `"${[...encoder.encode(text)].map((byte) => `\\x${byte.toString(16).padStart(2, "0")}`).join("")}"`;
}

export function createScratch(shell) {
  const { module } = shell;
  const scratchRun = module.cwrap("treeshell_scratch_run", "string", ["number", "number"]);
  const guide = module.cwrap("treeshell_guide", "string", ["string", "number"]);
  const topic = module.cwrap("treeshell_topic", "string", ["number", "number"]);
  return {
    // Runs `line` on the tree that appending `names` (bytes, as namesBytes
    // or a step's pre-order gives them) to the empty tree builds. Gives
    // {result, output, error, card, preorder: the names after, layout: the
    // in-order layout after} as treeshell_scratch_run does.
    run(names, line) {
      const lineBytes = encoder.encode(line);
      const at = module._treeshell_buffer(names.length + lineBytes.length);
      module.HEAPU8.set(names, at);
      module.HEAPU8.set(lineBytes, at + names.length);
      return JSON.parse(scratchRun(names.length, 0));
    },
    // The learner's paragraph for `command`, empty when it has none.
    guide: (command, language) => guide(command, GUIDE_LANGUAGE[language]),
    // The text of a GuideTopic.
    topic: (which, language) => topic(which, GUIDE_LANGUAGE[language]),
  };
}
