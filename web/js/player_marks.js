// How the player marks each kind of step in the picture: the marks of its
// names, whether it changes the tree, and what a step of a two-child
// removal shows midway (see player.js).

import { keysOf } from "./layout_index.js";

// How each kind of step looks: the mark of each of its names in order
// (the nodes the step concerns, as the core lists them; null: not marked;
// several marks apart by spaces) and the mark of names past those listed
// (`every`); whether it changes the tree (the picture shows the tree after
// its group from this step on); `midway`: the predecessor's name moves up
// while its old node stays, for the step after it to unlink; `appends`:
// its first name is appended by it (hidden until its step when the picture
// shows a later tree); `emptyPlace`: the side of the empty place below its
// first name, where a name not found would hang; `atCurrent`: the mark its
// names get instead of their own while it is the step shown. Kinds are matched in
// lower case without punctuation (the bindings write "compare-left").
const LOOKS = new Map(
  Object.entries({
    compareleft: { marks: ["compared"] },
    compareright: { marks: ["compared"] },
    found: { marks: ["compared found"] },
    newroot: { marks: ["new"], changes: true, appends: true },
    newleftchild: { marks: ["new", "compared"], changes: true, appends: true },
    newrightchild: { marks: ["new", "compared"], changes: true, appends: true },
    alreadythere: { marks: ["found"] },
    alreadythereas: { marks: ["found"] },
    notfoundempty: { marks: [] },
    notfoundnoleft: { marks: ["compared"], emptyPlace: "left" },
    notfoundnoright: { marks: ["compared"], emptyPlace: "right" },
    removeleaf: { marks: ["removed"], changes: true },
    removeonechild: { marks: ["removed", "moved"], changes: true },
    removetwochildren: { marks: ["removed"] },
    predecessorleftonce: { marks: ["path", "path"] },
    predecessorright: { marks: ["path", "path"] },
    predecessorfound: { marks: ["moved", "removed"] },
    predecessormovesup: { marks: ["moved", "removed"], midway: true },
    predecessorleafunlinked: { marks: ["moved"], changes: true },
    predecessorchildmovesup: { marks: [null, "moved"], changes: true },
    removesubtree: { marks: [], every: "removed", changes: true },
    removesubtreeleaf: { marks: ["removed"], changes: true },
    rebuildinorder: { marks: [] },
    rebuildrightchain: { marks: ["found", "found"], changes: true },
    rebuildleftchain: { marks: ["found", "found"], changes: true },
    rebuildbalanced: { marks: ["found"], changes: true },
    rebuildrange: { marks: ["path", "path", "found"] },
    rebuildrangeleaf: { marks: ["found"] },
    rebuildsummary: { marks: [], changes: true },
    destroytree: { marks: [], changes: true },
    destroyemptytree: { marks: [] },
    loadsummary: { marks: [], changes: true },
    loadmore: { marks: [] },
    undo: { marks: [], changes: true },
    isinfound: { marks: ["found"] },
    isinabsent: { marks: [] },
    ordlevel: { marks: ["found"] },
    ordabsent: { marks: [] },
    comparemore: { marks: [] },
    // A walk: the names visited so far stay marked as a path, the one
    // visited by the step shown as found (`atCurrent`).
    walkinorder: { marks: ["path"], atCurrent: "found" },
    walkpreorder: { marks: ["path"], atCurrent: "found" },
    walkpostorder: { marks: ["path"], atCurrent: "found" },
    walklevelorder: { marks: ["path"], atCurrent: "found" },
    walkempty: { marks: [] },
    walkmore: { marks: [] },
    // The one step the page tells of a line that changed the tree past the
    // steps it was told (the core keeps a bounded number): the tree as the
    // line leaves it.
    change: { marks: [], every: "new", changes: true },
  }),
);
export const lookOf = (kind) => LOOKS.get(String(kind).toLowerCase().replace(/[^a-z]/g, "")) ?? { marks: [] };

// The key of the predecessor's old node while its name has moved up (no
// name's key has a space).
export const oldNodeKey = (key) => ` old ${key}`;

// The tree midway through a two-child removal, from `layout` before it:
// the predecessor's name (key `moved`) in the node of the name removed
// (key `removed`), and the predecessor's old node, still linked, under its
// own key (oldNodeKey), to be unlinked by the next step.
export function midwayLayout(layout, moved, removed) {
  const from = layout.boxes.findIndex((box) => box.key === moved);
  const into = layout.boxes.findIndex((box) => box.key === removed);
  if (from === -1 || into === -1) {
    return layout;
  }
  const boxes = [...layout.boxes];
  boxes[into] = { ...layout.boxes[into], key: moved, label: layout.boxes[from].label };
  boxes[from] = { ...layout.boxes[from], key: oldNodeKey(moved), old: true };
  return { ...layout, boxes };
}

// The first step of the group of step `at` of `told`.
const groupStart = (told, at) => {
  let from = at;
  while (from > 0 && told[from - 1].group === told[at].group) {
    --from;
  }
  return from;
};

// The marks of step `at` of `told` in the frame `frame`: those of the
// group's steps since its change of the tree (a search's path stays
// marked down to its end), the current step's names marked "current",
// the predecessor's old node as a path, and, when the frame is the tree
// the command left, the names that later steps append hidden.
export function marksAt(told, at, frame) {
  const marks = new Map();
  const keys = keysOf(frame.layout);
  const add = (key, mark) => {
    if (keys.has(key)) {
      marks.set(key, [...(marks.get(key) ?? []), ...mark.split(" ")]);
    }
  };
  let from = groupStart(told, at);
  for (let i = from; i <= at; ++i) {
    if (lookOf(told[i].kind).changes) {
      from = i;
    }
  }
  for (let i = from; i <= at; ++i) {
    const look = lookOf(told[i].kind);
    told[i].keys.forEach((key, n) => (look.marks[n] ?? look.every) && add(key, look.marks[n] ?? look.every));
  }
  for (const box of frame.layout.boxes) {
    if (box.old) {
      add(box.key, "path");
    }
  }
  const atCurrent = told[at] ? lookOf(told[at].kind).atCurrent : undefined;
  for (const key of told[at]?.keys ?? []) {
    if (atCurrent && keys.has(key)) {
      marks.set(key, [atCurrent]);
    }
    add(key, "current");
  }
  if (frame.last) {
    for (const step of told.slice(at + 1)) {
      if (lookOf(step.kind).appends && keys.has(step.keys[0])) {
        marks.set(step.keys[0], ["pending"]);
      }
    }
  }
  // The empty place of a search that ended, from its step on.
  const ended = told.slice(from, at + 1).findLast((step) => lookOf(step.kind).emptyPlace);
  return { marks, emptyPlace: ended && keys.has(ended.keys[0]) ? { key: ended.keys[0], side: lookOf(ended.kind).emptyPlace } : null };
}
