// An esbuild plugin that makes a catalog of treeshell's texts
// (treeshell/catalog/LL.po) a module: `import WORDS from ".../LL.po"` gives
// the frozen object of the catalog's page words by key (po.mjs's
// pageWords), read when the page is bundled. A malformed catalog fails the
// build, naming its line.
import { readFile } from "node:fs/promises";
import { basename } from "node:path";

import { pageWords } from "./po.mjs";

export const poPlugin = {
  name: "treeshell-po",
  setup(build) {
    build.onLoad({ filter: /\.po$/ }, async ({ path }) => {
      const words = pageWords(await readFile(path, "utf8"), basename(path));
      return { contents: `export default Object.freeze(${JSON.stringify(words)});\n`, loader: "js" };
    });
  },
};
