// What a step shows: its drawing and its picture's layout in an
// arrangement (0 in-order, 1 tidy), made when asked for and kept for the
// few trees shown last, and its SVG document, made each time it is asked
// for. The interpreter's tree is always the current step's (state.current),
// so that step's views come from it; any other tree is drawn again from its
// names in pre-order (tree_store.js), and the interpreter is not touched.

import { TreeView } from "./shell.js";

// How many trees keep their views made: the step shown, the one before it
// (the player moves from it) and a few the learner goes back and forth
// between. Older views are made again when shown again.
const MOST_TREES_WITH_VIEWS = 6;

export function createViews(shell, state) {
  // The views made, by kept tree, the one used last at the end.
  const made = new Map();
  const isCurrent = (tree) => tree === state.steps[state.current]?.tree;

  function viewsOf(tree) {
    let views = made.get(tree);
    if (views) {
      made.delete(tree);
    } else {
      views = { drawing: null, layouts: {} };
    }
    made.set(tree, views);
    if (made.size > MOST_TREES_WITH_VIEWS) {
      made.delete(made.keys().next().value);
    }
    return views;
  }

  // The drawing of kept tree `tree`, as the "output" command writes it.
  function drawingOfTree(tree) {
    const views = viewsOf(tree);
    views.drawing ??= isCurrent(tree) ? shell.drawing() : shell.drawTree(tree, TreeView.DRAWING, 0);
    return views.drawing;
  }

  function layoutOfTree(tree, arrangement) {
    const views = viewsOf(tree);
    views.layouts[arrangement] ??= isCurrent(tree)
      ? shell.layout(arrangement)
      : shell.treeLayout(tree, arrangement);
    return views.layouts[arrangement];
  }

  return {
    drawingOfTree,
    drawing: (index) => drawingOfTree(state.steps[index].tree),
    layout: (index, arrangement) => layoutOfTree(state.steps[index].tree, arrangement),
    // The SVG document that the "svg" command ("svg --tidy" for the tidy
    // arrangement) writes for the step's tree.
    svg(index, arrangement) {
      const { tree } = state.steps[index];
      return isCurrent(tree) ? shell.svg(arrangement) : shell.drawTree(tree, TreeView.SVG, arrangement);
    },
  };
}
