// Export: the session as a script and in a link's fragment, and files
// downloaded from the page; a line's bytes as text.

import { encoder } from "./shell.js";

// Bytes for a link's fragment: each one outside the URL's unreserved
// characters as %HH. Written as ASCII bytes and decoded at once (a pasted
// line of a million names is ten million bytes).
const UNRESERVED = /[A-Za-z0-9._~-]/;
const IS_UNRESERVED = Array.from({ length: 256 }, (_, byte) => byte < 0x80 && UNRESERVED.test(String.fromCharCode(byte)));
const HEX_DIGITS = encoder.encode("0123456789ABCDEF");
const asciiText = new TextDecoder("windows-1252");
function fragmentOf(bytes) {
  const out = new Uint8Array(3 * bytes.length);
  let length = 0;
  for (const byte of bytes) {
    if (IS_UNRESERVED[byte]) {
      out[length++] = byte;
    } else {
      out[length++] = 0x25;
      out[length++] = HEX_DIGITS[byte >> 4];
      out[length++] = HEX_DIGITS[byte & 15];
    }
  }
  return asciiText.decode(out.subarray(0, length));
}

// The bytes of the script in a fragment "#script=...": %HH as that byte,
// any other character as its UTF-8.
export function scriptOfFragment(fragment) {
  const text = fragment.slice("#script=".length);
  // At most three bytes for each UTF-16 unit: a %HH is one byte for three.
  const bytes = new Uint8Array(3 * text.length);
  let length = 0;
  for (let at = 0; at < text.length; ++at) {
    const unit = text.charCodeAt(at);
    const hex = unit === 0x25 ? hexByte(text, at + 1) : -1;
    if (hex !== -1) {
      bytes[length++] = hex;
      at += 2;
    } else if (unit < 0x80) {
      bytes[length++] = unit;
    } else {
      const code = text.codePointAt(at);
      length += encoder.encodeInto(String.fromCodePoint(code), bytes.subarray(length)).written;
      if (code > 0xffff) {
        ++at;
      }
    }
  }
  return bytes.slice(0, length);
}

// The byte of the two hexadecimal digits at `at` in `text`, or -1.
function hexByte(text, at) {
  const digit = (unit) => (unit >= 0x30 && unit <= 0x39 ? unit - 0x30 : unit >= 0x41 && unit <= 0x46 ? unit - 0x37 : unit >= 0x61 && unit <= 0x66 ? unit - 0x57 : -1);
  const high = digit(text.charCodeAt(at));
  const low = digit(text.charCodeAt(at + 1));
  return high === -1 || low === -1 ? -1 : 16 * high + low;
}

// The session's lines, each ended by a newline: each step's line as a
// script does it (see state.js), then the lines kept with the step, for
// every step, the steps ahead too.
export function sessionScript(steps) {
  return scriptOf(steps.flatMap((step) => (step.script === null ? step.queries : [step.script, ...step.queries])));
}

// `lines` (the bytes of each) as one script, each ended by a newline.
export function scriptOf(lines) {
  const script = new Uint8Array(lines.reduce((sum, line) => sum + line.length + 1, 0));
  let at = 0;
  for (const line of lines) {
    script.set(line, at);
    at += line.length;
    script[at++] = 0x0a;
  }
  return script;
}

// Saves `content` as the file `name` of MIME type `type`, from a blob: URL
// of the page's own.
export function download(name, type, content) {
  const url = URL.createObjectURL(new Blob([content], { type }));
  const anchor = document.createElement("a");
  anchor.href = url;
  anchor.download = name;
  document.body.append(anchor);
  anchor.click();
  anchor.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

const utf8 = new TextDecoder("utf-8", { fatal: true });
const latin1 = new TextDecoder("latin1");

// A line's bytes as text for the list of steps: as UTF-8 when they are
// UTF-8 (every typed line is), else byte for byte.
export function lineText(bytes) {
  try {
    return utf8.decode(bytes);
  } catch {
    return latin1.decode(bytes);
  }
}

// A line as it goes into the link: its bytes and the line end.
export const fragmentLine = (bytes) => `${fragmentOf(bytes)}%0A`;
