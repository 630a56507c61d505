// What the panel offers: with ?mod=test (a teacher's test) no hint, no model answer and no review,
// found by name as a screen reader finds them; "Inapoi" and "De la capat" still there and working.
// Without mod, or with mod=exersare, everything.

import assert from 'node:assert/strict';
import { before, test } from 'node:test';
import { shotOfTree } from './lib/native.mjs';
import { button, find, labels, layout, pressHandle, pressRestarting, Student } from './lib/panel.mjs';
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

// The first frame waits on none of the files only the panel's buttons use; a press that needs
// them before they have come takes effect once they do. Outside a learning platform, its files
// are never asked for.
test('the first frame does not wait for the panel, and a press made before it came still counts', async () => {
  const person = s.person;
  const page = person.page;
  const panelOnly = /\/(download|feedback_log|hint_ring|session|solution_player)\.js$/;
  const platformOnly = /\/platform(_session)?\.js$/;
  const held = [];
  const asked = [];
  const hold = (request) => {
    if (platformOnly.test(request.url())) asked.push(request.url());
    if (panelOnly.test(request.url())) held.push(request);
    else request.continue();
  };
  await page.setRequestInterception(true);
  page.on('request', hold);
  try {
    await page.goto(s.url('?tree=5+3+8'), { waitUntil: 'load' });
    await page.waitForFunction(() => window.heaptreePage.firstFrame !== null, { timeout: 20000 });
    const hint = await button(person, labels.hint);
    await page.waitForFunction((b) => !b.disabled, { timeout: 20000 }, hint);
    await pressHandle(person, hint);
    await page.waitForFunction(() => document.getElementById('hint-text').textContent !== '', { timeout: 20000 });
    assert.equal(await page.$$eval('.hint-ring', (r) => r.length), 0, 'rings drawn without their module');
    assert.ok(held.length > 0, 'the panel was never asked for');
    page.off('request', hold);
    for (const request of held.splice(0)) await request.continue();
    await page.waitForFunction(() => document.querySelectorAll('.hint-ring').length > 0, { timeout: 20000 });
    await person.idle('the panel loaded');
    assert.deepEqual(asked, [], 'a learning platform\'s files asked for outside one');
  } finally {
    page.off('request', hold);
    for (const request of held) await request.continue();
    await page.setRequestInterception(false);
  }
});
