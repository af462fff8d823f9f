// A session too long for an address, in the browser's storage: its
// fragment's text (keep.js's sessionParts) under its key, the text's pieces
// under the key and ":N" each, and the rest under the key itself, after
// "pieces=N;". Only the pieces not yet kept are written, so a line at step
// 10,000 writes about as much as a line at step 10. A text kept whole under
// its key (as the page kept it before it kept pieces) is read as it is.

// Returns {keep, read, remove}.
export function createStoredSessions() {
  const storage = () => window.localStorage;
  // What is kept in pieces: under `key`, the first `count` of `pieces`.
  let written = { key: null, pieces: null, count: 0 };

  // Removes the pieces of `key` from `from` up to `to`.
  function removePieces(key, from, to) {
    for (let at = from; at < to; ++at) {
      storage().removeItem(`${key}:${at}`);
    }
  }

  // Keeps `parts` ({pieces, rest}, as sessionParts gives them) under `key`;
  // throws when the storage refuses it.
  function keep(key, { pieces, rest }) {
    const known = written.key === key && written.pieces === pieces;
    const from = known ? written.count : 0;
    try {
      for (let at = from; at < pieces.length; ++at) {
        storage().setItem(`${key}:${at}`, pieces[at]);
      }
      storage().setItem(key, `pieces=${pieces.length};${rest}`);
      if (written.key === key && written.count > pieces.length) {
        removePieces(key, pieces.length, written.count);
      }
      written = { key, pieces, count: pieces.length };
    } catch (error) {
      // What is kept is not known now: all of it is written at the next.
      written = { key: null, pieces: null, count: 0 };
      throw error;
    }
  }

  // The fragment's text kept under `key`, or null when it is not there
  // (or the page has no storage).
  function read(key) {
    try {
      const text = storage().getItem(key);
      const header = /^pieces=(\d+);/.exec(text ?? "");
      if (header === null) {
        return text;
      }
      const pieces = [];
      for (let at = 0; at < Number(header[1]); ++at) {
        const piece = storage().getItem(`${key}:${at}`);
        if (piece === null) {
          return null;
        }
        pieces.push(piece);
      }
      written = { key, pieces: null, count: pieces.length };
      return `script=${pieces.join("")}${text.slice(header[0].length)}`;
    } catch {
      return null;
    }
  }

  // Takes the session kept under `key` out of the storage.
  function remove(key) {
    const text = storage().getItem(key);
    const header = /^pieces=(\d+);/.exec(text ?? "");
    storage().removeItem(key);
    removePieces(key, 0, Math.max(written.key === key ? written.count : 0, header ? Number(header[1]) : 0));
    written = { key: null, pieces: null, count: 0 };
  }

  return { keep, read, remove };
}
