// The native side of every comparison: heaptree-web-plan says what a scenario presses and where,
// heaptree-replay says what the student sees after each line (a shot and the transcript's box
// lines) and how the program ends.

import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

export function tempFolder(prefix) {
  return fs.mkdtempSync(path.join(os.tmpdir(), `heaptree-web-${prefix}-`));
}

// The scenario as heaptree-replay reads it: {treeFile: Buffer|null, inputGap, steps, title}.
export function plan(planBinary, scenarioPath) {
  const out = execFileSync(planBinary, [scenarioPath], { encoding: 'utf8', maxBuffer: 1 << 30 });
  const p = JSON.parse(out);
  p.treeFile = p.treeFile === null ? null : Buffer.from(p.treeFile, 'base64');
  return p;
}

// A scenario whose tree file holds exactly these bytes: file-raw lines keep bytes as they stand
// but for one CR ending a line, which the scenario reader drops, so such a line gets one more;
// the final line break file-raw adds to a file that has none changes no number read from it.
export function fileRawLines(bytes) {
  if (bytes.length === 0) return Buffer.from('file-raw \n');
  const pieces = [];
  let start = 0;
  while (start < bytes.length) {
    let end = bytes.indexOf(0x0a, start);
    if (end < 0) end = bytes.length;
    let line = bytes.subarray(start, end);
    if (line.length > 0 && line[line.length - 1] === 0x0d) line = Buffer.concat([line, Buffer.from('\r')]);
    pieces.push(Buffer.from('file-raw '), line, Buffer.from('\n'));
    start = end + 1;
  }
  return Buffer.concat(pieces);
}

// Runs heaptree-replay on a scenario (text or Buffer) in a folder of its own:
// {transcript: [lines], exitCode, folder, stderr}.
export function replay(replayBinary, scenario, folder) {
  fs.mkdirSync(folder, { recursive: true });
  const file = path.join(folder, 'scenario');
  fs.writeFileSync(file, scenario);
  const r = spawnSync(replayBinary, [file, '--out', folder], { encoding: 'utf8', maxBuffer: 1 << 28 });
  if (r.error) throw r.error;
  const transcript = r.stdout.split('\n').filter((l) => l !== '');
  return { transcript, exitCode: r.status, folder, stderr: r.stderr };
}

// The name of the shot taken after a scenario line (line 0: once the program has started).
export function shotName(line) {
  return `web-line-${String(line).padStart(5, '0')}.png`;
}

// The scenario with a shot and a state line after the start and after each of its steps: the
// shot is what the student sees after that line, and the state lines mark, in the transcript,
// where one line's output ends. Input timing is unchanged: neither is input.
export function derivedScenario(text, steps) {
  const lines = text.split('\n');
  const after = new Set(steps.map((s) => s.line));
  const out = [`shot ${shotName(0)}`, 'state'];
  lines.forEach((l, i) => {
    out.push(l);
    if (after.has(i + 1)) out.push(`shot ${shotName(i + 1)}`, 'state');
  });
  return out.join('\n');
}

export function parseBoxLine(line) {
  const m = /^box "(.*)" "(.*)"$/.exec(line);
  return m ? { caption: m[1], text: m[2] } : null;
}

// Splits the derived run's transcript by its markers: for each step, the box lines it made. The
// program's own state lines are told apart from the markers by the steps that print them.
export function boxesPerStep(transcript, steps) {
  const states = transcript.map((l, i) => (l.startsWith('state ') ? i : -1)).filter((i) => i >= 0);
  const result = new Map();
  let k = 1;  // states[0] marks the start
  let from = states.length > 0 ? states[0] + 1 : transcript.length;
  for (const step of steps) {
    if (step.command === 'state') k += 1;
    if (k >= states.length) break;  // the program ended: no more markers
    const to = states[k];
    const boxes = transcript.slice(from, to).map(parseBoxLine).filter((b) => b);
    result.set(step.line, boxes);
    from = to + 1;
    k += 1;
  }
  return result;
}

// Everything native about one scenario file: the plan, the shots after each line, the box lines
// of each line, the transcript and exit code of the plain run.
export function nativeRun(binaries, scenarioPath) {
  const text = fs.readFileSync(scenarioPath, 'latin1');
  const p = plan(binaries.plan, scenarioPath);
  const folder = tempFolder('native');
  const plain = replay(binaries.replay, Buffer.from(text, 'latin1'), path.join(folder, 'plain'));
  const derived = replay(binaries.replay, Buffer.from(derivedScenario(text, p.steps), 'latin1'),
                         path.join(folder, 'shots'));
  const shot = (line) => {
    const file = path.join(derived.folder, shotName(line));
    return fs.existsSync(file) ? fs.readFileSync(file) : null;
  };
  return {
    plan: p,
    transcript: plain.transcript,
    exitCode: plain.exitCode,
    boxes: boxesPerStep(derived.transcript, p.steps),
    shot,
    folder,
  };
}

// The program started on a tree file of these bytes (null: no file), after the given scenario
// lines: {png, exitCode}, png null when the program had ended by then.
export function startOfTree(binaries, bytes, lines = '') {
  const folder = tempFolder('tree');
  try {
    const head = bytes === null ? Buffer.alloc(0) : fileRawLines(bytes);
    const r = replay(binaries.replay, Buffer.concat([head, Buffer.from(`${lines}\nshot final.png\n`)]), folder);
    const file = path.join(folder, 'final.png');
    return { png: fs.existsSync(file) ? fs.readFileSync(file) : null, exitCode: r.exitCode };
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// The same, for a program known to be running by then.
export function shotOfTree(binaries, bytes, lines = '') {
  const { png } = startOfTree(binaries, bytes, lines);
  if (!png) throw new Error('heaptree-replay took no shot: the program had ended');
  return png;
}
