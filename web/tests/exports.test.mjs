// The C functions of the module, three ways: declared in
// bindings/exports.h, exported by the built module, and called by the
// page's script. The header and the module must hold the same functions,
// and every function the script calls must be declared there. Runs in Node
// alone, without a browser.
//
// TREESHELL_HTML names the page, whose inlined module is read (its
// WebAssembly's export section, and the names emscripten's glue gives
// those exports on the module object). TREESHELL_EXPORTS_HEADER and
// TREESHELL_PAGE_SCRIPTS may name another header and another folder of
// scripts than the source tree's.
import assert from "node:assert/strict";
import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

const webDir = fileURLToPath(new URL("..", import.meta.url));
const headerPath = process.env.TREESHELL_EXPORTS_HEADER || join(webDir, "bindings", "exports.h");
const scriptsDir = process.env.TREESHELL_PAGE_SCRIPTS || join(webDir, "js");
const pagePath = process.env.TREESHELL_HTML;

// The header's text without its comments.
function withoutComments(source) {
  return source.replace(/\/\*[\s\S]*?\*\//g, " ").replace(/\/\/[^\n]*/g, " ");
}

// Each function the header declares, in its order (a name twice is kept
// twice, so that a second declaration shows).
function declaredFunctions(source) {
  return [...withoutComments(source).matchAll(/\b(treeshell_[a-z0-9_]+)\s*\(/g)].map((match) => match[1]);
}

// The functions the module exports under their own names: emscripten's
// glue puts each on the module object, Module["_name"], as the export of
// the WebAssembly it stands for (minified in a release build), which must
// be a function of that module's export section.
function exportedFunctions(page) {
  const base64 = /data:application\/octet-stream;base64,([A-Za-z0-9+/=]+)/.exec(page);
  assert.ok(base64, "the page holds no embedded WebAssembly");
  const wasm = new WebAssembly.Module(Buffer.from(base64[1], "base64"));
  const functions = new Set(
    WebAssembly.Module.exports(wasm)
      .filter((entry) => entry.kind === "function")
      .map((entry) => entry.name),
  );
  const names = new Set();
  for (const [, name, exported] of page.matchAll(/Module\["_(treeshell_[a-z0-9_]+)"\]\s*=\s*[A-Za-z_$.]*\["([^"]+)"\]/g)) {
    assert.ok(functions.has(exported), `${name} stands for "${exported}", which the WebAssembly does not export`);
    names.add(name);
  }
  for (const name of functions) {
    if (name.startsWith("treeshell_")) {
      names.add(name);
    }
  }
  return names;
}

// The page's scripts under `dir`, each file's path and text.
function scriptsUnder(dir) {
  return readdirSync(dir, { recursive: true })
    .filter((file) => /\.m?js$/.test(file))
    .map((file) => ({ file, text: readFileSync(join(dir, file), "utf8") }));
}

// The functions a script calls: Module._name (m._name, module._name...) and
// names given as strings (cwrap("name", ...) and the like). Names only in
// comments are not calls.
function calledFunctions(text) {
  const code = withoutComments(text);
  return [...code.matchAll(/(?:\._|["'`])(treeshell_[a-z0-9_]+)/g)].map((match) => match[1]);
}

const sorted = (names) => [...names].sort();

test("each function is declared once in the header", () => {
  const declared = declaredFunctions(readFileSync(headerPath, "utf8"));
  assert.ok(declared.length > 0, `${headerPath} declares no function`);
  const twice = declared.filter((name, at) => declared.indexOf(name) !== at);
  assert.deepEqual(twice, [], "declared more than once");
});

test("the module exports exactly the functions the header declares", () => {
  assert.ok(pagePath, "TREESHELL_HTML names no page");
  const declared = new Set(declaredFunctions(readFileSync(headerPath, "utf8")));
  const exported = exportedFunctions(readFileSync(pagePath, "utf8"));
  assert.ok(exported.size > 0, "the module exports no treeshell_ function: its glue was not understood");
  assert.deepEqual(
    {
      declaredNotExported: sorted([...declared].filter((name) => !exported.has(name))),
      exportedNotDeclared: sorted([...exported].filter((name) => !declared.has(name))),
    },
    { declaredNotExported: [], exportedNotDeclared: [] },
  );
});

test("every function the page's script calls is declared", () => {
  const declared = new Set(declaredFunctions(readFileSync(headerPath, "utf8")));
  const undeclared = [];
  let calls = 0;
  for (const { file, text } of scriptsUnder(scriptsDir)) {
    for (const name of calledFunctions(text)) {
      ++calls;
      if (!declared.has(name)) {
        undeclared.push(`${file}: ${name}`);
      }
    }
  }
  assert.ok(calls > 0, `no script under ${scriptsDir} calls a treeshell_ function: the scan found nothing`);
  assert.deepEqual(sorted(new Set(undeclared)), [], "called but not declared");
});
