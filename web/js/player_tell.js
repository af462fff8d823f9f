// What the player is told of each line: the core's steps, kept with the
// session's step in both languages of the captions (see player.js).

import { keysOf } from "./layout_index.js";
import { lookOf } from "./player_marks.js";
import { isPlayed } from "./player_position.js";
import { dropToldLayouts, pageState, setToldLayouts, tellQuery, tellSteps } from "./state.js";
import { word } from "./words.js";

// The languages of the captions, as treeshell_steps numbers them, and the
// page's: English unless German.
const CAPTION_LANGUAGES = [0, 1];
const captionLanguage = () => (pageState.language.startsWith("de") ? 1 : 0);

// The caption of a step told (see tell) in the page's language.
export const captionOf = (told) => (told.captions ? told.captions[captionLanguage()] : word("treeChanged", told.line));

// `state` holds the session's steps, `views` their layouts (views.js),
// `arrangement()` the arrangement chosen. Returns {beforeLine, tell}.
export function createTeller(state, views, arrangement) {
  // The session's steps that keep the layouts told with their groups, the
  // newest last, and their boxes in all: past MOST_TOLD_BOXES_KEPT the
  // oldest lose theirs, and play on the tree their command left (see
  // player_frames.js).
  const withLayouts = [];
  let toldBoxes = 0;
  const MOST_TOLD_BOXES_KEPT = 200000;

  // Readies `shell` (shell.js) to keep the steps of the line it runs next,
  // with the layouts of the arrangement chosen, or without them in a
  // `replay` (its lines are not played as they run).
  function beforeLine(shell, { replay = false } = {}) {
    shell.module._treeshell_collect_steps(arrangement());
    shell.module._treeshell_collect_layouts(replay ? 0 : 1);
  }

  // Keeps `layouts`, the layouts told with the groups of `step`'s command,
  // when they show more than its end does (the command had groups), within
  // the budget of boxes.
  function keepLayouts(step, layouts) {
    setToldLayouts(step, null);
    if (!layouts.slice(0, -1).some(Boolean)) {
      return;
    }
    setToldLayouts(step, { arrangement: arrangement(), layouts });
    const boxes = layouts.reduce((sum, layout) => sum + (layout ? layout.boxes.length : 0), 0);
    withLayouts.push({ step, boxes });
    toldBoxes += boxes;
    while (toldBoxes > MOST_TOLD_BOXES_KEPT && withLayouts.length > 1) {
      const oldest = withLayouts.shift();
      dropToldLayouts(oldest.step);
      toldBoxes -= oldest.boxes;
    }
  }

  // The steps of the line just run, as the core told them (bindings/steps.cpp's
  // treeshell_steps), kept with session step `index` (the last one unless
  // given) as `told`: {kind, names (labels), keys, captions (one a
  // language of CAPTION_LANGUAGES, both told at once, so that the switch
  // of language shows any step's in the other), group, and its place in
  // its algorithm: values, algorithm, algorithmLine}, and the layout
  // after each group in `toldLayouts`. A line whose change of the tree the
  // core told only in part (a line cut short) ends with one step that
  // shows the tree as it left it (its caption the page's, from `line`). A
  // `query` (a line that changed no tree, kept with step `index`: see
  // state.js's addQuery) is a position of the player of its own
  // (player_position.js) unless it is a comment or a blank line: its steps
  // (isIn and ord tell their searches; others none) are kept with it;
  // `line` names the line played.
  // `output` is what the line printed; after isIn and ord the line under
  // the picture says what the search found (`searched`). Returns whether
  // the line was told any step.
  function tell(shell, output, line, { index = state.steps.length - 1, query = false } = {}) {
    const step = state.steps[index];
    const search = shell.search();
    const searched = search ? { search, output } : undefined;
    const [{ groups, cut }, ...others] = CAPTION_LANGUAGES.map((language) => JSON.parse(shell.steps(language)));
    const told = groups.flatMap((group, at) =>
      group.steps.map((one, n) => ({
        kind: one.kind,
        names: one.labels,
        keys: one.keys,
        captions: [one.caption, ...others.map((other) => other.groups[at].steps[n].caption)],
        group: at,
        values: one.values,
        algorithm: one.algorithm,
        algorithmLine: one.line,
      })),
    );
    if (query) {
      if (isPlayed(line)) {
        tellQuery(state, index, told, searched, line);
      }
      return told.length > 0;
    }
    const changed = index > 0 && !step.tree.same;
    if (changed && (cut || !told.some((one) => lookOf(one.kind).changes))) {
      // The names the line added, to be marked and kept in view.
      const before = keysOf(views.layout(index - 1, 0));
      const added = views.layout(index, 0).boxes.filter((box) => !before.has(box.key));
      told.push({
        kind: "change",
        names: added.map((box) => box.label),
        keys: added.map((box) => box.key),
        captions: null,
        line,
        group: groups.length,
      });
    }
    tellSteps(state, index, told, searched, line);
    keepLayouts(step, groups.map((group) => group.layout));
    return told.length > 0;
  }

  return { beforeLine, tell };
}
