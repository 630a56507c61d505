// "Indiciu" followed alone, by its data-pas, from wherever the student stands: after every prefix of
// the tools' scenarios, the Windows comparison's and the demo, and after seeded random sessions
// of presses on nodes, controls and empty space. Each time the hints must lead, in a bounded number
// of steps, to an empty tree with "Rezultat final" shown, and heaptree-review must name no mistake
// in the lines they led to (mistakes before them are the student's own).

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { before, test } from 'node:test';
import { selectors, treeQuery } from './lib/browser.mjs';
import { plan } from './lib/native.mjs';
import { button, labels, layout, session, startFrom, Student } from './lib/panel.mjs';
import { nativeAt, review, sessionLines } from './lib/session_native.mjs';
import { site, source } from './lib/site.mjs';

const s = site();
let places;
before(() => {
  places = layout(s.o.plan);
});

const scenarios = [
  ...['tests/tools/scenarios', 'tests/windows/scenarios'].flatMap((dir) =>
    fs.readdirSync(path.join(source, dir)).filter((f) => f.endsWith('.scenario')).sort()
      .map((f) => path.join(dir, f))),
  'examples/demo.scenario',
];

// More than a correct heapsort of n nodes can take, tool changes included: the build sinks each
// parent at most a level at a time, and each of the n rounds is a record, an exchange, a removal,
// a sink and the tools between them.
function stepBound(n) {
  const levels = Math.ceil(Math.log2(n + 1));
  return n * levels + n * (levels + 10) + 5;
}

// The hint's step, as the one element that carries data-pas holds it after "Indiciu" (pressed
// where a person sees it, scrolled to).
async function askHint(person, hintButton) {
  const at = await hintButton.evaluate((b) => {
    b.scrollIntoView({ block: 'nearest', inline: 'nearest' });
    const r = b.getBoundingClientRect();
    return { disabled: b.disabled, x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
  assert.equal(at.disabled, false, 'Indiciu is disabled');
  person.wait(1000);
  await person.pressAt(at.x, at.y);
  const hints = await person.page.evaluate(() => [...document.querySelectorAll('[data-pas]')].map((e) => ({
    step: e.dataset.pas,
    sentence: e.textContent.trim(),
    live: e.getAttribute('aria-live'),
  })));
  assert.equal(hints.length, 1, 'elements with data-pas');
  const [h] = hints;
  assert.ok(h.step !== '' && h.sentence !== '', `an empty hint: ${JSON.stringify(h)}`);
  assert.ok(h.live === 'polite' || h.live === 'assertive', 'the hint is not announced');
  return h.step;
}

// The names of the message boxes open, as person.dialogs() finds them, in one look.
async function openBoxes(person) {
  return person.page.evaluate((sel) => [...document.querySelectorAll(sel)]
    .filter((d) => d.checkVisibility()).map((d) => d.getAttribute('aria-label')), selectors.dialog);
}

// The main window's pixels, hashed in the page.
async function windowKey(person) {
  return person.page.$eval(selectors.mainCanvas, (canvas) => {
    const c = new OffscreenCanvas(canvas.width, canvas.height).getContext('2d', { willReadFrequently: true });
    c.drawImage(canvas, 0, 0);
    const words = new Uint32Array(c.getImageData(0, 0, canvas.width, canvas.height).data.buffer);
    let h = 0x811c9dc5;
    for (let i = 0; i < words.length; i += 1) h = Math.imul(h ^ words[i], 0x01000193) >>> 0;
    return `${canvas.width}x${canvas.height}:${h.toString(16)}`;
  });
}

// Follows the hints from where the page stands, the waiting first pick being `pick`, until
// "Rezultat final" is shown; a box open meanwhile is answered with Enter.
//
// joined: when a hint says to record the root, the window alone tells all that matters for the
// rest (a heap whose labels show its values whole, no pick, this size not yet recorded, smaller
// ones never): the way on from there is the program's to repeat. Once followed to a sound end
// from such a window (memo holds its key), it is not followed again.
async function followHints(person, pick, bound, memo) {
  const student = new Student(person, places);
  const hintButton = await button(person, labels.hint);
  const taken = [];
  const keys = [];
  let answers = 0;
  for (;;) {
    const boxes = await openBoxes(person);
    if (boxes.includes('Rezultat final')) return { taken, keys, joined: false };
    if (boxes.length > 0) {
      if (++answers > bound) throw new Error(`Enter answers no box: ${JSON.stringify(boxes)}`);
      await student.enter();
      continue;
    }
    if (taken.length >= bound) {
      throw new Error(`no end after ${bound} hints; the last: ${taken.slice(-12).join(' | ')}`);
    }
    const step = await askHint(person, hintButton);
    taken.push(step);
    let m;
    if ((m = /^swap (\d+) (\d+)$/.exec(step))) {
      if (pick !== Number(m[1])) await student.node(Number(m[1]));
      await student.node(Number(m[2]));
      pick = 0;
    } else if ((m = /^remove (\d+)$/.exec(step))) {
      await student.node(Number(m[1]));
    } else if ((m = /^tool (swap|remove|none)$/.exec(step))) {
      await student.control(m[1]);
      pick = 0;
    } else if (step === 'ok') {
      await student.enter();
    } else if (step === 'record' || step === 'result') {
      if (step === 'record' && memo) {
        const key = await windowKey(person);
        if (memo.has(key)) return { taken, keys, joined: true };
        keys.push(key);
      }
      await student.control(step);
    } else {
      throw new Error(`a step in no known words: "${step}"`);
    }
  }
}

// From the session the page has now: the hints to the end, then the session judged. memo: the
// windows from which the hints were followed to a sound end on this tree (null: none kept).
async function hintsToTheEnd(what, memo = null) {
  const person = s.person;
  const prefix = await session(person);
  const at = nativeAt(s.o.replay, prefix);
  const state = [...at.after.values()].at(-1) ?? at.start;
  const labelsWhole = at.start.values.every((v) => v >= -9 && v <= 99);
  const { taken, keys, joined } = await followHints(person, state.pick, stepBound(state.nodes),
                                                    labelsWhole ? memo : null);
  const text = await session(person);
  assert.ok(text.startsWith(prefix), `${what}: the session before the hints changed`);
  if (!joined) {
    const end = nativeAt(s.o.replay, text);
    const last = [...end.after.values()].at(-1) ?? end.start;
    assert.equal(last.nodes, 0, `${what}: the tree at the end, natively`);
    assert.equal(end.box?.caption, 'Rezultat final', `${what}: the box open at the end, natively`);
  }
  const prefixLines = sessionLines(prefix).length;
  const mistakes = review(s.o.review, text).mistakes.filter((m) => m.line > prefixLines);
  assert.deepEqual(mistakes, [], `${what}: mistakes on the hints' lines (after line ${prefixLines}); ` +
                   `hints: ${taken.join(' | ')}`);
  if (labelsWhole && memo) for (const key of keys) memo.add(key);
}

// The scenario cut after each of its input lines (and before the first), its shots and states
// left out, with what the program holds there: one prefix for each situation the program can be
// in, as heaptree-replay's state, the open box and the sizes of the records tell them apart.
function prefixes(scenarioPath) {
  const lines = sessionLines(fs.readFileSync(scenarioPath, 'latin1'))
    .filter((l) => l.word !== 'shot' && l.word !== 'state');
  const text = lines.map((l) => l.text + '\n').join('');
  const native = nativeAt(s.o.replay, text);
  if (native.start === null) return [];
  const cuts = [];
  const seen = new Set();
  const recordSizes = [];
  let state = native.start;
  const add = (upTo) => {
    const box = upTo === 0 ? null : native.boxAfter.get(upTo);
    const key = JSON.stringify([state, box, recordSizes]);
    if (state.nodes > 63 || seen.has(key)) return;
    seen.add(key);
    const firstInput = lines.findIndex((l) => l.input);
    const count = upTo === 0 ? (firstInput < 0 ? lines.length : firstInput) : upTo;
    cuts.push({ upTo, text: lines.slice(0, count).map((l) => l.text + '\n').join('') });
  };
  add(0);
  for (const l of lines.filter((x) => x.input)) {
    const after = native.after.get(l.n);
    if (!after) break;  // the program has ended
    if (after.result !== state.result) recordSizes.push(state.nodes);
    state = after;
    add(l.n);
  }
  return cuts;
}

for (const scenario of scenarios) {
  test(`the hints from every prefix of ${scenario}`, { timeout: 600000 }, async () => {
    const scenarioPath = path.join(source, scenario);
    const cuts = prefixes(scenarioPath);
    if (cuts.length === 0) return;  // the program shows no tree to sort
    const { treeFile } = plan(s.o.plan, scenarioPath);
    await s.person.goto(s.url(treeQuery(treeFile ?? Buffer.alloc(0))));
    const memo = new Set();
    for (const cut of cuts) {
      await startFrom(s.person, cut.text);
      await hintsToTheEnd(`${scenario} cut after line ${cut.upTo}`, memo);
    }
  });
}

// A small seeded generator (mulberry32), so that a failing session can be made again.
function generator(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// A student who has half understood: presses at random on nodes, tools, commands, empty space
// (right presses too), boxes answered with Enter, and now and then a hint followed (pressing the
// hint's first node even when it is already picked, which exchanges it with itself).
async function randomSession(random, n, presses) {
  const student = new Student(s.person, places);
  const hintButton = await button(s.person, labels.hint);
  const pick = (list) => list[Math.floor(random() * list.length)];
  const words = ['swap', 'remove', 'none', 'verify', 'record', 'result'];
  for (let i = 0; i < presses; i += 1) {
    if ((await openBoxes(s.person)).length > 0) {
      await student.enter();
      continue;
    }
    const r = random();
    if (r < 0.35) {
      const step = await askHint(s.person, hintButton);
      const words = step.split(' ');
      if (words[0] === 'swap') await student.does([Number(words[1]), Number(words[2])]);
      else if (words[0] === 'remove') await student.node(Number(words[1]));
      else if (words[0] === 'tool') await student.control(words[1]);
      else if (words[0] === 'ok') await student.enter();
      else await student.control(words[0]);
    } else if (r < 0.6) {
      await student.node(1 + Math.floor(random() * n));
    } else if (r < 0.8) {
      await student.control(pick(words));
    } else {
      const x = Math.floor(random() * 1214);
      const y = Math.floor(random() * 635);
      await student.at(x, y, r < 0.9 ? 'left' : 'right');
    }
  }
}

// Equal values, from the start: after a record, an exchange and a removal, 8 8 1 leaves 1 8,
// whose 8 equals the value recorded last and is still not to be removed.
for (const tree of ['8 8 1', '7 7 7 7 7', '3 9 9 1 9 9']) {
  test(`the hints from the start of ${tree}`, async () => {
    await s.person.goto(s.url(treeQuery(Buffer.from(tree))));
    await hintsToTheEnd(`from the start of ${tree}`);
  });
}

const randomCases = [
  { tree: '8 8 1', seed: 1, presses: 20 },
  { tree: '5 3 8 9 1 7', seed: 2, presses: 40 },
  { tree: '2 2 2 7 7 -9 99', seed: 3, presses: 50 },
  { tree: '4 10 3 5 1 8 14 2 9 7 12 6', seed: 4, presses: 80 },
];

for (const c of randomCases) {
  test(`the hints after random presses on ${c.tree} (seed ${c.seed})`, { timeout: 300000 }, async () => {
    await s.person.goto(s.url(treeQuery(Buffer.from(c.tree))));
    await randomSession(generator(c.seed), c.tree.split(' ').length, c.presses);
    await hintsToTheEnd(`after ${c.presses} random presses, seed ${c.seed}`);
  });
}
