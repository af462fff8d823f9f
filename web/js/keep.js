// Keeping the session for a reload or a bookmark: the page's address holds
// the session's script in its fragment, replaced (not added to the
// browser's history) after every change, as "#script=LINES" and "&at=N"
// when the current step is not the last. A session too long for an address
// is kept in the browser's storage instead, under a key that the address
// names ("#stored=ID"). The link shown is that address.

// The longest fragment an address holds: 64 KiB.
const MAX_ADDRESS_FRAGMENT = 64 * 1024;
const STORAGE_PREFIX = "treeshell.session.";

// The page's settings as they follow the session in a fragment: the
// projector ("&projector=1") and the language ("&lang=de").
function settingsFragment(state) {
  return `${state.projector ? "&projector=1" : ""}${state.language === "en" ? "" : `&lang=${state.language}`}`;
}

// The fragments of the steps before the current one, joined when last
// asked for: a line changes only the current step's fragment and those
// after it, so each call joins only what is new since (a long session's
// link costs the same at step 10,000 as at step 10). A step replaced is a
// new object, and every step after it is replaced with it.
let joinedSteps = { steps: null, upTo: 0, last: null, text: "" };

function stepsFragment(state) {
  const { steps, current } = state;
  const known = joinedSteps.steps === steps && joinedSteps.upTo <= current && steps[joinedSteps.upTo - 1] === joinedSteps.last;
  let text = known ? joinedSteps.text : "";
  for (let at = known ? joinedSteps.upTo : 0; at < current; ++at) {
    text += steps[at].fragment;
  }
  joinedSteps = { steps, upTo: current, last: steps[current - 1], text };
  return text + steps.slice(current).map((step) => step.fragment).join("");
}

// The session of `state` as a fragment's text, without the "#", with the
// page's settings after it.
function sessionFragment(state) {
  const script = `script=${stepsFragment(state)}`;
  const at = state.current < state.steps.length - 1 ? `&at=${state.current}` : "";
  return `${script}${at}${settingsFragment(state)}`;
}

// A session's fragment read back: {script: its bytes, at: the current
// step's index, or null for the last}; null when `text` holds none. The
// script's own "&" is always %26 (see fragmentOf), so each "&" starts a
// setting or the step.
function readSession(text) {
  if (typeof text !== "string" || !text.startsWith("script=")) {
    return null;
  }
  const [script, ...settings] = text.split("&");
  const at = settings.find((setting) => /^at=\d+$/.test(setting));
  return { script: scriptOfFragment(`#${script}`), at: at ? Number(at.slice(3)) : null };
}

// `input` shows the link, `note` says where the session is kept; `lesson`
// is the session a lesson file holds, if any (see lesson.js).
function createKeeper({ input, note }, state, notify, lesson) {
  const storage = () => window.localStorage;

  function update() {
    const fragment = sessionFragment(state);
    let hash = `#${fragment}`;
    let told = "";
    if (fragment.length > MAX_ADDRESS_FRAGMENT) {
      try {
        state.storageKey ??= `${STORAGE_PREFIX}${Date.now().toString(36)}${Math.random().toString(36).slice(2, 8)}`;
        storage().setItem(state.storageKey, fragment);
        hash = `#stored=${state.storageKey.slice(STORAGE_PREFIX.length)}${settingsFragment(state)}`;
        told = word("stored", Math.ceil(fragment.length / 1024));
      } catch {
        hash = `#${settingsFragment(state).slice(1)}`;
        told = word("notStored");
      }
    } else if (state.storageKey !== null) {
      storage().removeItem(state.storageKey);
      state.storageKey = null;
    }
    history.replaceState(history.state, "", hash);
    input.value = window.location.href;
    note.textContent = told;
  }

  // The session to bring back at start-up: the address's, else the
  // lesson's, else null.
  function saved() {
    const hash = window.location.hash;
    if (hash.startsWith("#stored=")) {
      const key = `${STORAGE_PREFIX}${hash.slice("#stored=".length).split("&")[0]}`;
      let text = null;
      try {
        text = storage().getItem(key);
      } catch {
        // no storage: the session is gone
      }
      if (text === null) {
        notify(word("storedMissing"));
        return null;
      }
      state.storageKey = key;
      return readSession(text);
    }
    return readSession(hash.slice(1)) ?? readSession(lesson);
  }

  input.addEventListener("focus", (event) => event.target.select());
  return { update, saved };
}
