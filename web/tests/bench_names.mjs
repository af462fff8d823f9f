// The random names of the page's benchmarks: `count` names of eight of
// `letters` (a-z and A-Z unless given), the same on every run (xorshift32
// from `seed`).
export function randomNames(count, { letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ", seed = 20261222 } = {}) {
  let state = seed;
  const names = [];
  for (let at = 0; at < count; ++at) {
    let name = "";
    for (let letter = 0; letter < 8; ++letter) {
      state ^= state << 13;
      state ^= state >>> 17;
      state ^= state << 5;
      name += letters[(state >>> 0) % letters.length];
    }
    names.push(name);
  }
  return names;
}
