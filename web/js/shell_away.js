// The shell's side of a line run away (module_away.js): the module's
// memory, with the line in its input buffer, goes to the worker (the pages
// that differ from the worker's copy), and what comes back is copied in,
// so that the module here is as if it had run the line itself.

import { createAway, silentLimitMs } from "./module_away.js";
import { ModuleFailure } from "./module_guard.js";

// `guard` is the module's guard, `inModule`, `putInput` and `run` (its
// run() of a line here) shell.js's, `trees` its tree giver
// (shell_trees.js). Returns {runAway, silent}. runAway(bytes, {base,
// arrangement, names}) runs one line of bytes as the shell's run() does, in the
// worker, so that the page draws frames while it runs, and resolves to its
// LineResult once the module here is as if it had run the line (or has run
// it, where the browser starts no worker, or the worker went silent past
// its limit for `names` names: see module_away.js). What fails there
// rejects with a ModuleFailure, and the module here is as it was. For a
// line that changed the tree the worker also makes the change against the
// tree whose token is `base`, the layout in `arrangement` and the drawing,
// which the shell's treeChange(base), layout(arrangement) and drawing()
// then give without the work here. silent() tells whether the last line
// ran here because the worker went silent, after how many seconds (0 when
// it did not); traffic() the bytes the last line sent to the worker and
// received from it, and the memory's size, as {sent, received, memory}.
export function createAwayRunner({ guard, inModule, putInput, trees, run }) {
  const away = createAway();
  let silentAfter = 0;
  const runAway = async (bytes, { base = null, arrangement = 0, names = 0 } = {}) => {
    silentAfter = 0;
    let from = null;
    let fromEmpty = false;
    let callsAt = 0;
    // Puts the line in the module's input, as it goes to the worker.
    const snapshot = () =>
      inModule((m) => {
        trees.forgetAhead();
        putInput(m, bytes);
        from = m;
        fromEmpty = trees.isFromEmpty(m, base);
        callsAt = guard.calls();
        return { m, fromEmpty };
      });
    let answer = await away.run(snapshot, { arrangement }, names);
    // The pages the line changed are enough if the page's module is as it
    // was when the line went to the worker; a call into it since (a view
    // drawn, a practice question) may have changed others: those come
    // from the worker too, until no call came between.
    while (answer.result !== undefined && guard.calls() !== callsAt) {
      const runs = inModule((m) => away.differing(m, answer));
      callsAt = guard.calls();
      const more = await away.pages(runs, names);
      answer = more.changes === undefined ? more : { ...answer, changes: more.changes };
    }
    if (answer.unavailable || answer.silent) {
      // The module here is as the line found it: the line runs here.
      silentAfter = answer.silent ? Math.round(silentLimitMs(names) / 1000) : 0;
      return run(bytes);
    }
    if (answer.failed !== undefined) {
      throw new ModuleFailure(answer.failed);
    }
    return inModule((m) => {
      if (m !== from) {
        throw new ModuleFailure("the interpreter started anew while the line ran");
      }
      if (!away.take(m, answer)) {
        throw new ModuleFailure("treeshell: out of memory");
      }
      if (answer.ahead) {
        trees.keepAhead(m, { base, fromEmpty, arrangement }, answer.ahead);
      }
      return answer.result;
    });
  };
  return { runAway, silent: () => silentAfter, traffic: away.traffic };
}
