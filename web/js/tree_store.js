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
// the same step again does not rebuild it. A cache, not the page's state:
// what it holds is made again from the kept trees when it is not there.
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

// Whether the byte arrays `a` and `b` are alike.
const sameBytes = (a, b) => a.length === b.length && a.every((byte, at) => byte === b[at]);

// `tree` (as shell.js's treeChange() gives it, against the tree of
// `before`'s token) kept as the tree after `before` (a kept tree, or null
// for the first). `whole()` gives the tree's whole pre-order, when the
// change is not to be kept alone. Gives {card, memcount, token, same:
// whether its names are those of `before`, and preorder: the names in
// pre-order, brought back when asked for}.
export function keptTree(before, tree, whole) {
  // The pre-order is added below, as a getter.
  const kept = /** @type {import("./step_parts.js").KeptTree} */ ({
    card: tree.card,
    memcount: tree.memcount,
    token: tree.token,
    length: tree.length,
    before,
    whole: null,
    change: null,
    // The bytes of the changes since the last whole pre-order.
    since: 0,
    same: false,
  });
  Object.defineProperty(kept, "preorder", { get: () => preorderOf(kept) });
  const { inserted } = tree.change;
  if (before === null) {
    kept.whole = tree.fromEmpty ? inserted : whole();
    return kept;
  }
  const change = tree.fromEmpty ? { at: 0, removed: before.length, inserted } : tree.change;
  kept.same = tree.fromEmpty ? sameBytes(before.preorder, inserted) : change.removed === 0 && inserted.length === 0;
  // A whole pre-order once the changes since the last one reach its size:
  // the whole ones then take at most as many bytes as the changes, and
  // bringing a tree back moves it at most (its size / the overhead) times.
  const since = before.since + inserted.length + CHANGE_OVERHEAD_BYTES;
  if (since >= tree.length) {
    kept.whole = tree.fromEmpty ? inserted : whole();
    kept.before = null;
  } else {
    kept.change = change;
    kept.since = since;
  }
  return kept;
}

// `kept` with its count of heap blocks and token as the interpreter has
// them now (`tree`, from shell.js's tree(), the same names after the
// session was run again up to it), or `tree` kept anew when its names
// differ.
export function keptAgain(kept, tree) {
  if (!sameBytes(kept.preorder, tree.preorder)) {
    const whole = { change: { at: 0, removed: 0, inserted: tree.preorder }, fromEmpty: true, length: tree.preorder.length, ...tree };
    return keptTree(null, whole);
  }
  kept.memcount = tree.memcount;
  kept.token = tree.token;
  return kept;
}
