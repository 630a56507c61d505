// "Exercitii pentru clasa": a tree for each student, student i's being exactly
// `heaptree-exercise --nodes N --seed S+i-1`'s (the program's own code), with its link to the
// student's page, all links to copy for a spreadsheet, and a sheet to print with a QR code of
// each link.

import { encodeQR } from './qr.js';
import { exerciseTree } from './teacher_tools.js';

const $ = (id) => document.getElementById(id);
const form = $('class-form');
const studentsInput = $('class-students');
const nodesInput = $('class-nodes');
const seedInput = $('class-seed');
const errorLine = $('class-error');
const table = $('class-table');
const copyButton = $('class-copy');
const printButton = $('class-print');
const copiedLine = $('class-copied');

const largestSeed = 2n ** 64n - 1n;

let rows = []; // { number, tree, link }
let onModelAnswer = () => {};

function freshSeed() {
  const [seed] = crypto.getRandomValues(new BigUint64Array(1));
  return seed;
}

// The student's page beside this one, on that tree.
export function studentLink(tree, mod) {
  const url = new URL('index.html', window.location.href);
  url.search = new URLSearchParams({ tree, mod }).toString();
  return url.href;
}

// The settings, or a sentence saying what is wrong with them.
function settings() {
  const students = Number(studentsInput.value);
  const nodes = Number(nodesInput.value);
  const seedText = seedInput.value.trim();
  if (!Number.isInteger(students) || students < 1 || students > 200) {
    return { error: 'Numarul de elevi este intre 1 si 200.' };
  }
  if (!Number.isInteger(nodes) || nodes < 1 || nodes > 63) {
    return { error: 'Arborele are intre 1 si 63 de varfuri.' };
  }
  if (!/^[0-9]{1,20}$/.test(seedText) || BigInt(seedText) > largestSeed) {
    return { error: 'Samanta este un numar intreg de la 0 la ' + largestSeed + '.' };
  }
  const seed = BigInt(seedText);
  if (seed + BigInt(students) - 1n > largestSeed) {
    return { error: 'Samanta este prea mare pentru atatia elevi: ultimul elev ar depasi ' + largestSeed + '.' };
  }
  const mod = form.querySelector('input[name="class-mod"]:checked').value;
  return { students, nodes, seed, mod };
}

function qrCode(link) {
  const holder = document.createElement('div');
  holder.className = 'qr';
  holder.innerHTML = encodeQR(link, 'svg');
  const svg = holder.firstElementChild;
  svg.setAttribute('role', 'img');
  svg.setAttribute('aria-label', 'Cod QR al legaturii');
  return holder;
}

function showRows() {
  const body = table.tBodies[0];
  body.replaceChildren();
  for (const row of rows) {
    const tr = document.createElement('tr');
    const number = document.createElement('td');
    number.textContent = row.number;
    const tree = document.createElement('td');
    const code = document.createElement('code');
    code.textContent = row.tree;
    tree.append(code);
    const link = document.createElement('td');
    const a = document.createElement('a');
    a.href = row.link;
    a.textContent = row.link;
    link.append(a);
    const qr = document.createElement('td');
    qr.className = 'qr-column';
    qr.append(qrCode(row.link));
    const answer = document.createElement('td');
    answer.className = 'screen-only';
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = 'Raspunsul model pentru elevul ' + row.number;
    button.addEventListener('click', () => onModelAnswer(row.tree));
    answer.append(button);
    tr.append(number, tree, link, qr, answer);
    body.append(tr);
  }
  table.hidden = rows.length === 0;
  copyButton.disabled = rows.length === 0;
  printButton.disabled = rows.length === 0;
}

async function makeExercises() {
  const s = settings();
  errorLine.hidden = !s.error;
  errorLine.textContent = s.error || '';
  if (s.error) return;
  const made = [];
  for (let i = 1; i <= s.students; ++i) {
    const tree = await exerciseTree(s.nodes, s.seed + BigInt(i - 1));
    made.push({ number: i, tree, link: studentLink(tree, s.mod) });
  }
  rows = made;
  copiedLine.textContent = '';
  showRows();
}

// One line a student, tab-separated: number, tree, link.
export function linksText() {
  return rows.map((r) => `${r.number}\t${r.tree}\t${r.link}\n`).join('');
}

async function copyLinks() {
  const text = linksText();
  try {
    await navigator.clipboard.writeText(text);
  } catch (e) {
    // Without the clipboard's permission (a page opened from the disk): through a selection.
    const area = document.createElement('textarea');
    area.value = text;
    document.body.append(area);
    area.select();
    document.execCommand('copy');
    area.remove();
  }
  copiedLine.textContent = 'Legaturile au fost copiate.';
}

// modelAnswer(tree): the teacher asked for a student's model answer.
export function setUpClassExercises(modelAnswer) {
  onModelAnswer = modelAnswer;
  seedInput.value = String(freshSeed());
  form.addEventListener('submit', (e) => {
    e.preventDefault();
    makeExercises();
  });
  $('class-new-seed').addEventListener('click', () => {
    seedInput.value = String(freshSeed());
  });
  copyButton.addEventListener('click', copyLinks);
  printButton.addEventListener('click', () => window.print());
}
