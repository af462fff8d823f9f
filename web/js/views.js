// What a step shows: its drawing and its picture's layout in an
// arrangement (0 in-order, 1 tidy), made when first asked for and kept with
// the step, and its SVG document, made each time it is asked for. The
// interpreter's tree is always the current step's (state.current), so that
// step's views come from it; any other step's tree is drawn again from its
// names in pre-order, and the interpreter is not touched.
function createViews(shell, state) {
  const stepAt = (index) => state.steps[index];
  const isCurrent = (index) => index === state.current;

  function drawing(index) {
    const step = stepAt(index);
    step.views.drawing ??= isCurrent(index) ? shell.drawing() : shell.drawTree(step.tree, TreeView.DRAWING, 0);
    return step.views.drawing;
  }

  function layout(index, arrangement) {
    const step = stepAt(index);
    step.views.layouts[arrangement] ??= isCurrent(index)
      ? shell.layout(arrangement)
      : shell.treeLayout(step.tree, arrangement);
    return step.views.layouts[arrangement];
  }

  // The SVG document that the "svg" command ("svg --tidy" for the tidy
  // arrangement) writes for the step's tree.
  function svg(index, arrangement) {
    return isCurrent(index) ? shell.svg(arrangement) : shell.drawTree(stepAt(index).tree, TreeView.SVG, arrangement);
  }

  return { drawing, layout, svg };
}
