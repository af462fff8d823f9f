// The page around treeshell's interpreter (bindings.cpp): it sends each
// command line to the interpreter and shows what comes back. What a command
// does, prints or reports, and how the tree is drawn, is decided there; this
// script only puts it on the page.
"use strict";

(async () => {
  const module = await createTreeshell();
  const shell = {
    run: module.cwrap("treeshell_run", "number", ["string"]),
    output: module.cwrap("treeshell_output", "string", []),
    error: module.cwrap("treeshell_error", "string", []),
    drawing: module.cwrap("treeshell_drawing", "string", []),
    picture: module.cwrap("treeshell_picture", "string", []),
    tree: module.cwrap("treeshell_tree", "string", []),
    card: module.cwrap("treeshell_card", "number", []),
    memcount: module.cwrap("treeshell_memcount", "number", []),
    reset: module.cwrap("treeshell_reset", null, []),
  };
  // What treeshell_run returns.
  const DONE = 0, QUIT = 1;

  const $ = (id) => document.getElementById(id);
  const transcript = $("transcript");
  const commandLine = $("command");
  const nameField = $("name");
  const errorLine = $("error");
  const stepList = $("steps");
  const backButton = $("back");

  // Every step of the session, the first being the empty tree at the start:
  // the command line and the tree it left.
  let steps = [];
  // The step whose tree is shown.
  let shownStep = 0;
  // Lines entered, for the up and down keys; `recall` is the one shown
  // (history.length: the line being typed, kept in `draft`).
  const history = [];
  let recall = 0;
  let draft = "";

  // The tree as the interpreter has it now.
  function snapshot() {
    return {
      drawing: shell.drawing(),
      picture: shell.picture(),
      tree: JSON.parse(shell.tree()),
      card: shell.card(),
      memcount: shell.memcount(),
    };
  }

  function showTree(state) {
    $("card").value = String(state.card);
    $("memcount").value = String(state.memcount);
    $("drawing").textContent = state.drawing;
    const picture = $("picture");
    const svg = new DOMParser().parseFromString(state.picture, "image/svg+xml").documentElement;
    picture.replaceChildren(document.importNode(svg, true));
  }

  function showStep(index) {
    shownStep = index;
    showTree(steps[index].state);
    for (const [at, item] of [...stepList.children].entries()) {
      const button = item.firstElementChild;
      button.setAttribute("aria-current", at === index ? "step" : "false");
    }
    backButton.disabled = index === steps.length - 1;
  }

  function addStep(line, state) {
    steps.push({ line, state });
    const item = document.createElement("li");
    const button = document.createElement("button");
    button.type = "button";
    button.textContent = line === null ? "start: the empty tree" : line;
    button.title = button.textContent;
    const index = steps.length - 1;
    button.addEventListener("click", () => showStep(index));
    item.append(button);
    stepList.append(item);
    item.scrollIntoView({ block: "nearest" });
  }

  // Appends what one line wrote to the transcript: its output, or its error
  // in its place. The line itself is shown beside, not as part of the text.
  function addToTranscript(line, output, error) {
    const entry = document.createElement("div");
    entry.className = "entry";
    entry.dataset.command = line;
    if (output) {
      const text = document.createElement("span");
      text.textContent = output;
      entry.append(text);
    }
    if (error) {
      const text = document.createElement("span");
      text.className = "error";
      text.textContent = error;
      entry.append(text);
    }
    transcript.append(entry);
    transcript.scrollTop = transcript.scrollHeight;
  }

  // Runs one line; returns what treeshell_run returned. After "quit" the
  // session starts over on the empty tree, as treeshell would when run again.
  function runLine(line) {
    const result = shell.run(line);
    if (result === QUIT) {
      shell.reset();
    }
    return result;
  }

  function enter(line) {
    const result = runLine(line);
    const error = shell.error();
    addToTranscript(line, shell.output(), error);
    errorLine.textContent = error;
    if (result === DONE || result === QUIT) {
      addStep(line, snapshot());
      showStep(steps.length - 1);
    }
  }

  // Starts a new session and runs the lines of steps 1..index again without
  // showing their output: the tree is the one of that step, and the steps
  // after it are dropped.
  function goBack(index) {
    const kept = steps.slice(1, index + 1).map((step) => step.line);
    shell.reset();
    for (const line of kept) {
      runLine(line);
    }
    steps = steps.slice(0, index + 1);
    stepList.replaceChildren(...[...stepList.children].slice(0, index + 1));
    steps[index].state = snapshot();
    showStep(index);
    errorLine.textContent = "";
  }

  $("command-form").addEventListener("submit", (event) => {
    event.preventDefault();
    const line = commandLine.value;
    if (line.trim() !== "" && history[history.length - 1] !== line) {
      history.push(line);
    }
    recall = history.length;
    draft = "";
    commandLine.value = "";
    enter(line);
  });

  commandLine.addEventListener("keydown", (event) => {
    if (event.key !== "ArrowUp" && event.key !== "ArrowDown") {
      return;
    }
    event.preventDefault();
    if (recall === history.length) {
      draft = commandLine.value;
    }
    recall = Math.max(0, Math.min(history.length, recall + (event.key === "ArrowUp" ? -1 : 1)));
    commandLine.value = recall === history.length ? draft : history[recall];
    commandLine.setSelectionRange(commandLine.value.length, commandLine.value.length);
  });

  for (const button of document.querySelectorAll("#operations button")) {
    button.addEventListener("click", () => {
      const takesName = button.closest(".with-name") !== null;
      const line = takesName ? `${button.dataset.command} ${nameField.value}` : button.dataset.command;
      enter(line.trim());
      (takesName ? nameField : commandLine).focus();
    });
  }
  nameField.addEventListener("keydown", (event) => {
    if (event.key === "Enter") {
      event.preventDefault();
      document.querySelector('#operations button[data-command="append"]').click();
    }
  });

  backButton.addEventListener("click", () => goBack(shownStep));

  // The shown tree as treeshell_tree gives it, for the page's tests and
  // the browser's console.
  window.treeshellTree = () => structuredClone(steps[shownStep].state.tree);

  addStep(null, snapshot());
  showStep(0);
  commandLine.disabled = false;
  $("operations").disabled = false;
  commandLine.focus();
  document.body.dataset.ready = "true";
})();
