// What the panel offers: with ?mod=test (a teacher's test) no hint, no model answer and no review,
// found by name as a screen reader finds them; "Inapoi" and "De la capat" still there and working.
// Without mod, or with mod=exersare, everything.

import assert from 'node:assert/strict';
import { before, test } from 'node:test';
import { canvasPlacement, selectors } from './lib/browser.mjs';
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

// The page opened at url with the files only the panel's buttons use held back until release()
// lets them through; asked lists the learning platform's files the page asked for.
async function withPanelHeld(person, url, body) {
  const page = person.page;
  const panelOnly = /\/(download|feedback_log|hint_ring|session|solution_player)\.js$/;
  const platformOnly = /\/platform(_session)?\.js$/;
  const held = [];
  const asked = [];
  let holding = true;
  const hold = (request) => {
    if (platformOnly.test(request.url())) asked.push(request.url());
    if (holding && panelOnly.test(request.url())) held.push(request);
    else request.continue();
  };
  const release = async () => {
    holding = false;
    for (const request of held.splice(0)) await request.continue();
  };
  await page.setRequestInterception(true);
  page.on('request', hold);
  try {
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.heaptreePage.firstFrame !== null, { timeout: 20000 });
    await body({ held, asked, release });
  } finally {
    await release();
    page.off('request', hold);
    await page.setRequestInterception(false);
  }
}

// A press on a control or node of the main window, not waiting for the page to be idle (that
// waits for the panel too).
async function pressOn(person, place) {
  const placed = await person.page.evaluate(canvasPlacement, selectors.mainCanvas, true);
  const p = person.pointIn(placed, place.x, place.y);
  person.wait(1000);
  await person.pressAt(p.x, p.y);
}

// The same press as a step of the session: it waits for the page to have recorded its line.
async function stepOn(person, place) {
  const before = await person.page.evaluate(sessionLines);
  await pressOn(person, place);
  await person.page.waitForFunction(
    (n) => (window.heaptreePage.session() ?? '').split('\n').filter(Boolean).length > n, { timeout: 20000 }, before);
}

function sessionLines() {
  return (window.heaptreePage.session() ?? '').split('\n').filter(Boolean).length;
}

const hintShown = () => document.getElementById('hint-text').textContent !== '';
const rings = () => document.querySelectorAll('.hint-ring').length;

// The first frame waits on none of the files only the panel's buttons use; a press that needs
// them before they have come takes effect once they do. Outside a learning platform, its files
// are never asked for.
test('the first frame does not wait for the panel, and a press made before it came still counts', async () => {
  const person = s.person;
  const page = person.page;
  await withPanelHeld(person, s.url('?tree=5+3+8'), async ({ held, asked, release }) => {
    const hint = await button(person, labels.hint);
    await page.waitForFunction((b) => !b.disabled, { timeout: 20000 }, hint);
    await pressHandle(person, hint);
    await page.waitForFunction(hintShown, { timeout: 20000 });
    assert.equal(await page.evaluate(rings), 0, 'rings drawn without their module');
    assert.ok(held.length > 0, 'the panel was never asked for');
    await release();
    await page.waitForFunction(rings, { timeout: 20000 }); // a count: true once there is one
    await person.idle('the panel loaded');
    assert.deepEqual(asked, [], 'a learning platform\'s files asked for outside one');
  });
});

// A hint's rings still to come when the student takes a step are not drawn once they come: the
// step has taken the hint's sentence away.
test('a hint taken away before the panel came draws no rings', async () => {
  const person = s.person;
  const page = person.page;
  await withPanelHeld(person, s.url('?tree=5+3+8'), async ({ release }) => {
    const hint = await button(person, labels.hint);
    await page.waitForFunction((b) => !b.disabled, { timeout: 20000 }, hint);
    await stepOn(person, places.controls.swap);
    await pressHandle(person, hint); // the swap of 5 and 8: rings on both
    await page.waitForFunction(hintShown, { timeout: 20000 });
    await pressOn(person, places.nodes[1]);
    await page.waitForFunction(() => document.getElementById('hint-text').textContent === '', { timeout: 20000 });
    await release();
    await person.idle('the panel loaded');
    assert.equal(await page.evaluate(rings), 0, 'the rings of a hint no longer shown');
  });
});

// "Inapoi" pressed before the panel came takes back the last step as the session stands when it
// comes: a step taken meanwhile is the one taken back, kept in the session as such, not lost.
test('an undo pressed before the panel came loses no step taken meanwhile', async () => {
  const person = s.person;
  const page = person.page;
  await withPanelHeld(person, s.url('?tree=5+3+8'), async ({ release }) => {
    const lines = () => (window.heaptreePage.session() ?? '').split('\n').filter(Boolean);
    for (const place of [places.controls.swap, places.nodes[1], places.nodes[3]]) await stepOn(person, place);
    const undo = await button(person, labels.undo);
    await page.waitForFunction((b) => !b.disabled, { timeout: 20000 }, undo);
    await pressHandle(person, undo);
    await stepOn(person, places.nodes[2]);
    const step = (await page.evaluate(lines)).at(-1);
    const before = await page.evaluate(() => window.heaptreePage.firstFrame);
    await release();
    await person.started(before, 'the undo');
    assert.ok((await page.evaluate(lines)).includes(`# inapoi: ${step}`), `the step "${step}" is lost`);
  });
});
