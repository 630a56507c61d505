// What assistive technology meets: the main window an application named by its title, a message
// box a modal dialog named by its caption and described by its text, the close box named; and a
// box answered by each of its keys as on the desktop, the focus then back in the main window.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { selectors } from './lib/browser.mjs';
import { parseBoxLine, plan, replay, shotOfTree, tempFolder } from './lib/native.mjs';
import { site, source } from './lib/site.mjs';
import fs from 'node:fs';
import path from 'node:path';

const s = site();
const tree = Buffer.from('5 3 8');

test('the main window is an application named by its title, with a named close box', async () => {
  const scenario = path.join(source, 'examples/demo.scenario');
  const { title } = plan(s.o.plan, scenario);
  await s.person.goto(s.url('?tree=5+3+8'));
  const main = await s.person.page.$$eval(selectors.main, (all) => all.map((w) => ({
    label: w.getAttribute('aria-label'),
    canvas: [...w.querySelectorAll('canvas.client')].map((c) => [c.width, c.height]),
    closeBoxes: w.querySelectorAll('button[aria-label="Inchide"]').length,
  })));
  assert.deepEqual(main, [{ label: title, canvas: [[1214, 635]], closeBoxes: 1 }]);
  assert.deepEqual(await s.person.dialogs(), []);
  const end = await s.person.end();
  assert.equal(end.endShown, false, 'the end line shows while the program runs');
});

test('a box is a modal dialog named by its caption and described by its text, answered by Enter, Space or Escape', async () => {
  const folder = tempFolder('aria');
  try {
    const native = replay(s.o.replay, 'file 5 3 8\nverify\n', folder);
    const box = parseBoxLine(native.transcript.find((l) => l.startsWith('box ')));
    assert.ok(box);
    const open = shotOfTree(s.o, tree, 'verify');
    // A press after the key is taken only once the box is gone: it checks the swap tool.
    const after = shotOfTree(s.o, tree, 'verify\nok\ntool swap');
    assert.ok(!open.equals(after));
    const points = plan(s.o.plan, path.join(source, 'examples/demo.scenario')).steps;
    const verify = points.find((p) => p.command === 'verify');
    const swap = points.find((p) => p.control === 'swap');
    for (const key of ['Enter', 'Space', 'Escape']) {
      await s.person.goto(s.url('?tree=5+3+8'));
      await s.person.click(verify.x, verify.y);
      await s.person.idle('verify');
      await s.person.assertCanvas(open, 'with the box open');
      assert.deepEqual(await s.person.dialogs(), [{ label: box.caption, modal: 'true', text: box.text }]);
      s.person.wait(1000);
      await s.person.key(key);
      await s.person.idle(key);
      assert.deepEqual(await s.person.dialogs(), [], `${key} left the box open`);
      // A screen reader's user is back in the main window, not at the top of the page.
      assert.equal(await s.person.page.evaluate(() => document.activeElement.getAttribute('role')),
                   'application', `the focus after ${key}`);
      s.person.wait(1000);
      await s.person.click(swap.x, swap.y);
      await s.person.idle('tool swap');
      await s.person.assertCanvas(after, `a press after ${key}`);
    }
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
});
