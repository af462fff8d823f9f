// What the player is told of each line: the core's steps, kept with the
// session's step in both languages of the captions (see player.js). The
// steps of a replayed line are not told as it runs, and past a budget of
// steps kept the oldest are forgotten: either is told again when the
// player or the print comes to it (PageState's `retell`), from the line
// and the tree before it, so that memory stays in proportion to the
// session whatever the tree's shape.

import { keysOf } from "./layout_index.js";
import { lookOf } from "./player_marks.js";
import { isPlayed } from "./player_position.js";
import { lineText } from "./export.js";
import { dropToldLayouts, keepTold, pageState, setRetell, setToldLayouts, tellQuery, tellSteps } from "./state.js";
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

  // The holders (a Step or a Play) whose steps are kept, the newest last,
  // and their steps in all: past MOST_TOLD_STEPS_KEPT the oldest are
  // forgotten (told again when asked for).
  const withTold = [];
  let toldSteps = 0;
  const MOST_TOLD_STEPS_KEPT = 100000;
  // The shell the lines ran in, for telling steps again.
  let toldShell = null;

  // Readies `shell` (shell.js) to keep the steps of the line it runs next,
  // with the layouts of the arrangement chosen, or without them in a
  // `replay` (its lines are not played as they run).
  function beforeLine(shell, { replay = false } = {}) {
    toldShell = shell;
    shell.module._treeshell_collect_steps(replay ? -1 : arrangement());
    shell.module._treeshell_collect_layouts(replay ? 0 : 1);
  }

  // Keeps `told` with `holder` within the budget of steps kept.
  function keepWithin(holder, told) {
    keepTold(holder, told);
    withTold.push({ holder, count: told.length });
    toldSteps += told.length;
    while (toldSteps > MOST_TOLD_STEPS_KEPT && withTold.length > 1) {
      const oldest = withTold.shift();
      if (oldest.holder.told !== null) {
        keepTold(oldest.holder, null);
      }
      toldSteps -= oldest.count;
    }
  }

  // The steps told of a line as the records of ToldStep, from `languages`:
  // treeshell_steps's JSON in each of CAPTION_LANGUAGES. A line of step
  // `index` that changed the tree past the steps told (or told none of
  // its change) ends with a "change" step showing the names it added.
  function toldOf(languages, line, index, changed) {
    const [{ groups, cut }, ...others] = languages;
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
    return told;
  }

  // Tells again the steps of the command at position {index, query}, kept
  // with it: its line run on a scratch tree of the names before it (a
  // query's on its step's tree, a step's own on the step before's).
  function retell(index, query) {
    const step = state.steps[index];
    const holder = query >= 0 ? step?.plays?.[query] : step;
    if (!holder || holder.told !== null || !toldShell || (query < 0 && index === 0)) {
      return;
    }
    const line = holder.toldLine ?? lineText(step.bytes ?? new Uint8Array());
    const tree = state.steps[query >= 0 ? index : index - 1].tree;
    const changed = query < 0 && !step.tree.same;
    const languages = toldShell.retell(tree.preorder, line, arrangement());
    const told = toldOf(languages, line, index, changed);
    keepWithin(holder, told);
    if (query < 0) {
      keepLayouts(step, languages[0].groups.map((group) => group.layout));
    }
  }
  setRetell(state, retell);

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
  function tell(shell, output, line, { index = state.steps.length - 1, query = false, replay = false } = {}) {
    const step = state.steps[index];
    const search = shell.search();
    const searched = search ? { search, output } : undefined;
    if (replay) {
      if (!query) {
        tellSteps(state, index, null, searched, line);
        setToldLayouts(step, null);
      } else if (isPlayed(line)) {
        tellQuery(state, index, null, searched, line);
      }
      return false;
    }
    const languages = CAPTION_LANGUAGES.map((language) => JSON.parse(shell.steps(language)));
    const told = toldOf(languages, line, index, !query && index > 0 && !step.tree.same);
    if (query) {
      if (isPlayed(line)) {
        tellQuery(state, index, [], searched, line);
        keepWithin(step.plays[step.plays.length - 1], told);
      }
      return told.length > 0;
    }
    tellSteps(state, index, [], searched, line);
    keepWithin(step, told);
    keepLayouts(step, languages[0].groups.map((group) => group.layout));
    return told.length > 0;
  }

  return { beforeLine, tell };
}
