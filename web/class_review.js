// "Evaluarea clasei": session files chosen or dropped, each reviewed by the program (one row a
// file, a row that says so for a file that cannot be reviewed), the table sortable by each column,
// "Descarca tabelul" byte for byte what `heaptree-review --format tsv` prints for the same files in
// the same order, and a row opened: its lines, heaptree-review's text, the session played back.

import { download } from './download.js';
import { showSession } from './session_playback.js';
import { problemSentence, reviewFile } from './session_review.js';

const $ = (id) => document.getElementById(id);
const chooser = $('review-files');
const table = $('review-table');
const progressLine = $('review-progress-line');
const progress = $('review-progress');
const downloadButton = $('review-download');
const detail = $('review-detail');
const detailTitle = $('review-detail-title');
const detailText = $('review-text');

const yesNo = (yes) => (yes ? 'da' : 'nu');

// The columns: heading, the row's value to sort by and its text.
const columns = [
  { heading: 'Fisierul', value: (r) => r.name, text: (r) => r.name },
  { heading: 'Sortare completa', value: (r) => r.summary.complete, text: (r) => yesNo(r.summary.complete) },
  { heading: 'Rezultat crescator', value: (r) => r.summary.ascending, text: (r) => yesNo(r.summary.ascending) },
  { heading: 'Interschimbari', value: (r) => r.summary.exchanges, text: (r) => String(r.summary.exchanges) },
  { heading: 'Raspunsul model', value: (r) => r.summary.model, text: (r) => String(r.summary.model) },
  { heading: 'Greseli', value: (r) => r.summary.mistakes, text: (r) => String(r.summary.mistakes) },
  { heading: 'Pasi luati inapoi', value: (r) => r.takenBack, text: (r) => String(r.takenBack) },
  { heading: 'Solutia aratata', value: (r) => r.solutionShown, text: (r) => yesNo(r.solutionShown) },
];

let rows = []; // in the order the files were given
let sortColumn = null;
let sortAscending = true;
let batch = 0;
let reviewing = Promise.resolve();

function compare(a, b) {
  // Files that could not be reviewed go last, in their order, whatever the column.
  if (sortColumn > 0 && (a.problem || b.problem)) return (a.problem ? 1 : 0) - (b.problem ? 1 : 0);
  const va = columns[sortColumn].value(a);
  const vb = columns[sortColumn].value(b);
  const order = typeof va === 'string' ? va.localeCompare(vb) : Number(va) - Number(vb);
  return sortAscending ? order : -order;
}

function sortedRows() {
  if (sortColumn === null) return rows;
  return rows.map((r, i) => [r, i]).sort((x, y) => compare(x[0], y[0]) || x[1] - y[1]).map((x) => x[0]);
}

function showHead() {
  const tr = table.tHead.rows[0];
  tr.replaceChildren();
  columns.forEach((column, i) => {
    const th = document.createElement('th');
    th.scope = 'col';
    if (sortColumn === i) th.setAttribute('aria-sort', sortAscending ? 'ascending' : 'descending');
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = column.heading;
    button.addEventListener('click', () => {
      sortAscending = sortColumn === i ? !sortAscending : true;
      sortColumn = i;
      showTable();
    });
    th.append(button);
    tr.append(th);
  });
}

function showTable() {
  showHead();
  const body = table.tBodies[0];
  body.replaceChildren();
  for (const row of sortedRows()) {
    const tr = document.createElement('tr');
    const name = document.createElement('th');
    name.scope = 'row';
    const open = document.createElement('button');
    open.type = 'button';
    open.textContent = row.name;
    open.addEventListener('click', () => openRow(row));
    name.append(open);
    tr.append(name);
    if (row.problem) {
      const td = document.createElement('td');
      td.colSpan = columns.length - 1;
      td.className = 'problem';
      td.textContent = problemSentence(row);
      tr.append(td);
    } else {
      for (const column of columns.slice(1)) {
        const td = document.createElement('td');
        td.textContent = column.text(row);
        tr.append(td);
      }
    }
    body.append(tr);
  }
  table.hidden = rows.length === 0;
}

function openRow(row) {
  detail.hidden = false;
  detailTitle.textContent = row.name;
  detailText.textContent = row.problem ? problemSentence(row) : row.text;
  showSession(row);
  detail.scrollIntoView({ block: 'start' });
}

// heaptree-review --format tsv of the files, in the order given.
export function classTsv() {
  const parts = rows.map((r) => r.tsv);
  const all = new Uint8Array(parts.reduce((n, p) => n + p.length, 0));
  let at = 0;
  for (const p of parts) {
    all.set(p, at);
    at += p.length;
  }
  return all;
}

async function reviewFiles(files) {
  const mine = ++batch;
  rows = [];
  sortColumn = null;
  detail.hidden = true;
  downloadButton.disabled = true;
  table.setAttribute('aria-busy', 'true');
  progress.max = files.length;
  progress.value = 0;
  // Only a review that takes a while shows its progress.
  const showProgress = setTimeout(() => {
    if (mine === batch) progressLine.hidden = false;
  }, 500);
  for (const file of files) {
    const row = await reviewFile(file);
    if (mine !== batch) return;
    rows.push(row);
    progress.value = rows.length;
    showTable();
  }
  clearTimeout(showProgress);
  progressLine.hidden = true;
  table.removeAttribute('aria-busy');
  downloadButton.disabled = rows.length === 0;
  showTable();
}

// Reviews the files; resolves once their table is complete.
export function review(files) {
  reviewing = reviewFiles(Array.from(files));
  return reviewing;
}

export function reviewDone() {
  return reviewing;
}

export function setUpClassReview() {
  chooser.addEventListener('change', () => {
    if (chooser.files.length) review(chooser.files);
    chooser.value = ''; // the same files chosen again are reviewed again
  });
  document.addEventListener('dragover', (e) => {
    e.preventDefault();
    document.body.classList.add('dragging');
  });
  document.addEventListener('dragleave', () => document.body.classList.remove('dragging'));
  document.addEventListener('drop', (e) => {
    e.preventDefault();
    document.body.classList.remove('dragging');
    if (e.dataTransfer && e.dataTransfer.files.length) review(e.dataTransfer.files);
  });
  downloadButton.addEventListener('click', () => download(classTsv(), 'clasa.tsv'));
}
