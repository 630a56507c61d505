// "Arata solutia": heaptree-solve's model answer played in the program's own window, its comments in
// the log, played to its end or paused, stepped and left halfway; then "Inapoi la exercitiul meu"
// puts the student's own session back exactly, a waiting pick and an open box included, and the
// session notes that the solution was shown.

import assert from 'node:assert/strict';
import { before, test } from 'node:test';
import { treeQuery } from './lib/browser.mjs';
import {
  button, canvasPng, enabled, find, labels, layout, logItems, press, pressRestarting, session, Student, until,
} from './lib/panel.mjs';
import { nativeAt, sessionLines, solve } from './lib/session_native.mjs';
import { site } from './lib/site.mjs';

const s = site();
let places;
before(() => {
  places = layout(s.o.plan);
});

// The model answer's steps as heaptree-solve writes them: the comments after the tree lines, each
// group with the presses that follow it ({comments, upTo}: upTo the answer's text up to the
// step's last line).
function answerSteps(answer) {
  const lines = sessionLines(answer);
  const lastTreeLine = lines.findLastIndex((l) => l.word === 'file' || l.word === 'file-raw');
  const steps = [];
  let comments = [];
  lines.forEach((l, i) => {
    if (i <= lastTreeLine) return;
    const comment = /^#\s*(.*)$/.exec(l.text);
    if (comment && comment[1] !== '') {
      if (steps.length > 0 && steps.at(-1).open) steps.at(-1).open = false;
      comments.push(comment[1]);
    } else if (l.input) {
      if (comments.length > 0) {
        steps.push({ comments, open: true });
        comments = [];
      }
      steps.at(-1).upTo = lines.slice(0, i + 1).map((x) => x.text + '\n').join('');
    }
  });
  if (comments.length > 0) throw new Error('heaptree-solve ends with comments of no step');
  return steps;
}

async function shownState(person) {
  return { png: await canvasPng(person), boxes: await person.dialogs(), session: await session(person) };
}

// The student's window, box and session are back as they were, and the session notes the answer.
async function expectBack(person, was, what) {
  await person.assertCanvas(was.png, `${what}: the student's window`);
  assert.deepEqual(await person.dialogs(), was.boxes, `${what}: the open box`);
  assert.equal(await session(person), was.session + '# solutia a fost aratata\n', `${what}: the session`);
  assert.ok(await find(person, 'button', labels.undo), `${what}: Inapoi is not offered again`);
  assert.equal(await find(person, 'button', labels.back), null, `${what}: the answer's buttons stay`);
}

async function logTexts(person) {
  return (await logItems(person)).map((i) => i.text);
}

const cases = [
  {
    name: 'played to its end, from a waiting pick with a box open',
    tree: '5 3 8 9',
    // The second press on nothing: the pick waits, the box says so.
    presses: ['swap', 2, [1100, 600]],
    halfway: false,
  },
  {
    name: 'paused, stepped and left halfway, from a waiting pick',
    tree: '4 10 3 5 1 8 14 2 9 7 12 6',
    presses: ['verify', 'ok', 'swap', 3, 7, 'remove', 12, 'swap', 5],
    halfway: true,
  },
  {
    name: 'paused and left halfway, from an open box',
    tree: '8 8 1',
    presses: ['record'],
    halfway: true,
  },
];

for (const c of cases) {
  test(`the model answer ${c.name}`, { timeout: 120000 }, async () => {
    const person = s.person;
    const treeBytes = Buffer.from(c.tree);
    const steps = answerSteps(solve(s.o.solve, treeBytes));
    const comments = steps.flatMap((st) => st.comments);
    await person.goto(s.url(treeQuery(treeBytes)));
    await new Student(person, places).does(c.presses);
    const was = await shownState(person);

    await press(person, labels.solution);
    assert.equal(await find(person, 'button', labels.undo), null, 'Inapoi is offered while the answer plays');
    if (c.halfway) {
      await until(person, 'three steps of the answer', () => document.querySelectorAll('[role="log"] li').length >= 3);
      await press(person, labels.pause);
      assert.ok(await find(person, 'button', labels.resume), 'no "Continua" once paused');
      await person.page.evaluate(() => window.heaptreePage.idle());
      const played = await logTexts(person);
      await press(person, labels.next);
      await person.page.evaluate(() => window.heaptreePage.idle());
      const stepped = await logTexts(person);
      assert.ok(stepped.length > played.length, '"Pasul urmator" played nothing');
      const k = steps.findIndex((_, i) => steps.slice(0, i + 1).flatMap((st) => st.comments).length === stepped.length);
      assert.ok(k >= 0, `the log does not end at the end of a step: ${JSON.stringify(stepped)}`);
      assert.deepEqual(stepped, comments.slice(0, stepped.length), 'the comments so far');
      assert.deepEqual(played, comments.slice(0, played.length), 'the comments before the step');
      assert.equal(steps.slice(0, k).flatMap((st) => st.comments).length, played.length,
                   '"Pasul urmator" played more than one step');
      const native = nativeAt(s.o.replay, steps[k].upTo);
      await person.assertCanvas(native.png, `the answer after its step ${k + 1}`);
    } else {
      await until(person, 'the answer played to its end', (n) => document.querySelectorAll('[role="log"] li').length >= n,
                  comments.length);
      assert.deepEqual(await logTexts(person), comments, 'the comments of the answer');
      const next = await button(person, labels.next);
      await until(person, '"Pasul urmator" disabled at the end', () => {
        const b = [...document.querySelectorAll('button')].find((e) => e.textContent.trim() === 'Pasul urmator');
        return b && b.disabled;
      });
      assert.equal(await enabled(next), false);
      await person.page.evaluate(() => window.heaptreePage.idle());
      const native = nativeAt(s.o.replay, steps.at(-1).upTo);
      await person.assertCanvas(native.png, 'the answer\'s last picture');
    }
    await pressRestarting(person, labels.back);
    await expectBack(person, was, 'back from the answer');
    // What was waiting goes on: the box is answered, and the pick takes its second node.
    const student = new Student(person, places);
    if (was.boxes.length > 0) await student.enter();
    await student.node(1);
    const native = nativeAt(s.o.replay, await session(person));
    await person.assertCanvas(native.png, 'going on after the answer');
  });
}
