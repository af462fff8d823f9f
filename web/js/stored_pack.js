// A piece of a stored session as the browser's storage holds it: its name
// is made from its text (two pieces of the same text are one, whichever
// sessions hold it), and its value is the text itself ("r" before it) or
// the text compressed with deflate ("z"), its bytes 15 bits a character.
// The storage counts two bytes a character, and a character below 0x8000
// is never half of a surrogate pair, so a compressed piece costs about as
// many bytes as deflate makes. Each value starts with the time it was
// written (base 36, then "."), which start-up's sweep of pieces no session
// names reads.

export const PIECE_PREFIX = "treeshell.piece.";

// The name of the piece holding `text`: two 32-bit hashes of its
// characters and its length, so that two texts share a name only by a
// chance far below that of a storage failing.
export function pieceName(text) {
  let first = 0xdeadbeef;
  let second = 0x41c6ce57;
  for (let at = 0; at < text.length; ++at) {
    const code = text.charCodeAt(at);
    first = Math.imul(first ^ code, 2654435761);
    second = Math.imul(second ^ code, 1597334677);
  }
  first = Math.imul(first ^ (first >>> 16), 2246822507) ^ Math.imul(second ^ (second >>> 13), 3266489909);
  second = Math.imul(second ^ (second >>> 16), 2246822507) ^ Math.imul(first ^ (first >>> 13), 3266489909);
  const hex = (value) => (value >>> 0).toString(36);
  return `${PIECE_PREFIX}${hex(first)}${hex(second)}${text.length.toString(36)}`;
}

// Whether `key` of the storage is a piece's.
export const isPiece = (key) => key.startsWith(PIECE_PREFIX);

// When the piece whose value is `value` was written (ms since 1970), or 0
// when its value does not say.
export function writtenAt(value) {
  const time = /^[rz]([0-9a-z]+)\./.exec(value);
  return time ? parseInt(time[1], 36) : 0;
}

// The value that keeps `text` as it is.
export const rawValue = (text) => `r${Date.now().toString(36)}.${text}`;

// Whether `value` is a piece kept compressed.
export const isCompressed = (value) => value.startsWith("z");

// The bytes `bytes` as characters of 15 bits each.
function packed(bytes) {
  const codes = new Uint16Array(Math.ceil((bytes.length * 8) / 15));
  let held = 0;
  let bits = 0;
  let out = 0;
  for (const byte of bytes) {
    held = (held << 8) | byte;
    bits += 8;
    if (bits >= 15) {
      bits -= 15;
      codes[out++] = (held >>> bits) & 0x7fff;
      held &= (1 << bits) - 1;
    }
  }
  if (bits > 0) {
    codes[out++] = (held << (15 - bits)) & 0x7fff;
  }
  let text = "";
  for (let at = 0; at < out; at += 8192) {
    text += String.fromCharCode(...codes.subarray(at, Math.min(out, at + 8192)));
  }
  return text;
}

// The `count` bytes that `text` packs (see packed).
function unpacked(text, count) {
  const bytes = new Uint8Array(count);
  let held = 0;
  let bits = 0;
  let out = 0;
  for (let at = 0; at < text.length && out < count; ++at) {
    held = (held << 15) | text.charCodeAt(at);
    bits += 15;
    while (bits >= 8 && out < count) {
      bits -= 8;
      bytes[out++] = (held >>> bits) & 0xff;
    }
    held &= (1 << bits) - 1;
  }
  return bytes;
}

// The bytes that flow out of `bytes` through `stream` (a CompressionStream
// or a DecompressionStream).
async function through(bytes, stream) {
  const out = new Blob([bytes]).stream().pipeThrough(stream);
  return new Uint8Array(await new Response(out).arrayBuffer());
}

// The value that keeps `text` (ASCII: a fragment's) compressed.
export async function compressedValue(text) {
  const bytes = await through(new TextEncoder().encode(text), new CompressionStream("deflate-raw"));
  return `z${Date.now().toString(36)}.${bytes.length.toString(36)}.${packed(bytes)}`;
}

// The text that `value` (rawValue's or compressedValue's) keeps; throws on
// a value neither made.
export async function textOfValue(value) {
  const raw = /^r[0-9a-z]+\./.exec(value);
  if (raw) {
    return value.slice(raw[0].length);
  }
  const compressed = /^z[0-9a-z]+\.([0-9a-z]+)\./.exec(value);
  if (!compressed) {
    throw new Error("not a piece of a session");
  }
  const bytes = unpacked(value.slice(compressed[0].length), parseInt(compressed[1], 36));
  return new TextDecoder().decode(await through(bytes, new DecompressionStream("deflate-raw")));
}
