// A step's tree as the session keeps it: its number of names, the
// library's count of heap blocks, and its names in pre-order (shell.js's
// tree()), stored as the change against the step before it, with the whole
// pre-order kept every so often. A step of one name costs the bytes of that
// name, not a copy of the tree, so that a session's memory grows with what
// its lines did, not with the square of its length.

// What a change costs beyond its bytes, so that changes of no bytes (a
// removal) also count towards the next whole pre-order.
const CHANGE_OVERHEAD_BYTES = 16;

// The trees brought back last, newest last, so that showing and drawing
// the same step again does not rebuild it.
const rebuiltTrees = [];
const MOST_TREES_REBUILT_KEPT = 4;

// The pre-order of the kept tree `kept`: its own, or the one before it with
// its change made.
function preorderOf(kept) {
  if (kept.whole !== null) {
    return kept.whole;
  }
  const known = rebuiltTrees.find((entry) => entry.kept === kept);
  if (known) {
    return known.preorder;
  }
  // The changes back to the last whole pre-order, made oldest first, in
  // place in one buffer as long as the longest tree between.
  const chain = [];
  let base = kept;
  let longest = 0;
  while (base.whole === null) {
    chain.push(base);
    longest = Math.max(longest, base.length);
    base = base.before;
  }
  const buffer = new Uint8Array(Math.max(longest, base.whole.length));
  buffer.set(base.whole);
  let length = base.whole.length;
  for (const step of chain.reverse()) {
    const { at, removed, inserted } = step.change;
    buffer.copyWithin(at + inserted.length, at + removed, length);
    buffer.set(inserted, at);
    length += inserted.length - removed;
  }
  const preorder = buffer.slice(0, length);
  remember(kept, preorder);
  return preorder;
}

// Keeps `preorder` as the pre-order of `kept`, for the next call of
// preorderOf.
function remember(kept, preorder) {
  rebuiltTrees.push({ kept, preorder });
  if (rebuiltTrees.length > MOST_TREES_REBUILT_KEPT) {
    rebuiltTrees.shift();
  }
}

// `tree` ({preorder, card, memcount}, as shell.js's tree() gives it) kept
// as the tree after `before` (a kept tree, or null for the first). Gives
// {card, memcount, same: whether its names are those of `before`, and
// preorder: the names in pre-order, brought back when asked for}.
function keptTree(before, tree) {
  const bytes = tree.preorder;
  const kept = {
    card: tree.card,
    memcount: tree.memcount,
    length: bytes.length,
    before,
    whole: null,
    change: null,
    // The bytes of the changes since the last whole pre-order.
    since: 0,
    same: false,
  };
  Object.defineProperty(kept, "preorder", { get: () => preorderOf(kept) });
  if (before === null) {
    kept.whole = bytes;
    return kept;
  }
  const old = before.preorder;
  // The longest common start and end of the two pre-orders.
  let start = 0;
  const shorter = Math.min(old.length, bytes.length);
  while (start < shorter && old[start] === bytes[start]) {
    ++start;
  }
  let end = 0;
  while (end < shorter - start && old[old.length - 1 - end] === bytes[bytes.length - 1 - end]) {
    ++end;
  }
  kept.same = start === old.length && start === bytes.length;
  const inserted = bytes.slice(start, bytes.length - end);
  // A whole pre-order once the changes since the last one reach its size:
  // the whole ones then take at most as many bytes as the changes, and
  // bringing a tree back moves it at most (its size / the overhead) times.
  const since = before.since + inserted.length + CHANGE_OVERHEAD_BYTES;
  if (since >= bytes.length) {
    kept.whole = bytes;
    kept.before = null;
  } else {
    kept.change = { at: start, removed: old.length - start - end, inserted };
    kept.since = since;
    // The next step's change is made against this tree.
    remember(kept, bytes);
  }
  return kept;
}

// `kept` with its count of heap blocks as the interpreter has it now
// (`tree`, from shell.js's tree(), the same names after the session was run
// again up to it), or `tree` kept anew when its names differ.
function keptAgain(kept, tree) {
  const same = kept.preorder.length === tree.preorder.length && kept.preorder.every((byte, at) => byte === tree.preorder[at]);
  if (!same) {
    return keptTree(null, tree);
  }
  kept.memcount = tree.memcount;
  return kept;
}
