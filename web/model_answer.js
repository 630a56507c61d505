// "Raspunsul model": heaptree-solve's answer to a typed tree (or one of the class's), played in
// the program window with its comments (the student's page's player), and downloaded byte for
// byte as heaptree-solve writes it for a tree file of the same bytes.

import { download } from './download.js';
import { clearLog } from './feedback_log.js';
import { takeWindow } from './program_window.js';
import { solutionText, textToBytes } from './program.js';
import { SolutionPlayer } from './solution_player.js';

const $ = (id) => document.getElementById(id);
const section = $('model-answer');
const form = $('model-form');
const treeInput = $('model-tree');
const downloadButton = $('model-download');
const controls = $('solution-controls');
const pauseButton = $('solution-pause');
const nextButton = $('solution-next');
const place = section.querySelector('.player');

let player = null;
let answer = null; // the answer's bytes, once written

function showState({ playing, finished }) {
  pauseButton.textContent = playing ? 'Pauza' : 'Continua';
  pauseButton.disabled = finished;
  nextButton.disabled = finished;
}

const owner = {
  stop() {
    if (player) player.stop();
    player = null;
    controls.hidden = true;
  },
};

export async function showModelAnswer(treeText) {
  if (treeText !== undefined) treeInput.value = treeText;
  answer = null;
  downloadButton.disabled = true;
  clearLog();
  const desktop = takeWindow(place, owner);
  if (player) player.stop();
  const tree = new TextEncoder().encode(treeInput.value);
  const mine = new SolutionPlayer({ desktop, tree, onState: showState });
  player = mine;
  controls.hidden = false;
  await mine.ready;
  if (player !== mine) return;
  const text = solutionText(mine.program);
  answer = text === null ? null : textToBytes(text);
  downloadButton.disabled = answer === null;
  mine.start();
}

// The program showing the answer, for the page's test hook.
export function modelProgram() {
  return player ? player.program : null;
}

export function setUpModelAnswer() {
  form.addEventListener('submit', (e) => {
    e.preventDefault();
    showModelAnswer();
  });
  downloadButton.addEventListener('click', () => {
    if (answer) download(answer, 'raspuns.scenario');
  });
  pauseButton.addEventListener('click', () => (player.playing ? player.pause() : player.resume()));
  nextButton.addEventListener('click', () => player.stepOnce());
}
