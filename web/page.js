// The page around the web edition: which tree the program reads (?tree=, the file chooser, a file
// dropped on the page, else the bundled sample), the panel that teaches (undo, start over, a
// hint, the model answer, the review as it happens; ?mod=test offers only undo and start over),
// what the page says when the program ends, and the student's session to keep.
//
// Every change to the student's session goes through the scenario lines heaptree-record writes:
// an undo or a return from the model answer starts the program again on the session so far,
// which it plays quietly before the student goes on.
//
// The modules only the panel's buttons need are asked for once the program has shown its first
// frame, and a learning platform's only inside one, so that the first frame waits on no file it
// does not use; a press that needs them before they are there goes through once they are.
//
// window.heaptreePage is for tests and benchmarks: idle(), exitCode, firstFrame, lastPresent,
// session() (the student's session so far, one character a byte) and startFrom(session) (the
// program started again on the same tree, going on from that session, as an undo does).

import * as program from './program.js';

program.preload();

let panel = null; // what those modules export, once loaded
let panelLoading = null;

function loadPanel() {
  if (!panelLoading) {
    panelLoading = Promise.all([
      import('./download.js'),
      import('./feedback_log.js'),
      import('./hint_ring.js'),
      import('./session.js'),
      import('./solution_player.js'),
    ]).then((modules) => {
      panel = Object.assign({}, ...modules);
      return panel;
    }, (e) => {
      panelLoading = null; // the next press asks again
      throw e;
    });
  }
  return panelLoading;
}

// Runs use(panel): at once when it is loaded, else once it is, in the order asked.
function withPanel(use) {
  if (panel) use(panel);
  else loadPanel().then(use, (e) => console.error('the panel could not be loaded:', e));
}

const $ = (id) => document.getElementById(id);
const desktop = $('desktop');
const endLine = $('end');
const restartButton = $('restart');
const saveButton = $('save-session');
const chooser = $('tree-file');
const undoButton = $('undo');
const startOverButton = $('start-over');
const hintButton = $('hint');
const hintText = $('hint-text');
const solutionButton = $('show-solution');
const mistakesSwitch = $('show-mistakes');
const exerciseControls = $('exercise-controls');
const solutionControls = $('solution-controls');
const pauseButton = $('solution-pause');
const nextButton = $('solution-next');
const backButton = $('solution-back');
const confirmDialog = $('confirm-start-over');

const testMode = new URLSearchParams(window.location.search).get('mod') === 'test';
if (testMode) for (const help of document.querySelectorAll('[data-help]')) help.remove();

let student = null; // the student's running program (a module object)
let treeFile = null; // the bytes the session started from
let exitCode = null;
let shownRemarks = 0;
let player = null; // the model answer's player while it is shown
let keptSession = null; // the student's session while the model answer is shown

window.heaptreePage = {
  get exitCode() {
    return exitCode;
  },
  get firstFrame() {
    const m = player ? player.program : student;
    return m && m.firstFrame != null ? m.firstFrame : null;
  },
  get lastPresent() {
    const m = player ? player.program : student;
    return m && m.lastPresent != null ? m.lastPresent : null;
  },
  // Resolves once the program shown waits for input with nothing left to do, or has ended, and
  // the panel has done what that asked of it.
  idle() {
    const m = player ? player.program : student;
    return (m ? m.desktop.idle() : Promise.resolve()).then(() => loadPanel()).then(() => {}, () => {});
  },
  session() {
    return currentSession();
  },
  startFrom(session) {
    leaveSolution();
    start(treeFile, session);
  },
};

// --- the student's program -----------------------------------------------------------------------

// code: the program's exit code; null when it broke off (a fault of the web build itself).
function ended(which, code) {
  if (which !== student) return;
  exitCode = code;
  which.desktop.end();
  endLine.textContent = code === null ? 'Programul s-a oprit din cauza unei erori.'
                                      : 'Programul s-a incheiat (cod ' + code + ').';
  endLine.hidden = false;
  restartButton.hidden = false;
  refreshPanel();
}

// Starts the student's program on the tree (bytes, a promise of them, or null), going on from
// the session so far when there is one.
function start(tree, sessionSoFar = null) {
  if (student) student.desktop.end(); // abandoned: its windows go, its wait never returns
  exitCode = null;
  endLine.hidden = true;
  restartButton.hidden = true;
  saveButton.disabled = false;
  shownRemarks = 0;
  clearHint();
  if (mistakesSwitch && panel) panel.clearLog(); // nothing is in the log before it is loaded
  const module = program.startProgram({
    desktop,
    tree: Promise.resolve(tree).then((bytes) => {
      if (module === student) treeFile = bytes;
      return bytes;
    }),
    prefix: sessionSoFar,
    onExit: (code) => ended(module, code),
    onLineDone: () => {
      if (module === student) lineDone();
    },
  });
  student = module;
  module.desktop.idle().then(() => {
    if (module === student) lineDone();
    loadPanel().catch(() => {});
  });
}

function currentSession() {
  if (keptSession !== null) return keptSession;
  return student ? program.sessionText(student) : null;
}

// --- the panel ------------------------------------------------------------------------------------

let hintsCleared = 0; // a hint's rings are drawn only if its sentence is still shown

function clearHint() {
  ++hintsCleared;
  if (panel) panel.clearRings(); // none are shown before it is loaded
  hintText.textContent = '';
  hintText.dataset.pas = '';
}

function showRemarks({ addLine }) {
  if (!mistakesSwitch || !mistakesSwitch.checked || !program.ready(student)) return;
  for (const remark of program.remarks(student, shownRemarks)) addLine(remark.text, remark);
  shownRemarks = program.remarkCount(student);
}

function refreshPanel() {
  const running = program.ready(student) && exitCode === null;
  undoButton.disabled = player !== null || !student || !student.undoCut;
  startOverButton.disabled = player !== null || !student;
  if (hintButton) hintButton.disabled = player !== null || !running;
  if (solutionButton) solutionButton.disabled = player !== null || !treeFile;
}

// After every line the student's program has handled: the old hint no longer holds. Where an
// undo would cut is kept now, while the program runs: it holds after the program has ended too.
function lineDone() {
  if (exitCode === null) student.undoCut = program.undoCut(student);
  clearHint();
  if (mistakesSwitch && mistakesSwitch.checked) {
    withPanel((loaded) => {
      showRemarks(loaded);
      if (program.ready(student) && program.resultShown(student)) loaded.addLine(program.summary(student));
    });
  }
  refreshPanel();
  platform.lineDone(student, exitCode === null);
}

// The session as it stands when the panel is there: a line the program took meanwhile is not
// lost by a start from the session as it was.
undoButton.addEventListener('click', () => withPanel(({ takeBack }) => {
  const text = currentSession();
  const cut = student ? student.undoCut : 0;
  if (text && cut) start(treeFile, takeBack(text, cut));
}));

startOverButton.addEventListener('click', () => confirmDialog.showModal());
$('start-over-no').addEventListener('click', () => confirmDialog.close());
$('start-over-yes').addEventListener('click', () => {
  confirmDialog.close();
  withPanel(({ takeBackAll }) => {
    const text = currentSession();
    start(treeFile, text ? takeBackAll(text) : null);
  });
});

if (hintButton) {
  hintButton.addEventListener('click', () => {
    if (!program.ready(student)) return;
    const h = program.hint(student);
    hintText.dataset.pas = h.step;
    hintText.textContent = h.sentence;
    const shown = desktop.querySelector('div.window[role="application"]');
    const asked = hintsCleared;
    withPanel(({ showRings }) => {
      if (hintsCleared === asked) showRings(shown, h.nodes);
    });
  });
}

if (mistakesSwitch) {
  mistakesSwitch.addEventListener('change', () => {
    withPanel((loaded) => {
      loaded.clearLog();
      shownRemarks = 0;
      showRemarks(loaded);
    });
  });
}

// --- the model answer -----------------------------------------------------------------------------

function showPlayerState({ playing, finished }) {
  pauseButton.textContent = playing ? 'Pauza' : 'Continua';
  pauseButton.disabled = finished;
  nextButton.disabled = finished;
}

if (solutionButton) {
  solutionButton.addEventListener('click', () => {
    if (player || !student) return;
    withPanel(({ noteSolutionShown, SolutionPlayer }) => {
      if (player || !student) return; // the student went on while the panel loaded
      keptSession = noteSolutionShown(currentSession() || '');
      student.desktop.end();
      student = null;
      clearHint();
      exerciseControls.hidden = true;
      solutionControls.hidden = false;
      player = new SolutionPlayer({ desktop, tree: treeFile, onState: showPlayerState });
      player.start();
      backButton.focus();
    });
  });
  pauseButton.addEventListener('click', () => (player.playing ? player.pause() : player.resume()));
  nextButton.addEventListener('click', () => player.stepOnce());
  backButton.addEventListener('click', () => {
    if (!player) return;
    player.stop();
    player = null;
    const session = keptSession;
    keptSession = null;
    solutionControls.hidden = true;
    exerciseControls.hidden = false;
    panel.clearLog(); // loaded: the model answer came through it
    start(treeFile, session);
  });
}

// --- the tree, the end, the session ---------------------------------------------------------------

async function initialTree() {
  const params = new URLSearchParams(window.location.search);
  if (params.has('tree')) return new TextEncoder().encode(params.get('tree'));
  try {
    let early = window.heaptreeEarly && window.heaptreeEarly.sample; // asked for by index.html
    if (early) window.heaptreeEarly.sample = null;
    else early = fetch('Pemrak.in').then((answer) => (answer.ok ? answer.arrayBuffer() : null));
    const bytes = await early;
    return bytes ? new Uint8Array(bytes) : null;
  } catch (e) {
    return null; // as a missing file: the program says so itself
  }
}

function leaveSolution() {
  if (!player) return;
  player.stop();
  player = null;
  keptSession = null;
  solutionControls.hidden = true;
  exerciseControls.hidden = false;
}

async function startOnFile(file) {
  if (!file) return;
  const bytes = new Uint8Array(await file.arrayBuffer());
  leaveSolution();
  start(bytes);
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
  const text = currentSession();
  if (text === null) return; // nothing yet
  withPanel(({ download }) => download(program.textToBytes(text), 'sesiune.scenario'));
});

// In a learning platform the tree may be the student's own, and the session kept there goes on.
// A platform's page holds this one in a frame or has opened it: nothing else can be one.
let platform = { lineDone() {} };
if (window.parent !== window || window.opener) {
  import('./platform_session.js').then(({ joinPlatform }) => {
    platform = joinPlatform(initialTree);
    start(platform.tree, platform.session);
  }, (e) => {
    console.error('the learning platform\'s part could not be loaded:', e);
    start(initialTree());
  }).then(refreshPanel);
} else {
  start(initialTree());
  refreshPanel();
}
