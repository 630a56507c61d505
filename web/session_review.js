// One student's session file reviewed by the program itself: a program instance on a hidden
// desktop plays the file quietly on its own tree (--review) and writes heaptree-review's tsv and
// text for it, made by the same judge; the page only reads them.

import { bytesToText, startProgram } from './program.js';
import { solutionShownNote, takenBackMark } from './session.js';

const hiddenDesktop = document.getElementById('review-desktop');
const utf8 = new TextDecoder();

function readBytes(module, path) {
  try {
    return module.FS.readFile(path);
  } catch (e) {
    return null;
  }
}

// Plays the session in a program of its own: { error, tsv, text } as the program wrote them.
function runReview(name, sessionText) {
  return new Promise((resolve) => {
    let module = null;
    let settled = false;
    const finish = () => {
      if (settled) return;
      settled = true;
      const ran = module && module.FS;
      const result = {
        error: ran ? readBytes(module, '/review.err') : null,
        tsv: ran ? readBytes(module, '/review.tsv') : null,
        text: ran ? readBytes(module, '/review.txt') : null,
      };
      module.desktop.end();
      resolve(result);
    };
    module = startProgram({
      desktop: hiddenDesktop,
      tree: null,
      prefix: sessionText,
      args: ['--review', name],
      onExit: () => queueMicrotask(finish),
    });
    module.desktop.idle().then(finish);
  });
}

// The fields of the tsv's summary line, and its mistake lines.
function readTsv(tsv) {
  const summary = {};
  const mistakes = [];
  for (const line of tsv.split('\n')) {
    const fields = line.split('\t');
    if (fields[1] === 'summary') {
      for (const field of fields.slice(2)) {
        const [key, value] = field.split('=');
        summary[key] = /^\d+$/.test(value) ? Number(value) : value === 'yes';
      }
    } else if (fields.length >= 4) {
      mistakes.push({ line: Number(fields[1]), kind: fields[2], why: fields.slice(3).join('\t') });
    }
  }
  return { summary, mistakes };
}

function sessionLines(text) {
  const lines = text.split('\n');
  if (lines.length > 0 && lines[lines.length - 1] === '') lines.pop();
  return lines;
}

// A file chosen or dropped, reviewed: { name, problem (null, 'unreadable', 'parse', 'tall',
// 'broken'), problemLine, session (its text, a character a byte), lines (for reading), tsv (its
// bytes in heaptree-review's tsv: none for a file it cannot review), text, summary, mistakes,
// takenBack, solutionShown }.
export async function reviewFile(file) {
  const row = { name: file.name, problem: null, tsv: new Uint8Array(0), lines: [], mistakes: [] };
  let bytes;
  try {
    bytes = new Uint8Array(await file.arrayBuffer());
  } catch (e) {
    row.problem = 'unreadable';
    return row;
  }
  row.session = bytesToText(bytes);
  row.lines = sessionLines(utf8.decode(bytes));
  const raw = sessionLines(row.session);
  row.takenBack = raw.filter((line) => line.startsWith(takenBackMark)).length;
  row.solutionShown = raw.some((line) => line.trimEnd() === solutionShownNote);
  const run = await runReview(file.name, row.session);
  if (run.error) {
    const [kind, line] = utf8.decode(run.error).trim().split(' ');
    row.problem = kind;
    row.problemLine = Number(line) || 0;
    return row;
  }
  if (!run.tsv) {
    row.problem = 'broken';
    return row;
  }
  row.tsv = run.tsv;
  row.text = utf8.decode(run.text);
  Object.assign(row, readTsv(utf8.decode(run.tsv)));
  return row;
}

export function problemSentence(row) {
  switch (row.problem) {
    case 'unreadable':
      return 'Fisierul nu poate fi citit.';
    case 'parse':
      return `Fisierul nu este o sesiune: linia ${row.problemLine} nu poate fi inteleasa.`;
    case 'tall':
      return 'Arborele are mai mult de 63 de valori: programul nu il poate arata, deci nu exista o sesiune de evaluat.';
    default:
      return 'Sesiunea nu a putut fi evaluata: programul s-a oprit din cauza unei erori.';
  }
}
