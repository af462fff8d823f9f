// Puts the page together: the template page.html with its markers @STYLE@,
// @MODULE@ and @SCRIPT@ (in this order) replaced by the style sheets joined
// in their order, the interpreter's module and the page's script, which is
// js/main.js and every module it imports, bundled by esbuild into one
// script. What is put in is never searched for the next marker.
//
//   node bundle.mjs --template page.html --style a.css --style b.css
//        --module treeshell_module.js --entry js/main.js
//        --output treeshell.html [--debug treeshell.debug.html]
//
// The page's script is minified; the page at --debug holds the same
// script unminified, with its source map inline, for the browser's
// debugger. Each file is written whole or not at all (a part renamed).
import { readFileSync, renameSync, writeFileSync } from "node:fs";
import { parseArgs } from "node:util";

import { build } from "esbuild";

import { poPlugin } from "./po_plugin.mjs";

const { values: options } = parseArgs({
  options: {
    template: { type: "string" },
    style: { type: "string", multiple: true, default: [] },
    module: { type: "string" },
    entry: { type: "string" },
    output: { type: "string" },
    debug: { type: "string" },
  },
  strict: true,
});
for (const name of ["template", "module", "entry", "output"]) {
  if (!options[name]) {
    throw new Error(`bundle.mjs: --${name} is missing`);
  }
}

// The script of js/ as one classic script: an IIFE, strict as the modules
// are, with nothing of it a global. No syntax is lowered (the page's
// browsers run the modules' own), and the text stays UTF-8 as the page is.
// A catalog imported (words.js) comes in as its page words (po_plugin.mjs).
async function bundle(minify) {
  const result = await build({
    entryPoints: [options.entry],
    bundle: true,
    format: "iife",
    minify,
    sourcemap: minify ? false : "inline",
    charset: "utf8",
    legalComments: "none",
    write: false,
    logLevel: "warning",
    plugins: [poPlugin],
  });
  return result.outputFiles[0].text;
}

// `template` with each marker of `texts` (a marker -> text map, in the
// markers' order) replaced by its text. A <script> element ends at the
// first "</script": in the module and the script it is written "<\/script",
// which JavaScript reads the same in any string, comment or regular
// expression.
function page(template, texts) {
  let rest = template;
  let made = "";
  for (const [marker, text] of Object.entries(texts)) {
    const at = rest.indexOf(`@${marker}@`);
    if (at === -1) {
      throw new Error(`${options.template}: no @${marker}@ (after the markers before it)`);
    }
    made += rest.slice(0, at) + text;
    rest = rest.slice(at + marker.length + 2);
  }
  return made + rest;
}

function writeWhole(path, text) {
  writeFileSync(`${path}.part`, text);
  renameSync(`${path}.part`, path);
}

const template = readFileSync(options.template, "utf8");
const style = options.style.map((path) => readFileSync(path, "utf8")).join("");
const inScript = (code) => code.replaceAll("</script", "<\\/script");
const module = inScript(readFileSync(options.module, "utf8"));
const pages = [[options.output, true]];
if (options.debug) {
  pages.push([options.debug, false]);
}
for (const [path, minify] of pages) {
  writeWhole(path, page(template, { STYLE: style, MODULE: module, SCRIPT: inScript(await bundle(minify)) }));
}
