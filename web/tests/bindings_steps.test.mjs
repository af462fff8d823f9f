// The interpreter's steps and the learner's paragraphs as the page's
// module gives them (treeshell_steps, treeshell_help): called on the
// page's own module, in chromium, line by line.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { openPage, useBrowser } from "./support.mjs";

useBrowser();

// Runs `lines` on the module of a new page, collecting steps in
// `arrangement`, and returns, for each line, its steps in English and
// German and the layout after it.
async function stepsOf(t, lines, arrangement = 0) {
  const page = await openPage(t);
  return page.evaluate(
    (lines, arrangement) => {
      const module = window.treeshellPage.module;
      const steps = module.cwrap("treeshell_steps", "string", ["number"]);
      const layout = module.cwrap("treeshell_layout", "string", ["number"]);
      module.cwrap("treeshell_reset", null, ["number"])(1);
      module.cwrap("treeshell_collect_steps", null, ["number"])(arrangement);
      return lines.map((line) => {
        const bytes = new TextEncoder().encode(line);
        module.HEAPU8.set(bytes, module._treeshell_buffer(bytes.length));
        const result = module._treeshell_run();
        return { result, english: JSON.parse(steps(0)), german: JSON.parse(steps(1)), layout: JSON.parse(layout(arrangement)) };
      });
    },
    lines,
    arrangement,
  );
}

const kindsOf = (group) => group.steps.map((step) => step.kind);
const captionsOf = (group) => group.steps.map((step) => step.caption);

describe("treeshell.html: the module's steps and paragraphs", { concurrency: true }, () => {
  test("append tells each name's search and place, a group and a layout a name", async (t) => {
    const [, line] = await stepsOf(t, ["append Mila", "append Theo lina mila"]);
    assert.equal(line.english.groups.length, 3);
    assert.deepEqual(captionsOf(line.english.groups[0]), ["Theo > Mila: right", "Theo becomes the right child of Mila"]);
    assert.deepEqual(kindsOf(line.english.groups[1]), ["compare-left", "new-left-child"]);
    assert.deepEqual(captionsOf(line.german.groups[1]), ["lina < Mila: Es geht links weiter.", "lina wird das linke Kind von Mila."]);
    assert.deepEqual(kindsOf(line.english.groups[2]), ["found", "already-there-as"]);
    assert.deepEqual(line.english.groups[2].steps[1].labels, ["Mila"]);
    // Each group's layout is the tree after its name; the keys of a step
    // are keys of that layout's boxes.
    assert.deepEqual(line.english.groups.map((group) => group.layout.boxes.length), [2, 3, 3]);
    assert.deepEqual(line.english.groups[2].layout, line.layout);
    for (const group of line.english.groups) {
      const keys = new Set(group.layout.boxes.map((box) => box.key));
      for (const step of group.steps) {
        for (const key of step.keys) {
          assert.ok(keys.has(key), `${key} of ${step.kind}`);
        }
      }
    }
    assert.deepEqual(line.english.groups[1].steps[1].keys, ["lina", "mila"]);
  });

  test("a two-child removeTree names the predecessor that moves up", async (t) => {
    const [, line] = await stepsOf(t, ["append Mila Emil Theo Anna Jana Ida", "removeTree Mila"]);
    assert.deepEqual(kindsOf(line.english.groups[0]), [
      "found",
      "remove-two-children",
      "predecessor-left-once",
      "predecessor-right",
      "predecessor-found",
      "predecessor-moves-up",
      "predecessor-child-moves-up",
    ]);
    assert.equal(line.english.groups[0].steps[5].caption, "Jana moves up into the node of Mila");
    assert.deepEqual(line.english.groups[0].steps[6].keys, ["jana", "ida"]);
  });

  test("rebuilds, queries and failed lines", async (t) => {
    const lines = await stepsOf(t, ["append b a c", "sortToRight", "isIn B", "card", "bogus"], 1);
    assert.deepEqual(captionsOf(lines[1].english.groups[0]), [
      "the names in order: a, b, c",
      "a chain along the right links, ascending: a to c",
    ]);
    assert.deepEqual(captionsOf(lines[2].english.groups[0]).at(-1), "isIn B: 1, found as b");
    assert.deepEqual(lines[3].english, { groups: [], cut: false });
    assert.equal(lines[4].result, 2);
    assert.deepEqual(lines[4].english, { groups: [], cut: false });
  });

  test("a tree of more than 2000 names has no layout; a long line is cut; nothing is collected unless asked", async (t) => {
    // Shuffled, so that the line's steps stay below the cut.
    const names = Array.from({ length: 2001 }, (_, at) => `n${String((at * 7919) % 2001).padStart(4, "0")}`);
    const many = Array.from({ length: 60 }, (_, at) => `zz${String(at).padStart(2, "0")}`);
    const removals = `removeTree${" x".repeat(100001)}`;
    const [big, next, , chain, , cut] = await stepsOf(t, [
      `append ${names.join(" ")}`,
      "append zz",
      "sortToRight",
      `append ${many.join(" ")}`,
      "destroyTree",
      removals,
    ]);
    assert.equal(big.english.groups.length, 2001);
    assert.equal(big.english.cut, false);
    assert.ok(big.english.groups[10].layout !== null, "a small tree early in the line is laid out");
    assert.equal(big.english.groups.at(-1).layout, null);
    assert.equal(next.english.groups[0].layout, null);
    assert.ok(next.english.groups[0].steps.length > 5, "the search's every name is compared");
    // A chain of 2002 names: each of the 60 names compares them all, its
    // first and last 50 told one by one and the others counted.
    assert.equal(chain.english.cut, false);
    assert.equal(chain.english.groups.length, 60);
    const kinds = chain.english.groups[0].steps.map((step) => step.kind);
    assert.deepEqual(kinds, [...Array(50).fill("compare-right"), "compare-more", ...Array(50).fill("compare-right"), "new-right-child"]);
    assert.equal(chain.english.groups[0].steps[50].caption, "zz00: 1902 more compared on the way down, not shown one by one");
    assert.equal(chain.german.groups[0].steps[50].caption, "zz00: 1902 weitere Vergleiche auf dem Weg nach unten, nicht einzeln gezeigt.");
    // One step a name of the empty tree: more steps than a line keeps.
    assert.equal(cut.english.cut, true);
    assert.equal(cut.english.groups.length, 100000);
    const off = await stepsOf(t, ["append a b"], -1);
    assert.deepEqual(off[0].english, { groups: [], cut: false });
  });

  // A step whose steps the page did not keep is told again from its line
  // and the tree before it: the same steps and layouts as the session's
  // own run, with the session's tree and memcount untouched.
  test("treeshell_retell tells a line's steps again on a scratch tree", async (t) => {
    const page = await openPage(t);
    const result = await page.evaluate(() => {
      const module = window.treeshellPage.module;
      const steps = module.cwrap("treeshell_steps", "string", ["number"]);
      const retell = module.cwrap("treeshell_retell", "string", ["number", "number", "number"]);
      const run = (line) => {
        const bytes = new TextEncoder().encode(line);
        module.HEAPU8.set(bytes, module._treeshell_buffer(bytes.length));
        return module._treeshell_run();
      };
      module.cwrap("treeshell_reset", null, ["number"])(1);
      module.cwrap("treeshell_collect_steps", null, ["number"])(0);
      run("append Mila Emil Theo Anna Ida Karl Zoe");
      const at = module._treeshell_preorder();
      const before = module.HEAPU8.slice(at, at + module._treeshell_preorder_length());
      return ["removeTree Mila", "append Jana Bea", "isIn karl", "sortToBalance"].map((line) => {
        const memcount = module._treeshell_memcount();
        const lineBytes = new TextEncoder().encode(line);
        const input = module._treeshell_buffer(before.length + lineBytes.length);
        module.HEAPU8.set(before, input);
        module.HEAPU8.set(lineBytes, input + before.length);
        const told = [0, 1].map((language) => JSON.parse(retell(before.length, 0, language)));
        const untouched = module._treeshell_memcount() === memcount && module._treeshell_card() === 7;
        run(line);
        const own = [JSON.parse(steps(0)), JSON.parse(steps(1))];
        if (line !== "isIn karl") {
          run("undo");
        }
        return { line, told, own, untouched };
      });
    });
    for (const { line, told, own, untouched } of result) {
      assert.ok(untouched, `${line}: the session's tree stays`);
      assert.deepEqual(told, own, line);
      assert.ok(told[0].groups.length > 0, `${line} has steps`);
    }
  });

  test("treeshell_help gives each command's paragraph in both languages", async (t) => {
    const page = await openPage(t);
    const help = await page.evaluate(() => {
      const help = window.treeshellPage.module.cwrap("treeshell_help", "string", ["string", "number"]);
      return { english: help("removeTree", 0), german: help("removeTree", 1), none: help("bogus", 0), explain: help("explain", 1) };
    });
    assert.match(help.english, /^Removes the node of each NAME\./);
    assert.match(help.german, /Inorder-Vorg\u00e4nger/);
    assert.match(help.explain, /^Mit explain on/);
    assert.equal(help.none, "");
  });
});
