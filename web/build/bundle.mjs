// Puts the page together: the template page.html with its markers
// @SCRIPT_HASHES@, @STYLE_HASHES@, @STYLE@, @MODULE@ and @SCRIPT@ (in this
// order) replaced by the hashes of the page's inline scripts and style
// elements, the style sheets joined in their order, the interpreter's
// module and the page's script, which is js/main.js and every module it
// imports, bundled by esbuild into one script. What is put in is never
// searched for the next marker.
//
//   node bundle.mjs --template page.html --style a.css --style b.css
//        --module treeshell_module.js --entry js/main.js
//        --output treeshell.html [--debug treeshell.debug.html]
//
// Each element of the template with a data-word and no text of its own is
// given its English word (treeshell/catalog/en.po), so that the page's
// words are in place at its first paint; words.js replaces them when
// another language is chosen.
//
// The page's script and style are minified; the page at --debug holds the
// same script unminified, with its source map inline, for the browser's
// debugger, and the style sheets as written. Each file is written whole or
// not at all (a part renamed).
import { createHash } from "node:crypto";
import { readFileSync, renameSync, writeFileSync } from "node:fs";
import { parseArgs } from "node:util";
import { fileURLToPath } from "node:url";

import { build, transform } from "esbuild";

import { pageWords } from "./po.mjs";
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
// A catalog imported (words.js) comes in as its page words (po_plugin.mjs),
// a course lesson (course/*.txt, course_lessons.js) as its text.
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
    loader: { ".txt": "text" },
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

// The style sheets joined, minified when `minify` is (no syntax lowered,
// the text kept UTF-8 as the page is).
async function styleOf(sheets, minify) {
  if (!minify) {
    return sheets;
  }
  const result = await transform(sheets, { loader: "css", minify: true, charset: "utf8", logLevel: "warning" });
  return result.code.trimEnd();
}

// The source expressions of the page's policy that allow the text of each
// inline <script> and <style> element of `made` (a page), read in document
// order as the browser's parser reads them (an element ends at the first
// "</script" or "</style": inScript keeps that out of the scripts, and the
// style sheets do not hold it): {script, style}, each 'sha256-...' of an
// element's exact bytes, in the order of the elements, each once. The
// browser hashes the text as its parser read it, which is these bytes as
// long as they hold no CR and no NUL (which the parser changes): such a
// text stops the build.
function hashesOf(made) {
  const hashes = { script: new Set(), style: new Set() };
  for (const [, tag, text] of made.matchAll(/<(script|style)(?:\s[^>]*)?>([\s\S]*?)<\/\1/gi)) {
    if (/[\r\0]/.test(text)) {
      throw new Error(`bundle.mjs: a <${tag}> of the page holds a CR or NUL, which the browser would not hash as written`);
    }
    hashes[tag.toLowerCase()].add(`'sha256-${createHash("sha256").update(text, "utf8").digest("base64")}'`);
  }
  return { script: [...hashes.script].join(" "), style: [...hashes.style].join(" ") };
}

// The page with `texts` in it (see page), its policy allowing exactly its
// own inline scripts and style elements: made once with no hashes, whose
// elements' texts are those of the page (the policy lies in its head,
// outside them), then again with their hashes.
function pageWithPolicy(texts) {
  const { script, style } = hashesOf(page(template, { SCRIPT_HASHES: "", STYLE_HASHES: "", ...texts }));
  return page(template, { SCRIPT_HASHES: script, STYLE_HASHES: style, ...texts });
}

// `template` with each empty element that has a data-word="KEY" given
// the text of KEY in `words`, escaped as HTML text. An unknown key throws:
// the page would show nothing there.
function withWords(template, words) {
  const escaped = (text) => text.replaceAll("&", "&amp;").replaceAll("<", "&lt;").replaceAll(">", "&gt;");
  return template.replace(/(<([a-z]+)\b[^>]*\sdata-word="([^"]+)"[^>]*>)(<\/\2>)/g, (element, open, tag, key, close) => {
    if (!Object.hasOwn(words, key)) {
      throw new Error(`${options.template}: no page word '${key}' in en.po`);
    }
    return `${open}${escaped(words[key])}${close}`;
  });
}

function writeWhole(path, text) {
  writeFileSync(`${path}.part`, text);
  renameSync(`${path}.part`, path);
}

const englishCatalog = fileURLToPath(new URL("../../treeshell/catalog/en.po", import.meta.url));
const englishWords = pageWords(readFileSync(englishCatalog, "utf8"), "en.po");
const template = withWords(readFileSync(options.template, "utf8"), englishWords);
const sheets = options.style.map((path) => readFileSync(path, "utf8")).join("");
const inScript = (code) => code.replaceAll("</script", "<\\/script");
const module = inScript(readFileSync(options.module, "utf8"));
const pages = [[options.output, true]];
if (options.debug) {
  pages.push([options.debug, false]);
}
for (const [path, minify] of pages) {
  const texts = { STYLE: await styleOf(sheets, minify), MODULE: module, SCRIPT: inScript(await bundle(minify)) };
  writeWhole(path, pageWithPolicy(texts));
}
