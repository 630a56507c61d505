// The student's page inside a learning platform (SCORM 1.2): the tree from the student's id when
// the launch address asks for one per student (?noduri=N), the session kept in the platform
// after every step so that a student who comes back goes on where they were, and the report (score,
// status, time, one interaction per mistake) at "Vezi rezultat" and when the page is left.
// Outside a platform nothing here does anything: the page is the student's page.
//
// The score (the README states it): a complete sort, ascending, scores 100 less 10 a mistake; any
// other session at most 50, less 10 a mistake; never below 0. Passed: complete, ascending and at
// least 70; failed: complete otherwise; incomplete: not complete.

import { findApi, Platform } from './platform.js';
import * as program from './program.js';

// What suspend_data starts with: the form of what follows, so that a later page knows it.
const suspendMark = '1;';
const suspendLimit = 4096;

export function score({ complete, ascending, mistakes }) {
  const kept = Math.max(0, 100 - 10 * mistakes.length);
  return complete && ascending ? kept : Math.min(50, kept);
}

export function lessonStatus(report) {
  if (!report.complete) return 'incomplete';
  return report.ascending && score(report) >= 70 ? 'passed' : 'failed';
}

// SCORM 1.2's CMITimespan: HHHH:MM:SS.SS.
export function sessionTime(milliseconds) {
  const hundredths = Math.floor(milliseconds / 10);
  const h = Math.min(9999, Math.floor(hundredths / 360000));
  const m = Math.floor(hundredths / 6000) % 60;
  const s = Math.floor(hundredths / 100) % 60;
  const two = (n) => String(n).padStart(2, '0');
  return `${String(h).padStart(4, '0')}:${two(m)}:${two(s)}.${two(hundredths % 100)}`;
}

export function interactionId(mistake) {
  return `greseala-${mistake.kind}-linia-${mistake.line}`;
}

// FNV-1a, 64 bits, over the id's UTF-8 bytes: heaptree-exercise --seed of a student's tree.
export function studentSeed(id) {
  let hash = 0xcbf29ce484222325n;
  for (const byte of new TextEncoder().encode(id)) {
    hash ^= BigInt(byte);
    hash = (hash * 0x100000001b3n) & 0xffffffffffffffffn;
  }
  return hash;
}

function statusLine() {
  let line = document.getElementById('platform-status');
  if (!line) {
    line = document.createElement('p');
    line.id = 'platform-status';
    line.setAttribute('role', 'status');
    line.hidden = true;
    (document.querySelector('header.bar') || document.body).append(line);
  }
  return line;
}

function tell(text) {
  const line = statusLine();
  line.textContent = text;
  line.hidden = false;
}

// initialTree(): the page's own choice of tree (a promise of bytes). Returns { tree, session (the
// session so far, a promise: scenario text or null), lineDone(module, running), left() }.
export function joinPlatform(initialTree) {
  const api = findApi();
  if (!api) return { tree: initialTree(), session: null, lineDone() {}, left() {} };

  const platform = new Platform(api, (what) =>
    tell('Platforma scolii a refuzat o cerere (' + what + '); exercitiul continua, dar rezultatul poate sa nu fie pastrat.'));
  const began = Date.now();
  platform.initialize();
  const status = platform.get('cmi.core.lesson_status');
  if (status === '' || status === 'not attempted') platform.set('cmi.core.lesson_status', 'incomplete');
  const interactionBase = Number(platform.get('cmi.interactions._count')) || 0;
  const reported = new Set(); // interaction ids the platform has, this time or before
  let written = 0; // interactions written this time
  let last = null; // { report, resultShown }
  let keptCompact = null;
  let resumedLines = 0;
  let tooLong = false;

  const params = new URLSearchParams(window.location.search);
  const nodes = Number(params.get('noduri'));
  const tree = Number.isInteger(nodes) && nodes >= 1 && nodes <= 63 && !params.has('tree')
    ? program.exerciseTree(nodes, studentSeed(platform.get('cmi.core.student_id')))
        .then((text) => new TextEncoder().encode(text + '\n'))
    : initialTree();

  const suspended = platform.get('cmi.suspend_data');
  const session = suspended.startsWith(suspendMark)
    ? tree.then((bytes) => program.expandSession(bytes, suspended.slice(suspendMark.length))).then((text) => {
        if (text === null) {
          tell('Sesiunea pastrata nu a putut fi citita: exercitiul incepe de la capat.');
          return null;
        }
        keptCompact = suspended;
        resumedLines = text.split('\n').length - 1;
        return text;
      })
    : null;

  function sendReport() {
    if (!last) return;
    const { report } = last;
    platform.set('cmi.core.score.min', '0');
    platform.set('cmi.core.score.max', '100');
    platform.set('cmi.core.score.raw', String(score(report)));
    platform.set('cmi.core.lesson_status', lessonStatus(report));
    platform.set('cmi.core.session_time', sessionTime(Date.now() - began));
    for (const mistake of report.mistakes) {
      const id = interactionId(mistake);
      if (reported.has(id)) continue;
      const n = interactionBase + written++;
      reported.add(id);
      platform.set(`cmi.interactions.${n}.id`, id);
      platform.set(`cmi.interactions.${n}.type`, 'performance');
      platform.set(`cmi.interactions.${n}.student_response`, mistake.kind);
      platform.set(`cmi.interactions.${n}.result`, 'wrong');
    }
    platform.commit();
  }

  const left = () => {
    if (platform.finished) return;
    sendReport();
    platform.finish();
  };
  window.addEventListener('pagehide', left);
  window.addEventListener('beforeunload', left);

  return {
    tree,
    session,
    // After each line the student's program has handled: the session kept, the report made at
    // "Vezi rezultat". running: the program has not ended (an ended one answers no more).
    lineDone(module, running) {
      if (!running || !program.ready(module) || platform.finished) return;
      const report = program.report(module);
      // Mistakes of the session played back were reported when it was left.
      for (const m of report.mistakes) if (m.line <= resumedLines) reported.add(interactionId(m));
      last = { report };
      const compact = suspendMark + program.compactSession(module);
      if (compact.length > suspendLimit && !tooLong) {
        tooLong = true;
        tell('Sesiunea a depasit ce pastreaza platforma: daca parasiti pagina, o reluati de la ultimul pas pastrat.');
      }
      if (compact !== keptCompact && compact.length <= suspendLimit) {
        keptCompact = compact;
        platform.set('cmi.suspend_data', compact);
        platform.commit();
      }
      if (program.resultShown(module)) sendReport();
    },
    left,
  };
}
