// ESLint for the page's script and its tests (npm run lint in web/; CI
// runs it): its recommended rules, with every name imported or declared
// (no-undef), every name used (no-unused-vars) and nothing made a global
// by a module's top level (no-implicit-globals). js/ runs in the browser,
// tests/ and build/ in Node.
import js from "@eslint/js";
import globals from "globals";

export default [
  { ignores: ["node_modules/"] },
  js.configs.recommended,
  {
    languageOptions: { ecmaVersion: "latest", sourceType: "module" },
    linterOptions: { reportUnusedDisableDirectives: "error" },
    rules: {
      "no-undef": "error",
      "no-unused-vars": ["error", { args: "after-used", caughtErrors: "all" }],
      "no-implicit-globals": ["error", { lexicalBindings: true }],
    },
  },
  {
    files: ["js/**/*.js"],
    languageOptions: {
      // createTreeshell: the interpreter's module, the page's other script
      // (emscripten's MODULARIZE factory, a global of the page).
      globals: { ...globals.browser, createTreeshell: "readonly" },
    },
  },
  {
    files: ["build/**/*.mjs", "eslint.config.js"],
    languageOptions: { globals: { ...globals.node } },
  },
  {
    // The tests run in Node, and the functions they give puppeteer's
    // evaluate() run in the page: both kinds of global are theirs.
    files: ["tests/**/*.mjs"],
    languageOptions: { globals: { ...globals.node, ...globals.browser } },
  },
];
