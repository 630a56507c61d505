// "Reda sesiunea": a student's session played in the program window, up to the line the slider
// stands on (position k: the file's first k lines, played quietly on the session's own tree by
// the program, --playback k), with a jump to each mistake's line.

import { takeWindow } from './program_window.js';
import { startProgram } from './program.js';

const $ = (id) => document.getElementById(id);
const slider = $('playback-line');
const position = $('playback-position');
const jumps = $('playback-mistakes');
const lineList = $('review-lines');
const place = $('playback-desktop');

let session = null; // the row on show
let program = null; // the program showing it
let shownLine = null; // the position the program shows, once started
let starting = false;

const owner = {
  stop() {
    if (program) program.desktop.end();
    program = null;
    shownLine = null;
  },
};

function markLine(k) {
  position.textContent = `linia ${k} din ${slider.max}`;
  for (const item of lineList.children) {
    if (Number(item.dataset.line) === k) item.setAttribute('aria-current', 'true');
    else item.removeAttribute('aria-current');
  }
}

// Starts the program at the slider's position; a position asked for meanwhile follows at once.
async function showPosition() {
  if (!session || starting) return;
  const k = Number(slider.value);
  if (k === shownLine && program) return;
  starting = true;
  const desktop = takeWindow(place, owner);
  if (program) program.desktop.end();
  const mine = startProgram({
    desktop,
    tree: null,
    prefix: session.session,
    args: ['--playback', String(k)],
    onExit: () => {},
  });
  program = mine;
  shownLine = k;
  await mine.desktop.idle();
  starting = false;
  if (program === mine && Number(slider.value) !== k) showPosition();
}

function goTo(k) {
  slider.value = String(k);
  markLine(k);
  showPosition();
}

// Shows a reviewed file: its lines, its mistakes to jump to, and the whole session played.
export function showSession(row) {
  session = row.problem ? null : row;
  lineList.replaceChildren();
  row.lines.forEach((text, i) => {
    const item = document.createElement('li');
    item.dataset.line = String(i + 1);
    item.textContent = text;
    if (row.mistakes.some((m) => m.line === i + 1)) item.className = 'mistake';
    lineList.append(item);
  });
  jumps.replaceChildren();
  for (const m of row.mistakes) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = `Greseala la linia ${m.line}: ${m.kind}`;
    button.addEventListener('click', () => goTo(m.line));
    jumps.append(button);
  }
  slider.disabled = !session;
  slider.max = String(row.lines.length);
  if (!session) {
    owner.stop();
    return;
  }
  goTo(row.lines.length);
}

// The program on show, for the page's test hook.
export function playbackProgram() {
  return program;
}

// Resolves once the program shows the slider's position.
export async function playbackSettled() {
  for (;;) {
    const mine = program;
    if (!mine) return;
    await mine.desktop.idle();
    if (mine === program && !starting && shownLine === Number(slider.value)) return;
    await new Promise((resolve) => setTimeout(resolve, 10));
  }
}

export function setUpPlayback() {
  slider.addEventListener('input', () => {
    markLine(Number(slider.value));
    showPosition();
  });
}
