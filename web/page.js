// The page around the web edition: which tree the program reads (?tree=, the file chooser, a file
// dropped on the page, else the bundled sample), what the page says when the program ends, a new
// start, and the student's session to keep. The program itself and its windows are the web
// display's business (desktop.js, inside heaptree.js).
//
// window.heaptreePage is for tests and benchmarks: idle(), exitCode, firstFrame, lastPresent.

(function () {
  'use strict';

  const sessionFile = '/sesiune.scenario';
  const desktop = document.getElementById('desktop');
  const endLine = document.getElementById('end');
  const restartButton = document.getElementById('restart');
  const saveButton = document.getElementById('save-session');
  const chooser = document.getElementById('tree-file');

  let program = null; // the running program's module object
  let treeFile = null; // the bytes it was started on, for a new start
  let exitCode = null;

  const page = {
    get exitCode() {
      return exitCode;
    },
    get firstFrame() {
      return program && program.firstFrame != null ? program.firstFrame : null;
    },
    get lastPresent() {
      return program && program.lastPresent != null ? program.lastPresent : null;
    },
    // Resolves once the program waits for input with nothing left to do, or has ended.
    idle() {
      return program ? program.desktop.idle() : Promise.resolve();
    },
  };
  window.heaptreePage = page;

  // code: the program's exit code; null when it broke off (a fault of the web build itself).
  function ended(which, code) {
    if (which !== program) return;
    exitCode = code;
    program.desktop.end();
    endLine.textContent = code === null ? 'Programul s-a oprit din cauza unei erori.'
                                        : 'Programul s-a incheiat (cod ' + code + ').';
    endLine.hidden = false;
    restartButton.hidden = false;
  }

  // Starts the program on a tree file: its bytes, or a promise of them (null: no file). The
  // program loads meanwhile and waits for the file only just before it runs.
  function start(tree) {
    if (program) program.desktop.end(); // abandoned: its windows go, its wait never returns
    exitCode = null;
    endLine.hidden = true;
    restartButton.hidden = true;
    saveButton.disabled = false;
    const module = {
      desktopElement: desktop,
      preRun: [
        function () {
          module.addRunDependency('tree file');
          Promise.resolve(tree).then((bytes) => {
            if (module === program) treeFile = bytes;
            if (bytes) module.FS.writeFile('/Pemrak.in', bytes);
            module.removeRunDependency('tree file');
          });
        },
      ],
      onExit: (code) => ended(module, code),
      onAbort: () => ended(module, null),
    };
    program = module;
    createHeaptree(module);
  }

  async function initialTree() {
    const params = new URLSearchParams(window.location.search);
    if (params.has('tree')) return new TextEncoder().encode(params.get('tree'));
    try {
      const answer = await fetch('Pemrak.in');
      return answer.ok ? new Uint8Array(await answer.arrayBuffer()) : null;
    } catch (e) {
      return null; // as a missing file: the program says so itself
    }
  }

  async function startOnFile(file) {
    if (file) start(new Uint8Array(await file.arrayBuffer()));
  }

  chooser.addEventListener('change', () => {
    startOnFile(chooser.files[0]);
    chooser.value = ''; // the same file chosen again starts it again
  });

  document.addEventListener('dragover', (e) => {
    e.preventDefault();
    document.body.classList.add('dragging');
  });
  document.addEventListener('dragleave', () => document.body.classList.remove('dragging'));
  document.addEventListener('drop', (e) => {
    e.preventDefault();
    document.body.classList.remove('dragging');
    if (e.dataTransfer && e.dataTransfer.files.length) startOnFile(e.dataTransfer.files[0]);
  });

  restartButton.addEventListener('click', () => start(treeFile));

  saveButton.addEventListener('click', () => {
    if (!program || !program.FS) return;
    let data;
    try {
      data = program.FS.readFile(sessionFile);
    } catch (e) {
      return; // nothing recorded yet
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([data], { type: 'text/plain' }));
    link.download = 'sesiune.scenario';
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
  });

  start(initialTree());
})();
