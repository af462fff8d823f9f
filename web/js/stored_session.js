// Sessions too long for an address, in the browser's storage. A session's
// key holds its index, {"v":2,"used":MS,"pieces":[NAME...]}: its fragment's
// text is "script=" and its pieces' texts in turn (stored_pack.js). A
// session is written so that a reload never finds half of it: the new
// pieces first, then the index in one setItem, then the pieces that no
// session names any more are taken out. A piece's name comes from its
// text, so the sessions of tabs that opened one link share its pieces.
// When the storage is full, the sessions used longest ago (never the one
// being kept) are taken out, one at a time, until the session fits. A
// piece is first written as it is, at once, then compressed in the
// background; a session that does not fit as it is is written compressed.
// Texts kept as "pieces=N;REST" with pieces under KEY:N, or whole under the
// key, as the page kept them before, are read (and taken out) too.

import { PIECE_PREFIX, compressedValue, isCompressed, isPiece, pieceName, rawValue, textOfValue, writtenAt } from "./stored_pack.js";

export const SESSION_PREFIX = "treeshell.session.";
// A piece no session names is taken out by another tab only once it is
// this old: a tab writes its pieces before its index.
const ORPHAN_AGE_MS = 10 * 60 * 1000;

// Why a session is not kept: the storage is full, or the browser refuses
// the page any storage.
const failure = (error) => (error?.name === "QuotaExceededError" || error?.code === 22 ? "full" : "refused");

// The index kept under a key, as {used, names}, or null for none.
function indexOf(value) {
  if (value === null) {
    return null;
  }
  if (value.startsWith("{")) {
    try {
      const index = JSON.parse(value);
      return { used: Number(index.used) || 0, names: index.pieces.map((name) => `${PIECE_PREFIX}${name}`) };
    } catch {
      return null;
    }
  }
  const header = /^pieces=(\d+);/.exec(value);
  return { used: 0, names: [], old: header ? Number(header[1]) : 0 };
}

// `outcome(result)` hears of each session kept in the background:
// "stored", "full" or "refused". Returns {keep, read, remove, settled}.
export function createStoredSessions(outcome) {
  const storage = () => window.localStorage;
  // The names and texts of the pieces of the last session kept, by place,
  // so that an unchanged piece is not named again; and the pieces known to
  // be in the storage.
  let named = { key: null, pieces: [] };
  const present = new Set();
  // The work for the background: the session to write compressed, or
  // whose pieces to compress; and the keep it belongs to.
  let wanted = null;
  let version = 0;
  let running = Promise.resolve();

  // The keys of the sessions in the storage.
  const sessionKeys = () => Object.keys(storage()).filter((key) => key.startsWith(SESSION_PREFIX) && !/:\d+$/.test(key));

  // Takes out the pieces in `names` that no session names (`names` null:
  // every piece no session names that was written ORPHAN_AGE_MS ago, and
  // every piece "KEY:N" whose KEY holds nothing).
  function sweep(names) {
    const keys = sessionKeys();
    const inUse = new Set(keys.flatMap((key) => indexOf(storage().getItem(key))?.names ?? []));
    const old = (key) => /^(.*):\d+$/.exec(key)?.[1];
    const orphan = (key) =>
      (isPiece(key) && Date.now() - writtenAt(storage().getItem(key) ?? "") > ORPHAN_AGE_MS) ||
      (key.startsWith(SESSION_PREFIX) && old(key) !== undefined && !keys.includes(old(key)));
    for (const name of names ?? Object.keys(storage()).filter(orphan)) {
      if (!inUse.has(name)) {
        storage().removeItem(name);
        present.delete(name);
      }
    }
  }

  // Takes the session under `key` out: its index, its old pieces, and its
  // pieces no other session names.
  function takeOut(key) {
    const index = indexOf(storage().getItem(key));
    storage().removeItem(key);
    for (let at = 0; at < (index?.old ?? 0); ++at) {
      storage().removeItem(`${key}:${at}`);
    }
    sweep(index?.names ?? []);
  }

  // Sets `name` to `value`, taking out the sessions used longest ago but
  // `own` while the storage is full; throws when it is full without them.
  function setWithRoom(name, value, own) {
    for (;;) {
      try {
        storage().setItem(name, value);
        return;
      } catch (error) {
        const others = sessionKeys()
          .filter((key) => key !== own)
          .map((key) => ({ key, used: indexOf(storage().getItem(key))?.used ?? 0 }))
          .sort((one, two) => one.used - two.used);
        if (failure(error) !== "full" || others.length === 0) {
          sweep(null);
          throw error;
        }
        takeOut(others[0].key);
      }
    }
  }

  // Writes the session `names` under `key`, `values` the pieces to write
  // when not there: the pieces, then the index, then the pieces it no
  // longer names out. On a failure, the pieces written are taken out and
  // the index stays as it was.
  function commit(key, names, values) {
    const before = indexOf(storage().getItem(key));
    if (before === null) {
      present.clear();
    }
    const wrote = [];
    try {
      for (const name of names) {
        if (!present.has(name) && storage().getItem(name) === null) {
          setWithRoom(name, values(name), key);
          wrote.push(name);
        }
        present.add(name);
      }
      const index = { v: 2, used: Date.now(), pieces: names.map((name) => name.slice(PIECE_PREFIX.length)) };
      setWithRoom(key, JSON.stringify(index), key);
    } catch (error) {
      for (const name of wrote) {
        storage().removeItem(name);
        present.delete(name);
      }
      throw error;
    }
    const kept = new Set(names);
    sweep((before?.names ?? []).filter((name) => !kept.has(name)));
    for (let at = 0; at < (before?.old ?? 0); ++at) {
      storage().removeItem(`${key}:${at}`);
    }
  }

  // The names of `texts` as pieces, those of the last session kept again.
  function namesOf(key, texts) {
    const known = named.key === key ? named.pieces : [];
    const pieces = texts.map((text, at) => (known[at]?.text === text ? known[at] : { text, name: pieceName(text) }));
    named = { key, pieces };
    return pieces.map((piece) => piece.name);
  }

  // Runs the background's work, the newest first asked for, until none.
  async function work() {
    while (wanted !== null) {
      const job = wanted;
      wanted = null;
      try {
        await (job.write ? writeCompressed(job) : compress(job.key));
      } catch {
        // A piece changed or went while it was compressed: the next
        // keep writes it again.
      }
    }
  }
  const ask = (job) => {
    const idle = wanted === null;
    wanted = job;
    if (idle) {
      running = running.then(work);
    }
  };

  // Writes the texts of `job` compressed, unless a keep came since.
  async function writeCompressed({ key, texts, names, of }) {
    const values = new Map();
    for (let at = 0; at < names.length; ++at) {
      if (!present.has(names[at]) && storage().getItem(names[at]) === null && !values.has(names[at])) {
        values.set(names[at], await compressedValue(texts[at]));
      }
      if (of !== version) {
        return;
      }
    }
    try {
      commit(key, names, (name) => values.get(name));
      outcome("stored");
      ask({ key });
    } catch (error) {
      outcome(failure(error));
    }
  }

  // Compresses the pieces of the session under `key` kept as they are,
  // each in its one setItem: a reload reads either value alike.
  async function compress(key) {
    for (const name of indexOf(storage().getItem(key))?.names ?? []) {
      const value = storage().getItem(name);
      if (value !== null && !isCompressed(value)) {
        const smaller = await compressedValue(await textOfValue(value));
        if (storage().getItem(name) === value) {
          storage().setItem(name, smaller);
        }
      }
    }
  }

  // Keeps the fragment's text "script=" and `texts` under `key`: as they
  // are at once when they fit, else compressed in the background (whose
  // outcome `outcome` hears). Returns "stored", "pending" or "refused".
  function keep(key, texts) {
    version += 1;
    let names;
    try {
      names = namesOf(key, texts);
      const byName = new Map(names.map((name, at) => [name, texts[at]]));
      commit(key, names, (name) => rawValue(byName.get(name)));
      ask({ key });
      return "stored";
    } catch (error) {
      if (names === undefined || failure(error) === "refused") {
        return "refused";
      }
      ask({ write: true, key, texts, names, of: version });
      return "pending";
    }
  }

  // The fragment's text kept under `key`, or null when it is not there
  // (or the page has no storage).
  async function read(key) {
    try {
      const value = storage().getItem(key);
      const index = indexOf(value);
      if (index === null || !value.startsWith("{")) {
        return readOld(key, value);
      }
      const texts = [];
      for (const name of index.names) {
        const piece = storage().getItem(name);
        if (piece === null) {
          return null;
        }
        texts.push(await textOfValue(piece));
        present.add(name);
      }
      return `script=${texts.join("")}`;
    } catch {
      return null;
    }
  }

  // A text kept as the page kept it before: in pieces after "pieces=N;",
  // or whole.
  function readOld(key, text) {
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
    return `script=${pieces.join("")}${text.slice(header[0].length)}`;
  }

  // Takes the session kept under `key` out of the storage, with its pieces
  // that no other session names.
  function remove(key) {
    version += 1;
    wanted = null;
    try {
      takeOut(key);
    } catch {
      // No storage: nothing kept.
    }
    named = { key: null, pieces: [] };
  }

  // Resolves once the background has nothing left to do.
  const settled = async () => {
    while (wanted !== null) {
      await running;
    }
    await running;
  };

  return { keep, read, remove, settled };
}
