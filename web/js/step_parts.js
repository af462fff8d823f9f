// The parts of a step of the session (state.js's Step): the tree it keeps,
// the steps the core told for its command, the search they show, their
// layouts, and what the player plays for a line kept with it. Declared
// here once, for the type checker; state.js's functions change them.

/**
 * A tree as a step keeps it: made by tree_store.js's keptTree, which also
 * refreshes `memcount` and `token` when the session runs up to it again.
 * @typedef {object} KeptTree
 * @property {number} card its number of names
 * @property {number} memcount the library's count of heap blocks with it
 * @property {number} token which tree the interpreter holds (shell_trees.js)
 * @property {number} length the bytes of its names in pre-order
 * @property {boolean} same whether its names are those of the tree before
 * @property {Uint8Array} preorder its names in pre-order, each ended by a
 *   zero byte (a getter: brought back from the changes when asked for)
 * @property {KeptTree | null} before the tree that `change` changes
 * @property {Uint8Array | null} whole its whole pre-order, when kept whole
 * @property {{at: number, removed: number, inserted: Uint8Array} | null} change
 *   its pre-order as a change of `before`'s: `removed` bytes at `at` replaced
 *   by `inserted`
 * @property {number} since the bytes of the changes since the last whole one
 */

/**
 * One step of a command as the core told it (player_tell.js), or the step
 * the page adds for a change told only in part (`kind` "change").
 * @typedef {object} ToldStep
 * @property {string} kind what the step does (player_marks.js's looks)
 * @property {string[]} names the labels of the names it marks
 * @property {string[]} keys their keys in the layouts
 * @property {string[] | null} captions one a caption language (English,
 *   German); null for a "change" step, whose caption is the page's
 * @property {string} [line] the line of a "change" step
 * @property {number} group the index of its group of steps
 * @property {string[]} [values] its caption's arguments, as labels
 * @property {string} [algorithm] the command whose algorithm holds its
 *   step (algorithm_view.js); "" or absent: none
 * @property {number} [algorithmLine] its line of that algorithm, from 1;
 *   0 or absent: none
 */

/**
 * What the line under the picture says of a search (isIn, ord).
 * @typedef {{search: import("./shell.js").Search, output: string}} Searched
 */

/**
 * The layouts told after each group of a command's steps, in one
 * arrangement (null for a group whose layout was not told).
 * @typedef {{arrangement: number, layouts: (import("./layout_columns.js").Layout | null)[]}} ToldLayouts
 */

/**
 * What the player plays for a line after a step that changed no tree and
 * ran a command (a query: isIn, ord, card, ...): a position of the player
 * of its own, after its step's.
 * @typedef {object} Play
 * @property {ToldStep[] | null} told the steps its command was told (maybe
 *   none); null while they are not kept (PageState's `retell`)
 * @property {Searched | undefined} searched its search, if it was one
 * @property {string} toldLine the line
 * @property {number} seq its place among the lines run (PageState's `seq`)
 */

export {};
