// The interpreter's current tree as the page keeps it (tree_store.js): its
// names in pre-order, or their change against the tree the module gave
// before, each with a token that says which tree the module now holds as
// the one to tell the next change against; and the views of the tree that
// a line run away made ahead (shell_away.js), each given once.

import { layoutColumns, layoutOfColumns } from "./layout_columns.js";
import { indexInSlices, isLargeLayout } from "./layout_index.js";
import { runAtOnce, runInSlices } from "./slices.js";

// `inModule(call)` calls into the module, as shell.js's does. Returns the
// functions below.
export function createTreeGiver(inModule) {
  // The token of the tree whose pre-order the module instance `givenIn`
  // gave last.
  let lastGiven = null;
  let givenIn = null;
  const given = (m) => {
    lastGiven = {};
    givenIn = m;
    return lastGiven;
  };

  // Whether a change against the tree whose token is `base` is told
  // against the empty tree by module instance `m` (see treeChange).
  const isFromEmpty = (m, base) => base === null || base !== lastGiven || givenIn !== m;

  // The change that module instance `m`'s treeshell_tree_change, called
  // with `fromEmpty`, gave (`at`: its bytes), as treeChange() gives it.
  const changeOf = (m, fromEmpty, at) => ({
    change: { at: m._treeshell_change_at(), removed: m._treeshell_change_removed(), inserted: m.HEAPU8.slice(at, at + m._treeshell_change_length()) },
    fromEmpty,
    length: m._treeshell_preorder_length(),
    card: m._treeshell_preorder_names(),
    memcount: m._treeshell_memcount(),
    token: given(m),
  });

  // What a line run away made ahead of the page's asking, for the tree it
  // left: {base, change (treeChange(base)'s), layout: {arrangement,
  // layout} (layout(arrangement)'s, or its copied columns until it is
  // read), drawing (drawing()'s)}.
  let ahead = null;

  // The layout made ahead, read from its columns unless it is.
  const aheadLayout = (made) => {
    made.layout ??= runAtOnce(layoutOfColumns(made.columns));
    made.columns = null;
    return made.layout;
  };

  return {
    isFromEmpty,
    // Keeps what a line run away made, in module instance `m` whose memory
    // now holds it: `made` ({change, layout}: the module's addresses of
    // them, and drawing), made for the tree whose token is `base`
    // (`fromEmpty` as isFromEmpty said then) in `arrangement`.
    keepAhead(m, { base, fromEmpty, arrangement }, made) {
      ahead = {
        base,
        change: changeOf(m, fromEmpty, made.change),
        layout: { arrangement, columns: layoutColumns(m, made.layout, true), layout: null },
        drawing: made.drawing,
      };
    },
    // Reads the layout made ahead, and makes its index when it is large,
    // in slices between frames (slices.js), so that the page draws frames
    // while a large tree's layout is taken in; resolves once they are
    // made, or at once when nothing was made ahead.
    async settleAhead() {
      const made = ahead?.layout;
      if (made && made.layout === null) {
        const layout = await runInSlices(layoutOfColumns(made.columns));
        made.layout ??= layout;
        made.columns = null;
      }
      if (made?.layout && isLargeLayout(made.layout)) {
        await indexInSlices(made.layout);
      }
    },
    // Forgets what was made ahead: the tree may change.
    forgetAhead() {
      ahead = null;
    },
    // The drawing made ahead ("drawing"), or the layout in `arrangement`
    // ("layout"), once; else undefined.
    takeAhead(kind, arrangement) {
      if (kind === "drawing" && ahead?.drawing !== undefined) {
        const { drawing } = ahead;
        ahead.drawing = undefined;
        return drawing;
      }
      if (kind === "layout" && ahead?.layout?.arrangement === arrangement) {
        const layout = aheadLayout(ahead.layout);
        ahead.layout = null;
        return layout;
      }
      return undefined;
    },
    // The current tree as a step keeps it: its names in pre-order (each
    // ended by a zero byte), its number of names, the library's count of
    // heap blocks, and `token`, which treeChange() takes for this tree.
    tree: () =>
      inModule((m) => {
        const at = m._treeshell_preorder();
        return {
          preorder: m.HEAPU8.slice(at, at + m._treeshell_preorder_length()),
          card: m._treeshell_preorder_names(),
          memcount: m._treeshell_memcount(),
          token: given(m),
        };
      }),
    // The current tree as the change against the tree whose `token`
    // (from tree() or treeChange()) is `base`: {change: {at, removed,
    // inserted}, the bytes [at, at + removed) of that tree's pre-order
    // replaced by `inserted`; length, the bytes of the pre-order; card,
    // memcount and token as tree() gives them}. Only the names that changed
    // leave the module. When `base` is not the module's last tree (another
    // tree was given since, or the module started anew), the change is
    // against the empty tree and `fromEmpty` is true.
    treeChange: (base) =>
      inModule((m) => {
        if (ahead?.change && ahead.base === base) {
          const { change } = ahead;
          ahead.change = null;
          return change;
        }
        const fromEmpty = isFromEmpty(m, base);
        return changeOf(m, fromEmpty, m._treeshell_tree_change(fromEmpty ? 1 : 0));
      }),
    // The whole pre-order of the tree that treeChange() told last, as
    // tree() gives it; only until the next call into the module.
    givenPreorder: () =>
      inModule((m) => {
        const at = m._treeshell_given_preorder();
        return m.HEAPU8.slice(at, at + m._treeshell_preorder_length());
      }),
  };
}
