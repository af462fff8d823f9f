// Reads a catalog of treeshell's texts (treeshell/catalog/LL.po) as the
// native build's reader does (po_reader.cmake): entries of msgctxt, msgid
// and msgstr, each a quoted string on its line followed by continuation
// lines; "#" lines and blank lines between them, and the header entry (no
// msgctxt, empty msgid), passed over. An entry ends at a blank line or
// where the next entry's msgctxt or msgid begins.
//
// The bundle reads the page's words from the catalogs with it (po_plugin.mjs),
// and the page's tests read the catalogs with it too.

// The prefix of the page's own words among the catalogs' keys.
export const PAGE_PREFIX = "page.";

const ESCAPES = { n: "\n", '"': '"', "\\": "\\", t: "\t" };

// The text of a quoted piece's body: \n, \", \\ and \t as the letters they
// stand for. Any other backslash throws, naming `where`.
function unescaped(body, where) {
  return body.replace(/\\(.?)/g, (escape, letter) => {
    if (!Object.hasOwn(ESCAPES, letter)) {
      throw new Error(`${where}: unknown escape '${escape}'`);
    }
    return ESCAPES[letter];
  });
}

// The entries of the catalog `text` (named `name` in errors), in its
// order: [{key, id, str}], id and str with their escapes read. Throws at
// the first malformed line, an entry without msgctxt or a key twice.
export function readPo(text, name = "catalog") {
  const entries = [];
  const keys = new Set();
  let entry = null; // {key, id, str, field, line}: the entry being read
  const finish = (lineNumber) => {
    if (entry === null) {
      return;
    }
    if (entry.key !== null) {
      if (keys.has(entry.key)) {
        throw new Error(`${name}:${lineNumber}: key '${entry.key}' twice`);
      }
      keys.add(entry.key);
      entries.push({ key: entry.key, id: entry.id, str: entry.str });
    } else if (entry.id !== "") {
      throw new Error(`${name}:${entry.line}: an entry without msgctxt`);
    }
    entry = null;
  };
  const lines = text.split("\n");
  for (const [at, raw] of lines.entries()) {
    const lineNumber = at + 1;
    const line = raw.replace(/\r$/, "");
    if (line === "" || line.startsWith("#")) {
      if (line === "") {
        finish(lineNumber);
      }
      continue;
    }
    const where = `${name}:${lineNumber}`;
    const keyword = /^(msgctxt|msgid|msgstr) "(.*)"$/.exec(line);
    const continued = keyword === null ? /^"(.*)"$/.exec(line) : null;
    let field;
    let body;
    if (keyword !== null) {
      [, field, body] = keyword;
      // A msgctxt, or a msgid not after its msgctxt, begins a new entry.
      if (entry !== null && (field === "msgctxt" || (field === "msgid" && entry.field !== "msgctxt"))) {
        finish(lineNumber);
      }
      entry ??= { key: null, id: "", str: "", field, line: lineNumber };
      entry.field = field;
    } else if (continued !== null && entry !== null) {
      field = entry.field;
      [, body] = continued;
    } else {
      throw new Error(`${where}: not an entry's line`);
    }
    const piece = unescaped(body, where);
    if (field === "msgctxt") {
      entry.key = (entry.key ?? "") + piece;
    } else if (field === "msgid") {
      entry.id += piece;
    } else {
      entry.str += piece;
    }
  }
  finish(lines.length);
  return entries;
}

// The page's words of the catalog `text`: a frozen object of each key of
// PAGE_PREFIX, without the prefix, and its text, the msgid where the
// msgstr is empty (as the native tables take the English text).
export function pageWords(text, name) {
  const words = {};
  for (const { key, id, str } of readPo(text, name)) {
    if (key.startsWith(PAGE_PREFIX)) {
      words[key.slice(PAGE_PREFIX.length)] = str === "" ? id : str;
    }
  }
  return Object.freeze(words);
}
