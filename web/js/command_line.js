import { encoder } from "./shell.js";
import { recallLine, recordLine } from "./state_views.js";

// The operation buttons, made from the command table's (`buttons`, the
// shell's buttons(): [{name, takesName}...] in their order): a button
// named as its command, beside the name field (in .with-name) when the
// command takes a NAME, else in .without-name.
function makeButtons(operations, buttons) {
  for (const { name, takesName } of buttons) {
    const button = document.createElement("button");
    button.type = "button";
    button.dataset.command = name;
    button.textContent = name;
    operations.querySelector(takesName ? ".with-name" : ".without-name").append(button);
  }
}

// The command line, its history of lines (the up and down keys) and the
// operation buttons with their name field (made from `buttons`, see
// makeButtons): each runs a line through steps.enterTyped (a typed "load
// FILE" asks for the file). The field holds one name, blanks and all, as
// the names box takes it: `wordOf(name)` makes it one word of the line. A
// button that takes the name empties the field after it; Enter in the
// field runs the first of them.
export function createCommandLine(elements, state, steps, buttons, wordOf) {
  const { command, name } = elements;
  const history = state.history;
  makeButtons(elements.operations, buttons);

  elements.form.addEventListener("submit", (event) => {
    event.preventDefault();
    const line = command.value;
    recordLine(state, line);
    command.value = "";
    steps.enterTyped(encoder.encode(line));
  });

  command.addEventListener("keydown", (event) => {
    if (event.key !== "ArrowUp" && event.key !== "ArrowDown") {
      return;
    }
    event.preventDefault();
    const draft = history.recall === history.lines.length ? command.value : history.draft;
    recallLine(state, Math.max(0, Math.min(history.lines.length, history.recall + (event.key === "ArrowUp" ? -1 : 1))), draft);
    command.value = history.recall === history.lines.length ? history.draft : history.lines[history.recall];
    command.setSelectionRange(command.value.length, command.value.length);
  });

  for (const button of elements.operations.querySelectorAll("button")) {
    button.addEventListener("click", () => {
      const takesName = button.closest(".with-name") !== null;
      const given = name.value.trim();
      const line = takesName && given !== "" ? `${button.dataset.command} ${wordOf(given)}` : button.dataset.command;
      steps.enterTyped(encoder.encode(line));
      if (takesName) {
        name.value = "";
      }
      (takesName ? name : command).focus();
    });
  }
  name.addEventListener("keydown", (event) => {
    if (event.key === "Enter") {
      event.preventDefault();
      elements.operations.querySelector(".with-name button").click();
    }
  });
}
