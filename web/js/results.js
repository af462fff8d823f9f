// A student's result file: one practice round as JSON (README.md, "Result
// files"): who answered, the practice's seed and settings, and each
// question with the answer given, whether it was right and the seconds it
// took, sealed by a checksum, SHA-256 over a fixed salt and the file's
// other fields in a canonical form. The checksum shows a file edited by
// hand; anyone who reads this script can make a new one, so it is no
// guarantee against a determined forger.

// What a result file's "format" field holds, and the version written.
export const RESULT_FORMAT = "treeshell-result";
export const RESULT_VERSION = 1;
// The salt hashed before the fields: a file's checksum is the page's own.
const SALT = "treeshell result file, version 1\n";

/**
 * One question of a round as the result file keeps it.
 * @typedef {object} ResultQuestion
 * @property {number} number its place in the round, from 1
 * @property {string} kind its kind (practice_questions.js's PRACTICE_KINDS)
 * @property {string} line the command the question is about
 * @property {string} question the question as the student read it
 * @property {string} answer the answer given, as the page names it
 * @property {string} rightAnswer the right answer, as the page names it
 * @property {boolean} right whether the answer given was right
 * @property {number} seconds from the question shown to the answer, to a tenth
 */

/**
 * A round's result, the fields of its file but the checksum.
 * @typedef {object} Result
 * @property {string} format RESULT_FORMAT
 * @property {number} version RESULT_VERSION
 * @property {string} student the name the student typed
 * @property {number} seed the practice's seed
 * @property {string[]} kinds its kinds of question
 * @property {number} size the number of names of its trees
 * @property {string} source "random", or "own" for the student's own tree
 * @property {string} language the language the questions were asked in
 * @property {ResultQuestion[]} questions
 */

// `value` as JSON with the keys of every object sorted: the same fields
// give the same text, in whatever order a file holds them.
export function canonicalJson(value) {
  if (Array.isArray(value)) {
    return `[${value.map(canonicalJson).join(",")}]`;
  }
  if (value !== null && typeof value === "object") {
    const keys = Object.keys(value).sort();
    return `{${keys.map((key) => `${JSON.stringify(key)}:${canonicalJson(value[key])}`).join(",")}}`;
  }
  return JSON.stringify(value);
}

// The checksum of `result` (its fields but "checksum"): "sha256:" and the
// hexadecimal SHA-256 of the salt and the fields' canonical JSON.
/** @param {Result & {checksum?: string}} result @returns {Promise<string>} */
export async function checksumOf(result) {
  const fields = { ...result };
  delete fields.checksum;
  const bytes = new TextEncoder().encode(SALT + canonicalJson(fields));
  const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
  return `sha256:${[...digest].map((byte) => byte.toString(16).padStart(2, "0")).join("")}`;
}

// The text of the result file of `result`: its fields, then its checksum,
// as indented JSON ended by a newline.
/** @param {Result} result @returns {Promise<string>} */
export async function resultFileText(result) {
  return `${JSON.stringify({ ...result, checksum: await checksumOf(result) }, null, 2)}\n`;
}

// What a field of a result file must be: its name and a test of its value.
const isText = (value) => typeof value === "string";
const isWhole = (value) => Number.isSafeInteger(value) && value >= 0;
const RESULT_FIELDS = [
  ["student", (value) => isText(value) && value.trim() !== ""],
  ["seed", isWhole],
  ["kinds", (value) => Array.isArray(value) && value.every(isText)],
  ["size", isWhole],
  ["source", isText],
  ["language", isText],
  ["questions", (value) => Array.isArray(value) && value.length > 0],
  ["checksum", isText],
];
const QUESTION_FIELDS = [
  ["number", (value) => isWhole(value) && value > 0],
  ["kind", isText],
  ["line", isText],
  ["question", isText],
  ["answer", isText],
  ["rightAnswer", isText],
  ["right", (value) => typeof value === "boolean"],
  ["seconds", (value) => typeof value === "number" && Number.isFinite(value) && value >= 0],
];

// The first field of `fields` that `object` lacks or holds wrongly, or null.
function wrongField(object, fields) {
  return fields.find(([name, valid]) => !Object.hasOwn(object, name) || !valid(object[name]))?.[0] ?? null;
}

/**
 * Reads the result file `text`: {result} when it is one and its checksum
 * matches, else {refusal: {reason, field}}: reason "json" (not JSON),
 * "format" (no result file of this page's version), "field" (`field`
 * missing or malformed, "questions.N.FIELD" for question N) or "checksum"
 * (its contents are not those it was saved with).
 * @param {string} text
 * @returns {Promise<{result: Result & {checksum: string}} | {refusal: {reason: string, field?: string}}>}
 */
export async function readResult(text) {
  let parsed;
  try {
    parsed = JSON.parse(text);
  } catch {
    return { refusal: { reason: "json" } };
  }
  if (parsed === null || typeof parsed !== "object" || Array.isArray(parsed) || parsed.format !== RESULT_FORMAT || parsed.version !== RESULT_VERSION) {
    return { refusal: { reason: "format" } };
  }
  const field = wrongField(parsed, RESULT_FIELDS);
  if (field !== null) {
    return { refusal: { reason: "field", field } };
  }
  for (const [at, question] of parsed.questions.entries()) {
    const wrong = question !== null && typeof question === "object" ? wrongField(question, QUESTION_FIELDS) : "";
    if (wrong !== null) {
      return { refusal: { reason: "field", field: `questions.${at + 1}${wrong ? `.${wrong}` : ""}` } };
    }
  }
  if ((await checksumOf(parsed)) !== parsed.checksum) {
    return { refusal: { reason: "checksum" } };
  }
  return { result: parsed };
}
