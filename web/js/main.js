// Start-up: the page around treeshell's interpreter (bindings.cpp). It
// sends each command line to the interpreter and shows what comes back.
// What a command does, prints or reports, where each name is drawn and
// which names a search compares, is decided there; the page's script only
// puts it on the page and moves the pictures from one tree's numbers to the
// next. Start-up finds the elements, makes the state and the modules, runs
// the script of the page's fragment, if any, and opens the command line.
(async () => {
  const $ = (id) => document.getElementById(id);
  const elements = {
    transcript: $("transcript"),
    form: $("command-form"),
    command: $("command"),
    name: $("name"),
    operations: $("operations"),
    error: $("error"),
    steps: $("steps"),
    back: $("back"),
    figure: $("picture"),
    search: $("search"),
    drawing: $("drawing"),
    card: $("card"),
    memcount: $("memcount"),
    arrangement: $("arrangement"),
    link: $("link"),
  };
  const reducedMotion = window.matchMedia("(prefers-reduced-motion: reduce)");
  // The picture's arrangement, as the bindings number it: 0 in-order, 1 tidy.
  const arrangement = () => Number(elements.arrangement.value);

  const shell = await createShell();
  const state = createPageState();
  const picture = createPicture(elements.figure, state, reducedMotion);
  const camera = createCamera(elements.figure, picture.view, state, {
    zoomIn: $("zoom-in"),
    zoomOut: $("zoom-out"),
    fit: $("zoom-fit"),
  });
  const search = createSearch(picture, state, elements.search, reducedMotion);
  const views = createViews(shell, state);
  const link = createLink(elements.link, state);
  const steps = createSteps({ shell, state, views, picture, camera, search, link, elements }, arrangement);
  createCommandLine(elements, state, steps);
  state.language = browserLanguage();
  const language = () => state.language;
  const scratch = createScratch(shell);
  createExplanations({ ...elements, about: $("about") }, scratch, language);
  createRandomTree({ randomTree: $("random-tree"), randomSize: $("random-size") }, steps.enter, () => {
    return new Set(shell.layout(0).boxes.map((box) => box.key));
  });
  const practice = createPractice(practiceElements($), state, scratch, () => state.steps[state.shownStep].tree, language);
  putWords($("practice-heading").closest("section"), state.language);

  const shownSvg = () => views.svg(state.shownStep, arrangement());
  $("export-script").addEventListener("click", () => download("session.tree", "text/plain", sessionScript(state.steps)));
  $("export-svg").addEventListener("click", () => download("tree.svg", "image/svg+xml", shownSvg()));
  elements.back.addEventListener("click", () => steps.goBack(state.shownStep));
  elements.arrangement.addEventListener("change", () => steps.showStep(state.shownStep));

  // Runs the script of the page's fragment, as treeshell runs a script up
  // to "quit" (the lines after it are not read), but with each error shown
  // in its place and the session going on, as at the terminal.
  function replayFragment() {
    if (!window.location.hash.startsWith("#script=")) {
      return;
    }
    for (const line of shell.scriptLines(scriptOfFragment(window.location.hash))) {
      if (steps.enter(line, false) === LineResult.QUIT) {
        break;
      }
    }
    steps.scrollSoon();
  }

  // For the page's tests and the browser's console: the shown step's
  // layout, the session's script, the shown picture's SVG, the state and
  // the interpreter's module.
  window.treeshellPage = {
    layout: () => structuredClone(views.layout(state.shownStep, arrangement())),
    script: () => sessionScript(state.steps),
    svg: () => shownSvg(),
    state,
    module: shell.module,
  };

  steps.newSession();
  replayFragment();
  steps.showStep(state.steps.length - 1, false);
  const practising = practice.startFromFragment(window.location.hash);
  elements.command.disabled = false;
  elements.operations.disabled = false;
  for (const id of ["random-tree", "random-size", "practice"]) {
    $(id).disabled = false;
  }
  if (!practising) {
    elements.command.focus();
  }
  document.body.dataset.readyAt = String(Math.round(performance.now()));
  document.body.dataset.ready = "true";
})();
