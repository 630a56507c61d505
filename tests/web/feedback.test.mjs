// "Arata greselile": with the switch on, the log holds heaptree-review's lines for the session so
// far, mistakes marked, after every press, after an undo and after the switch is turned off and on;
// after "Vezi rezultat", its summary line for the session saved as sesiune.scenario.

import assert from 'node:assert/strict';
import { before, test } from 'node:test';
import { treeQuery } from './lib/browser.mjs';
import { find, labels, layout, logItems, pressHandle, pressRestarting, session, Student } from './lib/panel.mjs';
import { review } from './lib/session_native.mjs';
import { site } from './lib/site.mjs';

const s = site();
let places;
before(() => {
  places = layout(s.o.plan);
});

async function theSwitch(person) {
  const handle = await find(person, 'switch', labels.mistakes);
  assert.ok(handle, `no switch "${labels.mistakes}"`);
  return handle;
}

async function checked(handle) {
  return handle.evaluate((e) => e.checked);
}

// The log against heaptree-review of the page's session; with the summary line after it when the
// last press showed the result.
async function expectFeedback(person, what, { summary = false } = {}) {
  const native = review(s.o.review, await session(person));
  const expected = native.remarks.map((text) => ({ text, mistake: / -- greseala /.test(text) }));
  if (summary) expected.push({ text: native.summary, mistake: false });
  assert.deepEqual(await logItems(person), expected, what);
  return native;
}

// Tree 5 3 8 9 1 7, then every kind of mistake heaptree-review names.
const mistakes = [
  ['record', 'record-not-heap'], ['ok'],
  ['swap'], [[700, 600], 'missed-node'], ['ok'],
  [4], [3, 'not-parent-child'],        // 5 3 9 8 1 7
  [1], [2, 'child-not-larger'],        // 3 5 9 8 1 7
  [1], [2, 'smaller-child'],           // 5 3 9 8 1 7
  ['remove'], [1, 'wrong-leaf'], ['ok'],
  [6, 'remove-not-recorded'],          // 5 3 9 8 1
];
// After the last removal is taken back: the heap made, the root recorded, the last leaf removed
// without the exchange.
const afterUndo = [
  ['swap'], [2], [4], [1], [3], [3], [6],  // 9 8 7 3 1 5
  ['none'], ['record'], ['ok'],
  ['remove'], [6, 'remove-not-max'],
];

test('the review line of every press, mistakes of every kind marked, through an undo', { timeout: 120000 }, async () => {
  const person = s.person;
  const student = new Student(person, places);
  await person.goto(s.url(treeQuery(Buffer.from('5 3 8 9 1 7'))));
  const toggle = await theSwitch(person);
  assert.equal(await checked(toggle), false, 'the switch is on by default');
  assert.deepEqual(await logItems(person), [], 'the log before anything');
  await pressHandle(person, toggle);
  assert.equal(await checked(toggle), true);
  const kinds = new Set();
  let made = 0;  // mistakes so far
  const playChecked = async (list) => {
    for (const [p, kind] of list) {
      await student.does([p]);
      const native = await expectFeedback(person, `after ${JSON.stringify(p)}`);
      assert.deepEqual(native.mistakes.slice(made).map((m) => m.kind), kind ? [kind] : [],
                       `the fixture: the mistakes made by ${JSON.stringify(p)}`);
      made = native.mistakes.length;
      if (kind) kinds.add(kind);
    }
  };
  await playChecked(mistakes);
  await pressRestarting(person, labels.undo);
  made = (await expectFeedback(person, 'after Inapoi')).mistakes.length;
  await pressHandle(person, toggle);
  assert.deepEqual(await logItems(person), [], 'the log with the switch off');
  await pressHandle(person, toggle);
  await expectFeedback(person, 'the switch on again');
  await playChecked(afterUndo);
  await student.does(['none', 'result']);
  await expectFeedback(person, 'after Vezi rezultat', { summary: true });
  assert.equal(kinds.size, 8, 'the fixture makes every kind of mistake');
});

test('turned on late, the switch shows every step so far; off, the log stays empty', async () => {
  const person = s.person;
  const student = new Student(person, places);
  await person.goto(s.url(treeQuery(Buffer.from('8 8 1'))));
  await student.does(['swap', 1, 2, 1, 3, 'none', 'record', 'ok', 'result', 'ok']);
  assert.deepEqual(await logItems(person), [], 'the log with the switch off');
  await pressHandle(person, await theSwitch(person));
  await expectFeedback(person, 'the switch turned on');
  await student.does(['result']);
  const native = review(s.o.review, await session(person));
  const items = await logItems(person);
  assert.deepEqual(items.at(-1), { text: native.summary, mistake: false }, 'the summary after Vezi rezultat');
});
