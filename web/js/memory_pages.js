// The interpreter's memory as pages of 64 KiB, each known by a hash, so
// that the page and the worker (module_away.js) send each other only the
// pages that differ between their copies of it. The worker runs these
// functions too, from their source: each depends on nothing outside it.

// The hashes of the pages of `bytes` (a view of a module's memory, whole
// pages of 64 KiB): two 32-bit numbers a page, in an Int32Array. Of each
// page's even and of its odd words, two chains of multiply and xor-shift,
// each step a one-to-one map of the chain's state: a change of one word
// always changes the page's first number, changes of many words leave
// both as they were about once in 2^64.
export function pageHashes(bytes) {
  const PAGE_WORDS = 16384;
  const words = new Int32Array(bytes.buffer, bytes.byteOffset, bytes.length >> 2);
  const pages = Math.ceil(words.length / PAGE_WORDS);
  const hashes = new Int32Array(2 * pages);
  for (let page = 0; page < pages; ++page) {
    let a0 = 0x2545f491;
    let b0 = 0x1e3779b9;
    let a1 = 0x6c8e9cf5;
    let b1 = 0x7feb352d;
    for (let at = page * PAGE_WORDS, end = Math.min(at + PAGE_WORDS, words.length); at < end; at += 2) {
      const even = words[at];
      const odd = at + 1 < end ? words[at + 1] : 0;
      a0 = Math.imul(a0 ^ even, 0x01000193);
      a0 ^= a0 >>> 15;
      b0 = Math.imul(b0 ^ even, 0x2c1b3c6d);
      b0 ^= b0 >>> 13;
      a1 = Math.imul(a1 ^ odd, 0x01000193);
      a1 ^= a1 >>> 15;
      b1 = Math.imul(b1 ^ odd, 0x2c1b3c6d);
      b1 ^= b1 >>> 13;
    }
    hashes[2 * page] = (a0 + Math.imul(a1, 0x297a2d39)) | 0;
    hashes[2 * page + 1] = (b0 + Math.imul(b1, 0x3c6ef373)) | 0;
  }
  return hashes;
}

// The pages whose hashes in `now` differ from those in `before` (both as
// pageHashes gives them; a page beyond either counts as zeros, as a memory
// grown to hold it starts, whose hashes are `zero`: pageHashes of a page of
// zeros), as runs [first page, page after the last].
export function differingRuns(now, before, zero) {
  const hashAt = (hashes, at) => (at < hashes.length ? hashes[at] : zero[at & 1]);
  const runs = [];
  let start = -1;
  const pages = Math.max(now.length, before.length) >> 1;
  for (let page = 0; page < pages; ++page) {
    const same = hashAt(now, 2 * page) === hashAt(before, 2 * page) && hashAt(now, 2 * page + 1) === hashAt(before, 2 * page + 1);
    if (!same && start === -1) {
      start = page;
    } else if (same && start !== -1) {
      runs.push([start, page]);
      start = -1;
    }
  }
  if (start !== -1) {
    runs.push([start, pages]);
  }
  return runs;
}

// The bytes of `memory` (a view of a module's memory) in the page runs
// `runs` (as differingRuns gives them, cut at its end), one run after
// another: {runs, bytes}. `bytes` is a view of `spare` (an ArrayBuffer
// from an earlier message, or null) when it is large enough, else of a new
// one: the two sides pass the same buffer back and forth, instead of
// making one each line for the garbage collector to find.
export function packRuns(memory, runs, spare) {
  const PAGE_BYTES = 65536;
  const pages = memory.length / PAGE_BYTES;
  const kept = runs.map(([first, end]) => [first, Math.min(end, pages)]).filter(([first, end]) => first < end);
  const total = kept.reduce((sum, [first, end]) => sum + (end - first) * PAGE_BYTES, 0);
  const bytes = spare !== null && spare.byteLength >= total ? new Uint8Array(spare, 0, total) : new Uint8Array(total);
  let at = 0;
  for (const [first, end] of kept) {
    bytes.set(memory.subarray(first * PAGE_BYTES, end * PAGE_BYTES), at);
    at += (end - first) * PAGE_BYTES;
  }
  return { runs: kept, bytes };
}

// Puts the runs that packRuns packed into `memory`.
export function unpackRuns(memory, { runs, bytes }) {
  const PAGE_BYTES = 65536;
  let at = 0;
  for (const [first, end] of runs) {
    const length = (end - first) * PAGE_BYTES;
    memory.set(bytes.subarray(at, at + length), first * PAGE_BYTES);
    at += length;
  }
}
