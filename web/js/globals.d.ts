// What the page's script finds outside its modules: the names on the page
// rather than imported, and the catalogs the bundle reads.

// The interpreter's module factory: emscripten's MODULARIZE output, the
// page's other script. Fills in `config` with the started module
// (module_guard.js's TreeshellModule) and its `calledRun` and `ready`.
declare function createTreeshell(config: object): void;

interface Window {
  // For the page's tests and the browser's console (main.js).
  treeshellPage: {
    layout: () => import("./layout_columns.js").Layout;
    script: () => Uint8Array;
    scriptUpTo: (index: number) => Uint8Array;
    svg: () => string;
    state: import("./state.js").PageState;
    module: import("./module_guard.js").TreeshellModule;
    openDoIt: typeof import("./do_it.js").openDoIt;
    experimentNames: (size: number, order: string) => string[];
    // Resolves once the storage's work in the background is done.
    stored: () => Promise<void>;
    awayTraffic: () => { sent: number; received: number; memory: number };
  };
}

// A catalog treeshell/catalog/LL.po as the bundle imports it
// (web/build/po_plugin.mjs): its page.KEY entries as KEY -> text.
declare module "*.po" {
  const words: Readonly<Record<string, string>>;
  export default words;
}

// A course lesson web/course/*.txt as the bundle imports it: its text.
declare module "*.txt" {
  const text: string;
  export default text;
}
