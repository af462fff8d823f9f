// Files the learner gives the page for "load": chosen in the file chooser
// (a typed "load FILE"), dropped onto the page, or pasted into the box of
// names. Each goes to the interpreter's "load" as the file it reads (see
// PageFiles in bindings/page_files.h), so the checks and messages are load's own.
// A UTF-8 byte-order mark at the start, as some editors write one, is not
// part of the first name; a file larger than the host takes is not read.

import { LineResult, encoder } from "./shell.js";
import { pause } from "./slices.js";
import { word } from "./words.js";

const BYTE_ORDER_MARK = [0xef, 0xbb, 0xbf];

// `bytes` without a UTF-8 byte-order mark at its start.
function withoutByteOrderMark(bytes) {
  return BYTE_ORDER_MARK.every((byte, at) => bytes[at] === byte) ? bytes.subarray(BYTE_ORDER_MARK.length) : bytes;
}

// `elements` holds the file input, the box of names and its button.
export function createFiles(shell, elements) {
  const { fileInput } = elements;

  // The bytes of `file` as load is to read them, or null when it is too
  // large to be given.
  async function bytesOf(file) {
    if (file.size > shell.maxFileSize()) {
      return null;
    }
    return withoutByteOrderMark(new Uint8Array(await file.arrayBuffer()));
  }

  // Opens the file chooser; resolves to the chosen file's bytes (see
  // bytesOf), or undefined when none was chosen.
  function choose() {
    return new Promise((resolve) => {
      const done = (file) => {
        fileInput.onchange = null;
        fileInput.oncancel = null;
        fileInput.value = "";
        resolve(file === undefined ? undefined : bytesOf(file));
      };
      fileInput.onchange = () => done(fileInput.files[0]);
      fileInput.oncancel = () => done(undefined);
      fileInput.click();
    });
  }

  // Makes a drop of a file anywhere on the page, and the box's button, run
  // "load NAME" through `run(lineBytes, fileBytes)` (which returns what
  // treeshell_run returned, or a promise of it); the box is emptied once
  // its names are loaded.
  function listen(run) {
    const loadLine = (name) => encoder.encode(`load ${shell.word(name)}`);
    document.addEventListener("dragover", (event) => {
      if (event.dataTransfer?.types.includes("Files")) {
        event.preventDefault();
        event.dataTransfer.dropEffect = "copy";
      }
    });
    document.addEventListener("drop", async (event) => {
      const file = event.dataTransfer?.files[0];
      if (!file) {
        return;
      }
      event.preventDefault();
      run(loadLine(file.name), await bytesOf(file));
    });
    elements.loadNames.addEventListener("click", () => {
      const bytes = encoder.encode(elements.names.value);
      const result = run(loadLine(word("pastedFile")), bytes.length > shell.maxFileSize() ? null : withoutByteOrderMark(bytes));
      const loaded = (outcome) => {
        if (outcome === LineResult.DONE) {
          elements.names.value = "";
        }
      };
      if (result instanceof Promise) {
        // Many names: the browser takes a while to let go of the box's
        // lines, so that is a frame of its own, after the tree's.
        result.then(async (outcome) => {
          await pause();
          loaded(outcome);
        });
      } else {
        loaded(result);
      }
    });
  }

  return { choose, listen };
}
