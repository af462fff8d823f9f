// Start-up: the page around treeshell's interpreter (the C functions of
// bindings/, declared in bindings/exports.h). It
// sends each command line to the interpreter and shows what comes back.
// What a command does, prints or reports, where each name is drawn and
// which names a search compares, is decided there; the page's script only
// puts it on the page and moves the pictures from one tree's numbers to the
// next. Start-up finds the elements, makes the state and the modules, runs
// the saved session, if any (the address's or the lesson's), and opens the
// command line.

import { createAlgorithmView } from "./algorithm_view.js";
import { followHistory, openedFromOutside } from "./back_forward.js";
import { createCamera } from "./camera.js";
import { createClassTable } from "./class_table.js";
import { createCommandLine } from "./command_line.js";
import { courseElements, createCourse } from "./course.js";
import { courseLessons } from "./course_lessons.js";
import { createExplanations } from "./explain.js";
import { createDoIt, doItElements, openDoIt } from "./do_it.js";
import { createExperiment, experimentOrder } from "./experiment.js";
import { download, sessionScript } from "./export.js";
import { createFiles } from "./files.js";
import { createKeeper } from "./keep.js";
import { keysOf } from "./layout_index.js";
import { lessonOf, lessonSession, lessonText } from "./lesson.js";
import { createPicture } from "./picture.js";
import { createPlayer } from "./player.js";
import { createPractice, practiceElements } from "./practice.js";
import { createPrinting } from "./print.js";
import { createRandomTree } from "./random_tree.js";
import { createReplay } from "./replay.js";
import { createRound } from "./results_round.js";
import { followPhoneOrder } from "./phone_order.js";
import { createScratch } from "./scratch.js";
import { createShell } from "./shell.js";
import { pageState } from "./state.js";
import { startSettings } from "./settings.js";
import { setArrangement, setLanguage, setProjector, setShortcuts, setStopEach } from "./state_views.js";
import { createSteps } from "./steps.js";
import { createTidyNote } from "./tidy_note.js";
import { createViews } from "./views.js";
import { LANGUAGE_NAMES, applyWords, word } from "./words.js";
import { createWorking } from "./working.js";
import { createWorksheetForm } from "./worksheet_form.js";

(async () => {
  const $ = (id) => document.getElementById(id);
  // On a phone, the document in the order the page shows it (before the
  // first paint: nothing moves once shown).
  followPhoneOrder(document.querySelector("main"));
  // The elements of a kind that start-up reads or sets beyond HTMLElement's.
  const input = (id) => /** @type {HTMLInputElement} */ ($(id));
  const select = (id) => /** @type {HTMLSelectElement} */ ($(id));
  const elements = {
    transcript: $("transcript"),
    form: $("command-form"),
    command: input("command"),
    name: $("name"),
    operations: /** @type {HTMLFieldSetElement} */ ($("operations")),
    error: $("error"),
    steps: $("steps"),
    back: $("back"),
    branchText: $("branch-text"),
    branchReturn: /** @type {HTMLButtonElement} */ ($("branch-return")),
    figure: $("picture"),
    search: $("search"),
    drawing: $("drawing"),
    card: $("card"),
    memcount: $("memcount"),
    height: $("height"),
    meanLevel: $("mean-level"),
    pictureText: $("picture-text"),
    arrangement: select("arrangement"),
    link: $("link"),
    caption: $("caption"),
    note: $("note"),
    position: $("player-position"),
    captions: $("captions"),
    walk: $("walk"),
    walkHeading: $("walk-heading"),
    walkNames: /** @type {HTMLOListElement} */ ($("walk-names")),
    walkTold: $("walk-told"),
    play: $("play"),
    stepBack: $("step-back"),
    stepForward: $("step-forward"),
    toTheEnd: $("to-the-end"),
    speed: $("speed"),
    shortcuts: $("shortcuts"),
    projector: input("projector"),
    shortcutsOn: input("shortcuts-on"),
    forward: $("forward"),
    notice: $("notice"),
    linkReport: $("link-report"),
    storageNote: $("storage-note"),
    fileInput: $("file-input"),
    names: $("names"),
    loadNames: $("load-names"),
  };
  const reducedMotion = window.matchMedia("(prefers-reduced-motion: reduce)");
  const state = pageState;
  // The picture's arrangement, as the bindings number it: 0 in-order, 1 tidy.
  const arrangement = () => state.arrangement;

  // The address as opened (keeping the session replaces its fragment).
  const startHash = window.location.hash;
  // The page's settings: the link's, else the lesson's (settings.js); the
  // language the browser's when neither says one.
  const settings = startSettings(startHash, lessonSession());
  setLanguage(state, settings.language);
  applyWords(document);
  const shell = await createShell();
  shell.setLanguage(state.language);
  setProjector(state, settings.projector);
  setArrangement(state, settings.arrangement);
  elements.arrangement.value = String(state.arrangement);
  setShortcuts(state, settings.shortcuts);
  setStopEach(state, settings.stopEach);
  const picture = createPicture(elements.figure, state, reducedMotion);
  // The tidy arrangement offered while the in-order one cannot show the
  // whole tree readable (tidy_note.js).
  const tidyNote = createTidyNote($("view-note"), elements.arrangement, () =>
    camera.fitsReadable(views.layout(state.shownStep, 1)),
  );
  const camera = createCamera(
    elements.figure,
    picture,
    state,
    { zoomIn: $("zoom-in"), zoomOut: $("zoom-out"), fit: $("zoom-fit") },
    () => state.projector,
    tidyNote.update,
  );
  const views = createViews(shell, state);
  // The page's messages: a new one (not "") replaces the last error.
  const notify = (text) => {
    elements.notice.textContent = text;
    if (text !== "") {
      elements.error.textContent = "";
    }
  };
  const keeper = createKeeper(
    { input: elements.link, note: elements.storageNote, offerLesson: () => $("export-lesson").click() },
    state,
    notify,
    lessonSession(),
  );
  const files = createFiles(shell, elements);
  // The algorithm beside the player, its step's line marked.
  const algorithm = createAlgorithmView(
    { heading: $("algorithm-heading"), lines: $("algorithm-lines"), values: $("algorithm-values"), none: $("algorithm-none") },
    shell,
  );
  const player = createPlayer({ picture, camera, state, views, elements, algorithm }, arrangement, reducedMotion);
  const working = createWorking({ working: $("working"), figure: elements.figure }, () => state.steps[state.current]?.tree.card ?? 0);
  const steps = createSteps({ shell, state, views, player, keeper, files, elements, working });
  player.connect(steps);
  files.listen((line, given) => working.run(given?.length ?? 0, () => steps.enterWithFile(line, given)));
  createCommandLine(elements, state, steps, shell.buttons(), shell.word);
  const showProjector = () => {
    document.body.classList.toggle("projector", state.projector);
    elements.projector.checked = state.projector;
  };
  showProjector();
  elements.projector.addEventListener("change", () => {
    setProjector(state, elements.projector.checked);
    showProjector();
    keeper.update();
    camera.fitIfAuto();
  });
  elements.shortcutsOn.checked = state.shortcuts;
  elements.shortcutsOn.addEventListener("change", () => {
    setShortcuts(state, elements.shortcutsOn.checked);
    keeper.update();
  });
  const stopEach = input("stop-each");
  stopEach.checked = state.stopEach;
  stopEach.addEventListener("change", () => {
    setStopEach(state, stopEach.checked);
    keeper.update();
  });
  const scratch = createScratch(shell);
  const explanations = createExplanations({ ...elements, about: $("about") }, scratch);
  createRandomTree({ randomTree: $("random-tree"), randomSize: $("random-size") }, steps.enterTyped, () =>
    keysOf(views.layout(state.current, 0)),
  );
  // The round's result file, downloaded at its end (results_round.js).
  const round = createRound({ form: /** @type {HTMLFormElement} */ ($("practice-result")), name: input("result-name"), note: $("result-note") }, state);
  const practice = createPractice(practiceElements($), state, scratch, () => state.steps[state.shownStep].tree, round);
  const doItMode = createDoIt(doItElements($), state, scratch);
  const experiment = createExperiment(
    {
      open: /** @type {HTMLButtonElement} */ ($("experiment-open")),
      panel: $("experiment-panel"),
      size: input("experiment-size"),
      presets: $("experiment-presets"),
      run: /** @type {HTMLButtonElement} */ ($("experiment-run")),
      status: $("experiment-status"),
      table: /** @type {HTMLTableElement} */ ($("experiment-table")),
      chart: $("experiment-chart"),
    },
    state,
    shell,
  );
  // The language switch: the words of the page put in again at once, and
  // the language kept in the link.
  const languages = select("language");
  languages.replaceChildren(
    ...Object.entries(LANGUAGE_NAMES).map(([code, name]) => {
      const option = new Option(name, code, code === state.language, code === state.language);
      option.lang = code;
      return option;
    }),
  );
  languages.addEventListener("change", () => {
    setLanguage(state, languages.value);
    // The interpreter writes in the new language from the next line on; the
    // transcript keeps what it wrote, as a record of what was said then.
    shell.setLanguage(state.language);
    applyWords(document);
    explanations.apply();
    course.relabel();
    experiment.apply();
    steps.relabel();
    player.redraw();
    classTable.relabel();
    doItMode.relabel();
    keeper.update();
  });

  const shownSvg = () => views.svg(state.shownStep, arrangement());
  $("export-script").addEventListener("click", () => download("session.tree", "text/plain", sessionScript(state.steps)));
  $("export-svg").addEventListener("click", () => download("tree.svg", "image/svg+xml", shownSvg()));
  $("export-lesson").addEventListener("click", () => download(word("lessonFile"), "text/html", lessonOf(state)));
  const printing = createPrinting(state, views, arrangement, { step: $("print-step"), handout: $("print-handout") });
  // The teacher's section: worksheets and the class table, printed on their own.
  createWorksheetForm(
    { form: /** @type {HTMLFormElement} */ ($("sheet-form")), seed: input("sheet-seed"), count: input("sheet-count") },
    scratch,
    shell,
    printing.printView,
    () => state.language,
  );
  const classTable = createClassTable(
    {
      input: input("class-files"),
      drop: $("class-drop"),
      refused: $("class-refused"),
      missed: $("class-missed"),
      table: $("class-table"),
      print: /** @type {HTMLButtonElement} */ ($("class-print")),
      clear: /** @type {HTMLButtonElement} */ ($("class-clear")),
    },
    printing.printView,
  );
  // Going back and forward run after a line under way, as lines do.
  elements.back.addEventListener("click", () => working.run(0, () => steps.goTo(state.shownStep)));
  elements.forward.addEventListener("click", () => working.run(0, () => steps.forward()));
  elements.arrangement.addEventListener("change", () => {
    setArrangement(state, Number(elements.arrangement.value));
    steps.showStep(state.shownStep);
    keeper.update();
  });

  // For the page's tests and the browser's console: the shown step's
  // layout, the session's script (all of it, or up to a step), the shown
  // picture's SVG, the state,
  // the interpreter's module and "do it yourself"'s openDoIt.
  window.treeshellPage = {
    layout: () => structuredClone(views.layout(state.shownStep, arrangement())),
    script: () => sessionScript(state.steps),
    scriptUpTo: (index) => sessionScript(state.steps.slice(0, index + 1)),
    svg: () => shownSvg(),
    state,
    module: shell.module,
    openDoIt,
    // The names the experiment appends for N = `size` in `order`.
    experimentNames: (size, order) => experimentOrder(size, order),
    stored: () => keeper.settled(),
    // The bytes the last line run in the worker sent and received.
    awayTraffic: () => shell.awayTraffic(),
  };

  const course = createCourse({ state, shell, scratch, steps, practice }, courseElements($), courseLessons(lessonText()));
  keeper.watch(course.seen);
  steps.newSession();
  if (openedFromOutside()) {
    notify(word("sessionInHistory"));
  }
  const replay = createReplay({ shell, state, steps, keeper, elements }, $("replay-status"));
  await steps.startUp(() => replay.run());
  course.openOwn();
  const practising = await steps.startUp(() => practice.startFromFragment(startHash), false);
  elements.command.disabled = false;
  elements.operations.disabled = false;
  for (const id of ["random-tree", "random-size", "practice", "do-it-start", "sheet"]) {
    /** @type {HTMLButtonElement | HTMLInputElement} */ ($(id)).disabled = false;
  }
  // The command line takes the keys, without scrolling the page away from
  // its top (on a phone the picture comes first, the command line after).
  if (!practising) {
    elements.command.focus({ preventScroll: true });
  }
  followHistory(state, steps, working, keeper, notify, word("sessionInHistory"));
  document.body.dataset.readyAt = String(Math.round(performance.now()));
  document.body.dataset.ready = "true";
})();
