// What the panel offers: with ?mod=test (a teacher's test) no hint, no model answer and no review,
// found by name as a screen reader finds them; "Inapoi" and "De la capat" still there and working.
// Without mod, or with mod=exersare, everything.

import assert from 'node:assert/strict';
import { before, test } from 'node:test';
import { shotOfTree } from './lib/native.mjs';
import { button, find, labels, layout, pressRestarting, Student } from './lib/panel.mjs';
import { site } from './lib/site.mjs';

const s = site();
let places;
before(() => {
  places = layout(s.o.plan);
});

const always = [['button', labels.undo], ['button', labels.startOver]];
const help = [['button', labels.hint], ['button', labels.solution], ['switch', labels.mistakes]];

const cases = [
  { query: '&mod=test', help: false },
  { query: '&mod=exersare', help: true },
  { query: '', help: true },
];

for (const c of cases) {
  test(`the panel with "${c.query || 'no mod'}"`, async () => {
    const person = s.person;
    await person.goto(s.url('?tree=5+3+8' + c.query));
    for (const [role, name] of always) assert.ok(await find(person, role, name), `${role} "${name}" is missing`);
    for (const [role, name] of help) {
      const found = await find(person, role, name);
      if (c.help) {
        assert.ok(found, `${role} "${name}" is missing`);
      } else {
        assert.equal(found, null, `${role} "${name}" is offered`);
        // Under no other role either.
        assert.deepEqual(await person.page.$$(`::-p-aria([name="${name}"])`), [], `"${name}" is offered`);
      }
    }
    // Inapoi takes back a swap in every mode.
    await new Student(person, places).does(['swap', 1, 3]);
    await pressRestarting(person, labels.undo, await button(person, labels.undo));
    await person.assertCanvas(shotOfTree(s.o, Buffer.from('5 3 8'), 'tool swap'), 'the swap taken back');
  });
}
