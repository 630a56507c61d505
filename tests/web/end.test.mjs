// The program's end in the page: the end line with the exit code, whether the student closed the
// window or the program ended by itself, and "Reporneste" starting it again on the same file.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { selectors } from './lib/browser.mjs';
import { replay, shotOfTree, tempFolder } from './lib/native.mjs';
import { site } from './lib/site.mjs';
import fs from 'node:fs';

const s = site();

async function expectEnd(code, what) {
  const end = await s.person.end();
  assert.deepEqual(end, { exitCode: code, endShown: true, endCode: code }, what);
}

async function expectRunning(what) {
  const end = await s.person.end();
  assert.equal(end.exitCode, null, what);
  assert.equal(end.endShown, false, `${what}: the end line shows`);
  const restart = await s.person.page.$eval('button#restart', (b) => b.checkVisibility());
  assert.equal(restart, false, `${what}: Reporneste shows`);
}

test('the close box ends the program with its code, and Reporneste starts it again', async () => {
  const start = shotOfTree(s.o, Buffer.from('5 3 8'));
  await s.person.goto(s.url('?tree=5+3+8'));
  await expectRunning('at the start');
  for (let round = 1; round <= 2; round += 1) {
    await s.person.pressElement(selectors.closeBox);
    await s.person.idle('the close box');
    await expectEnd(0, `closed, round ${round}`);
    assert.equal(await s.person.page.$eval('button#restart', (b) => b.textContent.trim()), 'Reporneste');
    await s.person.restart('Reporneste', () => s.person.pressElement('button#restart'));
    await expectRunning(`restarted, round ${round}`);
    await s.person.assertCanvas(start, `restarted, round ${round}`);
  }
});

test('a program that ends by itself shows the code heaptree-replay gives', async () => {
  const ones = Array(64).fill(1).join(' ');
  const folder = tempFolder('end');
  try {
    const native = replay(s.o.replay, `file ${ones}\n`, folder);
    await s.person.goto(s.url('?tree=' + ones.replaceAll(' ', '+')));
    await expectEnd(native.exitCode, 'a tree of 64 nodes');
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
});

test('a program that cannot be loaded is said to have stopped, and nothing goes uncaught', async () => {
  const page = s.person.page;
  const missing = (request) => {
    if (request.url().endsWith('/heaptree.wasm')) request.respond({ status: 404, body: '' });
    else request.continue();
  };
  await page.setRequestInterception(true);
  page.on('request', missing);
  try {
    page.errors = [];
    await page.goto(s.url('?tree=5+3+8'), { waitUntil: 'load' });
    await page.waitForFunction(() => !document.querySelector('#end').hidden, { timeout: 10000 });
    assert.equal(await page.$eval('#end', (e) => e.textContent), 'Programul s-a oprit din cauza unei erori.');
    // The page's own message is the only answer: the panel stays usable.
    assert.equal(await page.$eval('#undo', (b) => b.disabled), true);
  } finally {
    page.off('request', missing);
    await page.setRequestInterception(false);
  }
});
