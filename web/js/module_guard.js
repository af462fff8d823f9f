// The interpreter's module (bindings/*.cpp compiled by emscripten) behind one
// guard: every call into it goes through call(), and a failure inside it
// (a trap, an abort, an exit, its memory refused) becomes a ModuleFailure,
// after which the module is not called again until start() puts a new one
// in its place (see recover.js).

// A failure inside the interpreter's module; `what` says what failed, as
// the page shows it ("treeshell: out of memory", "RuntimeError:
// unreachable", ...), and `cause` is what the module threw.
export class ModuleFailure extends Error {
  constructor(what, cause) {
    super(`the interpreter failed: ${what}`, { cause });
    this.name = "ModuleFailure";
    this.what = what;
  }
}

// What failed, from what the module threw (`thrown`) and the last line its
// runtime wrote (`said`): bindings/page_session.cpp throws a string of its own when the
// heap refuses; the library ends the process ("mkOne: malloc failed", then
// exit); a trap or an abort is a WebAssembly.RuntimeError; an uncaught C++
// exception is thrown as a number.
export function failureText(thrown, said) {
  if (typeof thrown === "string") {
    return thrown;
  }
  if (thrown?.name === "ExitStatus") {
    return said || `exit(${thrown.status})`;
  }
  if (typeof thrown === "number") {
    return "C++ exception not caught";
  }
  const text = thrown instanceof Error ? `${thrown.name}: ${thrown.message}` : String(thrown);
  return text.replace(/\. Build with -s ASSERTIONS=1 for more info\.$/, "");
}

/**
 * The interpreter's module as the page calls it: the C functions of
 * bindings/ (declared in bindings/exports.h), each with an underscore
 * before its name, taking and giving numbers (a pointer is an address in
 * `HEAPU8`; a text is zero-ended there), the views of its memory, its
 * `_malloc`, and `cwrap`, which wraps a function that takes or gives
 * texts as JavaScript strings.
 * @typedef {object} TreeshellModule
 * @property {(size: number) => number} _treeshell_buffer
 * @property {() => number} _treeshell_run
 * @property {(draw: number) => void} _treeshell_draw_changes
 * @property {() => number} _treeshell_announced
 * @property {() => number} _treeshell_changed
 * @property {() => number} _treeshell_recorded
 * @property {() => number} _treeshell_is_load
 * @property {() => number} _treeshell_text
 * @property {() => number} _treeshell_text_length
 * @property {() => number} _treeshell_word
 * @property {() => number} _treeshell_output
 * @property {() => number} _treeshell_error
 * @property {() => number} _treeshell_search
 * @property {() => number} _treeshell_card
 * @property {() => number} _treeshell_memcount
 * @property {(quiet: number) => void} _treeshell_reset
 * @property {(language: number) => void} _treeshell_set_language
 * @property {(size: number) => number} _treeshell_grow_memory
 * @property {(oversized: number) => void} _treeshell_give_file
 * @property {() => number} _treeshell_max_file
 * @property {() => void} _treeshell_forget_file
 * @property {() => number} _treeshell_written_count
 * @property {(index: number) => number} _treeshell_written_name
 * @property {(index: number) => number} _treeshell_written_data
 * @property {(index: number) => number} _treeshell_written_size
 * @property {() => void} _treeshell_written_clear
 * @property {() => number} _treeshell_split_script
 * @property {(count: number) => void} _treeshell_set_lines
 * @property {(index: number) => number} _treeshell_script_line
 * @property {(index: number) => number} _treeshell_script_line_length
 * @property {() => number} _treeshell_script_data
 * @property {() => number} _treeshell_script_size
 * @property {() => number} _treeshell_script_table
 * @property {() => number} _treeshell_script_id
 * @property {(from: number, to: number, flags: number) => number} _treeshell_run_lines
 * @property {() => number} _treeshell_lines_table
 * @property {() => number} _treeshell_lines_text
 * @property {() => number} _treeshell_lines_text_size
 * @property {() => number} _treeshell_drawing
 * @property {(arrangement: number) => number} _treeshell_svg
 * @property {(view: number, arrangement: number) => number} _treeshell_preorder_view
 * @property {(arrangement: number) => number} _treeshell_layout
 * @property {(arrangement: number) => number} _treeshell_layout_columns
 * @property {(arrangement: number) => number} _treeshell_preorder_layout
 * @property {() => number} _treeshell_preorder
 * @property {() => number} _treeshell_preorder_length
 * @property {() => number} _treeshell_preorder_names
 * @property {(fromEmpty: number) => number} _treeshell_tree_change
 * @property {() => number} _treeshell_change_at
 * @property {() => number} _treeshell_change_removed
 * @property {() => number} _treeshell_change_length
 * @property {() => number} _treeshell_given_preorder
 * @property {(arrangement: number) => void} _treeshell_collect_steps
 * @property {(layOut: number) => void} _treeshell_collect_layouts
 * @property {(language: number) => number} _treeshell_steps
 * @property {(namesLength: number, arrangement: number) => number} _treeshell_scratch_run
 * @property {(command: number, language: number) => number} _treeshell_help
 * @property {(command: number, language: number) => number} _treeshell_guide
 * @property {(topic: number, language: number) => number} _treeshell_topic
 * @property {(size: number) => number} _malloc
 * @property {Uint8Array} HEAPU8
 * @property {Int32Array} HEAP32
 * @property {Uint32Array} HEAPU32
 * @property {(name: string, returns: string | null, args: string[]) => (...values: any[]) => any} cwrap
 */

// Starts the module and returns its guard: {start, call, cwrap, module,
// instance, renewWith, calls (how many calls into a module were made)}.
export function createModuleGuard() {
  let instance = null; // the module the calls go to
  let failure = null; // the ModuleFailure of that module, or null
  let renew = null; // what replaces a module that failed, at the next call
  let said = ""; // the last line its runtime wrote during a call
  let guardedFunctions = new Map(); // its functions through the guard, by name
  let calls = 0; // the calls into a module so far

  // Starts a new module instance in place of the one there. Compiled
  // synchronously (WASM_ASYNC_COMPILATION=0), it is ready when
  // createTreeshell returns. Standard input reads as empty, should the
  // module ever read it: never the browser's prompt().
  function start() {
    const hear = (text) => {
      said = text || said;
    };
    const config = { stdin: () => null, print: hear, printErr: hear };
    createTreeshell(config);
    // A failure to start throws here; its promise is not waited for.
    config.ready?.catch(() => {});
    if (!config.calledRun) {
      throw new ModuleFailure("the interpreter did not start");
    }
    instance = config;
    failure = null;
    guardedFunctions = new Map();
  }

  // Calls `call` (which calls the module) and returns what it returns:
  // what fails inside the module throws a ModuleFailure. A call after that
  // first has the module replaced (see renewWith); without a way to do so
  // it throws the ModuleFailure again, until start().
  function call(inModule) {
    if (failure !== null && renew !== null) {
      renew(failure);
    }
    if (failure !== null) {
      throw failure;
    }
    ++calls;
    said = "";
    try {
      return inModule();
    } catch (thrown) {
      failure = thrown instanceof ModuleFailure ? thrown : new ModuleFailure(failureText(thrown, said), thrown);
      throw failure;
    }
  }

  // The module's cwrap through the guard, for the instance there at each
  // call, so that the function goes on working after start().
  function cwrap(name, returns, args) {
    let wrappedIn = null; // the instance that `wrapped` calls
    let wrapped = null;
    return (...values) =>
      call(() => {
        if (wrappedIn !== instance) {
          wrapped = instance.cwrap(name, returns, args);
          wrappedIn = instance;
        }
        return wrapped(...values);
      });
  }

  // The instance's function `value`, called `name`, through the guard; the
  // same function each time it is asked for, until it is replaced.
  function guardedFunction(name, value) {
    let known = guardedFunctions.get(name);
    if (known?.value !== value) {
      known = { value, guarded: (...args) => call(() => value.apply(instance, args)) };
      guardedFunctions.set(name, known);
    }
    return known.guarded;
  }

  // The module as the page's other scripts and its tests reach it: the
  // current instance's properties, its functions through the guard, and
  // cwrap as above. A property set is set on the current instance.
  const module = /** @type {TreeshellModule} */ (new Proxy(Object.create(null), {
    get(target, name) {
      if (name === "cwrap") {
        return cwrap;
      }
      const value = instance[name];
      return typeof value === "function" ? guardedFunction(name, value) : value;
    },
    set(target, name, value) {
      instance[name] = value;
      return true;
    },
  }));

  // Makes `replace(failure)` what a call into a module that failed calls
  // first: it starts a new module (start) and brings it to where the page
  // is, and the call then goes to the new module.
  const renewWith = (replace) => {
    renew = replace;
  };

  start();
  return { start, call, cwrap, module, instance: () => instance, renewWith, calls: () => calls };
}
