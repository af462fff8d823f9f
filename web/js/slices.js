// Work on a large tree done either at once or in slices between frames.
// The work is written once, as a generator that yields now and then (where
// it may stop for a frame) and returns its result; runAtOnce runs it to
// its end, runInSlices lets the browser draw a frame whenever a slice has
// taken SLICE_MS, so that the same work gives the same result either way.

// How long a slice runs before the browser may draw: well within the
// tenth of a second a frame may be late before the page feels stuck.
const SLICE_MS = 30;

// The result of generator `work`, run to its end at once.
export function runAtOnce(work) {
  for (;;) {
    const { done, value } = work.next();
    if (done) {
      return value;
    }
  }
}

// Resolves once the browser has had the chance to draw a frame and handle
// input: a message to the page itself, a task of its own, which chromium
// runs after a frame that is due (the scheduler's yield, whose task goes
// before the frame's, drew a frame only every 130 ms in slices of 30 ms;
// a timer's wait may be clamped).
export function pause() {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve(undefined);
    channel.port2.postMessage(0);
  });
}

// A promise of the result of generator `work`, run in slices of about
// SLICE_MS with a pause() between them.
export async function runInSlices(work) {
  let sliceStart = performance.now();
  for (;;) {
    const { done, value } = work.next();
    if (done) {
      return value;
    }
    if (performance.now() - sliceStart >= SLICE_MS) {
      await pause();
      sliceStart = performance.now();
    }
  }
}
