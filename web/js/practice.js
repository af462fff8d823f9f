// Practice: questions on a tree, answered in the practice picture or with
// a field, and checked against what the interpreter does when it runs the
// command on a scratch tree (scratch.js). The page's script only chooses
// the trees, names and questions, from a seeded generator, so that one
// link gives everyone the same questions; every right answer is read from
// the interpreter's output and the tree it leaves.

// The kinds of question, in the order of the link's and the form's lists.
const PRACTICE_KINDS = ["place", "predecessor", "ord", "isIn", "count", "rebuild"];
// The rebuilds that "Which tree comes next?" chooses between.
const REBUILDS = ["sortToRight", "sortToLeft", "sortToBalance"];
// How many questions a practice asks, and the sizes of its random trees.
const PRACTICE_QUESTIONS = 10;
const PRACTICE_SIZES = { min: 5, max: 31, usual: 9 };

// The practice set in a link's fragment "#practice=SEED&kinds=...&size=N",
// or null when the fragment holds none; what it leaves out is as usual.
function practiceOfFragment(fragment) {
  if (!fragment.startsWith("#practice=")) {
    return null;
  }
  const fields = new URLSearchParams(fragment.slice(1));
  const seed = Number.parseInt(fields.get("practice"), 10);
  const kinds = (fields.get("kinds") ?? "").split(",").filter((kind) => PRACTICE_KINDS.includes(kind));
  const size = Number.parseInt(fields.get("size"), 10);
  return {
    seed: Number.isFinite(seed) ? seed >>> 0 : 0,
    kinds: kinds.length > 0 ? kinds : PRACTICE_KINDS,
    size: Number.isFinite(size) ? Math.max(PRACTICE_SIZES.min, Math.min(PRACTICE_SIZES.max, size)) : PRACTICE_SIZES.usual,
  };
}

// The fragment that gives `settings` (as practiceOfFragment reads it).
const fragmentOfPractice = ({ seed, kinds, size }) => `#practice=${seed}&kinds=${kinds.join(",")}&size=${size}`;

// The in-order layout's structure: each box's children by side.
function childrenOf(layout) {
  const children = layout.boxes.map(() => ({ left: null, right: null }));
  for (const [parent, child] of layout.links) {
    children[parent][child < parent ? "left" : "right"] = child;
  }
  return children;
}

// `layout` drawn as an SVG element, each name a box; `target(box)` and
// `place(box, side)` say which names and which empty places are targets to
// choose (a {name, key} for a target, null for none), `onChoose(key)` what
// choosing one does.
function practiceSvg(layout, { target = () => null, place = () => null, onChoose = () => {} } = {}) {
  const below = 28;
  const svg = svgElement("svg", {
    viewBox: `0 0 ${layout.width} ${layout.height + below}`,
    class: "practice-svg",
    role: "presentation",
  });
  const children = childrenOf(layout);
  const centre = (box) => box.x + box.width / 2;
  for (const [parent, child] of layout.links) {
    const from = layout.boxes[parent];
    const to = layout.boxes[child];
    svg.append(svgElement("line", { x1: centre(from), y1: from.y + from.height, x2: centre(to), y2: to.y }));
  }
  const chooser = (element, choice) => {
    element.setAttribute("role", "button");
    element.setAttribute("tabindex", "0");
    element.setAttribute("aria-label", choice.name);
    element.dataset.choice = choice.key;
    element.classList.add("target");
    element.addEventListener("click", () => onChoose(choice.key));
    element.addEventListener("keydown", (event) => {
      if (event.key === "Enter" || event.key === " ") {
        event.preventDefault();
        onChoose(choice.key);
      }
    });
  };
  for (const box of layout.boxes) {
    const node = svgElement("g", { class: "practice-node" });
    node.append(
      svgElement("rect", { x: box.x, y: box.y, width: box.width, height: box.height, rx: 5 }),
      svgElement("text", { x: centre(box), y: box.y + layout.baseline, "xml:space": "preserve" }, box.label),
    );
    const choice = target(box);
    if (choice) {
      chooser(node, choice);
    }
    svg.append(node);
    for (const side of ["left", "right"]) {
      const empty = children[box.index][side] === null ? place(box, side) : null;
      if (empty) {
        const x = side === "left" ? box.x + 6 : box.x + box.width - 6;
        const y = box.y + box.height + 16;
        const mark = svgElement("g", { class: "practice-place" });
        mark.append(
          svgElement("line", { x1: side === "left" ? box.x + 12 : box.x + box.width - 12, y1: box.y + box.height, x2: x, y2: y - 7 }),
          svgElement("circle", { cx: x, cy: y, r: 7 }),
        );
        chooser(mark, empty);
        svg.append(mark);
      }
    }
  }
  return svg;
}

// The practice on the page. `scratch` runs lines on scratch trees,
// `ownTree()` gives the learner's shown tree (a step's tree).
function createPractice(elements, state, scratch, ownTree) {

  for (const kind of PRACTICE_KINDS) {
    const label = document.createElement("label");
    const box = document.createElement("input");
    box.type = "checkbox";
    box.name = "kind";
    box.value = kind;
    box.checked = true;
    const text = document.createElement("span");
    text.dataset.word = `kind.${kind}`;
    text.textContent = word(`kind.${kind}`);
    label.append(box, " ", text);
    elements.kinds.append(label);
  }

  // Names of FIRST_NAMES that are not in the tree of `before`.
  const namesNotIn = (before) => {
    const keys = new Set(before.layout.boxes.map((box) => box.key));
    return FIRST_NAMES.filter((name) => !keys.has(name.toLowerCase()));
  };
  const pick = (random, list) => list[randomBelow(random, list.length)];

  // How each kind of question is made from a tree (`names`, the tree as
  // the bindings take it; `before`, the scratch run that shows it): its
  // question text, how it is answered, and its right answer as the
  // interpreter gives it. Null when the tree allows no such question.
  const makers = {
    place(random, names, before) {
      const free = namesNotIn(before);
      if (before.card === 0 || free.length === 0) {
        return null;
      }
      const name = pick(random, free);
      const after = scratch.run(names, `append ${quotedWord(name)}`);
      const keys = new Set(before.layout.boxes.map((box) => box.key));
      const added = after.layout.boxes.find((box) => !keys.has(box.key));
      const [parent] = after.layout.links.find(([, child]) => child === added.index);
      const parentBox = after.layout.boxes[parent];
      const side = added.index < parent ? "left" : "right";
      return {
        line: `append ${name}`,
        text: word("question.place", name),
        answer: "places",
        right: `${side} ${parentBox.key}`,
        rightText: word(`place.${side}`, parentBox.label),
      };
    },
    predecessor(random, names, before) {
      const children = childrenOf(before.layout);
      const both = before.layout.boxes.filter((box) => children[box.index].left !== null && children[box.index].right !== null);
      if (both.length === 0) {
        return null;
      }
      const removed = pick(random, both);
      const after = scratch.run(names, `removeTree ${quotedWord(removed.label)}`);
      // The node of the removed name is where it was in pre-order: the
      // name it holds now is the one that moved up.
      const moved = after.preorder[before.preorder.indexOf(removed.label)];
      const box = before.layout.boxes.find((candidate) => candidate.label === moved);
      return {
        line: `removeTree ${removed.label}`,
        text: word("question.predecessor", removed.label),
        answer: "names",
        right: box.key,
        rightText: box.label,
      };
    },
    ord: (random, names, before) => numberQuestion(random, names, before, "ord", 0.75),
    isIn: (random, names, before) => numberQuestion(random, names, before, "isIn", 0.5),
    count(random, names, before) {
      if (before.card === 0) {
        return null;
      }
      const name = pick(random, before.layout.boxes).label;
      const after = scratch.run(names, `removePartTree ${quotedWord(name)}`);
      const removed = String(before.card - after.card);
      return {
        line: `removePartTree ${name}`,
        text: word("question.count", name),
        answer: "number",
        right: removed,
        rightText: removed,
      };
    },
    rebuild(random, names, before) {
      if (before.card < 3) {
        return null;
      }
      const command = pick(random, REBUILDS);
      const order = pickNames(random, REBUILDS, REBUILDS.length);
      const trees = order.map((rebuild) => scratch.run(names, rebuild).layout);
      const right = String(order.indexOf(command) + 1);
      return {
        line: command,
        text: word("question.rebuild", command),
        answer: "trees",
        trees,
        right,
        rightText: word("answer.tree", right),
      };
    },
  };

  // ord or isIn of a name in the tree (with chance `inTree`) or not.
  function numberQuestion(random, names, before, command, inTree) {
    const free = namesNotIn(before);
    const fromTree = before.card > 0 && (random() < inTree || free.length === 0);
    const name = fromTree ? pick(random, before.layout.boxes).label : pick(random, free);
    const line = `${command} ${name}`;
    const after = scratch.run(names, `${command} ${quotedWord(name)}`);
    const printed = after.output.trim();
    return {
      line,
      text: word(`question.${command}`, name),
      answer: "number",
      right: printed,
      rightText: printed,
      explanation: word("feedback.prints", line, printed),
    };
  }

  const run = () => state.practice;

  // The next question of the practice: its tree, then its kind, the first
  // of the practice's kinds from a random one on that the tree allows.
  function makeQuestion() {
    const practice = run();
    const names =
      practice.source === "own" ? ownTree().preorder : namesBytes(pickNames(practice.random, FIRST_NAMES, practice.size));
    const before = scratch.run(names, "");
    const start = randomBelow(practice.random, practice.kinds.length);
    for (let at = 0; at < practice.kinds.length; ++at) {
      const kind = practice.kinds[(start + at) % practice.kinds.length];
      const question = makers[kind](practice.random, names, before);
      if (question) {
        return { ...question, kind, before, chosen: null };
      }
    }
    return null;
  }

  function showScore() {
    const { right, asked, streak } = run().score;
    elements.score.value = word("score.text", right, asked, streak);
  }

  // Draws the question's tree with its targets, and its answer controls.
  function showQuestion() {
    const practice = run();
    const question = practice.question;
    elements.number.textContent = word("question.number", practice.asked + 1, PRACTICE_QUESTIONS);
    elements.question.textContent = question.text;
    elements.feedback.textContent = "";
    elements.feedback.className = "";
    elements.next.hidden = true;
    const layout = question.before.layout;
    const options = { onChoose: answer };
    if (question.answer === "names") {
      options.target = (box) => ({ name: box.label, key: box.key });
    } else if (question.answer === "places") {
      options.place = (box, side) => ({ name: word(`place.${side}`, box.label), key: `${side} ${box.key}` });
    }
    elements.picture.replaceChildren(practiceSvg(layout, options));
    elements.trees.hidden = question.answer !== "trees";
    elements.trees.replaceChildren();
    if (question.answer === "trees") {
      for (const [at, tree] of question.trees.entries()) {
        const button = document.createElement("button");
        button.type = "button";
        button.dataset.choice = String(at + 1);
        button.setAttribute("aria-label", word("answer.tree", at + 1));
        const caption = document.createElement("span");
        caption.textContent = word("answer.tree", at + 1);
        const picture = practiceSvg(tree);
        picture.setAttribute("aria-hidden", "true");
        button.append(caption, picture);
        button.addEventListener("click", () => answer(String(at + 1)));
        elements.trees.append(button);
      }
    }
    elements.answerForm.hidden = question.answer !== "number";
    elements.value.value = "";
    const first =
      question.answer === "number" ? elements.value : (question.answer === "trees" ? elements.trees : elements.picture).querySelector(".target, button");
    first?.focus();
  }

  // Checks `choice` against the interpreter's answer, once a question.
  function answer(choice) {
    const practice = run();
    const question = practice?.question;
    if (!question || question.chosen !== null) {
      return;
    }
    question.chosen = choice;
    const right = choice === question.right;
    practice.score.asked += 1;
    practice.score.right += right ? 1 : 0;
    practice.score.streak = right ? practice.score.streak + 1 : 0;
    practice.asked += 1;
    const parts = [right ? word("feedback.right") : word("feedback.wrong", question.rightText)];
    if (question.explanation) {
      parts.push(question.explanation);
    }
    elements.feedback.textContent = parts.join(" ");
    elements.feedback.className = right ? "right" : "wrong";
    for (const element of document.querySelectorAll("#practice-run [data-choice]")) {
      element.classList.toggle("right-answer", element.dataset.choice === question.right);
      element.classList.toggle("wrong-answer", !right && element.dataset.choice === choice);
    }
    showScore();
    if (practice.asked >= PRACTICE_QUESTIONS) {
      elements.feedback.textContent += ` ${word("practice.done", practice.score.right, practice.score.asked)}`;
    } else {
      elements.next.hidden = false;
      elements.next.focus();
    }
  }

  function next() {
    const practice = run();
    practice.question = makeQuestion();
    if (!practice.question) {
      elements.question.textContent = word("practice.tooSmall");
      elements.picture.replaceChildren();
      elements.answerForm.hidden = true;
      elements.trees.hidden = true;
      return;
    }
    showQuestion();
  }

  // Starts a practice with `settings` ({seed, kinds, size, source}).
  function start(settings) {
    state.practice = {
      ...settings,
      random: seededRandom(settings.seed),
      asked: 0,
      score: { right: 0, asked: 0, streak: 0 },
      question: null,
    };
    elements.run.hidden = false;
    const url = new URL(window.location.href);
    url.hash = "";
    const language = state.language === "en" ? "" : `&lang=${state.language}`;
    elements.link.value = `${url.href.replace(/#$/, "")}${fragmentOfPractice(settings)}${language}`;
    elements.share.hidden = settings.source === "own";
    showScore();
    next();
  }

  function stop() {
    state.practice = null;
    elements.run.hidden = true;
    elements.start.focus();
  }

  // The form's choices as settings, with a new seed.
  function chosenSettings() {
    const size = Math.trunc(Number(elements.size.value));
    const kinds = [...elements.kinds.querySelectorAll("input:checked")].map((box) => box.value);
    return {
      seed: freshSeed(),
      kinds: kinds.length > 0 ? kinds : PRACTICE_KINDS,
      size: Math.max(PRACTICE_SIZES.min, Math.min(PRACTICE_SIZES.max, Number.isFinite(size) ? size : PRACTICE_SIZES.usual)),
      source: elements.source.value,
    };
  }

  elements.setup.addEventListener("submit", (event) => {
    event.preventDefault();
    start(chosenSettings());
  });
  elements.answerForm.addEventListener("submit", (event) => {
    event.preventDefault();
    answer(elements.value.value.trim());
  });
  elements.next.addEventListener("click", next);
  elements.stop.addEventListener("click", stop);

  // Starts the practice that the page's fragment names, if any; tells
  // whether it did.
  function startFromFragment(fragment) {
    const settings = practiceOfFragment(fragment);
    if (settings) {
      elements.size.value = String(settings.size);
      for (const box of elements.kinds.querySelectorAll("input")) {
        box.checked = settings.kinds.includes(box.value);
      }
      start({ ...settings, source: "random" });
    }
    return settings !== null;
  }

  return { startFromFragment };
}

// The practice section's elements, by the ids of page.html.
function practiceElements($) {
  return {
    setup: $("practice-setup"),
    size: $("practice-size"),
    source: $("practice-source"),
    kinds: $("practice-kinds"),
    start: $("practice"),
    run: $("practice-run"),
    number: $("practice-number"),
    question: $("question"),
    picture: $("practice-picture"),
    trees: $("practice-trees"),
    answerForm: $("practice-answer"),
    value: $("practice-value"),
    feedback: $("practice-feedback"),
    score: $("practice-score"),
    next: $("practice-next"),
    stop: $("practice-stop"),
    share: $("practice-share"),
    link: $("practice-link"),
  };
}
