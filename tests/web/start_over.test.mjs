// "De la capat": asks first, in a dialog of the page; "Renunta" (or Escape) keeps everything, the
// program's own open box and waiting pick included; "Da, de la capat" starts the same tree again,
// the session keeping every step taken as a comment, and the session still replays to the page.

import assert from 'node:assert/strict';
import { before, test } from 'node:test';
import { shotOfTree } from './lib/native.mjs';
import {
  button, canvasPng, enabled, find, labels, layout, press, pressHandle, pressRestarting, session, Student,
} from './lib/panel.mjs';
import { nativeAt, sessionLines } from './lib/session_native.mjs';
import { site } from './lib/site.mjs';

const s = site();
let places;
before(() => {
  places = layout(s.o.plan);
});

const tree = Buffer.from('5 3 8 9');
const question = 'Incepeti din nou acelasi arbore? Pasii facuti pana acum sunt luati inapoi.';

async function confirmation(person) {
  return find(person, 'dialog', question);
}

async function shown(person) {
  return { png: await canvasPng(person), boxes: await person.dialogs(), session: await session(person) };
}

const sessions = [
  { name: 'a waiting pick', presses: ['swap', 2, 4, 1, 2, 'remove', 4, 'swap', 3] },
  { name: 'a box open', presses: ['swap', 2, 4, 'none', 'verify'] },
  { name: 'the program closed', presses: ['swap', 2, 4, 'close'] },
];

for (const c of sessions) {
  test(`De la capat with ${c.name}`, async () => {
    const person = s.person;
    const student = new Student(person, places);
    await person.goto(s.url('?tree=5+3+8+9'));
    const presses = c.presses.filter((p) => p !== 'close');
    await student.does(presses);
    if (presses.length < c.presses.length) await student.closeBox();
    const was = c.presses.includes('close') ? null : await shown(person);
    const wasSession = await session(person);

    for (const cancel of ['Renunta', 'Escape']) {
      await press(person, labels.startOver);
      const dialog = await confirmation(person);
      assert.ok(dialog, 'no dialog asks first');
      assert.ok(await dialog.evaluate((d) => d.open && d.matches(':modal')), 'the question is not modal');
      await button(person, labels.yes);
      if (cancel === 'Renunta') {
        await pressHandle(person, await button(person, labels.no));
      } else {
        person.wait(1000);
        await person.key('Escape');
      }
      await person.idle(cancel);
      assert.equal(await confirmation(person), null, `${cancel}: the question stays`);
      if (was) {
        await person.assertCanvas(was.png, `${cancel}: the window`);
        assert.deepEqual(await person.dialogs(), was.boxes, `${cancel}: the open box`);
      } else {
        assert.notEqual((await person.end()).exitCode, null, `${cancel}: the ended program started again`);
      }
      assert.equal(await session(person), wasSession, `${cancel}: the session`);
    }

    await press(person, labels.startOver);
    await pressRestarting(person, labels.yes);
    assert.equal(await confirmation(person), null, 'the question stays after Da');
    await person.assertCanvas(shotOfTree(s.o, tree), 'started over');
    assert.deepEqual(await person.dialogs(), [], 'a box open after starting over');
    const text = await session(person);
    const before = sessionLines(wasSession);
    const after = sessionLines(text);
    assert.equal(after.length, before.length, 'lines added or lost');
    for (const [i, l] of after.entries()) {
      if (before[i].input) assert.equal(l.text, '# inapoi: ' + before[i].text, `line ${l.n}`);
      else assert.equal(l.text, before[i].text, `line ${l.n}`);
    }
    assert.ok(after.every((l) => !l.input), 'an input line is left');
    assert.equal(await enabled(await button(person, labels.undo)), false, 'Inapoi is enabled after starting over');
    await person.assertCanvas(nativeAt(s.o.replay, text).png, 'the session replayed');
  });
}
