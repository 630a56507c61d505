// The page's session (heaptree-record's scenario lines) judged natively: what heaptree-replay
// shows after each of its input lines, which lines make one step of the student, and what
// heaptree-review and heaptree-solve say about it.

import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { parseBoxLine, replay, tempFolder } from './native.mjs';

const inputWords = new Set(['click', 'rclick', 'dblclick', 'tool', 'verify', 'record', 'result', 'ok', 'close']);

// The session's lines, numbered from 1 as heaptree-replay numbers them: {n, text, word, input}.
// word is the command (null for comments and blank lines), input whether the student did it.
export function sessionLines(text) {
  const list = text.split('\n');
  if (list.at(-1) === '') list.pop();
  return list.map((line, i) => {
    const trimmed = line.replace(/\r$/, '').trim();
    const word = trimmed === '' || trimmed.startsWith('#') ? null : trimmed.split(/\s+/)[0];
    return { n: i + 1, text: line, word, input: inputWords.has(word) };
  });
}

// The text of lines, each ended by a line break.
export function joinLines(lines) {
  return lines.map((l) => l.text + '\n').join('');
}

// "state tool=swap buttons=off nodes=3 values=8,3,5 pick=0 result=\"8, \"" as an object.
export function parseState(line) {
  const m = /^state tool=(\S+) buttons=(\S+) nodes=(\d+) values=(\S*) pick=(\d+) result=(".*")$/.exec(line);
  if (!m) throw new Error(`not a state line: ${line}`);
  return {
    tool: m[1],
    buttons: m[2],
    nodes: Number(m[3]),
    values: m[4] === '' ? [] : m[4].split(',').map(Number),
    pick: Number(m[5]),
    result: m[6],
  };
}

// The tree as the exercise holds it, without the tool panel.
export function treeOf(state) {
  return { nodes: state.nodes, values: state.values, pick: state.pick, result: state.result };
}

// heaptree-replay on the session with a state line after the start and after every input line,
// and a shot at the end: {start, after: Map(line number -> state, for lines the running program
// handled), boxAfter (the same lines -> the box open after each, or null), png (null: the
// program had ended), box (the one open at the end, or null), exitCode, transcript}.
export function nativeAt(replayBinary, text) {
  const lines = sessionLines(text);
  const folder = tempFolder('session');
  try {
    const derived = ['state'];
    for (const l of lines) {
      if (l.word === 'state' || l.word === 'shot') continue;  // the markers are ours alone
      derived.push(l.text);
      if (l.input) derived.push('state');
    }
    derived.push('shot end.png', '');
    const r = replay(replayBinary, Buffer.from(derived.join('\n'), 'latin1'), folder);
    if (r.stderr !== '') throw new Error(`heaptree-replay: ${r.stderr}`);
    const segments = [[]];
    const states = [];
    for (const line of r.transcript) {
      if (line.startsWith('state ')) {
        states.push(parseState(line));
        segments.push([]);
      } else {
        segments.at(-1).push(line);
      }
    }
    const inputs = lines.filter((l) => l.input);
    const after = new Map();
    const boxAfter = new Map();
    let box = null;
    inputs.forEach((l, k) => {
      if (k + 1 >= states.length) return;  // the program had ended
      after.set(l.n, states[k + 1]);
      if (l.word === 'ok') box = null;
      const opened = segments[k + 1].map(parseBoxLine).filter((b) => b);
      if (opened.length > 0) box = opened.at(-1);
      boxAfter.set(l.n, box);
    });
    const shot = path.join(folder, 'end.png');
    return {
      start: states[0] ?? null,
      after,
      boxAfter,
      png: fs.existsSync(shot) ? fs.readFileSync(shot) : null,
      box: fs.existsSync(shot) ? box : null,
      exitCode: r.exitCode,
      transcript: r.transcript,
    };
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// The student's steps in the session, oldest first, each {start, lines}: the line numbers of its
// input lines. A step starts where a line removes a node, records a root or makes a first pick;
// the second press of an exchange, a pick dropped by a tool change and every line that changes
// nothing go with the step before them. Input lines before the first step are in none.
export function stepsOf(text, native) {
  const steps = [];
  let before = native.start;
  for (const l of sessionLines(text)) {
    if (!l.input) continue;
    const after = native.after.get(l.n) ?? before;  // after the end nothing changes
    const starts = after.nodes < before.nodes || after.result !== before.result ||
                   (before.pick === 0 && after.pick !== 0);
    if (starts) steps.push({ start: l.n, lines: [] });
    if (steps.length > 0) steps.at(-1).lines.push(l.n);
    before = after;
  }
  return steps;
}

// What the page's undo should leave: the input lines from line `from` on as "# inapoi: " comments,
// every other line as it stands.
export function takenBackFrom(text, from) {
  return sessionLines(text)
    .map((l) => (l.n >= from && l.input ? '# inapoi: ' + l.text : l.text) + '\n')
    .join('');
}

// heaptree-review's text for the session saved as sesiune.scenario: {remarks: [lines],
// summary, mistakes: [{line, kind}]}.
export function review(reviewBinary, text) {
  const folder = tempFolder('review');
  try {
    fs.writeFileSync(path.join(folder, 'sesiune.scenario'), Buffer.from(text, 'latin1'));
    const r = spawnSync(path.resolve(reviewBinary), ['sesiune.scenario'], { cwd: folder, encoding: 'latin1' });
    if (r.error) throw r.error;
    if (r.status !== 0) throw new Error(`heaptree-review exit ${r.status}: ${r.stderr}`);
    const out = r.stdout.split('\n').filter((l) => l !== '');
    const remarks = out.slice(0, -1);
    const mistakes = remarks.map((l) => /^linia (\d+): .* -- greseala ([a-z-]+):/.exec(l))
      .filter((m) => m).map((m) => ({ line: Number(m[1]), kind: m[2] }));
    return { remarks, summary: out.at(-1), mistakes };
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// heaptree-solve's model answer to a tree file of these bytes, as text.
export function solve(solveBinary, treeBytes) {
  const folder = tempFolder('solve');
  try {
    fs.writeFileSync(path.join(folder, 'Pemrak.in'), treeBytes);
    const r = spawnSync(path.resolve(solveBinary), [], { cwd: folder, encoding: 'latin1' });
    if (r.error) throw r.error;
    if (r.status !== 0) throw new Error(`heaptree-solve exit ${r.status}: ${r.stderr}`);
    return r.stdout;
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}
