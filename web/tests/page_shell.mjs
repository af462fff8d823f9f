// The page's shell (js/shell.js's createShell, with every module it
// imports) as one script to run in a page opened by the tests: bundled by
// esbuild as the page's own script is (build/bundle.mjs, a catalog
// imported read by po_plugin.mjs), so that a test or a benchmark calls the
// interpreter as the page does, on a module of its own (the page's
// createTreeshell, a global of the page).
import { fileURLToPath } from "node:url";

import { build } from "esbuild";

import { poPlugin } from "../build/po_plugin.mjs";

// A script that makes a shell and sets it as window[`name`]; evaluated in
// a page, it resolves once the shell is there. Minified as the page's
// script is when `minify`.
export async function shellScript(name, { minify = false } = {}) {
  const result = await build({
    entryPoints: [fileURLToPath(new URL("../js/shell.js", import.meta.url))],
    bundle: true,
    format: "iife",
    globalName: "pageShell",
    minify,
    charset: "utf8",
    write: false,
    logLevel: "warning",
    plugins: [poPlugin],
  });
  return `${result.outputFiles[0].text}\npageShell.createShell().then((shell) => { window[${JSON.stringify(name)}] = shell; });`;
}
