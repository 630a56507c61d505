// One run of the program in the page: a fresh instance of the web build on a tree file, either
// the student's session (optionally going on from a session so far, played quietly first) or
// the model answer's player. The compiled wasm is shared by every instance, so a new start (an
// undo, a return from the model answer) costs an instantiation, not a compilation.

let compiled = null;

function compiledModule() {
  if (!compiled) {
    // The compilation index.html started, once; after a failure the next start fetches anew.
    const early = window.heaptreeEarly && window.heaptreeEarly.wasm;
    if (early) window.heaptreeEarly.wasm = null;
    compiled = (early || WebAssembly.compileStreaming(fetch('heaptree.wasm'))).catch((e) => {
      compiled = null;
      throw e;
    });
  }
  return compiled;
}

// Starts loading the program at once: the first start does not wait for the page's own modules.
export function preload() {
  compiledModule().catch(() => {});
}

// Session files hold what the tree file held, byte for byte (a tree file need not be UTF-8): the
// page handles them as strings of one character a byte.
export function bytesToText(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 8192) {
    text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
  }
  return text;
}

export function textToBytes(text) {
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  return bytes;
}

// options: { desktop, tree (bytes, a promise of them, or null: no file), prefix (scenario text to
// go on from, a promise of it, or null), solution (bool), args (the program's arguments, in place
// of solution's), onReady() (its functions can be called), onExit(code|null), onLineDone() }
export function startProgram(options) {
  const module = {
    desktopElement: options.desktop,
    arguments: options.args || (options.solution ? ['--solution'] : []),
    instantiateWasm(imports, done) {
      compiledModule()
        .then((m) => WebAssembly.instantiate(m, imports).then((instance) => done(instance, m)))
        .catch((e) => options.onExit(null, e));
      return {};
    },
    preRun: [
      function () {
        module.addRunDependency('tree file');
        Promise.all([options.tree, options.prefix]).then(([bytes, prefix]) => {
          module.treeBytes = bytes;
          if (bytes) module.FS.writeFile('/Pemrak.in', bytes);
          if (prefix != null) module.FS.writeFile('/prefix.scenario', textToBytes(prefix));
          module.removeRunDependency('tree file');
        });
      },
    ],
    onRuntimeInitialized: () => {
      // Not `ready`: the runtime's own promise of that name is there, truthy, from the start.
      module.started = true;
      if (options.onReady) options.onReady();
    },
    onExit: (code) => options.onExit(code),
    onAbort: () => options.onExit(null),
    onLineDone: () => options.onLineDone && options.onLineDone(),
  };
  createHeaptree(module);
  return module;
}

function readText(module, path) {
  try {
    return bytesToText(module.FS.readFile(path));
  } catch (e) {
    return null;
  }
}

// The student's session as recorded so far (null before the program wrote it).
export function sessionText(module) {
  return module.FS ? readText(module, '/sesiune.scenario') : null;
}

// The model answer the --solution run wrote (null: none, the tree cannot be shown).
export function solutionText(module) {
  return module.FS ? readText(module, '/solutie.scenario') : null;
}

// Plays scenario lines into the running program, shown (quiet false) or not.
export function play(module, lines, quiet = false) {
  module.FS.writeFile('/play.scenario', textToBytes(lines));
  const bad = module._PagePlay(quiet ? 1 : 0);
  module.desktop.wake();
  return bad;
}

// Whether the program's functions can be called (its instance is made).
export function ready(module) {
  return !!(module && module.started);
}

export function undoCut(module) {
  return ready(module) ? module._PageUndoCut() : 0;
}

// The next step of a careful heapsort from here: { step, sentence, nodes: [{x, y}] }.
export function hint(module) {
  const [step, sentence, points] = module.UTF8ToString(module._PageHint()).split('\n');
  const numbers = (points || '').split(' ').filter(Boolean).map(Number);
  const nodes = [];
  for (let i = 0; i + 2 < numbers.length; i += 3) {
    nodes.push({ node: numbers[i], x: numbers[i + 1], y: numbers[i + 2] });
  }
  return { step, sentence, nodes };
}

// heaptree-review's lines for the session so far: [{ text, mistake }].
export function remarks(module, from = 0) {
  const list = [];
  const count = module._PageRemarkCount();
  for (let i = from; i < count; ++i) {
    list.push({ text: module.UTF8ToString(module._PageRemark(i)), mistake: !!module._PageRemarkIsMistake(i) });
  }
  return list;
}

export function remarkCount(module) {
  return ready(module) ? module._PageRemarkCount() : 0;
}

export function summary(module) {
  return module.UTF8ToString(module._PageSummary());
}

export function resultShown(module) {
  return !!module._PageResultShown();
}

// --- what the page asks before a start, of an instance that never runs ---------------------------

function idleInstance() {
  return new Promise((resolve, reject) => {
    const module = {
      noInitialRun: true,
      instantiateWasm(imports, done) {
        compiledModule()
          .then((m) => WebAssembly.instantiate(m, imports).then((instance) => done(instance, m)))
          .catch(reject);
        return {};
      },
      onRuntimeInitialized: () => resolve(module),
      onAbort: (e) => reject(new Error('the program could not start: ' + e)),
    };
    createHeaptree(module);
  });
}

// heaptree-exercise --nodes nodes --seed seed's tree (seed a BigInt below 2^64), as text.
export async function exerciseTree(nodes, seed) {
  const module = await idleInstance();
  const high = Number(seed >> 32n) >>> 0;
  const low = Number(seed & 0xffffffffn) >>> 0;
  return module.UTF8ToString(module._PageExercise(nodes, high, low));
}

// The scenario of a compact session on the tree file of these bytes: null when it is not one.
export async function expandSession(tree, code) {
  const module = await idleInstance();
  if (tree) module.FS.writeFile('/Pemrak.in', tree);
  module.FS.writeFile('/compact.txt', textToBytes(code));
  return module._PageExpandSession() ? readText(module, '/expanded.scenario') : null;
}

// The student's session so far in compact form ('' before there is one).
export function compactSession(module) {
  return ready(module) ? module.UTF8ToString(module._PageCompactSession()) : '';
}

// The live review as the platform's report needs it: { complete, ascending, mistakes: [{ kind,
// line }] }.
export function report(module) {
  const [head, ...rest] = module.UTF8ToString(module._PageReport()).split('\n');
  const [complete, ascending] = head.split(' ').map(Number);
  const mistakes = rest.filter(Boolean).map((l) => {
    const [kind, line] = l.split(' ');
    return { kind, line: Number(line) };
  });
  return { complete: complete === 1, ascending: ascending === 1, mistakes };
}
